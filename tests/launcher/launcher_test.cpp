// Screen tests of the launcher's start-up, main menu, program switch, demo
// reset and defaults editor, run on the scripted console and in-memory files.

#include "launcher/launcher.h"

#include <gtest/gtest.h>

#include "launcher/demo_reset.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "settings_builder.h"
#include "shared/screen_conventions.h"

namespace launcher {
namespace {

using platform::ScriptExhausted;

using vtx_testing::SettingsBytes;

// The builder with nothing overridden, compared byte for byte with what the launcher writes on a
// first start and after a demo reset. A change to the launcher's factory values must be matched in
// the builder, or these tests fail.
const std::string FACTORY_SETTINGS = SettingsBytes({});
// Settings whose default dates and times are filled in.
const std::string SETTINGS_WITH_DEFAULTS = SettingsBytes({
    .defaultLaunchDate = "04/12/1981",
    .defaultLaunchTime = "07:00:03",
    .defaultLandingDate = "04/14/1981",
    .defaultLandingTime = "10:20:57",
});

// Returns a line without its "\r\n", counting from 1. For "a\r\nbc\r\n" and 2, the first "\r\n" is
// at 1, so start becomes 3, the next is at 5, and two characters, "bc", come back. The text must
// hold at least that many lines, since a failed search is not checked for.
std::string Line(const std::string& bytes, int number) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// Each test gets a fresh console and an empty set of files, because googletest builds a new
// fixture per test. Within a test both persist between runs, so a second Run() starts the launcher
// from the beginning on the files the first one left.
class LauncherTest : public ::testing::Test {
 protected:
  // Runs the launcher until it ends (returns its status) or waits for a key
  // the script does not hold (returns -1).
  int Run() {
    // Running out of keys is the normal end for a test that wants to look at a screen: the
    // launcher is stopped while waiting, and the console still shows what it had drawn. The tests
    // expect 0 or 1 from a launcher that ends by itself, so -1 stands apart.
    try {
      return RunLauncher(console, files);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  // Columns count from 1 but substr counts from 0, so the title at index 30 begins in column 31.
  // The six choices are compared as whole 80-character rows, so text left over from another screen
  // beside them also fails the check.
  void ExpectMainMenu() {
    EXPECT_EQ(console.Row(5).substr(30, 18), "Vantorix Main Menu");
    EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));
    EXPECT_EQ(console.Row(14), Padded("2. Run Vantorix", 25));
    EXPECT_EQ(console.Row(16), Padded("3. Vantorix Tools (Utilities)", 25));
    EXPECT_EQ(console.Row(18), Padded("4. Reset DEMO function", 25));
    EXPECT_EQ(console.Row(20), Padded("5. Set Defaults", 25));
    EXPECT_EQ(console.Row(22), Padded("<ESC> Exit Program", 25));
  }
  platform::ScriptConsole console;
  platform::MemoryFiles files;
};

// With no DEMO.DOC present the first start goes straight to the menu; the welcome text test below
// adds that file to get the other path.
TEST_F(LauncherTest, FirstStartInAnEmptyDirectoryWritesTheFactorySettingsAndShowsTheMenu) {
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["VTXMAIN.INI"], FACTORY_SETTINGS);
  ExpectMainMenu();
  const platform::Screen& screen = console.screen();
  // The rows just outside the red title band, 3 and 9, are checked as well as the band itself,
  // rows 4 to 8, so a band one row too tall or too short is caught.
  for (int row : {1, 3, 9, 25}) EXPECT_EQ(screen.At(row, 40).bg, shared::BLUE) << row;
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(screen.At(row, 1).bg, shared::RED) << row;
  EXPECT_EQ(screen.At(12, 25).fg, shared::WHITE);
  EXPECT_EQ(screen.CursorRow(), 23);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // The settings file must be the one file written.
  EXPECT_EQ(files.files.size(), 1u);
}

// A second launcher that gets no keys supplies the expected screen and files, so the test need not
// spell them out. 6 and 0 lie just outside the choices 1 to 5.
TEST_F(LauncherTest, KeysOtherThanTheChoicesDoNothing) {
  platform::ScriptConsole reference;
  platform::MemoryFiles referenceFiles;
  EXPECT_THROW(RunLauncher(reference, referenceFiles), ScriptExhausted);
  console.Type("60aY\r ");
  for (unsigned char scan :
       {platform::SCAN_F1, platform::SCAN_UP, platform::SCAN_PAGE_DOWN, platform::SCAN_INSERT}) {
    console.PressExtended(scan);
  }
  EXPECT_EQ(Run(), -1);
  // Six typed characters and four extended keys make 10. Without this count, a launcher that
  // stopped reading early would also leave the screen unchanged and pass.
  EXPECT_EQ(console.keysRead, 10);
  EXPECT_EQ(console.ScreenText(), reference.ScreenText());
  EXPECT_TRUE(console.startedPrograms.empty());
  EXPECT_EQ(files.files, referenceFiles.files);
}

TEST_F(LauncherTest, EscapeLeavesGreyOnBlackWithAClearedScreen) {
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(Run(), 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(console.Row(row), std::string(80, ' '));
    // Colour 7 on 0 is grey on black. A row of blanks could still have the menu's blue behind it,
    // so the cell is compared with its colours.
    EXPECT_EQ(console.screen().At(row, 1), (platform::Cell{' ', 7, 0}));
  }
}

// The expected settings leave out versionText, noticeYears and toolsNumbers, so those must come
// back as the builder's defaults: "7777" and "2000" are overwritten by the launcher's stamps. The
// GMT difference loses its blanks, launchPermit becomes "Y", and the mission name and launch
// defaults are carried over.
TEST_F(LauncherTest, StartingAProgramSavesTheSettingsWithTheLauncherStamps) {
  for (const char* key : {"2", "3"}) {
    files.files["VTXMAIN.INI"] = SettingsBytes({.versionText = "7777",
                                                .noticeYears = "2000",
                                                .gmtDifference = " -3 ",
                                                .missionFileName = "APOLLO",
                                                .defaultLaunchDate = "01/02/1996",
                                                .defaultLaunchTime = "10:00:00",
                                                .toolsNumbers = true});
    // Hides the fixture's console so that each key has its own script and its own list of started
    // programs; the files are shared, which is why the settings are laid again on each pass.
    platform::ScriptConsole console;
    console.Type(key);
    EXPECT_EQ(RunLauncher(console, files), 0);
    EXPECT_EQ(console.startedPrograms,
              std::vector<std::string>{std::string(key) == "2" ? "CLOCK" : "VTXUTILS"});
    EXPECT_EQ(files.files["VTXMAIN.INI"], SettingsBytes({.gmtDifference = "-3",
                                                         .missionFileName = "APOLLO",
                                                         .launchPermit = "Y",
                                                         .defaultLaunchDate = "01/02/1996",
                                                         .defaultLaunchTime = "10:00:00"}));
  }
}

TEST_F(LauncherTest, AFailedProgramStartEndsWithTheReportOfThePolicyInForce) {
  console.startFailureCode = platform::FAIL_PROGRAM_START;
  console.Type("2");
  EXPECT_EQ(Run(), 1);
  // The menu leaves its cursor at row 23, column 1, so the report appears there and the cursor
  // moves on to row 24.
  EXPECT_EQ(console.Row(23), Padded("PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  48  IN LINE  230", 1));
  EXPECT_EQ(console.screen().CursorRow(), 24);
}

TEST_F(LauncherTest, TooFewSettingsFieldsEndTheStartUpWithTheEndOfFileCode) {
  // Nine fields, where the complete files in the reset tests below hold 36. Reading runs past the
  // end during start-up, before any menu is drawn, so the report stands on row 1.
  files.files["VTXMAIN.INI"] = "9509,1993-1995,-5,N,DEMO\r\nY,Y\r\nN\r\n3\r\n";
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(console.Row(1),
            Padded("PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  62  IN LINE  120 (VTXMAIN.INI)", 1));
  EXPECT_EQ(console.screen().At(1, 1).bg, shared::BLUE);
}

// A settings file too large to be one is refused from its size, and the report says the limit.
TEST_F(LauncherTest, ASettingsFileTooLargeIsReportedWithItsLimit) {
  // One byte over the limit: 1,048,576 + 1.
  files.files["VTXMAIN.INI"] = std::string((1 << 20) + 1, ' ');
  EXPECT_EQ(Run(), 1);
  // This part of the report is exactly 80 characters, blank at the end included, so it fills row 1
  // without padding and the rest continues on row 2.
  EXPECT_EQ(console.Row(1),
            "PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  7  IN LINE  120 (VTXMAIN.INI) TOO LARGE ");
  EXPECT_EQ(console.Row(2), Padded("- OVER 1 MB"));
}

TEST_F(LauncherTest, TheResetQuestionWaitsForYesOrNo) {
  console.Type("4");
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  console.Type("x");
  EXPECT_EQ(Run(), -1);
  // The question takes the row where the menu had "<ESC> Exit Program". Comparing the whole row
  // shows that this text is gone and that neither Escape nor "x" counted as an answer.
  EXPECT_EQ(console.Row(22), Padded("Do You Want To Reset DEMO Function (Y/N)", 20));
  EXPECT_EQ(console.screen().At(22, 20).fg, shared::YELLOW);

  console.Type("n");
  EXPECT_EQ(Run(), -1);
  ExpectMainMenu();
  EXPECT_FALSE(files.Exists("DEMO.DOC"));
}

// The two resets start from opposite states: the first finds VTXSHOW.DOC and no DEMO.DOC, the
// second finds DEMO.DOC alone. Both must end the same way, with the notes text rewritten rather
// than "old notes" kept, and either case of Y is accepted.
TEST_F(LauncherTest, TheResetArmsTheDemonstrationAgainEveryTime) {
  files.files["VTXSHOW.DOC"] = "old notes\r\n";
  files.files["VTXMAIN.INI"] =
      "1,2,3,4,5\r\n6,7,8,9,10,11\r\n12,13,14,15,16,17,18,19,20,21,22,23,24\r\n"
      "25,26,27,28,29,30,31,Y\r\n33,34,35,36\r\n";
  console.Type("4y4Y");
  EXPECT_EQ(Run(), -1);
  ExpectMainMenu();
  EXPECT_EQ(files.files["DEMO.DOC"], DemoNotesText());
  EXPECT_FALSE(files.Exists("VTXSHOW.DOC"));
  EXPECT_EQ(files.files["VTXMAIN.INI"], FACTORY_SETTINGS);
}

// The reset puts factory settings in the file but leaves the loaded ones in memory. Saving from
// the editor then writes memory over the factory file, so fields 3 to 36 return and only the first
// two differ, replaced by the launcher's stamps.
TEST_F(LauncherTest, AfterAResetTheDefaultsEditorWritesTheSettingsHeldInMemory) {
  files.files["VTXMAIN.INI"] =
      "1,2,3,4,5\r\n6,7,8,9,10,11\r\n12,13,14,15,16,17,18,19,20,21,22,23,24\r\n"
      "25,26,27,28,29,30,31,Y\r\n33,34,35,36\r\n";
  // After the reset, one "*" for each of the five entries keeps its value. Kept values are not
  // checked as dates or times: "33" and "34" pass through unchanged.
  console.Type("4y5y*\r*\r*\r*\r*\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["VTXMAIN.INI"],
            "9509,1993-1995,3,4,5\r\n6,7,8,9,10,11\r\n12,13,14,15,16,17,18,19,20,21,22,23,24\r\n"
            "25,26,27,28,29,30,31,Y\r\n33,34,35,36\r\n");
}

TEST_F(LauncherTest, TheShippedNotesFileIsTheNotesTextOfTheReset) {
  // Read from the source tree on the real disk, not from the in-memory files.
  std::string shipped = platform::MakeDiskFiles()->ReadAll(VTX_SOURCE_DIR "/data/DEMO.DOC", 0);
  EXPECT_EQ(shipped, DemoNotesText());
  EXPECT_EQ(Line(shipped, 1), std::string(26, ' ') + "Vantorix Demo");
  // A line of eight blanks. An editor that strips trailing blanks from DEMO.DOC would break the
  // match with the built-in text.
  EXPECT_EQ(Line(shipped, 3), std::string(8, ' '));
}

TEST_F(LauncherTest, AResetWhereBothNotesFilesExistFailsAtTheRename) {
  files.files["DEMO.DOC"] = "a";
  files.files["VTXSHOW.DOC"] = "b";
  Launcher launcher{console, files, {}, {}};
  try {
    // Called directly, not through RunLauncher, so that the failure reaches the test with its code
    // and step instead of being turned into a report.
    ResetDemo(launcher);
    FAIL() << "the reset went on";
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_ALREADY_EXISTS);
    EXPECT_EQ(failure.stepReference, 330);
  }
  // The policy must already be switched when the rename fails, since it decides how the failure is
  // worded.
  EXPECT_EQ(launcher.policy, ErrorPolicy::DemoReset);
  EXPECT_EQ(files.files["DEMO.DOC"], "a");
  EXPECT_EQ(files.files["VTXSHOW.DOC"], "b");
  // The demo reset's report is the two numbers in print zones.
  EXPECT_EQ(shared::ReportText(WordingOf(ErrorPolicy::DemoReset), 58, 330),
            " 58" + std::string(12, ' ') + "330 ");
}

