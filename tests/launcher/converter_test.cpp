// Screen tests of the converter: its questions and their rejections, the
// time table, the mission file byte for byte, missing lists, earlier files
// and failures. Run from the main menu on the scripted console.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "formats/mission_set.h"
#include "formats/settings_file.h"
#include "launcher/conversion.h"
#include "launcher/launcher.h"
#include "launcher/mission_split.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "settings_builder.h"
#include "shared/day_numbers.h"
#include "shared/met_text.h"
#include "shared/number_text.h"
#include "shared/screen_conventions.h"
#include "staged_files.h"

namespace launcher {
namespace {

using platform::ScriptExhausted;

// Puts both fields in quotes and escapes nothing, so a name that itself holds a quote cannot be
// made here; the test that needs one writes that line out by hand.
std::string ListLine(const std::string& name, const std::string& time) {
  return "\"" + name + "\",\"" + time + "\"\r\n";
}

// Splits at CRLF and drops the line ends. The bytes must end in CRLF, and that last one closes the
// final line without adding an empty one: "a\r\nb\r\n" gives two lines, and an empty text gives
// none.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The header of a first conversion, without a tracking table or an earlier file.
std::string FreshHeader(const std::string& missionName, double launch, double landing) {
  // The header comes to 24 lines: the name, 12 tracking rows, 6 window rows, one row of three
  // intervals, 3 empty texts, and the launch and landing day numbers. The line counts in the tests
  // below, written as 24u plus a number of events, rest on this sum.
  std::string bytes = "\"" + missionName + "\"\r\n";
  for (int i = 0; i < 12; ++i) bytes += "\"\",\r\n";
  for (int i = 0; i < 6; ++i) bytes += "\"\",\"\",\"\",\r\n";
  bytes += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n";
  bytes += "\"\"\r\n\"\"\r\n\"\"\r\n";
  bytes += shared::PrintForm(launch) + "," + shared::PrintForm(landing) + "\r\n";
  return bytes;
}

// The day number stands unquoted after the quoted name, in the same PrintForm text that the header
// uses for launch and landing. The files are compared as text, so a value that differs in its last
// printed digit fails the test.
std::string EventLine(const std::string& name, double dayNumber) {
  return "\"" + name + "\"," + shared::PrintForm(dayNumber) + "\r\n";
}

// The answers of one ordinary conversion: a launch on 04/12/1981 at 07:00:03
// local, five hours behind GMT, landing 04/14/1981 10:20:57.
struct Answers {
  std::string list = "LAUNCH.TXT";
  std::string mission = "TEST FLIGHT";
  // Left empty so that Enter takes the difference offered by the settings. The factory settings
  // offer -5, the same -5 that LAUNCH and LANDING are computed with; changing one without the
  // other breaks the expected day numbers.
  std::string gmt = "";
  std::string launchDate = "04/12/1981", launchTime = "07:00:03";
  std::string landingDate = "04/14/1981", landingTime = "10:20:57";
  std::string fileName = "FLIGHT";
};

// From this launch to the landing below is 2 days 03:20:54. That is the amount to add when a time
// counted from the landing has to be shown counted from the launch.
const double LAUNCH = shared::DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5);
const double LANDING = shared::DayNumberFromLocalDateTime("04/14/1981", "10:20:57", -5);

// Gives each test a fresh scripted console and fresh in-memory files holding the factory settings.
// A test first puts its lists and any other settings into files, then types the whole script, then
// calls Run, and afterwards reads the screen and the files. Keys have to be typed before Run,
// because running out of them is what ends it.
class ConverterTest : public ::testing::Test {
 protected:
  ConverterTest() { files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes(); }

