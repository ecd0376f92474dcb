/*
 * Checks the two conversions between the time a user types and the time a list keeps.
 * NormalizeEntryTime judges a typed text and gives either the form to store or a message, and
 * EntryDateTimeText turns a stored MET back into a date and time. Both take their base moment from
 * an EntryTimeContext, built here from one fixed launch and landing. A round trip feeds the result
 * of the first conversion into the second. The last cases go straight to the shared date validator
 * and need no context.
 */
#include "tools/entry_time.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/day_numbers.h"
#include "shared/time_text.h"

namespace tools {
namespace {

constexpr formats::ListKind UNKNOWN = formats::ListKind::Unknown;
constexpr formats::ListKind MET = formats::ListKind::Met;
constexpr formats::ListKind DATE_TIME = formats::ListKind::DateTime;

// The landing comes 2 days 03:20:54 after the launch, and the landing-list results below are
// worked out from that gap.
const double LAUNCH = shared::DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5);
const double LANDING = shared::DayNumberFromLocalDateTime("04/14/1981", "10:20:57", -5);

// Both moments are filled in for either kind of list, because a plus MET in the landing list is
// converted from the one base to the other.
EntryTimeContext List(formats::ListKind kind, bool landing = false) {
  EntryTimeContext context;
  context.landingList = landing;
  context.listKind = kind;
  context.launchDayNumber = LAUNCH;
  context.landingDayNumber = LANDING;
  context.gmtDifferenceHours = -5;
  context.helpLineShown = true;
  return context;
}

// The text an accepted time is stored as.
std::string Normalize(const std::string& typed, const EntryTimeContext& context) {
  const shared::Validation result = NormalizeEntryTime(typed, context);
  // EXPECT does not stop the test, so a refused text is still returned and the caller's comparison
  // reports it too.
  EXPECT_TRUE(result.accepted) << typed << ": " << result.message;
  return result.text;
}

TEST(EntryTime, ADateAndTimeTypedIntoAnMetListBecomesTheMetFromItsBase) {
  // From 07:00:03 on the 12th to 13:20:56 on the 14th is 2 days 06:20:53. One space or two between
  // date and time make no difference.
  EXPECT_EQ(Normalize("04/14/1981  13:20:56", List(MET)), "+02/06:20:53");
  EXPECT_EQ(Normalize("04/14/1981 13:20:56", List(MET)), "+02/06:20:53");
  EXPECT_EQ(Normalize("04/14/1981  13:20:56", List(UNKNOWN)),
            "+02/06:20:53");  // kind not yet known
  // A time equal to its base gets the minus sign; plus appears from one second after it.
  EXPECT_EQ(Normalize("04/12/1981  07:00:03", List(MET)), "-00/00:00:00");
  EXPECT_EQ(Normalize("04/14/1981  10:20:58", List(MET, true)), "+00/00:00:01");
  EXPECT_EQ(Normalize("04/14/1981  10:20:56", List(MET, true)), "-00/00:00:01");
}

TEST(EntryTime, ALandingListMetTypedWithPlusCountsFromTheLaunch) {
  // The gap of 2 days 03:20:54 is taken off a plus MET, which leaves nothing here and one second
  // on the next line. Do not convert a text twice: a plus result would again be read as counted
  // from the launch.
  EXPECT_EQ(Normalize("+02/03:20:54", List(MET, true)), "-00/00:00:00");
  EXPECT_EQ(Normalize("+02/03:20:55", List(MET, true)), "+00/00:00:01");
  EXPECT_EQ(Normalize("+00/00:00:00", List(MET, true)), "-02/03:20:54");
  EXPECT_EQ(Normalize("-01.02.03.04", List(MET, true)),
            "-01/02:03:04");  // already from the landing
}

TEST(EntryTime, OtherMetTextsGetTheirSeparatorsButNoRangeCheck) {
  // Hour 25 is stored as it stands; EntryDateTimeText later counts it as a day and an hour.
  EXPECT_EQ(Normalize("+01/25:00:00", List(MET)), "+01/25:00:00");
  EXPECT_EQ(Normalize("+01.02.03.04", List(MET)), "+01/02:03:04");
  EXPECT_EQ(Normalize("-123 01 02 03", List(DATE_TIME)), "-123/01:02:03");
}

TEST(EntryTime, ADateAndTimeListKeepsTheNormalisedTexts) {
  EXPECT_EQ(Normalize("12-25-1995 08.00.00", List(DATE_TIME)), "12/25/1995  08:00:00");
  // The time part is eight characters wide, so a blank before a one-digit hour belongs to it and
  // the third space stays.
  EXPECT_EQ(Normalize("12/25/1995   8:00:00", List(DATE_TIME)), "12/25/1995   8:00:00");
}

// The editor shows the message centred on the bar row (the editor's command
// tests show it there).
TEST(EntryTime, ARejectedTextStaysAsTypedWithTheMessageSayingWhy) {
  // A text with a leading sign is read as an MET, so a malformed one is a time error, while a text
  // without any time asks for both parts. 24:00:00 is one second past the last time of a day.
  const struct {
    const char* text;
    formats::ListKind kind;
    bool landing;
    const char* message;
  } cases[] = {
      {"12/25/1995", DATE_TIME, false, "ENTER DATE & TIME"},
      {"", MET, false, "ENTER DATE & TIME"},
      {"+1:00", MET, false, "ERROR ON TIME INPUT"},
      {"+1:00", MET, true, "ERROR ON TIME INPUT"},
      {"-1/00:0", MET, false, "ERROR ON TIME INPUT"},
      {"13/25/1995  08:00:00", DATE_TIME, false, "ERROR ON DATE INPUT"},
      {"12/25/1995  24:00:00", MET, false, "ERROR ON TIME INPUT"},
      {"02/29/1995  08:00:00", DATE_TIME, false, "ERROR ON DATE INPUT"},
      {"04/31/1995  08:00:00", MET, false, "ERROR ON DATE INPUT"},
  };
  for (const auto& c : cases) {
    const shared::Validation result = NormalizeEntryTime(c.text, List(c.kind, c.landing));
    EXPECT_FALSE(result.accepted) << c.text;
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.message, c.message) << c.text;
  }
}

