/*
 * Checks how typed times, dates and number fields are read, normalised, accepted or refused, and
 * how a refusal appears on the screen. FieldValue gives the number in a field, and the small text
 * helpers cut out or reshape characters. Each validator returns a Validation, holding the
 * normalised text when accepted and a message when refused. ShowInputError and ShowToolsInputError
 * take that result and print the message of a refused one. Most rules stand in tables of cases, so
 * a changed rule usually means a changed row.
 */
#include "shared/time_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "platform/screen.h"

namespace shared {
namespace {

// Blanks are skipped even between sign and digits, so "- 5" is -5 and "1 2" is 12. One sign may
// lead and one point may follow; a second of either, or a letter, ends the number: "1.2.3" gives
// 1.2 and "1E2" gives 1. With no digits read the value is 0. The comparison is exact, so long
// decimals must come out as the same double the compiler makes of the literal.
TEST(FieldValue, ReadsADecimalNumberIgnoringBlanksAndStoppingAtTheFirstStranger) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 5", 5},
      {"05", 5},
      {"5:", 5},
      {"1.", 1},
      {"AB", 0},
      {"", 0},
      {"- 5", -5},
      {"1 2", 12},
      {"-05.5", -5.5},
      {"+7", 7},
      {".5", 0.5},
      {"1E2", 1},
      {"0x1A", 0},
      {"inf", 0},
      {"nan", 0},
      {"+-5", 0},
      {"5-3", 5},
      {"1.2.3", 1.2},
      {"-", 0},
      {".", 0},
      {"  -  .25", -0.25},
      {"1981", 1981},
      {" 9", 9},
      {"-23.5", -23.5},
      {"0.000000000000000000000000123", 1.23e-25},
      {"12345678901234567890", 12345678901234567890.0},
      {"3.14159265358979323846", 3.14159265358979323846},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.text), c.value) << '"' << c.text << '"';
}

// Two-character fields are read on a shorter way; a trailing blank, which
// changes no value, takes every one of them the general way.
TEST(FieldValue, EveryTwoCharacterTextReadsAsWithATrailingBlank) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // The brace list makes a string of exactly two characters, even when one of them is the zero
      // byte.
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(FieldValue(text), FieldValue(text + " ")) << first << " " << second;
    }
  }
}

// The result is a double but its size is limited to FLT_MAX, about 3.4e38: 1 followed by 45 zeros
// is held there, while 1e30 passes unchanged. At the other end, a digit 401 places after the point
// is too small for a double and reads as 0.
TEST(FieldValue, AHugeNumberIsHeldAtTheEdgeOfSinglePrecision) {
  EXPECT_EQ(FieldValue(std::string(400, '9')), FLT_MAX);
  EXPECT_EQ(FieldValue("-" + std::string(400, '9')), -FLT_MAX);
  EXPECT_EQ(FieldValue("1" + std::string(45, '0')), FLT_MAX);
  EXPECT_EQ(FieldValue("1" + std::string(30, '0')), 1e30);
  EXPECT_EQ(FieldValue("." + std::string(400, '0') + "1"), 0);
}

TEST(TwoDigitText, WritesTwoDigits) {
  EXPECT_EQ(TwoDigitText(0), "00");
  EXPECT_EQ(TwoDigitText(7), "07");
  EXPECT_EQ(TwoDigitText(59), "59");
  EXPECT_EQ(TwoDigitText(99), "99");
}

TEST(UppercaseText, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UppercaseText("launch.txt"), "LAUNCH.TXT");
  EXPECT_EQ(UppercaseText("a1-{z"), "A1-{Z");
  EXPECT_EQ(UppercaseText("`\x81\xE1@["), "`\x81\xE1@[");  // neighbours and codes above 127
}