  void Type(const std::string& text) { console.Type(text); }
  // Menu option 1 and every answer.
  void TypeConversion(const Answers& a) {
    // The menu acts on this single key, with no Enter after it. Each answer below does end in
    // Enter, so an empty answer is Enter alone.
    Type("1");
    for (const std::string* answer : {&a.list, &a.mission, &a.gmt, &a.launchDate, &a.launchTime,
                                      &a.landingDate, &a.landingTime, &a.fileName}) {
      Type(*answer + "\r");
    }
  }
  // Runs until the launcher ends (its status) or waits for a key the script
  // does not hold (-1).
  int Run() {
    // Most tests expect -1: the launcher has done its work and wants another key, and the screen
    // stays as it stood at that moment. A second call in the same test starts again at the main
    // menu, with the files and the console as the first left them, so its script begins with a
    // menu key.
    try {
      return RunLauncher(console, files);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  // Rows and columns count from 1, while substr on a row's text counts from 0. Column 50 here is
  // therefore index 49 there.
  int Fg(int row, int column) { return console.screen().At(row, column).fg; }

  platform::ScriptConsole console;
  platform::MemoryFiles files;
};

TEST_F(ConverterTest, TheQuestionsStandAtTheirRowsWithTheAnswersInYellow) {
  // The builder is given no GMT difference, so the -5 expected on row 12 is its own default value,
  // taken by Enter like the four dates and times set here.
  files.files["VTXMAIN.INI"] = vtx_testing::SettingsBytes({.defaultLaunchDate = "01/02/1990",
                                                           .defaultLaunchTime = "10:00:00",
                                                           .defaultLandingDate = "01/09/1990",
                                                           .defaultLandingTime = "11:30:00"});
  // Every default taken, the mission file name typed but not yet ended.
  Type("1launch.txt\rTEST FLIGHT\r\r\r\r\r\rFLIGHT");
  // The last answer has no Enter, so the launcher is still waiting inside the question for the
  // mission file name and nothing has been converted yet.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(5).substr(30, 18), "Vantorix Converter");
  EXPECT_EQ(console.Row(10), Padded(" Enter Filename To Convert (Include Extension) ? LAUNCH.TXT"));
  EXPECT_EQ(console.Row(11), Padded(" Enter Mission Name ? TEST FLIGHT"));
  EXPECT_EQ(console.Row(12), Padded(" Enter GMT Time Difference ? -5"));
  EXPECT_EQ(console.Row(13), Padded(" Date Of Launch (MM/DD/YYYY) ? 01/02/1990"));
  EXPECT_EQ(console.Row(14),
            Padded(" Your Local Time Of Launch In A 24 HR. Format (HH:MM:SS) ? 10:00:00"));
  EXPECT_EQ(console.Row(15), Padded(" Date Of Landing (MM/DD/YYYY) ? 01/09/1990"));
  EXPECT_EQ(console.Row(16),
            Padded(" Your Local Time Of Landing In A 24 HR. Format (HH:MM:SS) ? 11:30:00"));
  EXPECT_EQ(console.Row(17), Padded(" Enter A File Name For Mission (No Extension) ? FLIGHT"));
  EXPECT_EQ(Fg(10, 2), shared::WHITE);
  // Each pair is the row of a question and the first column of its answer. On row 10 the question
  // with its leading blank fills columns 1 to 48 and a blank follows, so the answer starts in
  // column 50.
  for (auto [row, column] :
       {std::pair{10, 50}, {11, 23}, {12, 30}, {13, 32}, {14, 60}, {15, 33}, {16, 61}}) {
    EXPECT_EQ(Fg(row, column), shared::YELLOW) << row;
  }
  // The answer being typed is echoed in white over the row.
  EXPECT_EQ(Fg(17, 49), shared::WHITE);
}

// The third Enter takes the GMT difference, then 05 is typed over the first two characters of the
// offered date: 01/02/1990 becomes 05/02/1990. Columns 32 and 33 hold typed characters in white,
// and the offered text goes on in yellow from column 34.
TEST_F(ConverterTest, ADefaultShowsWhereTheAnswerIsTypedOverIt) {
  files.files["VTXMAIN.INI"] = vtx_testing::SettingsBytes({.gmtDifference = "+3.5",
                                                           .defaultLaunchDate = "01/02/1990",
                                                           .defaultLaunchTime = "10:00:00",
                                                           .defaultLandingDate = "01/09/1990",
                                                           .defaultLandingTime = "11:30:00"});
  Type("1X.TXT\rM\r\r05");
  EXPECT_EQ(Run(), -1);
  // The settings hold +3.5, but the row shows the number with a blank in the place of the plus
  // sign, which is why two blanks follow the question mark.
  EXPECT_EQ(console.Row(12), Padded(" Enter GMT Time Difference ?  3.5"));
  EXPECT_EQ(console.Row(13), Padded(" Date Of Launch (MM/DD/YYYY) ? 05/02/1990"));
  EXPECT_EQ(Fg(13, 33), shared::WHITE);
  EXPECT_EQ(Fg(13, 34), shared::YELLOW);
}

// One wrong answer and the note it brings. Blanks at the end of a note count, because the test
// compares as many characters of the row as the note has.
struct RejectionCase {
  int question;  // 0 list name .. 7 mission file name
  std::string answer;
  int row, column;
  std::string note;
};

class ConverterRejectionTest : public ConverterTest,
                               public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(ConverterRejectionTest, TheNoteBlinksAtTheAnswerAndTheQuestionIsAskedAgain) {
  const RejectionCase& c = GetParam();
  Answers good;
  // The good answers in the order the questions are asked, so that the index of a question is also
  // the number of answers to type before it. A question added to the converter has to be added
  // here, in Answers and in TypeConversion at the same place.
  const std::string answers[] = {good.list,        good.mission,    good.gmt,
                                 good.launchDate,  good.launchTime, good.landingDate,
                                 good.landingTime, good.fileName};
  Type("1");
  for (int i = 0; i < c.question; ++i) Type(answers[i] + "\r");
  Type(c.answer + "\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(c.row).substr(c.column - 1, c.note.size()), c.note);
  // Blinking is added to the colour number, so a blinking yellow note is not equal to plain
  // YELLOW, the colour of an accepted answer.
  EXPECT_EQ(Fg(c.row, c.column), shared::YELLOW + shared::BLINK);
  // The cursor back at the first column of the answer shows that the same question is being asked
  // again and the converter has not gone on to the next one.
  EXPECT_EQ(console.screen().CursorRow(), c.row);
  EXPECT_EQ(console.screen().CursorColumn(), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ConverterRejectionTest,
    ::testing::Values(RejectionCase{0, "LAUNCH", 10, 50, "ADD EXTENSION"},
                      RejectionCase{0, "ABCDEFGHI.TXT", 10, 50, "ERROR ON INPUT       "},
                      RejectionCase{1, "", 11, 23, "ENTER MISSION NAME"},
                      RejectionCase{1, "   ", 11, 23, "ENTER MISSION NAME"},
                      RejectionCase{2, "24", 12, 30, "ERROR ON TIME INPUT"},
                      RejectionCase{2, "-24", 12, 30, "ERROR ON TIME INPUT"},
                      RejectionCase{3, "13/01/1981", 13, 32, "ERROR ON DATE INPUT"},
                      // The factory settings offer no launch date.
                      RejectionCase{3, "", 13, 32, "ERROR ON DATE INPUT"},
                      RejectionCase{4, "24:00:00", 14, 60, "ERROR ON TIME INPUT"},
                      RejectionCase{5, "02/30/19", 15, 33, "ERROR ON DATE INPUT"},
                      // Days that do not exist.
                      RejectionCase{3, "02/29/2027", 13, 32, "ERROR ON DATE INPUT"},
                      RejectionCase{5, "04/31/1981", 15, 33, "ERROR ON DATE INPUT"},
                      RejectionCase{6, "10:60:00", 16, 61, "ERROR ON TIME INPUT"},
                      RejectionCase{7, "", 17, 49, "ENTER FILENAME"},
                      RejectionCase{7, "MISSION.1", 17, 49, "DON'T ADD EXT."},
                      RejectionCase{7, "MISSIONXY", 17, 49, "ERROR ON INPUT     "},
                      // Names that would lead out of the working directory.
                      RejectionCase{7, "A/B", 17, 49, "ERROR ON INPUT     "},
                      RejectionCase{7, "..\\UP", 17, 49, "DON'T ADD EXT."},
                      RejectionCase{7, "C:X", 17, 49, "ERROR ON INPUT     "},
                      RejectionCase{7, "A\\B", 17, 49, "ERROR ON INPUT     "}));

TEST_F(ConverterTest, AnAcceptedAnswerCoversTheNoteBeforeIt) {
  // 24 is refused and leaves a note of 19 characters, then 5 is accepted. The comparison with the
  // whole padded row shows that none of the longer note is left behind the short answer.
  Type("1X.TXT\rM\r24\r5\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(12), Padded(" Enter GMT Time Difference ?  5"));
  // The answer starts in column 30 with the blank that stands for a plus sign, so the digit itself
  // is in column 31.
  EXPECT_EQ(Fg(12, 31), shared::YELLOW);

  // The first Run ended inside the questions, and this script starts over from the menu. -23.5 is
  // just inside the limit that -24 breaks, and its minus sign takes the column of the blank.
  Type("1X.TXT\rM\r-23.5\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(12), Padded(" Enter GMT Time Difference ? -23.5"));
}

TEST_F(ConverterTest, AnEmptyListNameShowsTheMenu) {
  Type("1\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));
  // DEMO is the mission file name in the factory settings, so this is the file that would appear
  // if the empty answer had started a conversion with the stored name.
  EXPECT_FALSE(files.Exists("DEMO.JDF"));
}

// The three standard lists, each with both kinds of entry where it matters.
void WriteStandardLists(platform::MemoryFiles& files) {
  files.files["LAUNCH.TXT"] =
      ListLine("IGNITION", "-0/00:00:06") + ListLine("LIFTOFF", "+0/00:00:00");
  // Both entries name the same moment in different forms: 04/12/1981 07:00:03 plus 2 days 06:20:53
  // is 04/14/1981 13:20:56. The time table can then be checked for one date and time reached by
  // two routes.
  files.files["ON-ORBIT.TXT"] =
      ListLine("DOCKING", "04/14/1981  13:20:56") + ListLine("UNDOCKING", "+02/06:20:53");
  files.files["LANDING.TXT"] =
      ListLine("DEORBIT BURN", "-0/01:00:00") + ListLine("WHEELS STOP", "+0/00:30:00");
}

TEST_F(ConverterTest, AllListsGiveTheTimeTableAndTheMissionFile) {
  WriteStandardLists(files);
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), -1);

  // Takes the value out of the optional without a check, so the text has to be a well-formed MET.
  // The reference is the day number that the MET counts from: the launch for the first two lists,
  // the landing for the third.
  auto met = [](double reference, const char* text) {
    return *shared::DayNumberFromMet(reference, text);
  };
  // Naming LAUNCH.TXT brings in all three standard lists, and their events follow one another in
  // the order launch, orbit, landing, each list in its own order. They are not sorted by time.
  EXPECT_EQ(
      files.files["FLIGHT.JDF"],
      FreshHeader("TEST FLIGHT", LAUNCH, LANDING) +
          EventLine("IGNITION", met(LAUNCH, "-0/00:00:06")) + EventLine("LIFTOFF", LAUNCH) +
          EventLine("DOCKING", shared::DayNumberFromLocalDateTime("04/14/1981", "13:20:56", -5)) +
          EventLine("UNDOCKING", met(LAUNCH, "+02/06:20:53")) +
          EventLine("DEORBIT BURN", met(LANDING, "-0/01:00:00")) +
          EventLine("WHEELS STOP", met(LANDING, "+0/00:30:00")));

  // The screen has scrolled by ten rows: the heading stands on row 10.
  EXPECT_EQ(console.Row(10), Padded("MISSION TEST FLIGHT TIME TABLE"));
  EXPECT_EQ(console.Row(11), Padded(""));
  EXPECT_EQ(console.Row(12), Row({{45, "LOCAL TIME"}, {72, "MET"}}));
  EXPECT_EQ(console.Row(13), Row({{43, "DATE  HH:MM:SS"}, {68, "DD:HH:MM:SS"}}));
  EXPECT_EQ(console.Row(14),
            Row({{5, "IGNITION"}, {40, "04/12/1981  06:59:57"}, {68, "-0/00:00:06"}}));
  EXPECT_EQ(console.Row(15),
            Row({{5, "LIFTOFF"}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}}));
  // A date-and-time entry: its name from column 1, its MET counted from the launch.
  EXPECT_EQ(console.Row(16),
            Row({{1, "DOCKING"}, {40, "04/14/1981  13:20:56"}, {67, "+ 2/06:20:53"}}));
  // This MET is shown as the list has it, with +02, while the computed one a row above is written
  // with a blank, + 2. A text of 12 characters starts in column 67 and one of 11 in column 68, so
  // both end in column 78.
  EXPECT_EQ(console.Row(17),
            Row({{5, "UNDOCKING"}, {40, "04/14/1981  13:20:56"}, {67, "+02/06:20:53"}}));
  // The landing list's METs count from the landing but show counted from the launch.
  EXPECT_EQ(console.Row(18),
            Row({{5, "DEORBIT BURN"}, {40, "04/14/1981  09:20:57"}, {67, "+02/02:20:54"}}));
  // The list says 30 minutes after landing. The table shows that counted from the launch: 2 days
  // 03:20:54 plus 00:30:00 is 2 days 03:50:54, at 10:50:57 local time.
  EXPECT_EQ(console.Row(19),
            Row({{5, "WHEELS STOP"}, {40, "04/14/1981  10:50:57"}, {67, "+02/03:50:54"}}));
  EXPECT_EQ(console.Row(20), Padded(""));
  EXPECT_EQ(console.Row(21), Padded(""));
  // The line is centred on column 40: its 22 characters, with the leading blank, start at 40 minus
  // 11, which is column 29. The digit is therefore in column 30, where the colour is checked
  // below.
  EXPECT_EQ(console.Row(22), Padded(" 6 EVENTS IN THIS FILE", 29));
  EXPECT_EQ(console.Row(23), Padded("CALCULATIONS COMPLETE", 30));
  EXPECT_EQ(console.Row(24), Padded("PRESS <ENTER> FOR ANOTHER CALCULATION", 22));
  EXPECT_EQ(console.Row(25), Padded("PRESS <ESC> FOR MENU", 30));
  EXPECT_EQ(Fg(22, 30), shared::WHITE);
  // The report of a missing list makes the console pause, so an empty list of pauses shows that
  // all three lists were found.
  EXPECT_TRUE(console.pauses.empty());
}

TEST_F(ConverterTest, TheShippedSampleListsConvertWhole) {
  auto disk = platform::MakeDiskFiles();
  for (const char* name : {"LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"}) {
    // VTX_SOURCE_DIR is joined to the path as a string literal, so the build has to define it with
    // its quotes. The lists are copied into memory, and the conversion writes nothing to the
    // source folder.
    files.files[name] = disk->ReadAll(std::string(VTX_SOURCE_DIR "/data/") + name, 0);
  }
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(console.pauses.empty());
  EXPECT_EQ(Lines(files.files["FLIGHT.JDF"]).size(), 24u + 53);
  EXPECT_EQ(console.Row(22), Padded(" 53 EVENTS IN THIS FILE", 29));
}

// A list name as typed, and the event lines expected after the header, without their line ends.
struct SingleListCase {
  std::string listName;
  std::vector<std::string> expectedEvents;
};

class SingleListTest : public ConverterTest,
                       public ::testing::WithParamInterface<SingleListCase> {};

TEST_P(SingleListTest, AnyOtherNameConvertsThatListAlone) {
  WriteStandardLists(files);
  // The name ends in LAUNCH.TXT but is not that name. The standard lists are present as well, so
  // if the ending alone were enough to start a conversion of all three, their events would show up
  // in the result.
  files.files["XLAUNCH.TXT"] = ListLine("ONLY", "+0/00:00:00");
  files.files["XLANDING.TXT"] = files.files["LANDING.TXT"];
  Answers answers;
  answers.list = GetParam().listName;
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);
  std::vector<std::string> lines = Lines(files.files["FLIGHT.JDF"]);
  // Has to stop the test here: with fewer than 24 lines, the iterator begin() + 24 in the next
  // check would lie outside the vector.
  ASSERT_GE(lines.size(), 24u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 24, lines.end()), GetParam().expectedEvents);
}

// Computed at program start from LANDING, which has its value by then because it is defined higher
// up in the same source file. Moving this array above LANDING would compute from zero.
const std::string LANDING_EVENTS[] = {
    EventLine("DEORBIT BURN", *shared::DayNumberFromMet(LANDING, "-0/01:00:00")),
    EventLine("WHEELS STOP", *shared::DayNumberFromMet(LANDING, "+0/00:30:00"))};

// Takes the two characters of CRLF off, because Lines gives its lines without them.
std::string WithoutLineEnd(const std::string& line) { return line.substr(0, line.size() - 2); }

INSTANTIATE_TEST_SUITE_P(
    Names, SingleListTest,
    ::testing::Values(
        SingleListCase{"xlaunch.txt", {WithoutLineEnd(EventLine("ONLY", LAUNCH))}},
        // Named alone, a landing list keeps its METs counted from the landing.
        SingleListCase{"LANDING.TXT",
                       {WithoutLineEnd(LANDING_EVENTS[0]), WithoutLineEnd(LANDING_EVENTS[1])}},
        SingleListCase{"XLANDING.TXT",
                       {WithoutLineEnd(LANDING_EVENTS[0]), WithoutLineEnd(LANDING_EVENTS[1])}},
        SingleListCase{
            "ON-ORBIT.TXT",
            {WithoutLineEnd(EventLine(
                 "DOCKING", shared::DayNumberFromLocalDateTime("04/14/1981", "13:20:56", -5))),
             WithoutLineEnd(EventLine("UNDOCKING",
                                      *shared::DayNumberFromMet(LAUNCH, "+02/06:20:53")))}}));

TEST_F(ConverterTest, AMissingStandardListIsReportedAndTheNextOneConverted) {
  WriteStandardLists(files);
  files.files.erase("ON-ORBIT.TXT");
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), -1);
  // One pause of 3 for the one missing list. The conversion went on after it: the landing events
  // appear below the report, and the file has 24 header lines plus 4 events.
  EXPECT_EQ(console.pauses, std::vector<int>{3});
  // Tape: two events, the report's three lines, two events, the summary.
  EXPECT_EQ(console.Row(14),
            Row({{5, "LIFTOFF"}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}}));
  EXPECT_EQ(console.Row(15), Padded(""));
  EXPECT_EQ(console.Row(16), Padded("ON-ORBIT.TXT NOT PRESENT IN THIS PROGRAM"));
  EXPECT_EQ(Fg(16, 1), shared::YELLOW + shared::BLINK);
  EXPECT_EQ(console.Row(17), Padded(""));
  EXPECT_EQ(console.Row(18).substr(4, 12), "DEORBIT BURN");
  EXPECT_EQ(console.Row(22), Padded(" 4 EVENTS IN THIS FILE", 29));
  EXPECT_EQ(Lines(files.files["FLIGHT.JDF"]).size(), 28u);
}

