#include "shared/met_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/screen.h"
#include "shared/day_numbers.h"

namespace shared {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

TEST(ParseMetText, ReadsTheSignAndTheFieldsCountedFromTheRight) {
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
  EXPECT_EQ(*DayNumberFromMet(100, "-1/12:00:00"), 98.5);
  EXPECT_EQ(*DayNumberFromMet(100, "+1/12:00:00"), 101.5);
}

struct FormsCase {
  double event, base;
  const char* elapsed;  // ElapsedMetText(event - base)
  const char* signedText;
  const char* entry;
};

TEST(MetTextForms, SplitASpanAlikeAndDifferInRoundingSignAndDayField) {
  const double second = 1.0 / 86400;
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
  EXPECT_EQ(SignedMetText(1e20, 0), "+ 100000000000000000000/00:00:00");
  EXPECT_EQ(SignedMetText(1e18 - 128, 0), "+ 999999999999999872/00:00:00");
  EXPECT_EQ(SignedMetText(1e18, 0), "+ 1000000000000000000/00:00:00");
  // A span of negative zero is no span: no sign inside the day field.
  EXPECT_EQ(ElapsedMetText(-0.0), "+00/00:00:00");
  EXPECT_EQ(EntryMetText(0.0, -0.0), "-00/00:00:00");
  EXPECT_EQ(EntryMetText(-1e300, 0).size(), 311u);
}

class EntryTime : public ::testing::Test {
 protected:
  EntryTimeContext List(int kind, bool landing = false) {
    EntryTimeContext context;
    context.landingList = landing;
    context.listKind = kind;
    context.launchDayNumber = LAUNCH;
    context.landingDayNumber = LANDING;
    context.gmtDifferenceHours = -5;
    context.helpLineShown = true;
    return context;
  }
  // Normalises the text as typed into the entry under the bar on screen row 9.
  std::string Normalize(std::string text, const EntryTimeContext& context, bool accepted = true) {
    screen.SetColour(15, 1);
    screen.Clear();
    screen.Locate(3, 7);
    EXPECT_EQ(NormalizeEntryTime(text, context, screen, 9), accepted) << text;
    return text;
  }
  std::string BarRow() const { return screen.RowText(9); }
  platform::Screen screen;
};

TEST_F(EntryTime, ADateAndTimeTypedIntoAnMetListBecomesTheMetFromItsBase) {
  EXPECT_EQ(Normalize("04/14/1981  13:20:56", List(1)), "+02/06:20:53");
  EXPECT_EQ(Normalize("04/14/1981 13:20:56", List(1)), "+02/06:20:53");
  EXPECT_EQ(Normalize("04/14/1981  13:20:56", List(0)), "+02/06:20:53");  // kind not yet known
  EXPECT_EQ(Normalize("04/12/1981  07:00:03", List(1)), "-00/00:00:00");
  EXPECT_EQ(Normalize("04/14/1981  10:20:58", List(1, true)), "+00/00:00:01");
  EXPECT_EQ(Normalize("04/14/1981  10:20:56", List(1, true)), "-00/00:00:01");
  EXPECT_EQ(BarRow(), std::string(80, ' '));
}

TEST_F(EntryTime, ALandingListMetTypedWithPlusCountsFromTheLaunch) {
  EXPECT_EQ(Normalize("+02/03:20:54", List(1, true)), "-00/00:00:00");
  EXPECT_EQ(Normalize("+02/03:20:55", List(1, true)), "+00/00:00:01");
  EXPECT_EQ(Normalize("+00/00:00:00", List(1, true)), "-02/03:20:54");
  EXPECT_EQ(Normalize("-01.02.03.04", List(1, true)), "-01/02:03:04");  // already from the landing
}

TEST_F(EntryTime, OtherMetTextsGetTheirSeparatorsButNoRangeCheck) {
  EXPECT_EQ(Normalize("+01/25:00:00", List(1)), "+01/25:00:00");
  EXPECT_EQ(Normalize("+01.02.03.04", List(1)), "+01/02:03:04");
  EXPECT_EQ(Normalize("-123 01 02 03", List(2)), "-123/01:02:03");
}

TEST_F(EntryTime, ADateAndTimeListKeepsTheNormalisedTexts) {
  EXPECT_EQ(Normalize("12-25-1995 08.00.00", List(2)), "12/25/1995  08:00:00");
  EXPECT_EQ(Normalize("12/25/1995   8:00:00", List(2)), "12/25/1995   8:00:00");
}

TEST_F(EntryTime, ARejectedTextStaysAsTypedWithTheMessageCentredOnTheBarRow) {
  const struct {
    const char* text;
    int kind;
    const char* message;
  } cases[] = {
      {"12/25/1995", 2, "ENTER DATE & TIME"},
      {"", 1, "ENTER DATE & TIME"},
      {"+1:00", 1, "ERROR ON TIME INPUT"},
      {"-1/00:0", 1, "ERROR ON TIME INPUT"},
      {"13/25/1995  08:00:00", 2, "ERROR ON DATE INPUT"},
      {"12/25/1995  24:00:00", 1, "ERROR ON TIME INPUT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Normalize(c.text, List(c.kind), false), c.text);
    const std::string row = BarRow();
    const std::size_t at = row.find(c.message);
    ASSERT_NE(at, std::string::npos) << c.text;
    EXPECT_NEAR(static_cast<double>(at + 1), 40 - std::string(c.message).size() / 2.0, 0.5);
    EXPECT_EQ(screen.At(9, static_cast<int>(at) + 1).fg, 30);
    EXPECT_EQ(screen.Foreground(), 15);
  }
  EXPECT_EQ(Normalize("+1:00", List(1, true), false), "+1:00");
}

TEST_F(EntryTime, TheDateAndTimeOfAnMetEntryCountFromItsBase) {
  EXPECT_EQ(EntryDateTimeText("+02/06:20:53", List(1)), "04/14/1981  13:20:56");
  EXPECT_EQ(EntryDateTimeText("+01/25:00:00", List(1)), "04/14/1981  08:00:03");
  EXPECT_EQ(EntryDateTimeText("-00/00:00:00", List(1, true)), "04/14/1981  10:20:57");
  EXPECT_EQ(EntryDateTimeText("-01/00:00:00", List(1, true)), "04/13/1981  10:20:57");
  EXPECT_FALSE(EntryDateTimeText("+1:00", List(1)));
  EXPECT_FALSE(EntryDateTimeText("", List(1)));
}

TEST_F(EntryTime, AnMetStoredFromATypedDateTurnsBackIntoThatDate) {
  for (const char* typed : {"04/14/1981  13:20:56", "04/12/1981  07:00:02", "05/01/1981  00:00:00",
                            "04/01/1981  23:59:59", "04/14/1981  10:20:57"}) {
    for (bool landing : {false, true}) {
      const std::string met = Normalize(typed, List(1, landing));
      EXPECT_EQ(EntryDateTimeText(met, List(1, landing)), typed) << met;
    }
  }
}

}  // namespace
}  // namespace shared