// Positions count from 1 and both ends are included, so 7 to 10 of "04/12/1981" is the year. A
// range reaching outside the text yields just the part that exists, and one wholly past the end
// yields an empty string.
TEST(Characters, TakeWhatLiesWithinTheText) {
  EXPECT_EQ(Characters("04/12/1981", 7, 10), "1981");
  EXPECT_EQ(Characters("04/12", 4, 10), "12");
  EXPECT_EQ(Characters("04", 4, 5), "");
  EXPECT_EQ(Characters("04/12", 0, 2), "04");
  EXPECT_EQ(FirstCharacters("04/12/1981  07:00:03", 10), "04/12/1981");
  EXPECT_EQ(FirstCharacters("04/1", 10), "04/1");
  EXPECT_EQ(LastCharacters("04/12/1981  07:00:03", 8), "07:00:03");
  EXPECT_EQ(LastCharacters("0:03", 8), "0:03");
  EXPECT_EQ(LastCharacters("", 8), "");
}

// One row of a validator's table. For a refused text the normal field is not compared and stays
// empty.
struct ValidationCase {
  const char* text;
  bool accepted;
  const char* normal;  // the normalised text on acceptance
};

// Compares the normalised text of an accepted result or the message of a refused one. All refusals
// in one table must therefore share the message passed in.
void ExpectValidation(const Validation& result, const ValidationCase& c, const char* message) {
  EXPECT_EQ(result.accepted, c.accepted) << c.text;
  EXPECT_EQ(result.accepted ? result.text : result.message, c.accepted ? c.normal : message)
      << c.text;
}

// The text must have exactly 8 characters, so "7:05:00" is refused but " 7:05:00" passes and keeps
// its blank. Ranges are checked on the values read: "-1" lies below 0, while "-0" equals 0 and
// passes with its sign kept.
TEST(ValidateTimeText, ChecksLengthAndRangesAndMakesTheSeparatorsColons) {
  const ValidationCase cases[] = {
      {"23:59:59", true, "23:59:59"},
      {"00:00:00", true, "00:00:00"},
      {"07.05.00", true, "07:05:00"},
      {"07-05-00", true, "07:05:00"},
      {" 7:05:00", true, " 7:05:00"},
      {"24:00:00", false, ""},
      {"12:60:00", false, ""},
      {"12:00:60", false, ""},
      {"7:05:00", false, ""},
      {"07:05:000", false, ""},
      {"", false, ""},
      {"-1:00:00", false, ""},
      {"AB:CD:EF", true, "AB:CD:EF"},  // fields without digits read 0
      {"-0:00:00", true, "-0:00:00"},
  };
  for (const ValidationCase& c : cases) {
    ExpectValidation(ValidateTimeText(c.text), c, "ERROR ON TIME INPUT");
  }
}

// Ten characters are needed, and the year runs from 1 to 9998. Fields are read as decimals: "1."
// is month 1, but ".5" is 0.5 and below the first month. From 10/15/1582 the Gregorian leap rule
// holds, so 2000 has a February 29 and 1900 has none. Before that every fourth year is leap, as
// 1000 shows, and the ten days from 10/05 to 10/14/1582 do not exist.
TEST(ValidateDateText, ChecksLengthRangesAndThatTheDayExists) {
  const ValidationCase cases[] = {
      {"12/31/1999", true, "12/31/1999"},
      {"12-31-1999", true, "12/31/1999"},
      {"02/31/1995", false, ""},
      {"01/01/0001", true, "01/01/0001"},
      {"02/29/2027", false, ""},
      {"02/28/2027", true, "02/28/2027"},
      {"02/29/2028", true, "02/29/2028"},
      {"02/29/2000", true, "02/29/2000"},
      {"02/29/1900", false, ""},
      {"02/29/1000", true, "02/29/1000"},  // Julian leap
      {"04/31/2027", false, ""},
      {"04/30/2027", true, "04/30/2027"},
      {"10/05/1582", false, ""},
      {"10/14/1582", false, ""},  // left out
      {"10/04/1582", true, "10/04/1582"},
      {"10/15/1582", true, "10/15/1582"},
      {"1./15/2027", true, "1./15/2027"},
      {".5/15/2027", false, ""},
      {"01/.5/2027", false, ""},
      {"12/31/9998", true, "12/31/9998"},
      {"13/01/1999", false, ""},
      {"00/10/1999", false, ""},
      {"12/32/1999", false, ""},
      {"12/00/1999", false, ""},
      {"12/31/9999", false, ""},
      {"12/31/0000", false, ""},
      {"12/31/199", false, ""},
      {"12/31/19999", false, ""},
      {"", false, ""},
  };
  for (const ValidationCase& c : cases) {
    ExpectValidation(ValidateDateText(c.text), c, "ERROR ON DATE INPUT");
  }
}