// With its only list missing, the conversion still runs to its end and writes a mission file with
// no events. The report gives the upper-cased name, though the answer was typed in lower case.
TEST_F(ConverterTest, AMissingSingleListLeavesAHeaderOnlyFile) {
  Answers answers;
  answers.list = "nosuch.txt";
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.pauses, std::vector<int>{3});
  EXPECT_EQ(console.Row(18), Padded("NOSUCH.TXT NOT PRESENT IN THIS PROGRAM"));
  EXPECT_EQ(console.Row(22), Padded(" 0 EVENTS IN THIS FILE", 29));
  EXPECT_EQ(files.files["FLIGHT.JDF"], FreshHeader("TEST FLIGHT", LAUNCH, LANDING));
}

// An earlier mission file of the entered name: its tables, and its name when
// that is not empty.
std::string EarlierFile(const std::string& name) {
  // Follows the 24 header lines of FreshHeader, then adds one event. Unquoted values have blanks
  // around them and one quoted value holds a comma, so a reader that trims or splits in the wrong
  // place changes the tables. The launch and landing of 1 and 2 and OLD EVENT are there to be
  // replaced, not carried.
  std::string bytes = "\"" + name + "\"\r\n";
  for (int i = 1; i <= 12; ++i)
    bytes += "\" T" + std::to_string(i) + "\", " + std::to_string(i) + " \r\n";
  bytes += "\"WINDOW\",\"a, b\",\"c\", 2444707.5 \r\n";
  for (int i = 0; i < 5; ++i) bytes += "\"\",\"\",\"\",\r\n";
  bytes += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  bytes += " 1 , 2 \r\n\"OLD EVENT\", 3 \r\n";
  return bytes;
}

