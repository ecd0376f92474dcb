#include "shared/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shared {
namespace {

// Plain decimal digits of |value| rounded to `digits` significant digits.
std::string PlainDigits(double magnitude, int digits) {
  if (magnitude == 0 || !std::isfinite(magnitude)) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
  // buffer: d.ddddde[+-]xx
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  int exponent = std::atoi(p + 1);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  int pointAfter = exponent + 1;  // digits before the decimal point
  std::string text;
  if (pointAfter <= 0) {
    text = "." + std::string(-pointAfter, '0') + mantissa;
  } else if (pointAfter >= static_cast<int>(mantissa.size())) {
    text = mantissa + std::string(pointAfter - mantissa.size(), '0');
  } else {
    text = mantissa.substr(0, pointAfter) + "." + mantissa.substr(pointAfter);
  }
  return text;
}

std::string Signed(double value, int digits) {
  std::string text = PlainDigits(std::fabs(value), digits);
  bool negative = std::signbit(value) && text != "0";
  return (negative ? "-" : " ") + text;
}

}  // namespace

std::string NumberText(double value) { return Signed(value, 16); }
std::string SingleNumberText(float value) { return Signed(value, 7); }
std::string PrintForm(double value) { return NumberText(value) + " "; }
std::string SinglePrintForm(float value) { return SingleNumberText(value) + " "; }

}  // namespace shared
