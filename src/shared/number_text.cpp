#include "shared/number_text.h"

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

int DigitCount(std::uint64_t value) {
  int count = 1;
  while (count < 17 && value >= POWERS_OF_TEN[count]) ++count;
  return count;
}

// Writes the digits of `value` at `out`; returns the end.
char* WriteWhole(char* out, std::uint64_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return out + count;
}

// The magnitudes from 1 to 2^53 whose whole part has at most `digits`
// digits, such as every day number of a mission file, rounded by exact
// integer arithmetic: the fraction of a double is a whole number of its
// lowest bits, so fraction x 10^k is exact in 128 bits and rounds to the
// nearest (ties to even, as the general conversion rounds). Returns the
// length written after the sign place, or 0 when the value is not such.
int WriteWholeAndFraction(char* text, double magnitude, int digits) {
  if (!(magnitude >= 1 && magnitude < 9007199254740992.0)) return 0;
  std::uint64_t whole = static_cast<std::uint64_t>(magnitude);
  int wholeDigits = DigitCount(whole);
  if (wholeDigits > digits) return 0;
  const int places = digits - wholeDigits;
  const double fraction = magnitude - static_cast<double>(whole);  // exact
  std::uint64_t rounded = 0;
  if (fraction != 0) {
    int exponent = 0;
    const double m = std::frexp(fraction, &exponent);  // fraction = m 2^exponent
    const int shift = 53 - exponent;                   // fraction = bits / 2^shift
    if (shift >= 127) return 0;                        // a fraction too small to hold here
    const auto bits = static_cast<std::uint64_t>(std::ldexp(m, 53));
    const Wide scaled = static_cast<Wide>(bits) * POWERS_OF_TEN[places];
    rounded = static_cast<std::uint64_t>(scaled >> shift);
    const Wide rest = scaled - (static_cast<Wide>(rounded) << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    const std::uint64_t lastKept = places > 0 ? rounded : whole;
    if (rest > half || (rest == half && (lastKept & 1) != 0)) ++rounded;
    if (rounded == POWERS_OF_TEN[places]) {  // the fraction rounds up to one
      ++whole;
      rounded = 0;
      wholeDigits = DigitCount(whole);
    }
  }
  char* out = WriteWhole(text, whole, wholeDigits);
  if (rounded != 0) {
    int shown = places;
    while (rounded % 10 == 0) {
      rounded /= 10;
      --shown;
    }
    *out++ = '.';
    out = WriteWhole(out, rounded, shown);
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

void AppendPrintForm(std::string& out, double value) {
  char text[TEXT_ROOM];
  int length = WriteSigned(text, value, 16);
  text[length++] = ' ';
  out.append(text, length);
}

std::optional<double> PlainDecimalValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace shared