// Lines 2 to 19 as a conversion writes them after reading EarlierFile.
std::string CarriedTables() {
  // These 18 lines show what a reading keeps: blanks inside quotes stay, as in " T1", blanks
  // around an unquoted value go, and "a, b" is still one field.
  std::string bytes;
  for (int i = 1; i <= 12; ++i)
    bytes += "\" T" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
  bytes += "\"WINDOW\",\"a, b\",\"c\",2444707.5\r\n";
  for (int i = 0; i < 5; ++i) bytes += "\"\",\"\",\"\",\r\n";
  return bytes;
}

TEST_F(ConverterTest, AnEarlierMissionFileGivesItsNameAndTables) {
  files.files["ONE.TXT"] = ListLine("LIFTOFF", "+0/00:00:00");
  files.files["FLIGHT.JDF"] = EarlierFile("OLD NAME");
  Answers answers;
  answers.list = "ONE.TXT";
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);
  const std::string& written = files.files["FLIGHT.JDF"];
  EXPECT_EQ(Lines(written)[0], "\"OLD NAME\"");
  // Skips the first line, the mission name, and compares the 18 table lines that follow as one
  // block of bytes.
  EXPECT_EQ(written.substr(written.find("\r\n") + 2, CarriedTables().size()), CarriedTables());
  // 24 header lines and the one new event: the event of the earlier file is not taken over.
  EXPECT_EQ(Lines(written).size(), 25u);
  // One event: the screen has scrolled by five rows.
  EXPECT_EQ(console.Row(15), Padded("MISSION OLD NAME TIME TABLE"));
}

TEST_F(ConverterTest, AnEarlierFileWithoutANameKeepsTheTypedOne) {
  files.files["FLIGHT.JDF"] = EarlierFile("");
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Lines(files.files["FLIGHT.JDF"])[0], "\"TEST FLIGHT\"");
}

TEST_F(ConverterTest, TheTrackingListFillsLinesTwoToThirteen) {
  std::string tracking;
  // The values are quoted in the list and written without quotes in the mission file. Their
  // leading zero has to survive, 01 and not 1, which shows that they are carried as text and not
  // turned into numbers.
  for (int i = 1; i <= 12; ++i)
    tracking += ListLine("STATION " + std::to_string(i), "0" + std::to_string(i));
  files.files["TRACKING.TXT"] = tracking;
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), -1);
  std::vector<std::string> lines = Lines(files.files["FLIGHT.JDF"]);
  EXPECT_EQ(lines[1], "\"STATION 1\",01");
  EXPECT_EQ(lines[12], "\"STATION 12\",012");
}

TEST_F(ConverterTest, TheTablesAreCarriedIntoTheNextConversion) {
  files.files["OLDONE.JDF"] = EarlierFile("OLD");
  Answers first;
  first.fileName = "OLDONE";
  TypeConversion(first);
  Type("\r");  // ENTER at the key wait: convert again
  Answers second;
  second.fileName = "NEWONE";
  // TypeConversion is of no use here, since it types the menu key first. Enter at the key wait
  // leads straight to the first question, where a 1 would become part of the list name.
  for (const std::string* answer :
       {&second.list, &second.mission, &second.gmt, &second.launchDate, &second.launchTime,
        &second.landingDate, &second.landingTime, &second.fileName}) {
    Type(*answer + "\r");
  }
  EXPECT_EQ(Run(), -1);
  // No file of this name existed before, so the tables in it can have come from nowhere but the
  // first conversion in the same run.
  const std::string& written = files.files["NEWONE.JDF"];
  // The name typed the second time, the tables of the first conversion.
  EXPECT_EQ(Lines(written)[0], "\"TEST FLIGHT\"");
  EXPECT_EQ(written.substr(written.find("\r\n") + 2, CarriedTables().size()), CarriedTables());
}

// Memory files that keep the size of every head read asked of them.
class HeadRecordingFiles : public platform::MemoryFiles {
 public:
  // Notes the size asked for, then lets the memory files do the read, so the conversion behaves as
  // with plain memory files. The sizes stay in the order of the calls, and the test looks at the
  // first.
  void ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                    int step) override {
    heads.push_back(maxBytes);
    MemoryFiles::ReadHeadInto(name, buffer, maxBytes, step);
  }
  std::vector<std::size_t> heads;
};

// A large earlier file is read only as far as its tables; a header longer than the first head
// read is still read whole.
TEST_F(ConverterTest, OnlyTheHeadOfAnEarlierFileIsRead) {
  std::string events;
  for (int i = 0; i < 50'000; ++i) events += EventLine("OLD EVENT", 2444707.5 + i);
  // The label alone is longer than the 65,536 bytes allowed for the first read, so in the second
  // round the header cannot end within that read.
  std::string longLabel(100'000, 'L');
  std::string longHeader = EarlierFile("LONG");
  // " T12" occurs once, in the twelfth tracking row. The same replacement is made in the expected
  // tables below, so the two have to be changed together.
  longHeader.replace(longHeader.find(" T12"), 4, longLabel);
  for (const bool longTables : {false, true}) {
    const std::string earlier = (longTables ? longHeader : EarlierFile("OLD")) + events;
    HeadRecordingFiles recording;
    // Copies the settings from the fixture and nothing else is needed: the standard lists are
    // missing, which is reported, and the mission file is written with its header all the same.
    recording.files = files.files;
    recording.files["FLIGHT.JDF"] = earlier;
    platform::ScriptConsole script;
    script.Type("1LAUNCH.TXT\rTEST FLIGHT\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rFLIGHT\r");
    EXPECT_THROW(RunLauncher(script, recording), ScriptExhausted);
    // Stops the test when no head was read, since front() on an empty vector is undefined.
    ASSERT_FALSE(recording.heads.empty());
    EXPECT_LE(recording.heads.front(), std::size_t{64} << 10);
    std::string expected = CarriedTables();
    if (longTables) expected.replace(expected.find(" T12"), 4, longLabel);
    const std::string& written = recording.files["FLIGHT.JDF"];
    EXPECT_EQ(written.substr(written.find("\r\n") + 2, expected.size()), expected);
  }
}

TEST_F(ConverterTest, TheKeyWaitTakesOnlyEnterOrEscape) {
  TypeConversion(Answers{});
  // The letter, the blank and the F1 key are passed over; if one of them had ended the wait,
  // Escape would have been taken somewhere else and the menu would not be what the screen shows.
  Type("x ");
  console.PressExtended(platform::SCAN_F1);
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));

  TypeConversion(Answers{});
  Type("\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(5).substr(30, 18), "Vantorix Converter");
  EXPECT_EQ(console.Row(10), Padded(" Enter Filename To Convert (Include Extension) ?"));
}

TEST_F(ConverterTest, AfterAConversionFailuresAreReportedInItsWording) {
  TypeConversion(Answers{});
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  Type("2");
  // Makes the program start behind menu option 2 fail. It has to be set before Run, which plays
  // the whole script: the conversion, Escape back to the menu, then the 2. The launcher then ends
  // with status 1 in place of waiting for a key.
  console.startFailureCode = platform::FAIL_PROGRAM_START;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(console.Row(23), Padded("AN UNEXPECTED ERROR  48  IN LINE  230  IN PROGRAM VTXMAIN"));
}

// The limit is 200 events for each piece, so 201 is the smallest number that gives two: 200 in the
// A file and 1 in the B file. Each piece has its own full header of 24 lines, and the complete
// file is written as well.
TEST_F(ConverterTest, MoreThanTwoHundredEventsAreAlsoWrittenInPieces) {
  std::string list;
  for (int i = 1; i <= 201; ++i) list += ListLine("E" + std::to_string(i), "+0/00:00:00");
  files.files["BIG.TXT"] = list;
  Answers answers;
  answers.list = "BIG.TXT";
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Lines(files.files["FLIGHT.JDF"]).size(), 24u + 201);
  EXPECT_EQ(Lines(files.files["FLIGHTA.JDF"]).size(), 24u + 200);
  EXPECT_EQ(Lines(files.files["FLIGHTB.JDF"]).size(), 24u + 1);
  // Tape from the count on: the count, two yellow messages, an empty line,
  // two piece lines, an empty line and the three closing lines.
  EXPECT_EQ(console.Row(16), Padded(" 201 EVENTS IN THIS FILE", 28));
  EXPECT_EQ(console.Row(17),
            Padded("Because Of The Size Of This File VTXMAIN Will Fail To Run", 12));
  EXPECT_EQ(console.Row(18), Padded("Multiple Files are Being Created To Break The File Down", 13));
  EXPECT_EQ(console.Row(19), Padded(""));
  EXPECT_EQ(console.Row(20), Padded("CREATING FLIGHTA.JDF", 30));
  EXPECT_EQ(console.Row(21), Padded("CREATING FLIGHTB.JDF", 30));
  EXPECT_EQ(console.Row(22), Padded(""));
  EXPECT_EQ(console.Row(23), Padded("CALCULATIONS COMPLETE", 30));
  EXPECT_EQ(Fg(16, 29), shared::WHITE);
  EXPECT_EQ(Fg(17, 12), shared::YELLOW);
  EXPECT_EQ(Fg(20, 30), shared::YELLOW);
  EXPECT_EQ(Fg(23, 30), shared::WHITE);
}

