/*
 * Reads numbers out of fixed character positions and uses them to check and normalise typed dates,
 * times and METs. Each text validator cuts its fields with Characters, values them with
 * FieldValue, compares them with exclusive limits, and then writes the standard separators over
 * whatever stood in their places. The overloads that take an EditingState apply ToolsRules first
 * and go on to the plain validators only when those rules decide nothing. The functions share no
 * changing state; a Validation carries the outcome to the two functions that show a rejection.
 */
#include "shared/time_text.h"

#include <cfloat>
#include <charconv>
#include <cstdint>

#include "shared/day_numbers.h"
#include "shared/screen_conventions.h"

namespace shared {
namespace {

// Indexed by the count of fraction digits. It stops at 1e22, the last power of ten that a double
// holds exactly, so the limit of 22 in FieldValue must match its length.
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

Validation Rejected(std::string_view text, const char* message) {
  return Validation{false, std::string(text), message};
}

// The tools program's first rules; true when they decide the result.
bool ToolsRules(std::string_view text, const EditingState& editing, Validation& result) {
  // Comes before the empty-text rule: while the help line is shown, a selected time text under 18
  // characters refuses even an empty answer.
  if (editing.helpLineShown && editing.selectedTimeText.size() < 18) {
    result = Rejected(text, "ENTER DATE & TIME");
    return true;
  }
  if (text.empty()) {
    result = Validation{true, std::string(), std::string()};
    return true;
  }
  return false;
}

// Both limits are exclusive, so for whole numbers -1 and 24 mean 0 to 23. A NaN fails both
// comparisons.
bool InRange(double value, double above, double below) { return value > above && value < below; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The cast is defined only for values that fit a long long; ValidateDateText checks the ranges
// before it gets here.
bool IsWhole(double value) { return value == static_cast<double>(static_cast<long long>(value)); }

// Whether a month, day and year read from a date text name a day that the
// calendar has (shared::DayExists): whole numbers first.
bool WholeDayExists(double month, double day, double year) {
  if (!IsWhole(month) || !IsWhole(day) || !IsWhole(year)) return false;
  return DayExists(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year));
}

}  // namespace

double FieldValue(std::string_view text) {
  // Two digits: the fields of dates, times and METs, read for every event of
  // a list. Their value is plain; the general reading below gives the same.
  if (text.size() == 2 && IsDigit(text[0]) && IsDigit(text[1])) {
    return (text[0] - '0') * 10 + (text[1] - '0');
  }
  // The sign is kept apart from the digits and applied at the end. signSeen really means that a
  // sign is no longer allowed, since a digit or a point sets it too.
  bool negative = false, signSeen = false, pointSeen = false;
  std::uint64_t mantissa = 0;
  int significant = 0, wholeDigits = 0, fractionDigits = 0;
  std::size_t end = 0;  // the characters of the number end here
  for (; end < text.size(); ++end) {
    const char c = text[end];
    // Blanks are skipped even between digits, so "1 2" reads as 12.
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !signSeen) {
      signSeen = true;
      negative = c == '-';
    } else if (c == '.' && !pointSeen) {
      pointSeen = signSeen = true;
    } else if (IsDigit(c)) {
      signSeen = true;  // a sign after the first digit ends the number
      if (pointSeen) ++fractionDigits;
      // The fraction digit is already counted above, so the zeros after the point still scale the
      // result: "0.05" has mantissa 5 and two fraction digits, giving 5 / 100.
      if (significant == 0 && c == '0') continue;  // leading zeros carry no value
      // Nineteen digits always fit in 64 bits. Later ones are only counted, as a number that long
      // is read again from its text below.
      if (significant < 19) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      ++significant;
      if (!pointSeen) ++wholeDigits;
    } else {
      break;
    }
  }
  if (significant == 0) return 0.0;
  double value = 0;
  if (significant <= 15 && fractionDigits <= 22) {
    // Both the digits and the power of ten are held exactly, so the one
    // division is correctly rounded.
    value = static_cast<double>(mantissa);
    if (fractionDigits > 0) value /= POWERS_OF_TEN[fractionDigits];
  } else {
    // from_chars takes neither blanks nor a leading plus, so it is given the digits and the point
    // alone.
    std::string digits;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '.' || IsDigit(text[i])) digits += text[i];
    }
    const std::from_chars_result parsed =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports too large and too small alike and leaves the value unset; a significant
    // digit before the point tells that the number was too large.
    if (parsed.ec == std::errc::result_out_of_range) value = wholeDigits > 0 ? FLT_MAX : 0.0;
    // A value beyond single precision is held at its edge, so that a field
    // kept in single precision (the GMT difference) never overflows.
    if (value > FLT_MAX) value = FLT_MAX;
  }
  return negative ? -value : value;
}