// Both limits are exclusive: 23.9 hours passes, while 24 and -24 are refused.
TEST(ValidateGmtDifference, AcceptsLessThanADayEitherWay) {
  EXPECT_TRUE(ValidateGmtDifference(-23.5f).accepted);
  EXPECT_TRUE(ValidateGmtDifference(23.9f).accepted);
  EXPECT_TRUE(ValidateGmtDifference(0).accepted);
  EXPECT_FALSE(ValidateGmtDifference(-24).accepted);
  EXPECT_FALSE(ValidateGmtDifference(24).accepted);
  EXPECT_EQ(ValidateGmtDifference(24).message, "ERROR ON TIME INPUT");
}

// The state holds whether an entry is being edited and that entry's text. Outside editing an empty
// answer passes, unlike in the validators called without a state; other texts are checked as
// usual, so "7:05" is still refused.
TEST(ToolsValidators, AnEmptyAnswerPassesOutsideEditingAndAShortEntryIsRefusedWhileEditing) {
  const EditingState setUp{false, ""};
  EXPECT_TRUE(ValidateTimeText("", setUp).accepted);
  EXPECT_EQ(ValidateTimeText("", setUp).text, "");
  EXPECT_TRUE(ValidateDateText("", setUp).accepted);
  EXPECT_FALSE(ValidateTimeText("7:05", setUp).accepted);
  EXPECT_EQ(ValidateDateText("12-31-1999", setUp).text, "12/31/1999");

  // While editing, the entry under the bar decides first, whatever the text.
  const EditingState shortEntry{true, "12/25/1995"};
  EXPECT_EQ(ValidateDateText("12/25/1995", shortEntry).message, "ENTER DATE & TIME");
  EXPECT_EQ(ValidateTimeText("08:00:00", shortEntry).message, "ENTER DATE & TIME");
  EXPECT_EQ(ValidateTimeText("", EditingState{true, ""}).message, "ENTER DATE & TIME");

  // With both date and time in the entry, the usual checks apply again and an empty answer passes
  // once more.
  const EditingState fullEntry{true, "12/25/1995  08:00:00"};
  EXPECT_TRUE(ValidateDateText("12/25/1995", fullEntry).accepted);
  EXPECT_EQ(ValidateTimeText("08.00.00", fullEntry).text, "08:00:00");
  EXPECT_EQ(ValidateTimeText("25:00:00", fullEntry).message, "ERROR ON TIME INPUT");
  EXPECT_EQ(ValidateDateText("12/32/1995", fullEntry).message, "ERROR ON DATE INPUT");
  EXPECT_TRUE(ValidateTimeText("", fullEntry).accepted);
}

TEST(ValidateMetText, DropsTheSignAndChecksTheFieldsCountedFromTheRight) {
  const ValidationCase cases[] = {
      {"+1/02:03:04", true, "1/02:03:04"},
      {"-1/02:03:04", true, "1/02:03:04"},
      {"12/23:59:59", true, "12/23:59:59"},
      {"/01:00:00", true, "/01:00:00"},
      {"0/00:09:00", true, "0/00:09:00"},
      {"123.01.02.03", true, "123/01:02:03"},
      {"1/24:00:00", false, ""},
      {"1/00:60:00", false, ""},
      {"1/00:00:60", false, ""},
      {"02:03:04", false, ""},
      {"+02:03:04", false, ""},
      {"", false, ""},
      {"+", false, ""},
      {"-1/00:00:00", true, "1/00:00:00"},
      {"--1/00:00:00", false, ""},  // the day count -1 is out of range
  };
  for (const ValidationCase& c : cases) {
    ExpectValidation(ValidateMetText(c.text), c, "ERROR ON TIME INPUT");
  }
}