// The other side of the limit from the test above: 200 events still fit in one file, so no piece
// is written and the closing line follows the count directly.
TEST_F(ConverterTest, ExactlyTwoHundredEventsGiveNoPieces) {
  std::string list;
  for (int i = 1; i <= 200; ++i) list += ListLine("E", "+0/00:00:00");
  files.files["BIG.TXT"] = list;
  Answers answers;
  answers.list = "BIG.TXT";
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);
  EXPECT_FALSE(files.Exists("FLIGHTA.JDF"));
  EXPECT_EQ(console.Row(22), Padded(" 200 EVENTS IN THIS FILE", 28));
  EXPECT_EQ(console.Row(23), Padded("CALCULATIONS COMPLETE", 30));
}

// The time table keeps scrolling whatever the number of rows: the last rows
// stand above the summary in order. Events of 2 screen lines each (names
// that wrap) and of one line are both covered.
struct ScrollCase {
  int events;
  int nameLength;  // 85 makes each row take two screen lines
};

class TimeTableScrollTest : public ConverterTest,
                            public ::testing::WithParamInterface<ScrollCase> {};

std::string EventName(int number, int length) {
  std::string name = "EVENT " + std::to_string(number);
  // Only lengthens: the larger of the two sizes is taken, so a length of 0 leaves the name as it
  // is. With 85, "EVENT 7" is followed by 78 dots.
  name.resize(std::max<std::size_t>(name.size(), length), '.');
  return name;
}

TEST_P(TimeTableScrollTest, TheLastRowsStandAboveTheSummary) {
  const ScrollCase& c = GetParam();
  std::string list;
  for (int i = 1; i <= c.events; ++i) list += ListLine(EventName(i, c.nameLength), "+0/00:00:00");
  files.files["ROWS.TXT"] = list;
  Answers answers;
  answers.list = "ROWS.TXT";
  TypeConversion(answers);
  EXPECT_EQ(Run(), -1);

  // Every screen line of the table, top to bottom, as drawn without scrolling.
  std::vector<std::string> tape;
  for (int i = 1; i <= c.events; ++i) {
    std::string name = EventName(i, c.nameLength);
    // A name starts in column 5 and the date in column 40, so 35 characters, columns 5 to 39, are
    // the most that leave the date's place free.
    if (name.size() <= 35) {
      tape.push_back(Row({{5, name}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}}));
    } else {
      // From column 5 there is room for 76 characters up to column 80. A name of 85 leaves 9 for
      // the start of the next row, where the date and the MET then stand.
      tape.push_back(Padded(name.substr(0, 76), 5));
      tape.push_back(
          Row({{1, name.substr(76)}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}}));
    }
  }
  // Rows 1 to 19 show the table's last lines, when it has that many.
  const int shown = std::min<int>(19, tape.size());
  // Compares from the bottom up: row 19 with the last line of the tape, row 18 with the one before
  // it. With two events, just rows 19 and 18 are compared.
  for (int k = 0; k < shown; ++k) {
    EXPECT_EQ(console.Row(19 - k), tape[tape.size() - 1 - k]) << "row " << 19 - k;
  }
  const std::string count = " " + std::to_string(c.events) + " EVENTS IN THIS FILE";
  EXPECT_EQ(console.Row(22), Padded(count, 40 - static_cast<int>(count.size()) / 2));
}

// Two events give fewer lines than the 19 rows compared, the other sizes more. Thirteen long names
// make 26 lines and 150 make 300, so wrapped rows are seen both a little and far past the height
// of the screen.
INSTANTIATE_TEST_SUITE_P(Sizes, TimeTableScrollTest,
                         ::testing::Values(ScrollCase{2, 0}, ScrollCase{27, 0}, ScrollCase{28, 0},
                                           ScrollCase{200, 0}, ScrollCase{13, 85},
                                           ScrollCase{150, 85}));

TEST_F(ConverterTest, AFailureMidListIsReportedBelowTheLastRow) {
  std::string list;
  for (int i = 1; i <= 100; ++i) list += ListLine(EventName(i, 0), "+0/00:00:00");
  // The MET has no slash after the days, which the conversion takes as an error 5. The hundred
  // good events before it are already on the screen, and the last of them has to stay visible
  // above the report.
  list += ListLine("SHORT", "+0:00:00");
  files.files["ROWS.TXT"] = list;
  Answers answers;
  answers.list = "ROWS.TXT";
  TypeConversion(answers);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(console.Row(24),
            Row({{5, "EVENT 100"}, {40, "04/12/1981  07:00:03"}, {68, "+0/00:00:00"}}));
  EXPECT_EQ(console.Row(25), Padded("AN UNEXPECTED ERROR  5  IN LINE  440  IN PROGRAM VTXMAIN"));
}

// Bad input ends the conversion with its report and leaves the earlier
// mission file as it was.
struct BadInputCase {
  std::string fileName, bytes;
  std::string report;
};