// Each policy's report; a failure that names a file adds its name in brackets
// after the text, which is otherwise unchanged.
TEST(LauncherReport, EachPolicyWordsItsReport) {
  struct Case {
    ErrorPolicy policy;
    const char* text;
  };
  for (Case c : {
           Case{ErrorPolicy::StartUp,
                "PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  61  IN LINE  40 (VTXMAIN.INI)"},
           Case{ErrorPolicy::Conversion,
                "AN UNEXPECTED ERROR  61  IN LINE  40  IN PROGRAM VTXMAIN (VTXMAIN.INI)"},
           Case{ErrorPolicy::DemoReset, " 61            40 (VTXMAIN.INI)"},
       }) {
    EXPECT_EQ(shared::ReportText(WordingOf(c.policy), platform::Failure(61, 40, "VTXMAIN.INI")),
              c.text);
    std::string plain = c.text;
    // The text without a file name is derived by cutting off the bracketed name. Where the wording
    // ends in a number, the blank left behind belongs to that number; the conversion wording ends
    // in "VTXMAIN", so there the blank came with the bracket and must go too.
    plain.resize(plain.size() - std::string("(VTXMAIN.INI)").size());
    if (c.policy == ErrorPolicy::Conversion) plain.pop_back();
    EXPECT_EQ(shared::ReportText(WordingOf(c.policy), platform::Failure(61, 40)), plain);
  }
}

