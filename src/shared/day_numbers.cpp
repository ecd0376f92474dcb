#include "shared/day_numbers.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "shared/time_text.h"

namespace shared {
namespace {

// Day counts beyond a few million years are held at that edge, so that the
// calendar's whole numbers stay within an int (a huge MET day count can
// produce such an instant); not-a-number counts as the base day.
constexpr double DAY_COUNT_LIMIT = 1e9;
double ClampedDayCount(double dayCount) {
  if (dayCount >= -DAY_COUNT_LIMIT && dayCount <= DAY_COUNT_LIMIT) return dayCount;
  if (dayCount > DAY_COUNT_LIMIT) return DAY_COUNT_LIMIT;
  return dayCount < -DAY_COUNT_LIMIT ? -DAY_COUNT_LIMIT : 0;  // not a number fails every comparison
}

// Floor and trunc through a whole-number conversion, which compiles to two
// instructions where std::floor without SSE4.1 takes a branchy sequence; the
// results are the same for every value but the sign of a zero.
constexpr double WHOLE_LIMIT = 4.5e15;  // below 2^52: every double beyond is whole
double Floor(double x) {
  if (!(x > -WHOLE_LIMIT && x < WHOLE_LIMIT)) return std::floor(x);
  const double t = static_cast<double>(static_cast<std::int64_t>(x));
  return t > x ? t - 1 : t;
}
double Trunc(double x) {
  if (!(x > -WHOLE_LIMIT && x < WHOLE_LIMIT)) return std::trunc(x);
  return static_cast<double>(static_cast<std::int64_t>(x));
}
bool IsWhole(double x, double limit) { return x > -limit && x < limit && Trunc(x) == x; }

// The floor of a / b for a dividend to which CYCLES whole cycles of b may be
// added to make it positive, where the division is one multiplication.
template <std::int64_t B, std::int64_t CYCLES>
std::int64_t FloorDivideShifted(std::int64_t a) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a + B * CYCLES) /
                                   static_cast<std::uint64_t>(B)) -
         CYCLES;
}

// The value of the two digits at p; `bad` gains a bit when either is not a
// digit. Without branches, so that reading a text costs the same every time.
int TwoDigits(const char* p, unsigned& bad) {
  const unsigned high = static_cast<unsigned char>(p[0]) - static_cast<unsigned>('0');
  const unsigned low = static_cast<unsigned char>(p[1]) - static_cast<unsigned>('0');
  bad |= static_cast<unsigned>(high > 9) | static_cast<unsigned>(low > 9);
  return static_cast<int>(high * 10 + low);
}

// The day count of a date, the days from noon of 31 December 1899 to the
// date's midnight: C for the whole years (years starting in March), B the
// Gregorian correction from 15 October 1582, E for the whole months, then the
// day: C + B + E + d - 0.5. This form is for whole fields (every validated text
// has them): the same values as the floating-point form below, by exact
// whole-number arithmetic. floor(yy / 100) is the floored division; 365.25 yy
// and 365.25 yy - 0.75 are exact quarters, so their floor and trunc are those
// of 1461 yy / 4 and (1461 yy - 3) / 4; and 30.6001 k for 0 < k < 2000 lies
// less than 0.2 above 30.6 k, whose fraction is at most .8, so its floor is
// that of 306 k / 10. The sums are exact in floating point as well.
// |year| < 1e9 and -12 < month < 1980, so that 0 < k < 2000.
inline double WholeDayCount(std::int64_t month, std::int64_t day, std::int64_t year) {
  // Written without branches: January and February come at random in a list.
  const std::int64_t early = month < 3;
  const std::int64_t m = month + 12 * early;
  const std::int64_t yy = year + (year < 0) - early;
  std::int64_t b = 0;
  if (!(year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && day < 15))) {
    const std::int64_t a = FloorDivideShifted<100, 10000000>(yy);
    b = 2 - a + (a >> 2);  // the arithmetic shift floors
  }
  const std::int64_t c = (yy >= 0 ? (1461 * yy) >> 2 : (1461 * yy - 3) / 4) - 694025;
  const std::int64_t e = (306 * (m + 1)) / 10;
  return static_cast<double>(c + b + e + day) - 0.5;
}