class BadInputTest : public ConverterTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, EndsInTheReportWithTheEarlierFileWhole) {
  const BadInputCase& c = GetParam();
  const std::string earlier = EarlierFile("OLD");
  files.files["FLIGHT.JDF"] = earlier;
  // In the case whose bad file is FLIGHT.JDF itself, this replaces the earlier file put there a
  // line before. That is why the comparison with it is left out for that case below.
  files.files[c.fileName] = c.bytes;
  TypeConversion(Answers{});
  EXPECT_EQ(Run(), 1);
  if (c.fileName != "FLIGHT.JDF") {
    EXPECT_EQ(files.files["FLIGHT.JDF"], earlier);
  }
  // Looks for the report anywhere on the screen, because its row depends on how much was printed
  // before the failure. Lists that a case does not supply are reported as missing first, and the
  // conversion goes on to the bad one.
  EXPECT_NE(console.ScreenText().find(c.report), std::string::npos) << console.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadInputTest,
    ::testing::Values(BadInputCase{"LAUNCH.TXT", ListLine("A", "+0/00:00:00") + "\"B\"\r\n",
                                   "AN UNEXPECTED ERROR  62  IN LINE  430  IN PROGRAM VTXMAIN"},
                      BadInputCase{"ON-ORBIT.TXT", ListLine("SHORT", "+0:00:00"),
                                   "AN UNEXPECTED ERROR  5  IN LINE  440  IN PROGRAM VTXMAIN"},
                      BadInputCase{"LANDING.TXT", std::string("\0\xff\x1b[2J,\x80", 8),
                                   "AN UNEXPECTED ERROR  5  IN LINE  440  IN PROGRAM VTXMAIN"},
                      BadInputCase{"TRACKING.TXT", ListLine("ONE", "1") + ListLine("TWO", "2"),
                                   "AN UNEXPECTED ERROR  62  IN LINE  410  IN PROGRAM VTXMAIN"},
                      BadInputCase{"FLIGHT.JDF", "\"NAME\"\r\n\"T1\",1\r\n",
                                   "AN UNEXPECTED ERROR  62  IN LINE  420  IN PROGRAM VTXMAIN"}));

// A time the clock or the calendar file cannot show ends the conversion
// before any file is replaced, with the list, the line and the text named
// above the report; times at the edges of what can be shown are taken.
struct RefusedTimeCase {
  std::string time;
  std::string words;  // the refusal line, or empty when the time is taken
};

class RefusedTimeTest : public ConverterTest,
                        public ::testing::WithParamInterface<RefusedTimeCase> {};

TEST_P(RefusedTimeTest, IsRefusedWithListLineAndTextOrTaken) {
  const RefusedTimeCase& c = GetParam();
  const std::string earlier = EarlierFile("OLD");
  files.files["FLIGHT.JDF"] = earlier;
  files.files["FLIGHTA.JDF"] = "an earlier piece";
  files.files["ODD.TXT"] = ListLine("FIRST", "+0/00:00:00") + "\n" + ListLine("ODD", c.time);
  Answers answers;
  answers.list = "ODD.TXT";
  TypeConversion(answers);
  if (c.words.empty()) {
    EXPECT_EQ(Run(), -1) << console.ScreenText();
    EXPECT_EQ(Lines(files.files["FLIGHT.JDF"]).size(), 24u + 2);
    return;
  }
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(console.Row(24), Padded(c.words));
  EXPECT_EQ(console.Row(25), Padded("AN UNEXPECTED ERROR  5  IN LINE  440  IN PROGRAM VTXMAIN"));
  EXPECT_EQ(files.files["FLIGHT.JDF"], earlier);
  EXPECT_EQ(files.files["FLIGHTA.JDF"], "an earlier piece");
  EXPECT_FALSE(files.Exists("FLIGHT.GMT"));
}

INSTANTIATE_TEST_SUITE_P(
    Times, RefusedTimeTest,
    ::testing::Values(
        RefusedTimeCase{"+99999999999/99:99:99",
                        "ODD.TXT LINE 3: \"+99999999999/99:99:99\" IS OUTSIDE THE CLOCK'S YEARS"},
        RefusedTimeCase{"12/31/9999  23:59:59",
                        "ODD.TXT LINE 3: \"12/31/9999  23:59:59\" IS OUTSIDE THE CLOCK'S YEARS"},
        RefusedTimeCase{"-999999/00:00:00",
                        "ODD.TXT LINE 3: \"-999999/00:00:00\" IS OUTSIDE THE CLOCK'S YEARS"},
        RefusedTimeCase{"+" + std::string(400, '9') + "/00:00:00",
                        "ODD.TXT LINE 3: \"+99999999999999999999999...\" IS OUTSIDE THE CLOCK'S "
                        "YEARS"},
        RefusedTimeCase{"01/01/0001  00:00:00",
                        "ODD.TXT LINE 3: \"01/01/0001  00:00:00\" IS OUTSIDE THE CLOCK'S YEARS"},
        RefusedTimeCase{"02/29/2027  10:00:00",
                        "ODD.TXT LINE 3: \"02/29/2027  10:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"04/31/2027  10:00:00",
                        "ODD.TXT LINE 3: \"04/31/2027  10:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"10/10/1582  10:00:00",
                        "ODD.TXT LINE 3: \"10/10/1582  10:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"12/10/2027  24:00:00",
                        "ODD.TXT LINE 3: \"12/10/2027  24:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"01/01/-011  05:00:00",
                        "ODD.TXT LINE 3: \"01/01/-011  05:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"1\x1b]52;c;/00:00:00",
                        "ODD.TXT LINE 3: \"1?]52;c;/00:00:00\" IS NO DATE AND TIME"},
        RefusedTimeCase{"02/29/2028  10:00:00", ""}, RefusedTimeCase{"01/04/0001  05:00:00", ""},
        RefusedTimeCase{"10/15/1582  00:00:00", ""}, RefusedTimeCase{"+99999/23:59:59", ""}));

// The answers of Answers{} for a conversion of LAUNCH.TXT alone, typed from the menu.
const char* const LAUNCH_ONLY_KEYS =
    "1LAUNCH.TXT\rM\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rFLIGHT\r";

// Does the work of the fixture's Run for a console and files given by the caller. It takes the
// Files interface, so a test can pass memory files or a wrapper that fails or records.
int RunToKeyWait(platform::ScriptConsole& console, platform::Files& files) {
  try {
    return RunLauncher(console, files);
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

// A conversion of 401 events (three pieces) over an earlier set of four
// pieces, failed or killed at each of its file operations in turn. After the
// next start every file of the set is old, or every one is new: the earlier
// fourth piece goes with the old set, and no staged file or journal is left.
class MissionSetFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string list;
    for (int i = 1; i <= 401; ++i) list += ListLine("E" + std::to_string(i), "+0/00:00:00");
    before.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
    before.files["LAUNCH.TXT"] = list;
    before.files["FLIGHT.JDF"] = EarlierFile("OLD");
    for (const char* piece : {"FLIGHTA.JDF", "FLIGHTB.JDF", "FLIGHTC.JDF", "FLIGHTD.JDF"})
      before.files[piece] = "an earlier piece";
    before.files["FLIGHT.GMT"] = "8\r\n";
    after = before;
    StagedFiles files(after);
    platform::ScriptConsole console;
    console.Type(LAUNCH_ONLY_KEYS);
    EXPECT_EQ(RunToKeyWait(console, files), -1);
    operations = files.operations;
  }

  // The files after the next start of a program: the set finished or undone,
  // and the temporary files of a killed write (the file layer's own) left out.
  static std::map<std::string, std::string> NextStart(std::map<std::string, std::string> left) {
    platform::MemoryFiles disk;
    disk.files = std::move(left);
    formats::RecoverMissionSets(disk, 0);
    std::erase_if(disk.files, [](const auto& file) { return file.first.starts_with("~"); });
    return disk.files;
  }

  platform::MemoryFiles before, after;
  int operations = 0;
};

TEST_F(MissionSetFaultTest, TheNewSetIsWholeAndTheExtraEarlierPieceIsGone) {
  EXPECT_EQ(Lines(after.files["FLIGHT.JDF"]).size(), 24u + 401);
  EXPECT_EQ(Lines(after.files["FLIGHTA.JDF"]).size(), 24u + 200);
  EXPECT_EQ(Lines(after.files["FLIGHTC.JDF"]).size(), 24u + 1);
  EXPECT_EQ(after.files["FLIGHT.GMT"], "-5\r\n");
  std::set<std::string> names;
  for (const auto& [name, bytes] : after.files) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"VTXMAIN.INI", "LAUNCH.TXT", "FLIGHT.JDF", "FLIGHTA.JDF",
                                          "FLIGHTB.JDF", "FLIGHTC.JDF", "FLIGHT.GMT"}));
}