// The welcome text needs both a missing settings file and a DEMO.DOC. The run stops at its key
// wait, before the menu.
TEST_F(LauncherTest, AFirstRunShowsTheWelcomeText) {
  files.files["DEMO.DOC"] = DemoNotesText();
  files.files["LAUNCH.TXT"] = "";  // a missing list would add its report below the text
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["VTXMAIN.INI"], FACTORY_SETTINGS);
  EXPECT_EQ(console.Row(1), std::string(80, ' '));
  EXPECT_EQ(
      console.Row(2),
      Padded(" READ FIRST BEFORE PROCEEDING.  THIS IS THE ONLY TIME THIS MESSAGE WILL APPEAR.", 1));
  // Column 2, because the text begins with a blank in column 1.
  EXPECT_EQ(console.screen().At(2, 2).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(console.screen().At(6, 2).fg, shared::WHITE);
  EXPECT_EQ(console.Row(6),
            Padded(" Vantorix is a mission clock modeled after the ones at the Kennedy", 1));
  EXPECT_EQ(
      console.Row(20),
      Padded(" an on line help screen and for more information.  Again when you finish the  ", 1));
  EXPECT_EQ(console.Row(23), Padded(" Press <ESC> and then <2>.", 1));
  EXPECT_EQ(console.Row(24), std::string(80, ' '));
}

