// Screen tests of the editor's set-up dialog and of the create dialog for a
// missing list file.

#include "editor_fixture.h"
#include "shared/time_text.h"

namespace tools {
namespace {

using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

// The script runs dry at the launch time, so row 15 still shows the offered default, while the
// rows above show accepted values. An answer starts right after its prompt: 28 characters from
// column 10 put the GMT value at column 38.
TEST(EditorSetUp, ShowsEachDefaultWhereItsAnswerIsTypedAndTheAcceptedValues) {
  EditorVisit visit;
  visit.Open("launch.txt", 2);  // the script ends at the launch time
  visit.RunUntilKeysRunOut();
  // The row string counts from 0 and screen columns from 1, so index 32 is column 33, where a
  // centred title of 15 characters starts: 40 - 15 / 2 = 33.
  EXPECT_EQ(visit.ScreenRow(3).substr(32, 15), "Vantorix Editor");
  EXPECT_EQ(visit.ScreenRow(12), Row({{10, "Enter filename ? "}, {27, "LAUNCH.TXT"}}));
  EXPECT_EQ(visit.ScreenRow(13), Row({{10, "Enter GMT Time Difference ? "}, {38, "-5"}}));
  EXPECT_EQ(visit.ScreenRow(14),
            Row({{10, "Enter Date Of Launch (MM/DD/YYYY) ? "}, {46, "04/12/1981"}}));
  EXPECT_EQ(visit.ScreenRow(15),
            Row({{10, "Enter Time Of Launch (HH:MM:SS) ? "}, {44, "07:00:03"}}));
  EXPECT_EQ(visit.At(12, 27).fg, shared::YELLOW);
  EXPECT_EQ(visit.At(15, 44).fg, shared::YELLOW);
  EXPECT_EQ(visit.ScreenRow(25), std::string(80, ' '));  // no help line during set-up
}

TEST(EditorSetUp, RefusesANameWithoutAListExtension) {
  EditorVisit visit;
  visit.Type("list.doc\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(13), Centred("File Must Have An Extension Of 'TXT' Or 'BIH'"));
  // The message has 45 characters and so starts at column 40 - 45 / 2 = 18.
  EXPECT_EQ(visit.At(13, 18).fg, shared::YELLOW);
  // Asked again, with nothing of the refused name left beside the prompt.
  EXPECT_EQ(visit.ScreenRow(12), Row({{10, "Enter filename ? "}}));
}

TEST(EditorSetUp, OnlyAnEmptyGmtAnswerTakesTheSettingsValueATypedZeroIsGmt) {
  // A number without a minus is shown with a blank in the sign's place, hence " 0". In the two abc
  // cases the question comes again, and there an empty answer still takes -5 and a typed 0 still
  // means GMT.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"", "-5"},  {"0", " 0"},      {"0.0", " 0"},   {"+0", " 0"},    {"-0", " 0"},
               {"2", " 2"}, {"-3.5", "-3.5"}, {"abc\r", "-5"}, {"abc\r0", " 0"}};
  for (const auto& c : cases) {
    EditorVisit visit;
    // The Enter added here ends the typed answer; after "abc\r" it is itself the empty answer to
    // the repeated question.
    visit.Type(std::string("list.txt\r") + c.typed + "\r");
    visit.RunUntilKeysRunOut();
    EXPECT_EQ(visit.ScreenRow(13), Row({{10, "Enter GMT Time Difference ? "}, {38, c.shown}}))
        << c.typed;
  }
}

TEST(EditorSetUp, ARejectedDateShowsItsMessageBelowAndIsAskedAgainWithoutTheDefault) {
  EditorVisit visit;
  // The empty answer after the name accepts the GMT default, and month 13 then fails as a date.
  visit.Type("list.txt\r\r13/01/1999\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(15), Centred("ERROR ON DATE INPUT"));
  // Blinking is a value added to the foreground colour. The 19 characters start at column 40 - 19
  // / 2 = 31.
  EXPECT_EQ(visit.At(15, 31).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(visit.ScreenRow(14), Row({{10, "Enter Date Of Launch (MM/DD/YYYY) ? "}}));
}

TEST(EditorSetUp, OnlyTheLandingListAsksForTheLanding) {
  EditorVisit landing;
  landing.Open("landing.txt");  // lower case is the landing list too
  landing.RunUntilKeysRunOut();
  EXPECT_EQ(landing.ScreenRow(16),
            Row({{10, "Enter Date Of Landing (MM/DD/YYYY) ? "}, {47, "04/14/1981"}}));

  EditorVisit other;
  // Both visits use the same default number of answers, yet this one gets past set-up to the
  // create question: with a directory before it, the name is not taken as the landing list.
  other.Open("dir/landing.txt");
  other.RunUntilKeysRunOut();
  EXPECT_EQ(other.ScreenRow(12),
            Centred("FILE DIR/LANDING.TXT DOES NOT EXIST...WOULD YOU LIKE TO CREATE (Y/N)"));
}

TEST(EditorCreate, AsksInTheColoursTheLastSetUpQuestionLeft) {
  // Set-up is over after 3 answers for a plain list and after 5 for the landing list. The create
  // question keeps the colour it finds, so the two cases differ.
  const struct {
    const char* name;
    int answers;
    int colour;
  } cases[] = {{"new.txt", 3, shared::YELLOW}, {"landing.txt", 5, shared::WHITE}};
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.Open(c.name, c.answers);
    visit.RunUntilKeysRunOut();
    const std::string question = "FILE " + shared::UppercaseText(c.name) +
                                 " DOES NOT EXIST...WOULD YOU LIKE TO CREATE (Y/N)";
    EXPECT_EQ(visit.ScreenRow(12), Centred(question)) << c.name;
    // NEW.TXT makes a question of 60 characters starting at column 10, LANDING.TXT one of 64
    // starting at column 8.
    const int column = 40 - static_cast<int>(question.size()) / 2;
    EXPECT_EQ(visit.At(12, column).fg, c.colour) << c.name;
  }
}

TEST(EditorSetUp, AnEmptyNameOrADeclinedCreateReturnsToTheMenuWritingNothing) {
  // In the second script three empty answers take the defaults, x is passed over because it
  // answers neither yes nor no, and n declines.
  for (const char* keys : {"\r", "new.txt\r\r\r\rxn"}) {
    EditorVisit visit;
    // Starting from the other policy lets the last check show that the editor sets its own, even
    // when it is left at the first question.
    visit.tools.policy = ErrorPolicy::Breaker;
    visit.Type(keys);
    visit.Run();
    EXPECT_EQ(visit.console.KeysLeft(), 0u) << keys;
    EXPECT_EQ(visit.files.files.size(), 1u) << keys;  // the settings file alone
    EXPECT_EQ(visit.tools.policy, ErrorPolicy::Tools);
  }
}

TEST(EditorCreate, AFirstEventWithARejectedTimeIsAskedAgainUnderTheFormats) {
  EditorVisit visit;
  visit.Open("new.txt");
  // The y counts without an Enter, so Liftoff goes straight into the event question.
  visit.Type("yLiftoff\r+1:00\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(7), Centred("ERROR ON TIME INPUT"));  // the bar row of no bar
  EXPECT_EQ(visit.ScreenRow(15), Row({{10, "Enter The First Event ? Liftoff"}}));
  EXPECT_EQ(visit.ScreenRow(17), Row({{12, "Enter One Of The Following Time Formats:"}}));
  EXPECT_EQ(visit.ScreenRow(18), Row({{12, "MET:"}, {23, "(Format: +-DD/HH:MM:SS)"}}));
  EXPECT_EQ(visit.ScreenRow(19), Row({{12, "DATE/TIME:"}, {23, "(Format: MM/DD/YYYY  HH:MM:SS)"}}));
  EXPECT_EQ(visit.ScreenRow(20), Row({{12, "?"}}));
  EXPECT_EQ(visit.At(18, 12).fg, shared::WHITE);
  EXPECT_EQ(visit.At(18, 23).fg, shared::YELLOW);
}

TEST(EditorCreate, AFirstEventTypedAsADateIsStoredAsAnMetAndSavedOnEscape) {
  EditorVisit visit;
  visit.Open("new.txt");
  // The launch is at 07:00:03 on the same day, so 07:30:03 becomes an MET of 30 minutes. The file
  // is saved under the upper-case name.
  visit.Type("yLiftoff\r04/12/1981 07:30:03\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["NEW.TXT"], ListBytes({{"Liftoff", "+00/00:30:00"}}));
  EXPECT_EQ(visit.ScreenRow(7), Row({{5, "EVENT"}, {57, "MET OR DATE & TIME"}}));
  EXPECT_EQ(visit.ScreenRow(8), Row({{5, "Liftoff"}, {60, "+00/00:30:00"}}));
  EXPECT_EQ(visit.ScreenRow(25), Centred(HELP_LINE));
}

TEST(EditorCreate, AHoldListTakesItsFirstHoldWithoutSignAndAsksAgainOnABadDuration) {
  EditorVisit visit;
  visit.Open("demo.bih");
  // Four texts are typed and the saved pair equals the last two, a hold at 9 minutes lasting 10.
  // The text 0/00:10 has no seconds and does not reach the file.
  visit.Type("y+0/00:09:00\r0/00:10\r0/00:09:00\r0/00:10:00\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["DEMO.BIH"], ListBytes({{"0/00:09:00", "0/00:10:00"}}));
  EXPECT_EQ(visit.ScreenRow(7), Row({{5, "MET OF HOLD"}, {57, "DURATION OF HOLD"}}));
  EXPECT_EQ(visit.ScreenRow(8), Row({{5, "0/00:09:00"}, {60, "0/00:10:00"}}));
}

}  // namespace
}  // namespace tools