TEST_F(MissionSetFaultTest, AFailureAtAnyOperationLeavesTheOldSetOrTheNew) {
  bool toldStates = false;
  for (int failAt = 1; failAt <= operations; ++failAt) {
    platform::MemoryFiles inner = before;
    StagedFiles files(inner, failAt);
    platform::ScriptConsole console;
    console.Type(LAUNCH_ONLY_KEYS);
    ASSERT_EQ(RunToKeyWait(console, files), 1) << failAt;
    const std::string screen = console.ScreenText();
    EXPECT_NE(screen.find("AN UNEXPECTED ERROR  61"), std::string::npos) << failAt;
    const std::map<std::string, std::string> next = NextStart(inner.files);
    if (screen.find("NOT ALL IN PLACE") != std::string::npos) {
      // Past the journal: the report names every file of both sets.
      toldStates = true;
      for (const char* name :
           {"FLIGHT.JDF", "FLIGHTA.JDF", "FLIGHTC.JDF", "FLIGHT.GMT", "FLIGHTD.JDF"}) {
        EXPECT_NE(screen.find(name), std::string::npos) << failAt << " " << name;
      }
      EXPECT_EQ(next, after.files) << "failing operation " << failAt;
    } else {
      EXPECT_EQ(inner.files, before.files) << "failing operation " << failAt;
    }
  }
  EXPECT_TRUE(toldStates);
}

TEST_F(MissionSetFaultTest, AKillAtAnyOperationLeavesTheOldSetOrTheNew) {
  int newSets = 0;
  for (int killAt = 1; killAt <= operations; ++killAt) {
    platform::MemoryFiles inner = before;
    StagedFiles files(inner, 0, killAt);
    platform::ScriptConsole console;
    console.Type(LAUNCH_ONLY_KEYS);
    ASSERT_EQ(RunToKeyWait(console, files), -1);
    const std::map<std::string, std::string> next = NextStart(files.killed);
    if (next != before.files) {
      EXPECT_EQ(next, after.files) << "killed at operation " << killAt;
      ++newSets;
    }
  }
  // A kill during the renames finds the new set at the next start.
  EXPECT_GT(newSets, 3);
}

// A list long enough for many blocks between the reading and the writing
// stage (tens of thousands of events, a mission file of over a megabyte), over
// an earlier set. A failure in either stage, whichever operation or entry it
// strikes, leaves the earlier set as it was, and the conversion ends with its
// report instead of waiting for the other stage.
class LongListFaultTest : public ::testing::Test {
 protected:
  static constexpr int EVENTS = 45000;

  LongListFaultTest() {
    before.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
    before.files["LAUNCH.TXT"] = LongList(EVENTS + 1, "+0/00:00:00");
    before.files["FLIGHT.JDF"] = EarlierFile("OLD");
    before.files["FLIGHTA.JDF"] = "an earlier piece";
  }

  // `count` events named by their line, the last one at `lastTime`.
  static std::string LongList(int count, const std::string& lastTime) {
    std::string list;
    for (int line = 1; line < count; ++line) {
      list +=
          ListLine("E" + std::to_string(line), "+0/00:" + std::to_string(10 + line % 50) + ":00");
    }
    return list + ListLine("E" + std::to_string(count), lastTime);
  }

  platform::MemoryFiles before;
};

TEST_F(LongListFaultTest, AFailingReadOrWriteAtAnyOperationLeavesTheEarlierSet) {
  platform::MemoryFiles counted = before;
  platform::FailingFiles counting(counted, 0);
  platform::ScriptConsole console;
  console.Type(LAUNCH_ONLY_KEYS);
  ASSERT_EQ(RunToKeyWait(console, counting), -1);
  ASSERT_EQ(Lines(counted.files["FLIGHT.JDF"]).size(), 24u + EVENTS + 1);
  ASSERT_GT(counted.files["FLIGHT.JDF"].size(), std::size_t{1} << 20);  // written in two parts
  // Every operation in turn: the reads of the earlier file and the list, and
  // the pieces' and the mission file's writes while the reading stage is
  // ahead, up to the commit's journal.
  for (int failAt = 1; failAt <= counting.operations; ++failAt) {
    platform::MemoryFiles inner = before;
    platform::FailingFiles files(inner, failAt);
    platform::ScriptConsole failing;
    failing.Type(LAUNCH_ONLY_KEYS);
    if (RunToKeyWait(failing, files) == -1) continue;
    EXPECT_NE(failing.ScreenText().find("AN UNEXPECTED ERROR"), std::string::npos) << failAt;
    // Once the set's journal is written the next start finishes the set, as
    // MissionSetFaultTest shows; before it nothing may have changed.
    if (inner.files.count(formats::MISSION_SET_JOURNAL) != 0) break;
    EXPECT_TRUE(inner.files == before.files) << "failing operation " << failAt;
  }
}

// A refused time far into the list, with blocks already written: the rows
// before it are drawn in order, the refusal names its line, nothing is replaced.
struct LateRefusalCase {
  int events;
  std::string time, words;
};

class LateRefusalTest : public LongListFaultTest,
                        public ::testing::WithParamInterface<LateRefusalCase> {};

TEST_P(LateRefusalTest, TheRowsBeforeItAreDrawnAndTheEarlierSetStays) {
  const LateRefusalCase& c = GetParam();
  before.files["LAUNCH.TXT"] = LongList(c.events, c.time);
  platform::MemoryFiles files = before;
  platform::ScriptConsole console;
  console.Type(LAUNCH_ONLY_KEYS);
  EXPECT_EQ(RunToKeyWait(console, files), 1);
  const std::string lastRow = "    E" + std::to_string(c.events - 1) + " ";
  EXPECT_EQ(console.Row(23).substr(0, lastRow.size()), lastRow);
  EXPECT_EQ(console.Row(24), Padded(c.words));
  // Compared whole, not printed: the list is megabytes long.
  EXPECT_TRUE(files.files == before.files);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LateRefusalTest,
    ::testing::Values(
        LateRefusalCase{40000, "02/30/1981  10:00:00",
                        "LAUNCH.TXT LINE 40000: \"02/30/1981  10:00:00\" IS NO DATE AND TIME"},
        // The first entry of a block, and the last.
        LateRefusalCase{4097, "+9999999/00:00:00",
                        "LAUNCH.TXT LINE 4097: \"+9999999/00:00:00\" IS OUTSIDE THE CLOCK'S YEARS"},
        LateRefusalCase{16384, "+9999999/00:00:00",
                        "LAUNCH.TXT LINE 16384: \"+9999999/00:00:00\" IS OUTSIDE THE CLOCK'S "
                        "YEARS"}));

// A long mission file goes to the disk a megabyte or so at a time, and the
// bytes are those of the file written whole.
TEST(ConverterStreamTest, TheMissionFileIsWrittenInPiecesOfAboutAMegabyte) {
  std::string list;
  for (int i = 1; i <= 40000; ++i)
    list += ListLine("A RATHER LONG EVENT NAME " + std::to_string(i), "+0/00:00:00");
  platform::MemoryFiles whole, streamed;
  for (platform::MemoryFiles* files : {&whole, &streamed}) {
    files->files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
    files->files["LAUNCH.TXT"] = list;
  }
  platform::ScriptConsole first, second;
  first.Type(LAUNCH_ONLY_KEYS);
  second.Type(LAUNCH_ONLY_KEYS);
  ASSERT_EQ(RunToKeyWait(first, whole), -1);
  StagedFiles staged(streamed);
  ASSERT_EQ(RunToKeyWait(second, staged), -1);
  EXPECT_EQ(streamed.files["FLIGHT.JDF"], whole.files["FLIGHT.JDF"]);
  std::size_t writes = 0, total = 0;
  for (const auto& [name, size] : staged.writes) {
    if (name != formats::StagedName("FLIGHT.JDF")) continue;
    ++writes;
    total += size;
    EXPECT_LE(size, (std::size_t{1} << 20) + 4096);
  }
  EXPECT_EQ(total, whole.files["FLIGHT.JDF"].size());
  EXPECT_GE(writes, total >> 20);
  EXPECT_GE(writes, 2u);
}