struct DefaultsCase {
  std::string keys;
  std::string line1;  // after the launcher's stamps
  std::string line5;
};

// In the second case an empty GMT difference is stored as 0 while empty landing entries stay
// empty, and dashes and dots become slashes and colons: "01-15-1996" is saved as "01/15/1996" and
// "12.30.45" as "12:30:45".
TEST_F(LauncherTest, TheDefaultsEditorStoresTheEntries) {
  const DefaultsCase cases[] = {
      {"*\r*\r*\r*\r*\r", "9509,1993-1995,-5,N,DEMO", ",,,"},
      {"\r01-15-1996\r12.30.45\r\r\r", "9509,1993-1995,0,N,DEMO", "01/15/1996,12:30:45,,"},
      // The comma is refused: "+2.5" is typed.
      {"+2,.5\r*\r*\r*\r*\r", "9509,1993-1995,+2.5,N,DEMO", ",,,"},
      // Refused entries are asked again: a GMT difference that is no number or
      // a day or more, a date that does not exist, a time past 23:59:59, a
      // date or time too short to be one.
      {"abc\r24\r-5.5\r02/29/2027\r1/2\r02/28/2027\r24:00:00\r23:59:59\r*\r*\r",
       "9509,1993-1995,-5.5,N,DEMO", "02/28/2027,23:59:59,,"},
  };
  for (const DefaultsCase& c : cases) {
    platform::ScriptConsole console;
    platform::MemoryFiles files;
    console.Type("5y" + c.keys);
    // After the save the launcher waits at a key the script lacks, so the exception is the
    // expected end.
    EXPECT_THROW(RunLauncher(console, files), ScriptExhausted);
    const std::string& saved = files.files["VTXMAIN.INI"];
    EXPECT_EQ(Line(saved, 1), c.line1) << c.keys;
    EXPECT_EQ(Line(saved, 4), "3,21,22,0,0,0,1,Y") << c.keys;
    EXPECT_EQ(Line(saved, 5), c.line5) << c.keys;
  }
}

