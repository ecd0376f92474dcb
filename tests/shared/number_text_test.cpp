#include "shared/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace shared {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

TEST(NumberText, DoublePrecisionShowsUpTo16SignificantDigitsInPlainDecimals) {
  const DoubleCase cases[] = {
      {5, " 5"},
      {-5, "-5"},
      {0, " 0"},
      {-0.0, " 0"},  // negative zero has no sign
      {0.5, " .5"},
      {-0.25, "-.25"},
      {2415020, " 2415020"},
      {2444707.0000347222, " 2444707.000034722"},
      {2440423.345601852, " 2440423.345601852"},
      {1.0 / 3, " .3333333333333333"},
      {2.0 / 3, " .6666666666666666"},  // .66666666666666663
      {0.7, " .7"},
      {0.1 + 0.2, " .3"},  // .30000000000000004
      {0.123456789012345678, " .1234567890123457"},
      {0.1, " .1"},
      {1e-7, " .0000001"},
      {1e20, " 100000000000000000000"},
      {123456789012345678.0, " 123456789012345700"},
      {9.99999999999999999, " 10"},
      {-1.5e-3, "-.0015"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(PrintForm(c.value), std::string(c.text) + " ") << c.value;
  }
}

struct SingleCase {
  float value;
  const char* text;
};

TEST(NumberText, RoundsToTheNearestWithTiesToEvenAndCarriesIntoTheWholePart) {
  const DoubleCase cases[] = {
      {2444707.5, " 2444707.5"},
      {2444707.99999999999, " 2444708"},  // nine decimals round up to one
      {4323621057050287.5, " 4323621057050288"},
      {4323621057050288.5, " 4323621057050288"},
      {123456789012345.25, " 123456789012345.2"},
      {123456789012345.75, " 123456789012345.8"},
      {9999999999999999.0, " 10000000000000000"},
      {-1.0000000000000002, "-1"},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    std::string appended = "x";
    AppendPrintForm(appended, c.value);
    EXPECT_EQ(appended, "x" + std::string(c.text) + " ");
  }
  EXPECT_EQ(SingleNumberText(1234567.5f), " 1234568");
  EXPECT_EQ(SingleNumberText(1234566.5f), " 1234566");
}

TEST(NumberText, SinglePrecisionShowsUpTo7SignificantDigits) {
  const SingleCase cases[] = {
      {-5.0f, "-5"},
      {5.5f, " 5.5"},
      {0.1f, " .1"},  // not .1000000015
      {-0.0f, " 0"},
      {23.9f, " 23.9"},
      {-23.5f, "-23.5"},
      {1.0f / 3, " .3333333"},
      {123456789.0f, " 123456800"},
      {9999999.0f, " 9999999"},
      {12345678.0f, " 12345680"},
      {1234567.75f, " 1234568"},
      {0.000001234567f, " .000001234567"},
  };
  for (const SingleCase& c : cases) {
    EXPECT_EQ(SingleNumberText(c.value), c.text) << c.value;
    EXPECT_EQ(SinglePrintForm(c.value), std::string(c.text) + " ") << c.value;
  }
}

// The number text built the slow way: the C library's exactly rounded
// scientific form (ties to even), its digits then moved around the point.
std::string ReferenceText(double value, int digits) {
  if (value == 0) return " 0";
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, std::fabs(value));
  std::string mantissa;
  const char* p = scientific;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  const int before = std::atoi(p + 1) + 1;  // digits before the point
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int length = static_cast<int>(mantissa.size());
  std::string text(1, value < 0 ? '-' : ' ');
  if (before <= 0) {
    text += "." + std::string(-before, '0') + mantissa;
  } else if (before >= length) {
    text += mantissa + std::string(before - length, '0');
  } else {
    text += mantissa.substr(0, before) + "." + mantissa.substr(before);
  }
  return text;
}

