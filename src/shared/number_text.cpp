#include "shared/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace shared {
namespace {

// Room for the sign place and every digit of the largest double.
constexpr int TEXT_ROOM = 512;

constexpr std::uint64_t POWERS_OF_TEN[] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000};

// 128-bit products for the exact rounding below.
__extension__ typedef unsigned __int128 Wide;

// "00" to "99": the digits are written two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of a value from 1 to 2^53. The bit width
// times log10(2) (1233 / 4096), rounded down, is the count or one less; one
// comparison decides.
int DigitCount(std::uint64_t value) {
  const int belowCount = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
  return belowCount + (value >= POWERS_OF_TEN[belowCount] ? 1 : 0);
}

// Writes exactly `count` digits of `value` at `out`, with leading zeros;
// returns the end.
char* WriteDigits(char* out, std::uint64_t value, int count) {
  char* const end = out + count;
  char* digit = end;
  for (; count >= 2; count -= 2) {
    digit -= 2;
    std::memcpy(digit, DIGIT_PAIRS + 2 * (value % 100), 2);
    value /= 100;
  }
  if (count == 1) *--digit = static_cast<char>('0' + value);
  return end;
}

// A positive double of the normal range taken apart by its bits: the value
// is significand x 2^exponent, with the significand's leading 1 restored.
struct BinaryParts {
  std::uint64_t significand;
  int exponent;
};

BinaryParts PartsOf(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biasedExponent = static_cast<int>(bits >> 52);
  const std::uint64_t storedBits = bits & ((std::uint64_t{1} << 52) - 1);
  return {storedBits | std::uint64_t{1} << 52, biasedExponent - 1075};
}

// The magnitudes from 1 to 2^53 whose whole part has at most `digits`
// digits, such as every day number of a mission file, rounded by exact
// integer arithmetic: such a double is a whole number of 2^-shift with shift
// at most 52, so its fraction bits x 10^k are exact in 128 bits and round to
// the nearest (ties to even, as the general conversion rounds). Returns the
// length written after the sign place, or 0 when the value is not such.
int WriteWholeAndFraction(char* text, double magnitude, int digits) {
  if (!(magnitude >= 1 && magnitude < 9007199254740992.0)) return 0;
  const BinaryParts parts = PartsOf(magnitude);
  const int shift = -parts.exponent;  // 0 to 52 in this range
  std::uint64_t whole = parts.significand >> shift;
  int wholeDigits = DigitCount(whole);
  if (wholeDigits > digits) return 0;
  const int places = digits - wholeDigits;
  const std::uint64_t fractionBits = parts.significand & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t rounded = 0;  // the fraction in units of 10^-places
  if (fractionBits != 0 && shift + static_cast<int>(std::bit_width(POWERS_OF_TEN[places])) <= 64) {
    // The usual case, a day number: the product fits in 64 bits, and the
    // same rounding costs no 128-bit arithmetic.
    const std::uint64_t scaled = fractionBits * POWERS_OF_TEN[places];
    rounded = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t lastKept = places > 0 ? rounded : whole;
    if (rest > half || (rest == half && (lastKept & 1) != 0)) ++rounded;
    if (rounded == POWERS_OF_TEN[places]) {
      ++whole;
      rounded = 0;
      wholeDigits = DigitCount(whole);
    }
  } else if (fractionBits != 0) {
    const Wide scaled = static_cast<Wide>(fractionBits) * POWERS_OF_TEN[places];
    rounded = static_cast<std::uint64_t>(scaled >> shift);
    const Wide rest = scaled & ((static_cast<Wide>(1) << shift) - 1);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    const std::uint64_t lastKept = places > 0 ? rounded : whole;
    if (rest > half || (rest == half && (lastKept & 1) != 0)) ++rounded;
    if (rounded == POWERS_OF_TEN[places]) {  // the fraction rounds up to one
      ++whole;
      rounded = 0;
      wholeDigits = DigitCount(whole);
    }
  }
  char* out = WriteDigits(text, whole, wholeDigits);
  if (rounded != 0) {
    *out++ = '.';
    out = WriteDigits(out, rounded, places);
    while (out[-1] == '0') --out;  // no trailing zeros (a digit other than 0 stops this)
  }
  return static_cast<int>(out - text);
}

// Writes the sign place and the plain decimal digits of a value rounded to
// `digits` significant digits into `text` (TEXT_ROOM bytes); returns the
// length. Built in fixed buffers, without allocations.
int WriteSigned(char* text, double value, int digits) {
  double magnitude = std::fabs(value);
  if (magnitude == 0 || !std::isfinite(magnitude)) {
    text[0] = ' ';
    text[1] = '0';
    return 2;
  }
  text[0] = std::signbit(value) ? '-' : ' ';
  if (int n = WriteWholeAndFraction(text + 1, magnitude, digits)) return n + 1;
  // Values below one and above the exact range: the general form is already
  // plain decimal without trailing zeros; only the zero before the point goes.
  if (magnitude >= 1e-4 && magnitude < (digits == 16 ? 1e16 : 1e7)) {
    auto plain =
        std::to_chars(text + 1, text + TEXT_ROOM, magnitude, std::chars_format::general, digits);
    int n = static_cast<int>(plain.ptr - text);
    if (std::memchr(text + 1, 'e', n - 1) == nullptr) {  // rounding may reach the next power
      if (text[1] == '0') {
        std::memmove(text + 1, text + 2, n - 2);
        --n;
      }
      return n;
    }
  }
  char scientific[64];
  auto result = std::to_chars(scientific, scientific + sizeof scientific - 1, magnitude,
                              std::chars_format::scientific, digits - 1);
  *result.ptr = '\0';
  // scientific: d[.ddd]e[+-]xx
  char mantissa[32];
  int length = 0;
  const char* p = scientific;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') mantissa[length++] = *p;
  }
  int exponent = std::atoi(p + 1);
  while (length > 1 && mantissa[length - 1] == '0') --length;

  int n = 1;
  int before = exponent + 1;  // digits before the decimal point
  if (before <= 0) {
    text[n++] = '.';
    for (int i = 0; i < -before; ++i) text[n++] = '0';
    for (int i = 0; i < length; ++i) text[n++] = mantissa[i];
  } else {
    for (int i = 0; i < before; ++i) text[n++] = i < length ? mantissa[i] : '0';
    if (before < length) {
      text[n++] = '.';
      for (int i = before; i < length; ++i) text[n++] = mantissa[i];
    }
  }
  return n;
}

std::string Signed(double value, int digits) {
  char text[TEXT_ROOM];
  return std::string(text, WriteSigned(text, value, digits));
}

}  // namespace

std::string NumberText(double value) { return Signed(value, 16); }
std::string SingleNumberText(float value) { return Signed(value, 7); }
std::string PrintForm(double value) { return NumberText(value) + " "; }
std::string SinglePrintForm(float value) { return SingleNumberText(value) + " "; }

int WritePrintForm(char* out, double value) {
  static_assert(PRINT_FORM_ROOM == TEXT_ROOM + 1);
  int length = WriteSigned(out, value, 16);
  out[length++] = ' ';
  return length;
}

void AppendPrintForm(std::string& out, double value) {
  char text[TEXT_ROOM];
  int length = WriteSigned(text, value, 16);
  text[length++] = ' ';
  out.append(text, length);
}

bool IsPlainDecimalText(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::optional<double> PlainDecimalValue(std::string_view text) {
  if (!IsPlainDecimalText(text)) return std::nullopt;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  double value = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace shared
