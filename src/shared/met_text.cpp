#include "shared/met_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "shared/time_text.h"

namespace shared {
namespace {

enum class SecondsRule { ROUNDED, CUT_AFTER_4_MS };
enum class DayField { TWO_DIGITS, BLANK_AND_DIGITS };

// Appends the digits of a whole, non-negative number of days of any size.
// Below 10^18 the days are held exactly in 64 bits, and a negative zero
// becomes plain 0.
void AppendDayDigits(std::string& text, double days) {
  char buffer[400];
  char* end;
  if (days < 1e18) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(days)).ptr;
  } else {
    end = buffer + std::snprintf(buffer, sizeof buffer, "%.0f", days);
  }
  text.append(buffer, end);
}

// Appends 0..99 as two digits; other values as TwoDigitText writes them.
void AppendTwoDigits(std::string& text, int value) {
  if (value >= 0 && value < 100) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
  } else {
    text += TwoDigitText(value);
  }
}

// Splits a span of days (x >= 0) into days, hours, minutes and seconds and
// writes it after the sign. The carries absorb the rounding of the span: a
// span meant as 5 hours may come out as 4 h 59 min 59.9996 s.
std::string SpanText(char sign, double x, SecondsRule rule, DayField field) {
  // A span that is not a number or infinite cannot be split; it shows as none.
  if (!std::isfinite(x)) x = 0;
  double days = std::floor(x);
  double r = (x - days) * 24;
  if (rule == SecondsRule::CUT_AFTER_4_MS) r = (x - days + 0.00000005) * 24;
  int hours = static_cast<int>(std::floor(r));
  r = (r - hours) * 60;
  int minutes = static_cast<int>(std::floor(r));
  r = (r - minutes) * 60;
  int seconds =
      static_cast<int>(rule == SecondsRule::ROUNDED ? std::floor(r + 0.5) : std::floor(r));
  if (seconds > 59) {
    seconds -= 60;
    minutes += 1;
  }
  if (minutes > 59) {
    minutes -= 60;
    hours += 1;
  }
  if (hours > 23) {
    hours -= 24;
    days += 1;
  }
  std::string text(1, sign);
  if (field == DayField::BLANK_AND_DIGITS) {
    text += ' ';
  } else if (days < 10) {
    text += '0';
  }
  AppendDayDigits(text, days);
  text += '/';
  AppendTwoDigits(text, hours);
  text += ':';
  AppendTwoDigits(text, minutes);
  text += ':';
  AppendTwoDigits(text, seconds);
  return text;
}

// The value of the two digits at p; `bad` gains a bit when either is not a digit.
int PlainTwoDigits(const char* p, unsigned& bad) {
  const unsigned high = static_cast<unsigned char>(p[0]) - static_cast<unsigned>('0');
  const unsigned low = static_cast<unsigned char>(p[1]) - static_cast<unsigned>('0');
  bad |= static_cast<unsigned>(high > 9) | static_cast<unsigned>(low > 9);
  return static_cast<int>(high * 10 + low);
}

}  // namespace

std::optional<MetValue> ParseMetText(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 10) return std::nullopt;
  // The standard form, a sign, up to 15 digits of days and "/HH:MM:SS", read
  // in place: every field is plain digits, whose value FieldValue gives
  // exactly, so the sum below is the same to the last bit.
  if (n >= 11 && n <= 24) {
    unsigned bad = 0;
    double days = 0;
    for (std::size_t i = 1; i < n - 9; ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
      bad |= static_cast<unsigned>(digit > 9);
      days = days * 10 + digit;
    }
    const int hours = PlainTwoDigits(text.data() + n - 8, bad);
    const int minutes = PlainTwoDigits(text.data() + n - 5, bad);
    const int seconds = PlainTwoDigits(text.data() + n - 2, bad);
    if (bad == 0) {
      return MetValue{text[0], days + (hours + (minutes + seconds / 60.0) / 60) / 24};
    }
  }
  const double days = FieldValue(text.substr(1, n - 10));
  const double hours = FieldValue(text.substr(n - 8, 2));
  const double minutes = FieldValue(text.substr(n - 5, 2));
  const double seconds = FieldValue(text.substr(n - 2, 2));
  return MetValue{text[0], days + (hours + (minutes + seconds / 60) / 60) / 24};
}

std::string ElapsedMetText(double days) {
  // Only a landing-list event earlier than the launch gives a negative span.
  if (days < 0) return SpanText('-', -days, SecondsRule::ROUNDED, DayField::TWO_DIGITS);
  return SpanText('+', days, SecondsRule::ROUNDED, DayField::TWO_DIGITS);
}

std::string SignedMetText(double eventDayNumber, double baseDayNumber) {
  if (eventDayNumber >= baseDayNumber) {
    return SpanText('+', eventDayNumber - baseDayNumber, SecondsRule::ROUNDED,
                    DayField::BLANK_AND_DIGITS);
  }
  return SpanText('-', baseDayNumber - eventDayNumber, SecondsRule::ROUNDED,
                  DayField::BLANK_AND_DIGITS);
}

std::string EntryMetText(double eventDayNumber, double baseDayNumber) {
  if (eventDayNumber > baseDayNumber) {
    return SpanText('+', eventDayNumber - baseDayNumber, SecondsRule::CUT_AFTER_4_MS,
                    DayField::TWO_DIGITS);
  }
  return SpanText('-', baseDayNumber - eventDayNumber, SecondsRule::CUT_AFTER_4_MS,
                  DayField::TWO_DIGITS);
}

}  // namespace shared