// The pieces built from the events as converted are byte for byte the pieces
// a reading of the complete file gives: names holding a quote are cut there,
// unquoted header fields lose their blanks, and a tracking value holding a
// comma (which shifts the items of a reading) gives the pieces of a reading.
struct ReadBackCase {
  const char* label;
  std::string tracking;  // TRACKING.TXT, or empty for none
};

class PiecesAsReadTest : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(PiecesAsReadTest, ThePiecesAreThoseOfAReadingOfTheCompleteFile) {
  std::string list = "ab\"c,+0/00:00:01\r\n" + ListLine("x, y", "-9999/00:00:00") +
                     ListLine("  lead", "04/14/1981  13:20:56") + ListLine("", "+0/00:00:00");
  for (int i = 5; i <= 5300; ++i) list += ListLine("E" + std::to_string(i), "+1/00:00:00");
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["LAUNCH.TXT"] = list;
  if (!GetParam().tracking.empty()) files.files["TRACKING.TXT"] = GetParam().tracking;
  platform::ScriptConsole console;
  console.Type(LAUNCH_ONLY_KEYS);
  ASSERT_EQ(RunToKeyWait(console, files), -1);

  platform::MemoryFiles readBack;
  readBack.files["FLIGHT.JDF"] = files.files["FLIGHT.JDF"];
  platform::ScriptConsole splitConsole;
  Launcher splitter{splitConsole, readBack, {}, {}};
  SplitMissionFile(splitter, "FLIGHT");
  EXPECT_EQ(files.files, [&] {
    platform::MemoryFiles expected = files;
    for (auto& [name, bytes] : readBack.files) expected.files[name] = bytes;
    return expected.files;
  }());
  EXPECT_TRUE(files.Exists("FLIGHTZ.JDF"));
  EXPECT_NE(console.ScreenText().find("REMAINING EVENTS ARE ONLY IN FLIGHT.JDF"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PiecesAsReadTest,
    ::testing::Values(ReadBackCase{"NoTracking", ""},
                      ReadBackCase{"BlanksAroundValues", ListLine(" L1 ", " 01 ") +
                                                             [] {
                                                               // The tracking list needs twelve rows, or the
                                                               // conversion ends in error 62 before any piece is
                                                               // written. These eleven plain rows fill up the rest.
                                                               std::string rest;
                                                               for (int i = 2; i <= 12; ++i)
                                                                 rest += ListLine("L", "  ");
                                                               return rest;
                                                             }()},
                      ReadBackCase{"ACommaInAValue", ListLine("L1", "a,b") +
                                                         [] {
                                                           // The value is written without quotes, so the row
                                                           // "L1",a,b reads back as three items where two were
                                                           // meant, and each item after it moves by one. The
                                                           // filler rows make up the twelve that the list
                                                           // needs.
                                                           std::string rest;
                                                           for (int i = 2; i <= 12; ++i)
                                                             rest += ListLine("L", "v");
                                                           return rest;
                                                         }()}),
    [](const auto& info) { return std::string(info.param.label); });

// A list name is looked for as typed, then upper-cased; a list found under
// neither is reported by its upper-cased name.
struct TypedNameCase {
  std::vector<std::string> filesPresent;
  std::string expectedEvent;  // empty: the missing-list report
};

class TypedListNameTest : public ::testing::TestWithParam<TypedNameCase> {};

TEST_P(TypedListNameTest, TheTypedSpellingFirstThenTheUpperCasedName) {
  platform::MemoryFiles files;
  for (const std::string& name : GetParam().filesPresent)
    files.files[name] = ListLine("FROM " + name, "+0/00:00:00");
  platform::ScriptConsole console;
  Launcher launcher{console, files, {}, {}};
  launcher.settings.missionFileName() = "FLIGHT";
  launcher.conversion.listName = "MIXED.TXT";
  launcher.conversion.listNameAsTyped = "Mixed.txt";
  launcher.conversion.launchDayNumber = LAUNCH;
  std::string buffer;
  MissionOutput mission = StartMissionFile(launcher);
  ConvertList(launcher, "Mixed.txt", "MIXED.TXT", false, mission, buffer);
  mission.Commit(false);
  const std::vector<std::string> lines = Lines(files.files["FLIGHT.JDF"]);
  if (GetParam().expectedEvent.empty()) {
    EXPECT_EQ(lines.size(), 24u);
    EXPECT_NE(console.ScreenText().find("MIXED.TXT NOT PRESENT IN THIS PROGRAM"),
              std::string::npos);
  } else {
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[24].substr(0, lines[24].find(',')), "\"" + GetParam().expectedEvent + "\"");
  }
}

// With both spellings present the typed one wins. In the last case the file is there in lower
// case, but names in memory files match by exact spelling, and neither Mixed.txt nor MIXED.TXT is
// the same as mixed.txt.
INSTANTIATE_TEST_SUITE_P(Names, TypedListNameTest,
                         ::testing::Values(TypedNameCase{{"Mixed.txt", "MIXED.TXT"},
                                                         "FROM Mixed.txt"},
                                           TypedNameCase{{"MIXED.TXT"}, "FROM MIXED.TXT"},
                                           TypedNameCase{{"mixed.txt"}, ""}));

// Files whose mission set's journal is in place but whose directory flush then fails.
struct UnflushedMissionFiles : platform::MemoryFiles {
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                               platform::NameOrigin origin) override {
    platform::SaveResult saved = MemoryFiles::Replace(name, bytes, step, origin);
    if (name == formats::MISSION_SET_JOURNAL) saved.directoryFlushed = false;
    return saved;
  }
};

// The mission file and its pieces are in place although the disk reported an
// error after: the summary says so, above its closing lines. Every file of a
// set is put in place under a name the converter picks (staged, then renamed).
TEST(ConverterFlushTest, AMissionSavedWithADiskErrorSaysItIsSaved) {
  std::string list;
  for (int i = 1; i <= 201; ++i) list += ListLine("E" + std::to_string(i), "+0/00:00:00");
  UnflushedMissionFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["LAUNCH.TXT"] = list;
  platform::ScriptConsole console;
  console.Type(LAUNCH_ONLY_KEYS);
  EXPECT_EQ(RunToKeyWait(console, files), -1);
  EXPECT_EQ(Lines(files.files["FLIGHT.JDF"]).size(), 24u + 201);
  EXPECT_EQ(console.Row(22),
            Padded("FLIGHT.JDF SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT", 11));
  EXPECT_EQ(console.screen().At(22, 11).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(console.Row(23), Padded("CALCULATIONS COMPLETE", 30));
  EXPECT_EQ(files.origins["FLIGHT.JDF"], platform::NameOrigin::Picked);
  EXPECT_EQ(files.origins["FLIGHTA.JDF"], platform::NameOrigin::Picked);
  EXPECT_EQ(files.origins["FLIGHTB.JDF"], platform::NameOrigin::Picked);
}

// A mission file name typed in lower case beside an earlier mission file in
// capitals converts into that file (and its pieces), as the clock finds it,
// rather than into a second mission beside it.
TEST(ConverterEarlierMission, ATypedNameFindsTheEarlierFileInCapitals) {
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["LAUNCH.TXT"] = ListLine("LIFTOFF", "+0/00:00:00");
  platform::ScriptConsole first;
  first.Type(LAUNCH_ONLY_KEYS);
  EXPECT_EQ(RunToKeyWait(first, files), -1);
  files.files["LAUNCH.TXT"] = ListLine("ORBIT", "+0/00:08:30");
  platform::ScriptConsole console;
  console.Type("1LAUNCH.TXT\rM\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rflight\r");
  EXPECT_EQ(RunToKeyWait(console, files), -1);
  EXPECT_EQ(files.files.count("flight.JDF"), 0u);
  EXPECT_NE(files.files["FLIGHT.JDF"].find("ORBIT"), std::string::npos);
}
}  // namespace
}  // namespace launcher
