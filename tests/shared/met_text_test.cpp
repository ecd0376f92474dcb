/*
 * Checks how mission elapsed time texts are read into a sign and a span in days, applied to a base
 * day number, and written back in three forms. The writers split a span alike but differ in
 * rounding, sign and day field, so one table holds all three results for each span. A last test
 * compares the reading of the standard form with a field-by-field calculation over generated
 * texts.
 */
#include "shared/met_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "shared/day_numbers.h"
#include "shared/time_text.h"

namespace shared {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(ParseMetText, ReadsTheSignAndTheFieldsCountedFromTheRight) {
  // The time takes the last eight characters, and the days are whatever stands between the sign
  // and the separator before it. "+03/12:30:15" is 3 + (12 + (30 + 15 / 60) / 60) / 24 =
  // 3.5210069. The days come back without the sign, and an empty day field counts as 0.
  const struct {
    const char* text;
    char sign;
    double days;
  } cases[] = {
      {"+03/12:30:15", '+', 3.5210069},
      {"-1/00:00:01", '-', 1.0000116},
      {"+123/01:02:03", '+', 123.0430903},
      {"+/01:00:00", '+', 0.0416667},
      {"+01/25:00:00", '+', 2.0416667},  // no range check: 2 days and 1 hour
      {"x3.12.30.15", 'x', 3.5210069},   // separators are never inspected
      {"+ 3/00:00:00", '+', 3},
  };
  for (const auto& c : cases) {
    const std::optional<MetValue> met = ParseMetText(c.text);
    ASSERT_TRUE(met) << c.text;
    EXPECT_EQ(met->sign, c.sign) << c.text;
    EXPECT_NEAR(met->days, c.days, 5e-8) << c.text;
  }
  // The shortest text read above, "+/01:00:00", has ten characters; the ones refused here are
  // shorter.
  EXPECT_FALSE(ParseMetText("/00:00:00"));
  EXPECT_FALSE(ParseMetText("+1:00"));
  EXPECT_FALSE(ParseMetText(""));
  EXPECT_FALSE(DayNumberFromMet(2444707, "+/00:00:0"));
}

const double LAUNCH = DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5);
const double LANDING = DayNumberFromLocalDateTime("04/14/1981", "10:20:57", -5);

TEST(DayNumberFromMet, CountsBackForMinusAndForwardForAnythingElse) {
  EXPECT_NEAR(*DayNumberFromMet(LAUNCH, "+02/06:20:53"), 2444709.2645370, 5e-8);
  EXPECT_EQ(*DayNumberFromMet(LAUNCH, "+02/06:20:53"), *DayNumberFromMet(LAUNCH, " 02/06:20:53"));
  // A day and a half is exact in binary, so these two compare without a tolerance: 100 - 1.5 and
  // 100 + 1.5.
  EXPECT_EQ(*DayNumberFromMet(100, "-1/12:00:00"), 98.5);
  EXPECT_EQ(*DayNumberFromMet(100, "+1/12:00:00"), 101.5);
}

// One span with its three expected texts. The elapsed form takes the difference itself, while the
// other two take both instants.
struct FormsCase {
  double event, base;
  const char* elapsed;  // ElapsedMetText(event - base)
  const char* signedText;
  const char* entry;
};