// Takes a column counted from 1, as on the screen, and turns it into the string's offset from 0.
std::string Slice(const platform::Screen& screen, int row, int column, int length) {
  return screen.RowText(row).substr(column - 1, length);
}

class RejectionDisplay : public ::testing::Test {
 protected:
  // The colour is set before Clear because the cleared cells take the current colours. Each test
  // thus starts on an empty screen in 15 on 1, the colours the display functions must leave
  // behind.
  void SetUp() override {
    screen.SetColour(15, 1);
    screen.Clear();
  }
  platform::Screen screen;
  const Validation rejected{false, "7:05", "ERROR ON TIME INPUT"};
};

TEST_F(RejectionDisplay, LauncherPrintsBlinkingAtTheMessagePlaceThenBreaksTheLine) {
  ShowInputError(screen, rejected, 12, 50, false);
  EXPECT_EQ(Slice(screen, 12, 50, 19), "ERROR ON TIME INPUT");
  // 30 is yellow, 14, plus 16 for blinking.
  EXPECT_EQ(screen.At(12, 50).fg, 30);
  EXPECT_EQ(screen.At(12, 50).bg, 1);
  EXPECT_EQ(screen.At(12, 49).ch, ' ');
  EXPECT_EQ(screen.CursorRow(), 13);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Foreground(), 15);
  EXPECT_EQ(screen.Background(), 1);
}

TEST_F(RejectionDisplay, LauncherShowsNothingInDemonstrationModeButLeavesNormalColours) {
  // Starts from a colour other than the normal one, so that the check for 15 below proves the call
  // sets it even when it prints nothing.
  screen.SetColour(14, 1);
  const std::string before = screen.RowText(12);
  ShowInputError(screen, rejected, 12, 50, true);
  EXPECT_EQ(screen.RowText(12), before);
  EXPECT_EQ(screen.Foreground(), 15);
}

TEST_F(RejectionDisplay, AcceptedValuesShowNothing) {
  ShowInputError(screen, Validation{}, 12, 50, false);
  ShowToolsInputError(screen, Validation{});
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.RowText(row), std::string(80, ' '));
}

TEST_F(RejectionDisplay, ToolsCentresTheMessageOnTheCurrentRowWithoutClearingIt) {
  screen.PrintAt(9, 1, std::string(80, 'x'));
  // The message goes on the cursor's row, so the cursor is put back on row 9 after the fill.
  screen.Locate(9, 1);
  ShowToolsInputError(screen, Validation{false, "", "ENTER DATE & TIME"});
  // 17 characters start at 40 - 17/2.
  const int start = screen.RowText(9).find("ENTER DATE & TIME") + 1;
  // Either rounding of the half is allowed: 17/2 taken as 8 starts at 32, taken as 9 at 31. A
  // message that is not found gives 0 and fails here.
  EXPECT_TRUE(start == 31 || start == 32) << start;
  EXPECT_EQ(screen.At(9, start).fg, 30);
  // The x at both ends shows that only the cells under the message were overwritten.
  EXPECT_EQ(screen.At(9, 1).ch, 'x');
  EXPECT_EQ(screen.At(9, 80).ch, 'x');
  EXPECT_EQ(screen.CursorRow(), 10);
  EXPECT_EQ(screen.Foreground(), 15);
  EXPECT_EQ(screen.Background(), 1);
}

}  // namespace
}  // namespace shared
