#include "shared/number_text.h"

#include <gtest/gtest.h>

#include <limits>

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

TEST(NumberText, ValuesThatAreNotNumbersStillGiveAText) {
  EXPECT_FALSE(NumberText(std::numeric_limits<double>::infinity()).empty());
  EXPECT_FALSE(NumberText(std::numeric_limits<double>::quiet_NaN()).empty());
  EXPECT_EQ(NumberText(std::numeric_limits<double>::max()).size(), 310u);
}

}  // namespace
}  // namespace shared