// A double of random bits whose binary exponent lies within the given range.
double RandomDouble(std::mt19937_64& random, int lowestExponent, int highestExponent) {
  std::uniform_int_distribution<int> exponent(lowestExponent, highestExponent);
  const std::uint64_t bits = (random() & ((std::uint64_t{1} << 52) - 1)) |
                             static_cast<std::uint64_t>(exponent(random) + 1023) << 52;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return random() % 2 ? -value : value;
}

TEST(NumberText, AgreesWithTheSlowExactFormOverManyValues) {
  std::mt19937_64 random(20240615);
  std::uniform_real_distribution<double> fraction(0, 1);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    // Day numbers of any fraction, and of whole seconds, as the converter writes them.
    values.push_back(2400000 + 200000 * fraction(random));
    values.push_back(2449718.5 + static_cast<double>(random() % 100000000) / 86400);
    // Any value from very small to beyond 2^53, whole numbers among them.
    values.push_back(RandomDouble(random, -40, 70));
    values.push_back(std::floor(RandomDouble(random, 0, 60)));
    // Ties at the last shown place: a whole part of n digits and a fraction
    // of 17 - n places ending in 5 (n + (17 - n) x log2(10) bits fit in 53).
    const int wholeDigits = 1 + static_cast<int>(random() % 14);
    const double whole = std::floor(std::pow(10.0, wholeDigits - 1) * (1 + 9 * fraction(random)));
    const int places = 16 - wholeDigits;
    const double half =
        std::ldexp(static_cast<double>(2 * (random() % (1u << places)) + 1), -(places + 1));
    values.push_back(whole + half);
  }
  // Just below and at the powers of ten, where rounding gains a digit.
  for (double power = 1e-5; power < 1e20; power *= 10) {
    values.push_back(power);
    values.push_back(std::nextafter(power, 0));
    values.push_back(std::nextafter(power, 1e300));
    values.push_back(power - power * 1e-16);
  }
  for (double value : values) {
    ASSERT_EQ(NumberText(value), ReferenceText(value, 16)) << std::hexfloat << value;
  }
}

TEST(NumberText, SinglesAgreeWithTheSlowExactFormOverManyValues) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    std::uniform_int_distribution<int> exponent(-30, 40);
    const auto bits = static_cast<std::uint32_t>(random() & 0x7fffff) |
                      static_cast<std::uint32_t>(exponent(random) + 127) << 23 |
                      static_cast<std::uint32_t>(random() % 2) << 31;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_EQ(SingleNumberText(value), ReferenceText(value, 7)) << std::hexfloat << value;
    // Day counts of this century with a fraction, held in single precision.
    const auto dayCount = static_cast<float>(36000 + 3000 * std::ldexp(random() % 65536, -16));
    ASSERT_EQ(SingleNumberText(dayCount), ReferenceText(dayCount, 7)) << dayCount;
  }
}

TEST(NumberText, ValuesThatAreNotNumbersStillGiveAText) {
  EXPECT_FALSE(NumberText(std::numeric_limits<double>::infinity()).empty());
  EXPECT_FALSE(NumberText(std::numeric_limits<double>::quiet_NaN()).empty());
  EXPECT_EQ(NumberText(std::numeric_limits<double>::max()).size(), 310u);
}

TEST(PlainDecimal, TakesASignDigitsAndOnePointAndNothingElse) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"20", 20},
      {"-5", -5},
      {"+.5", 0.5},
      {"2.", 2},
      {"0", 0},
      {"", std::nullopt},
      {"+", std::nullopt},
      {".", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1e3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"inf", std::nullopt},
      {"--5", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainDecimalText(c.text), c.value.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(PlainDecimalValue(c.text), c.value) << '"' << c.text << '"';
  }
  // Beyond a double's range the text still has the shape, but no value.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_TRUE(IsPlainDecimalText(huge));
  EXPECT_EQ(PlainDecimalValue(huge), std::nullopt);
}

}  // namespace
}  // namespace shared