// Only 0 to 9 need the added zero; a number outside 0 to 99 comes out at its own length, 100 as
// "100".
std::string TwoDigitText(int value) {
  if (value >= 0 && value < 10) return std::string{'0', static_cast<char>('0' + value)};
  return std::to_string(value);
}

char UppercaseLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string UppercaseText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UppercaseLetter(c);
  return result;
}

std::string_view Characters(std::string_view text, int first, int last) {
  const int size = static_cast<int>(text.size());
  // Clamping both ends keeps substr within the text: positions 4 to 5 of "12:3" give "3", and
  // positions wholly past the end give an empty view. The view points into the caller's text,
  // which must outlive it.
  if (first < 1) first = 1;
  if (last > size) last = size;
  if (first > last) return {};
  return text.substr(first - 1, last - first + 1);
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  return text.substr(0, count);
}

std::string_view LastCharacters(std::string_view text, std::size_t count) {
  return text.size() <= count ? text : text.substr(text.size() - count);
}

Validation ValidateTimeText(std::string_view text) {
  if (text.size() != 8) return Rejected(text, "ERROR ON TIME INPUT");
  // Positions 3 and 6 are not examined, because the separators are written over them: "12.30.45"
  // becomes "12:30:45".
  if (!InRange(FieldValue(Characters(text, 1, 2)), -1, 24) ||
      !InRange(FieldValue(Characters(text, 4, 5)), -1, 60) ||
      !InRange(FieldValue(Characters(text, 7, 8)), -1, 60)) {
    return Rejected(text, "ERROR ON TIME INPUT");
  }
  std::string normal(text);
  normal[2] = ':';
  normal[5] = ':';
  return Validation{true, normal, std::string()};
}

Validation ValidateDateText(std::string_view text) {
  if (text.size() != 10) return Rejected(text, "ERROR ON DATE INPUT");
  const double month = FieldValue(Characters(text, 1, 2));
  const double day = FieldValue(Characters(text, 4, 5));
  const double year = FieldValue(Characters(text, 7, 10));
  // The ranges must come before WholeDayExists, whose integer casts rely on them. The calendar
  // check then refuses what the ranges let through, such as 02/30.
  if (!InRange(month, 0, 13) || !InRange(day, 0, 32) || !InRange(year, 0, 9999) ||
      !WholeDayExists(month, day, year)) {
    return Rejected(text, "ERROR ON DATE INPUT");
  }
  std::string normal(text);
  normal[2] = '/';
  normal[5] = '/';
  return Validation{true, normal, std::string()};
}

Validation ValidateGmtDifference(float gmtDifferenceHours) {
  if (!InRange(gmtDifferenceHours, -24, 24)) return Rejected("", "ERROR ON TIME INPUT");
  return Validation{};
}

Validation ValidateTimeText(std::string_view text, const EditingState& editing) {
  Validation result;
  if (ToolsRules(text, editing, result)) return result;
  return ValidateTimeText(text);
}

Validation ValidateDateText(std::string_view text, const EditingState& editing) {
  Validation result;
  if (ToolsRules(text, editing, result)) return result;
  return ValidateDateText(text);
}

Validation ValidateMetText(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  if (rest.size() < 9) return Rejected(rest, "ERROR ON TIME INPUT");
  // Fields are counted from the end because the day part may have any length. In "12/03:04:05", n
  // is 11, so the seconds are characters 10 to 11, the hours 4 to 5 and the days 1 to 2. With n at
  // 9 the day field is empty and counts as 0.
  const int n = static_cast<int>(rest.size());
  if (!InRange(FieldValue(Characters(rest, n - 1, n)), -1, 60) ||
      !InRange(FieldValue(Characters(rest, n - 4, n - 3)), -1, 60) ||
      !InRange(FieldValue(Characters(rest, n - 7, n - 6)), -1, 24) ||
      !(FieldValue(Characters(rest, 1, n - 9)) > -1)) {
    return Rejected(rest, "ERROR ON TIME INPUT");
  }
  std::string normal(rest);
  normal[n - 9] = '/';
  normal[n - 6] = ':';
  normal[n - 3] = ':';
  return Validation{true, normal, std::string()};
}

void ShowInputError(platform::Screen& screen, const Validation& result, int messageRow,
                    int messageColumn, bool demoMode) {
  if (result.accepted) return;
  // The colours are set and put back in demonstration mode too, so the screen is left in the
  // normal colours either way.
  AlarmColours(screen);
  // The first-run demonstration converts without a user watching: no message.
  if (!demoMode) {
    screen.Locate(messageRow, messageColumn);
    screen.Print(result.message);
    screen.LineBreak();
  }
  NormalColours(screen);
}

void ShowToolsInputError(platform::Screen& screen, const Validation& result) {
  if (result.accepted) return;
  AlarmColours(screen);
  // No row is given here, so the caller must have the cursor on the row meant for the message.
  PrintCentred(screen, result.message);
  NormalColours(screen);
}

}  // namespace shared