TEST_F(LauncherTest, ARefusedDefaultBlinksItsNoteAndTheTakenValueWipesIt) {
  console.Type("5Yabc\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(8).substr(52, 19), "ERROR ON TIME INPUT");
  EXPECT_EQ(console.screen().At(8, 53).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(console.Row(22), Padded("<ESC> Back To The Menu, Nothing Changed", 25));
  // A new script and no files make the second run a first start again, so the screen of the
  // refused entry cannot leak into it.
  console = platform::ScriptConsole();
  files.files.clear();
  console.Type("5Yabc\r-3\r");
  EXPECT_EQ(Run(), -1);
  // Index 50 to the end is 30 characters: the four of "? -3" and 26 blanks, which shows the
  // 19-character note is wiped completely.
  EXPECT_EQ(console.Row(8).substr(50), "? -3" + std::string(26, ' '));
}

TEST_F(LauncherTest, EscapeInTheDefaultsEditorChangesNothingInTheFileOrInMemory) {
  // Escape at the third entry after two were taken leaves the file alone.
  console.Type("5Y-8\r01/02/2027\r");
  console.Type(std::string(1, platform::KEY_ESCAPE));
  EXPECT_EQ(Run(), -1);
  // The entries are written together after the fifth, so leaving at the third saves neither of the
  // two already taken.
  EXPECT_EQ(files.files["VTXMAIN.INI"], FACTORY_SETTINGS);
  ExpectMainMenu();
  // In the same run the defaults are then saved with no change: memory kept
  // the old values too.
  console = platform::ScriptConsole();
  console.Type("5Y-8\r01/02/2027\r");
  console.Type(std::string(1, platform::KEY_ESCAPE) + "5Y*\r*\r*\r*\r*\r");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Line(files.files["VTXMAIN.INI"], 1), "9509,1993-1995,-5,N,DEMO");
  EXPECT_EQ(Line(files.files["VTXMAIN.INI"], 5), ",,,");
}

TEST_F(LauncherTest, TheDefaultsEditorScreen) {
  const std::string settings = SETTINGS_WITH_DEFAULTS;
  // Each step is a run of its own, from the start, with the keys so far.
  auto runWith = [&](const std::string& keys) {
    console = platform::ScriptConsole();
    files.files = {{"VTXMAIN.INI", settings}};
    console.Type(keys);
    EXPECT_EQ(Run(), -1) << keys;
  };
  runWith("5");
  EXPECT_EQ(console.Row(3).substr(31, 17), "Vantorix Defaults");
  // Index 52 is column 53, where the stored value is shown.
  EXPECT_EQ(console.Row(8), Padded("Timezone Difference", 25).replace(52, 2, "-5"));
  EXPECT_EQ(console.Row(16), Padded("Landing Time (HH:MM:SS)", 25).replace(52, 8, "10:20:57"));
  EXPECT_EQ(console.screen().At(16, 53).fg, shared::YELLOW);
  EXPECT_EQ(console.Row(20), Padded("Change Defaults (Y/N)", 25));

  runWith("5Y");
  EXPECT_EQ(console.Row(18).substr(28, 22), "Enter * For No Changes");
  EXPECT_EQ(console.Row(8).substr(50, 4), "? -5");  // the entry is typed from column 53

  // Four entries are kept, so the editor is waiting at the fifth, the landing time, with the
  // stored value offered after the question mark in column 51.
  runWith("5Y*\r*\r*\r*\r");
  EXPECT_EQ(console.Row(16).substr(50, 10), "? 10:20:57");

  // Emptying the landing time stores an empty field; the menu follows the save.
  runWith("5Y*\r*\r*\r*\r\r");
  EXPECT_EQ(Line(files.files["VTXMAIN.INI"], 5), "04/12/1981,07:00:03,04/14/1981,");
  ExpectMainMenu();
}

TEST(DefaultsEditor, AnEmptiedDateOrTimeIsWipedFromTheScreen) {
  // Seen at the last entry: after the landing date is emptied the landing
  // time is asked, with row 14 already wiped.
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = SETTINGS_WITH_DEFAULTS;
  // Three entries are kept, the bare Enter empties the landing date, and the script runs out at
  // the landing time.
  console.Type("5Y*\r*\r*\r\r");
  EXPECT_THROW(RunLauncher(console, files), ScriptExhausted);
  EXPECT_EQ(console.Row(14).substr(52, 17), std::string(17, ' '));
  // The wipe must stop short of the label, which starts in column 25.
  EXPECT_EQ(console.Row(14).substr(24, 25), "Landing Date (MM/DD/YYYY)");
}

TEST_F(LauncherTest, TheDefaultsQuestionLeavesWithNoEscapeOrEnter) {
  for (char key : {'N', 'n', platform::KEY_ESCAPE, platform::KEY_ENTER}) {
    platform::ScriptConsole console;
    platform::MemoryFiles files;
    // The final "\r\n" is cut off as a marker. A save would write the line end again, so finding
    // it still absent shows the file was not rewritten, even with identical values.
    files.files["VTXMAIN.INI"] = FACTORY_SETTINGS.substr(0, FACTORY_SETTINGS.size() - 2);
    console.Type(std::string("5") + key);
    EXPECT_THROW(RunLauncher(console, files), ScriptExhausted);
    EXPECT_EQ(files.files["VTXMAIN.INI"], FACTORY_SETTINGS.substr(0, FACTORY_SETTINGS.size() - 2));
    EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));
  }
}

}  // namespace
}  // namespace launcher