TEST(EntryTime, TheDateAndTimeOfAnMetEntryCountFromItsBase) {
  EXPECT_EQ(EntryDateTimeText("+02/06:20:53", List(MET)), "04/14/1981  13:20:56");
  // One day and 25 hours make 2 days 01:00:00, counted from 07:00:03 on the 12th.
  EXPECT_EQ(EntryDateTimeText("+01/25:00:00", List(MET)), "04/14/1981  08:00:03");
  EXPECT_EQ(EntryDateTimeText("-00/00:00:00", List(MET, true)), "04/14/1981  10:20:57");
  EXPECT_EQ(EntryDateTimeText("-01/00:00:00", List(MET, true)), "04/13/1981  10:20:57");
  // A text that is no MET gives an empty result, which tests as false.
  EXPECT_FALSE(EntryDateTimeText("+1:00", List(MET)));
  EXPECT_FALSE(EntryDateTimeText("", List(MET)));
}

TEST(EntryTime, AnMetStoredFromATypedDateTurnsBackIntoThatDate) {
  // Day numbers are doubles and a second is 1/86400 of a day, so rounding must bring back the
  // exact second. The dates include one second before the launch and the landing itself.
  for (const char* typed : {"04/14/1981  13:20:56", "04/12/1981  07:00:02", "05/01/1981  00:00:00",
                            "04/01/1981  23:59:59", "04/14/1981  10:20:57"}) {
    for (bool landing : {false, true}) {
      const std::string met = Normalize(typed, List(MET, landing));
      EXPECT_EQ(EntryDateTimeText(met, List(MET, landing)), typed) << met;
    }
  }
}

// The editor's dates are checked by the shared date validator.
TEST(EntryTime, OnlyDatesOfTheCalendarExist) {
  // 1900 and 2000 show the century rule. 1500 has its 29 February all the same, as in the Julian
  // calendar.
  const struct {
    const char* date;
    bool exists;
  } cases[] = {
      {"02/28/2027", true}, {"02/29/2027", false}, {"02/29/2028", true},  {"02/29/1900", false},
      {"02/29/2000", true}, {"02/29/1500", true},  {"04/30/1981", true},  {"04/31/1981", false},
      {"12/31/1981", true}, {"12/32/1981", false}, {"01/00/1981", false}, {"00/10/1981", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shared::ValidateDateText(c.date).accepted, c.exists) << c.date;
  }
}

}  // namespace
}  // namespace tools