// The same in floating point, for fields with fractions or out of range.
double FractionalDayCount(double month, double d, double year) {
  double m = month;
  double yy = year;
  if (year < 0) yy += 1;
  if (month < 3) {
    m = month + 12;
    yy -= 1;
  }
  double b = 0;
  if (!(year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && d < 15))) {
    const double a = Floor(yy / 100);
    b = 2 - a + Floor(a / 4);
  }
  const double c = yy >= 0 ? Floor(365.25 * yy) - 694025 : Trunc(365.25 * yy - 0.75) - 694025;
  const double e = Floor(30.6001 * (m + 1));
  return c + b + e + d - 0.5;
}

// minute / 60 and second / 3600 for the whole values 0..99 of a two-digit
// field: the very quotients, divided once at compile time.
template <int DIVISOR>
struct Quotients {
  double of[100];
  constexpr Quotients() : of() {
    for (int i = 0; i < 100; ++i) of[i] = i / static_cast<double>(DIVISOR);
  }
};
constexpr Quotients<60> MINUTE_PARTS;
constexpr Quotients<3600> SECOND_PARTS;

// The day number of a day count and a time of day (hours, minutes, seconds
// as fractions of the day, added to 2415020), in exactly this order of
// additions: the order decides the last bit of the result, which stored
// mission files and landing-list METs rely on.
double DayNumberFromDayCount(double n, double h, double minute, double second) {
  return 2415020 + n + (h + minute / 60 + second / 3600) / 24;
}
double DayNumberFromDayCount(double n, double h, int minute, int second) {
  return 2415020 + n + (h + MINUTE_PARTS.of[minute] + SECOND_PARTS.of[second]) / 24;
}

// The calendar date of a whole day count I (days from 31 December 1899), by
// the classical formulas with each floor(x / c + k) of a whole I written as an
// exact whole-number division: floor(I / 36524.25 + 0.99835726) is
// floor((4I + 145857) / 146097), floor(I / 365.25 + 0.802601) is
// floor((4I + 1172) / 1461), floor(C / 30.6001) is floor(10000 C / 306001).
// The floating-point forms with single-precision reciprocals gave wrong dates
// (29 February 1000 came back as 02/31/1001); the tests check every day from
// -2,500,000 to 2,000,000 against the floating-point forms in double precision. |I| <= 1e9 + 1.
struct WholeDate {
  int month;
  std::int64_t day;
  int year;
};
inline WholeDate CalendarOfDayCount(std::int64_t i) {
  if (i > -115860) {  // 15 October 1582 or later
    const std::int64_t a = FloorDivideShifted<146097, 4>(4 * i + 145857) + 14;
    i = i + 1 + a - (a >> 2);
  }
  const std::int64_t b = FloorDivideShifted<1461, 2800000>(4 * i + 1172);
  const std::int64_t c = i - ((1461 * b + 3) >> 2) + 416;
  const std::int64_t g = FloorDivideShifted<306001, 0>(10000 * c);
  // G > 13.5 and month < 2.5, written without branches.
  const std::int64_t month = g - 1 - 12 * (g > 13);
  std::int64_t year = b + 1899 + (month < 3);
  if (year < 1) year -= 1;
  return {static_cast<int>(month), c - (306 * g) / 10, static_cast<int>(year)};
}

