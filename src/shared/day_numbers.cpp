#include "shared/day_numbers.h"

#include <cmath>

#include "shared/time_text.h"

namespace shared {
namespace {

// The last `count` characters of a text (all of it when shorter).
std::string_view LastCharacters(std::string_view text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

// Day counts beyond a few million years are held at that edge, so that the
// calendar's whole numbers stay within an int (a huge MET day count can
// produce such an instant); not-a-number counts as the base day.
constexpr double DAY_COUNT_LIMIT = 1e9;
double ClampedDayCount(double dayCount) {
  if (std::isnan(dayCount)) return 0;
  return std::fmax(-DAY_COUNT_LIMIT, std::fmin(DAY_COUNT_LIMIT, dayCount));
}

// Writes 0..99 as two digits.
void PutTwoDigits(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

double DayNumberFromFields(double month, double day, double year, double hour, double minute,
                           double second, float gmtDifferenceHours) {
  double h = hour - static_cast<double>(gmtDifferenceHours);
  double d = day;
  // A GMT hour of exactly 24 or below 0 is counted right by the day count below.
  if (h > 24) {
    h -= 24;
    d += 1;
  }
  // Counting year without a year 0; January and February belong to the year before.
  double m = month;
  double yy = year;
  if (year < 0) yy += 1;
  if (month < 3) {
    m = month + 12;
    yy -= 1;
  }
  double b = 0;
  const bool julian =
      year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && d < 15);
  if (!julian) {
    const double a = std::floor(yy / 100);
    b = 2 - a + std::floor(a / 4);
  }
  const double c =
      yy >= 0 ? std::floor(365.25 * yy) - 694025 : std::trunc(365.25 * yy - 0.75) - 694025;
  const double e = std::floor(30.6001 * (m + 1));
  const double n = c + b + e + d - 0.5;
  // This order of the additions decides the last bit of the result, which the
  // stored mission files and the landing-list METs rely on.
  return 2415020 + n + (h + minute / 60 + second / 3600) / 24;
}

double DayNumberFromLocalDateTime(std::string_view dateText, std::string_view timeText,
                                  float gmtDifferenceHours) {
  const double hour = FieldValue(timeText.substr(0, 2));
  const double minute = FieldValue(timeText.size() > 3 ? timeText.substr(3, 2) : "");
  const double second = FieldValue(LastCharacters(timeText, 2));
  const double month = FieldValue(dateText.substr(0, 2));
  const double day = FieldValue(dateText.size() > 3 ? dateText.substr(3, 2) : "");
  const double year = FieldValue(LastCharacters(dateText, 4));
  return DayNumberFromFields(month, day, year, hour, minute, second, gmtDifferenceHours);
}

CalendarWithFraction CalendarFromDayNumber(double dayNumber) {
  const double dayCount = ClampedDayCount(dayNumber - 2415020) + 0.5;
  double i = std::floor(dayCount);
  const double f = dayCount - i;
  // Plain division where the classical form multiplies by single-precision
  // reciprocals: those reciprocals turn thousands of dates between the years
  // -4000 and 3000 into wrong ones (29 February 1000 came back as 02/31/1001).
  if (i > -115860) {
    const double a = std::floor(i / 36524.25 + 0.99835726) + 14;
    i = i + 1 + a - std::floor(a / 4);
  }
  const double b = std::floor(i / 365.25 + 0.802601);
  const double c = i - std::floor(365.25 * b + 0.750001) + 416;
  const double g = std::floor(c / 30.6001);
  double month = g - 1;
  const double day = c - std::floor(30.6001 * g) + f;
  double year = b + 1899;
  if (g > 13.5) month = g - 13;
  if (month < 2.5) year = b + 1900;
  if (year < 1) year -= 1;
  CalendarWithFraction result;
  result.date.month = static_cast<int>(month);
  result.date.day = day;
  result.date.year = static_cast<int>(year);
  result.fraction = f;
  return result;
}

LocalDateTime LocalDateTimeFromDayNumber(double dayNumber, float gmtDifferenceHours) {
  const double local = dayNumber + static_cast<double>(gmtDifferenceHours) / 24;
  // Whole seconds, halves up, so that no text ever shows 60 seconds or 24 hours.
  const double seconds = std::floor((ClampedDayCount(local - 2415020) + 0.5) * 86400 + 0.5);
  const double k = std::floor(seconds / 86400);
  const int r = static_cast<int>(seconds - 86400 * k);
  LocalDateTime result;
  result.date = CalendarFromDayNumber(2415019.5 + k).date;
  result.time.hour = r / 3600;
  result.time.minute = (r - 3600 * result.time.hour) / 60;
  result.time.second = r - 3600 * result.time.hour - 60 * result.time.minute;
  return result;
}

std::string DateTimeTextFromParts(const CalendarDate& date, const ClockTime& time) {
  // The year is the last four characters of its number text: " 999", "1981", "-44".
  char year[16];
  char* end = year + sizeof year;
  char* p = end;
  unsigned magnitude =
      date.year < 0 ? 0u - static_cast<unsigned>(date.year) : static_cast<unsigned>(date.year);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--p = date.year < 0 ? '-' : ' ';
  if (end - p > 4) p = end - 4;

  std::string text;
  text.reserve(20);
  char head[6];
  PutTwoDigits(head, date.month);
  head[2] = '/';
  PutTwoDigits(head + 3, static_cast<int>(date.day));
  head[5] = '/';
  text.append(head, 6);
  text.append(p, end);
  char tail[10] = {' ', ' '};
  PutTwoDigits(tail + 2, time.hour);
  tail[4] = ':';
  PutTwoDigits(tail + 5, time.minute);
  tail[7] = ':';
  PutTwoDigits(tail + 8, time.second);
  text.append(tail, 10);
  return text;
}

}  // namespace shared