TEST(MetTextForms, SplitASpanAlikeAndDifferInRoundingSignAndDayField) {
  const double second = 1.0 / 86400;
  // The first two forms round to the nearest second and the entry form cuts: 0.4 s short of a day
  // is a full day for them but 23:59:59 for entry. The entry form also gives a zero span a minus,
  // where the others give a plus.
  const FormsCase cases[] = {
      {LAUNCH + 5.1, LAUNCH, "+05/02:24:00", "+ 5/02:24:00", "+05/02:24:00"},
      {LAUNCH, LAUNCH, "+00/00:00:00", "+ 0/00:00:00", "-00/00:00:00"},
      {123.25, 0, "+123/06:00:00", "+ 123/06:00:00", "+123/06:00:00"},
      {0, 12.5, "-12/12:00:00", "- 12/12:00:00", "-12/12:00:00"},
      {1 - 0.4 * second, 0, "+01/00:00:00", "+ 1/00:00:00", "+00/23:59:59"},
      // The carries just past 59.5 seconds (an exact half comes out of the split a
      // hair below it), and the 4 ms the editor adds before cutting.
      {59.501 * second, 0, "+00/00:01:00", "+ 0/00:01:00", "+00/00:00:59"},
      {59.4 * second, 0, "+00/00:00:59", "+ 0/00:00:59", "+00/00:00:59"},
      {59.996 * second, 0, "+00/00:01:00", "+ 0/00:01:00", "+00/00:01:00"},
      {86399.501 * second, 0, "+01/00:00:00", "+ 1/00:00:00", "+00/23:59:59"},
      // A span meant as exactly 5 hours, off in its last bits.
      {LAUNCH + 5.0 / 24, LAUNCH, "+00/05:00:00", "+ 0/05:00:00", "+00/05:00:00"},
      {LAUNCH, LAUNCH + 5.0 / 24, "-00/05:00:00", "- 0/05:00:00", "-00/05:00:00"},
      // The widths of the day fields.
      {9.5, 0, "+09/12:00:00", "+ 9/12:00:00", "+09/12:00:00"},
      {10.5, 0, "+10/12:00:00", "+ 10/12:00:00", "+10/12:00:00"},
      {99.5, 0, "+99/12:00:00", "+ 99/12:00:00", "+99/12:00:00"},
      {100.5, 0, "+100/12:00:00", "+ 100/12:00:00", "+100/12:00:00"},
      {12345.75, 0, "+12345/18:00:00", "+ 12345/18:00:00", "+12345/18:00:00"},
  };
  for (const FormsCase& c : cases) {
    EXPECT_EQ(ElapsedMetText(c.event - c.base), c.elapsed) << c.event << " " << c.base;
    EXPECT_EQ(SignedMetText(c.event, c.base), c.signedText) << c.event << " " << c.base;
    EXPECT_EQ(EntryMetText(c.event, c.base), c.entry) << c.event << " " << c.base;
  }
}

TEST(MetTextForms, SpansThatAreNotNumbersOrHugeStillGiveAText) {
  EXPECT_EQ(ElapsedMetText(INFINITE), "+00/00:00:00");
  EXPECT_EQ(ElapsedMetText(NOT_A_NUMBER), "+00/00:00:00");
  // 1e20 is beyond a 64-bit integer, so the day field cannot come from one. The next value, 1e18 -
  // 128, is the double just below 1e18, and its digits are written in full.
  EXPECT_EQ(SignedMetText(1e20, 0), "+ 100000000000000000000/00:00:00");
  EXPECT_EQ(SignedMetText(1e18 - 128, 0), "+ 999999999999999872/00:00:00");
  EXPECT_EQ(SignedMetText(1e18, 0), "+ 1000000000000000000/00:00:00");
  // A span of negative zero is no span: no sign inside the day field.
  EXPECT_EQ(ElapsedMetText(-0.0), "+00/00:00:00");
  EXPECT_EQ(EntryMetText(0.0, -0.0), "-00/00:00:00");
  // A sign, the 301 digits of 1e300 and the nine characters of "/00:00:00" make 311.
  EXPECT_EQ(EntryMetText(-1e300, 0).size(), 311u);
}

}  // namespace
}  // namespace shared

// The standard form read in place gives the value of the general reading, field by
// field with FieldValue, to the last bit.
TEST(ParseMetText, TheStandardFormReadsAsTheGeneralReading) {
  // The fixed seed repeats the same texts on each run. The shift drops the low bits, which have
  // short periods in such a generator; the lowest just alternates and would make the choice of
  // sign regular.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 33;
  };
  for (int i = 0; i < 20000; ++i) {
    // Up to 15 digits, so the day count stays below 2^53 and is exact in a double.
    const int dayDigits = 1 + static_cast<int>(next() % 15);
    std::string text(1, next() % 2 ? '+' : '-');
    for (int d = 0; d < dayDigits; ++d) text += static_cast<char>('0' + next() % 10);
    // The fields run from 00 to 99, past 59 minutes and 23 hours, since the reading makes no range
    // check.
    char rest[16];
    std::snprintf(rest, sizeof rest, "/%02d:%02d:%02d", static_cast<int>(next() % 100),
                  static_cast<int>(next() % 100), static_cast<int>(next() % 100));
    text += rest;
    const std::size_t n = text.size();
    // The slash stands at n - 9, which leaves n - 10 characters for the days after the sign. The
    // divisions are nested from the seconds outwards; another grouping could differ in the last
    // bit and fail the exact comparison.
    const double expected = shared::FieldValue(text.substr(1, n - 10)) +
                            (shared::FieldValue(text.substr(n - 8, 2)) +
                             (shared::FieldValue(text.substr(n - 5, 2)) +
                              shared::FieldValue(text.substr(n - 2, 2)) / 60) /
                                 60) /
                                24;
    const std::optional<shared::MetValue> met = shared::ParseMetText(text);
    ASSERT_TRUE(met.has_value());
    EXPECT_EQ(met->days, expected) << text;
    EXPECT_EQ(met->sign, text[0]);
  }
}