// "00" to "99".
struct DigitPairs {
  char of[200];
  constexpr DigitPairs() : of() {
    for (int i = 0; i < 100; ++i) {
      of[2 * i] = static_cast<char>('0' + i / 10);
      of[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr DigitPairs DIGIT_PAIRS;

// Writes 0..99 as two digits (other values as two characters of some kind).
void PutTwoDigits(char* out, int value) {
  const int pair = value >= 0 && value < 100 ? value : (value % 100 + 100) % 100;
  out[0] = DIGIT_PAIRS.of[2 * pair];
  out[1] = DIGIT_PAIRS.of[2 * pair + 1];
}

}  // namespace

double DayNumberFromFields(double month, double day, double year, double hour, double minute,
                           double second, float gmtDifferenceHours) {
  double h = hour - static_cast<double>(gmtDifferenceHours);
  double d = day;
  // A GMT hour of exactly 24 or below 0 is counted right by the day count.
  if (h > 24) {
    h -= 24;
    d += 1;
  }
  const double n =
      IsWhole(year, 1e9) && IsWhole(month, 1980) && month > -12 && IsWhole(d, 1e15)
          ? WholeDayCount(static_cast<std::int64_t>(month), static_cast<std::int64_t>(d),
                          static_cast<std::int64_t>(year))
          : FractionalDayCount(month, d, year);
  return DayNumberFromDayCount(n, h, minute, second);
}

namespace {

// The six fields of a date and time text as numbers. PlainFields reads the
// usual validated texts, "MM/DD/YYYY" and "HH:MM:SS" in plain digits, at once
// (nothing for any other form); AnyFields reads every form field by field,
// giving the same values for the usual one.
struct Fields {
  int month, day, year, hour, minute, second;
};
std::optional<Fields> PlainFields(std::string_view dateText, std::string_view timeText) {
  if (dateText.size() != 10 || timeText.size() != 8) return std::nullopt;
  unsigned bad = 0;
  const char* date = dateText.data();
  const char* time = timeText.data();
  Fields f{};
  f.month = TwoDigits(date, bad);
  f.day = TwoDigits(date + 3, bad);
  f.year = TwoDigits(date + 6, bad) * 100 + TwoDigits(date + 8, bad);
  f.hour = TwoDigits(time, bad);
  f.minute = TwoDigits(time + 3, bad);
  f.second = TwoDigits(time + 6, bad);
  if (bad != 0) return std::nullopt;
  return f;
}

struct AnyFields {
  double month, day, year, hour, minute, second;
};
AnyFields ReadAnyFields(std::string_view dateText, std::string_view timeText) {
  return {FieldValue(dateText.substr(0, 2)),
          FieldValue(dateText.size() > 3 ? dateText.substr(3, 2) : ""),
          FieldValue(LastCharacters(dateText, 4)),
          FieldValue(timeText.substr(0, 2)),
          FieldValue(timeText.size() > 3 ? timeText.substr(3, 2) : ""),
          FieldValue(LastCharacters(timeText, 2))};
}

// The texts in any other form; kept apart so that the usual form's path stays short.
[[gnu::noinline]] double DayNumberFromAnyTexts(std::string_view dateText, std::string_view timeText,
                                               float gmtDifferenceHours) {
  const AnyFields f = ReadAnyFields(dateText, timeText);
  return DayNumberFromFields(f.month, f.day, f.year, f.hour, f.minute, f.second,
                             gmtDifferenceHours);
}

}  // namespace

double DayNumberFromLocalDateTime(std::string_view dateText, std::string_view timeText,
                                  float gmtDifferenceHours) {
  if (const std::optional<Fields> f = PlainFields(dateText, timeText)) {
    double h = f->hour - static_cast<double>(gmtDifferenceHours);
    const bool nextDay = h > 24;
    h -= nextDay ? 24 : 0;
    const int d = f->day + nextDay;
    return DayNumberFromDayCount(WholeDayCount(f->month, d, f->year), h, f->minute, f->second);
  }
  return DayNumberFromAnyTexts(dateText, timeText, gmtDifferenceHours);
}

namespace {

// The days of a month of the suite's calendar in years 1 to 9999: Julian leap
// years before 1583, Gregorian from then (1582 is common in both).
int DaysInMonth(int month, int year) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return DAYS[month - 1];
  const bool leap = year % 4 == 0 && (year < 1583 || year % 100 != 0 || year % 400 == 0);
  return leap ? 29 : 28;
}

// LocalDateTimeExists for fields in any form, by the calendar of the day count.
[[gnu::noinline]] bool AnyFieldsExist(std::string_view dateText, std::string_view timeText) {
  const auto [month, day, year, hour, minute, second] = ReadAnyFields(dateText, timeText);
  auto wholeIn = [](double value, double low, double high) {
    return value >= low && value <= high && value == Floor(value);
  };
  if (!wholeIn(hour, 0, 23) || !wholeIn(minute, 0, 59) || !wholeIn(second, 0, 59) ||
      !wholeIn(month, 1, 12) || !wholeIn(day, 1, 31) || !wholeIn(year, 1, 9999)) {
    return false;
  }
  // A day the month does not have (or one of the ten days dropped in 1582)
  // counts into another date; the calendar of the count tells.
  const auto m = static_cast<std::int64_t>(month), d = static_cast<std::int64_t>(day),
             y = static_cast<std::int64_t>(year);
  // The count is that of the day's midnight, half a day before its whole count.
  const WholeDate back =
      CalendarOfDayCount(static_cast<std::int64_t>(WholeDayCount(m, d, y) + 0.5));
  return back.month == m && back.day == d && back.year == y;
}

}  // namespace

bool DayExists(int month, int day, int year) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  if (day > DaysInMonth(month, year)) return false;
  // The ten days the Gregorian calendar left out.
  return !(year == 1582 && month == 10 && day >= 5 && day <= 14);
}

bool LocalDateTimeExists(std::string_view dateText, std::string_view timeText) {
  if (const std::optional<Fields> f = PlainFields(dateText, timeText)) {
    return f->hour <= 23 && f->minute <= 59 && f->second <= 59 &&
           DayExists(f->month, f->day, f->year);
  }
  return AnyFieldsExist(dateText, timeText);
}

CalendarWithFraction CalendarFromDayNumber(double dayNumber) {
  const double dayCount = ClampedDayCount(dayNumber - 2415020) + 0.5;
  const double whole = Floor(dayCount);
  const double f = dayCount - whole;
  const WholeDate date = CalendarOfDayCount(static_cast<std::int64_t>(whole));
  CalendarWithFraction result;
  result.date.month = date.month;
  result.date.day = static_cast<double>(date.day) + f;
  result.date.year = date.year;
  result.fraction = f;
  return result;
}

LocalDateTime LocalDateTimeFromDayNumber(double dayNumber, float gmtDifferenceHours) {
  const double local = dayNumber + static_cast<double>(gmtDifferenceHours) / 24;
  // Whole seconds, halves up, so that no text ever shows 60 seconds or 24 hours.
  const double seconds = (ClampedDayCount(local - 2415020) + 0.5) * 86400 + 0.5;
  // The clamped count keeps the seconds far below 2^53, so the conversion is
  // safe and the whole-number division gives exactly floor(seconds / 86400).
  std::int64_t wholeSeconds = static_cast<std::int64_t>(seconds);
  if (static_cast<double>(wholeSeconds) > seconds) --wholeSeconds;
  const std::int64_t k = FloorDivideShifted<86400, 1100000000>(wholeSeconds);
  const int r = static_cast<int>(wholeSeconds - 86400 * k);
  LocalDateTime result;
  // The day starting at 2415019.5 + k has the whole day count k.
  const WholeDate date = CalendarOfDayCount(k);
  result.date = CalendarDate{date.month, static_cast<double>(date.day), date.year};
  result.time.hour = r / 3600;
  result.time.minute = (r - 3600 * result.time.hour) / 60;
  result.time.second = r - 3600 * result.time.hour - 60 * result.time.minute;
  return result;
}

std::string DateTimeTextFromParts(const CalendarDate& date, const ClockTime& time) {
  std::string text;
  AppendDateTimeText(text, date, time);
  return text;
}

void AppendDateTimeText(std::string& text, const CalendarDate& date, const ClockTime& time) {
  // The year is the last four characters of its number text: "1981", " 999", "-44".
  char year[16];
  char* const yearEnd = year + sizeof year;
  char* yearStart = yearEnd - 4;
  if (date.year >= 1000 && date.year <= 9999) {
    PutTwoDigits(yearStart, date.year / 100);
    PutTwoDigits(yearStart + 2, date.year % 100);
  } else {
    char* p = yearEnd;
    unsigned magnitude =
        date.year < 0 ? 0u - static_cast<unsigned>(date.year) : static_cast<unsigned>(date.year);
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    *--p = date.year < 0 ? '-' : ' ';
    if (p > yearStart) yearStart = p;
  }
  const std::size_t yearLength = static_cast<std::size_t>(yearEnd - yearStart);
  // Written in place, so a reused buffer needs no allocation at all.
  const std::size_t start = text.size();
  text.resize(start + 16 + yearLength, ' ');
  char* out = text.data() + start;
  const int day = date.day >= 0 && date.day < 100 ? static_cast<int>(date.day) : 0;
  PutTwoDigits(out, date.month);
  out[2] = '/';
  PutTwoDigits(out + 3, day);
  out[5] = '/';
  for (std::size_t i = 0; i < yearLength; ++i) out[6 + i] = yearStart[i];
  out += 6 + yearLength;
  PutTwoDigits(out + 2, time.hour);
  out[4] = ':';
  PutTwoDigits(out + 5, time.minute);
  out[7] = ':';
  PutTwoDigits(out + 8, time.second);
}

}  // namespace shared
