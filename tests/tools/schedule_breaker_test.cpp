// Screen tests of the TV schedule breaker: the questions, the processing
// messages, the destination list's bytes, the closing screen and the listing.

#include "tools/schedule_breaker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "settings_builder.h"
#include "shared/screen_conventions.h"
#include "tools/tools.h"

namespace tools {
namespace {

using platform::Cell;
using platform::ScriptExhausted;
using namespace std::string_literals;

// A BreakerRun starts with this as its one file, so the file counts in the tests below include it.
const std::string SETTINGS = vtx_testing::SettingsBytes({.launchPermit = "Y"});

// One line of each kind; the last has no line end and is a line all the same.
std::string Schedule(const std::string& lineEnd) {
  return "NASA SELECT TELEVISION SCHEDULE" + lineEnd +                // 1 heading
         lineEnd +                                                    // 2 blank
         "1  STS-31 LAUNCH  KSC  00/00:00  7:33 AM" + lineEnd +       // 3 written
         "2  HST DEPLOY  KSC 01/12:00  10:30 AM" + lineEnd +          // 4 not an MET
         "3  CREW NEWS  JSC" + lineEnd +                              // 5 three columns
         "4  ORBIT ADJUST  \"JSC\"  +O1/O2:O3:O4  11:00" + lineEnd +  // 6 written
         "05  NOT AN EVENT  X  +1/00:00:00  Y" + lineEnd +            // 7 starts with 0
         "6 SINGLE" + lineEnd +                                       // 8 one column
         "   7  LANDING  EDW  05/01:49  6:49 AM" + lineEnd +          // 9 written
         "8  LAST LINE  X  +1/00:00:00  Y";                           // 10 written
}

// An MET without a sign gets a plus and one without seconds gets ":00", so 05/01:49 becomes
// +05/01:49:00. A full MET keeps its one-digit day. Letters O inside the time have become zeros.
const std::string EXPECTED_LIST =
    "\"STS-31 LAUNCH\",\"+00/00:00:00\"\r\n"
    "\"ORBIT ADJUST\",\"+01/02:03:04\"\r\n"
    "\"LANDING\",\"+05/01:49:00\"\r\n"
    "\"LAST LINE\",\"+1/00:00:00\"\r\n";

// Holds what outlives one call of the breaker: the console with its screen and the files. Tools is
// built anew by Keys and KeysThenWait, so a second call on the same run finds the files and the
// screen as they were but starts with fresh Tools state.
struct BreakerRun {
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  // Copied out of the local Tools by Keys alone; after KeysThenWait it still has its first value.
  tools::ErrorPolicy policy = tools::ErrorPolicy::Tools;

  BreakerRun() { files.files["VTXMAIN.INI"] = SETTINGS; }
  // Runs the breaker on the keys; it must return to the tools menu.
  void Keys(const std::string& keys) {
    console.Type(keys);
    Tools tools{console, files, {}};
    BreakSchedule(tools);
    policy = tools.policy;
  }
  // Runs the breaker until it waits for a key the script does not hold.
  void KeysThenWait(const std::string& keys) {
    console.Type(keys);
    Tools tools{console, files, {}};
    // A key wait with an empty script throws, which takes control out of the breaker's loop. The
    // screen then stays as the user would see it at that wait.
    EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
  }
  std::string Row(int row) { return console.Row(row); }
  // Rows and columns count from 1, while the string from Row counts its characters from 0.
  const Cell& At(int row, int column) { return console.screen().At(row, column); }
};

TEST(ScheduleBreaker, BreaksTheScheduleAndShowsTheClosingScreen) {
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  // The second Enter is an empty destination. The x and F1 arrive at the closing screen, which
  // must neither act on them nor leave.
  run.console.Type("SCHED.ASC\r\rx");
  run.console.PressExtended(platform::SCAN_F1);  // ignored like the x
  // The script was typed above, since an extended key cannot be part of a string; nothing is left
  // to add here.
  run.KeysThenWait("");

  EXPECT_EQ(run.files.files["SCHED.TXT"], EXPECTED_LIST);
  EXPECT_EQ(run.files.files["SCHED.ASC"], Schedule("\r\n"));
  const std::string frame = "\xBA" + std::string(78, ' ') + "\xBA";
  EXPECT_EQ(run.Row(1), "\xC9" + std::string(78, '\xCD') + "\xBB");
  // The title is padded to a full row first, then its first and last characters are replaced by
  // the box's sides, so the row keeps its 80 characters.
  EXPECT_EQ(
      run.Row(2),
      Padded("NASA Select TV Schedule Breaker", 25).replace(0, 1, "\xBA").replace(79, 1, "\xBA"));
  EXPECT_NE(run.Row(4).find("Version 9509   Copyright"), std::string::npos) << run.Row(4);
  EXPECT_EQ(run.Row(5), "\xC8" + std::string(78, '\xCD') + "\xBC");
  // A cell is compared as character, foreground and background. The title box has background 4 and
  // the rest of the screen background 1.
  EXPECT_EQ(run.At(3, 2), (Cell{' ', 15, 4}));
  EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? SCHED.ASC", 10));
  // An empty destination shows the schedule's own name as the answer, although the list goes to
  // SCHED.TXT.
  EXPECT_EQ(run.Row(11), Padded("Enter Destination Path: ? SCHED.ASC", 10));
  EXPECT_EQ(run.At(7, 28), (Cell{'S', 14, 1}));
  EXPECT_EQ(run.At(11, 36), (Cell{'S', 14, 1}));
  EXPECT_EQ(run.At(7, 10), (Cell{'E', 15, 1}));
  EXPECT_EQ(run.Row(13), Padded("PROCESSING", 35));
  EXPECT_EQ(run.Row(14), std::string(80, ' '));
  // The two kinds of report differ in wording and capitals: this one is for a line whose time
  // column is no MET, the next for a line with too few columns. The number brings its own leading
  // blank, hence two spaces. With 56 characters the text starts at column 40 - 56 / 2 = 12.
  EXPECT_EQ(run.Row(15), Padded("Error Detected in Line  4 DOES NOT MEET FORMAT STANDARDS", 12));
  EXPECT_EQ(run.Row(16), Padded("Error detected in LINE  5", 28));
  EXPECT_EQ(run.At(16, 28), (Cell{'E', 15, 1}));
  EXPECT_EQ(run.Row(17), std::string(80, ' '));
  EXPECT_EQ(run.Row(18), Padded("PROCESSING COMPLETE", 31));
  EXPECT_EQ(run.Row(19), Padded("4 EVENTS WRITTEN TO SCHED.TXT", 26));
  EXPECT_EQ(run.Row(20),
            Padded("Do not forget to run this file through the CONVERTER before using.", 7));
  EXPECT_EQ(run.Row(21), Padded("Check this file.  DO NOT ASSUME THAT IT IS FREE OF ERRORS.", 11));
  EXPECT_EQ(run.At(18, 31), (Cell{'P', 14, 1}));
  EXPECT_EQ(run.At(19, 26), (Cell{'4', 14, 1}));
  EXPECT_EQ(run.Row(22), std::string(80, ' '));
  EXPECT_EQ(run.Row(23), Padded("PRESS <ENTER> FOR RECALCULATION", 21));
  EXPECT_EQ(run.Row(24), Padded("PRESS <TAB> TO VIEW SCHEDULE FOR ERRORS", 21));
  EXPECT_EQ(run.Row(25), Padded("PRESS <ESC> TO RETURN TO MAIN MENU", 21));
  EXPECT_EQ(run.At(25, 21), (Cell{'P', 15, 1}));
  // Every showing of the screen was a key wait.
  EXPECT_EQ(run.console.flushes, run.console.keysRead + 1);
}

TEST(ScheduleBreaker, LineFeedOrCarriageReturnAloneEndsLinesLikeBothTogether) {
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    BreakerRun run;
    run.files.files["SCHED.ASC"] = Schedule(lineEnd);
    run.Keys("SCHED.ASC\r\r\x1b");
    EXPECT_EQ(run.files.files["SCHED.TXT"], EXPECTED_LIST) << static_cast<int>(lineEnd[0]);
    EXPECT_EQ(run.Row(15), Padded("Error Detected in Line  4 DOES NOT MEET FORMAT STANDARDS", 12));
    EXPECT_EQ(run.Row(16), Padded("Error detected in LINE  5", 28));
    // The breaker leaves its own error policy set when it returns to the menu.
    EXPECT_EQ(run.policy, tools::ErrorPolicy::Breaker);
  }
}

TEST(ScheduleBreaker, TheDestinationTakesTheExtensionTxt) {
  struct Case {
    std::string destinationTyped, fileWritten;
  };
  // Only a dot with something after it starts an extension to be replaced. "OUT." has none, so
  // .TXT is added behind its dot, while .LST gives way to .TXT.
  const Case cases[] = {
      {"", "SCHED.TXT"},
      {"OUT", "OUT.TXT"},
      {"OUT.", "OUT..TXT"},
      {"OUT.LST", "OUT.TXT"},
  };
  for (const Case& c : cases) {
    BreakerRun run;
    run.files.files["SCHED.ASC"] = Schedule("\r\n");
    run.Keys("SCHED.ASC\r" + c.destinationTyped + "\r\x1b");
    EXPECT_EQ(run.files.files[c.fileWritten], EXPECTED_LIST) << c.destinationTyped;
    // Settings, schedule and one list make three; a list also written under another name would
    // raise the count.
    EXPECT_EQ(run.files.files.size(), 3u) << c.destinationTyped;
    const std::string shown = c.destinationTyped.empty() ? "SCHED.ASC" : c.destinationTyped;
    EXPECT_EQ(run.Row(11), Padded("Enter Destination Path: ? " + shown, 10));
  }
}

TEST(ScheduleBreaker, AMissingScheduleIsToldAndAskedAgain) {
  BreakerRun run;
  run.KeysThenWait("NONE.ASC\r");
  EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? NONE.ASC NOT FOUND", 10));
  // Foreground 30 is yellow, 14, with 16 added for blinking.
  EXPECT_EQ(run.At(7, 28), (Cell{'N', 30, 1}));
  EXPECT_EQ(run.console.screen().CursorRow(), 7);
  // The cursor goes back to the first character of the answer, right after the 18 characters of
  // the prompt that starts at column 10.
  EXPECT_EQ(run.console.screen().CursorColumn(), 28);
  EXPECT_EQ(run.files.files.size(), 1u);

  // The next name is typed over the message, which goes once a name is found.
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  run.Keys("SCHED.ASC\r\r\x1b");
  EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? SCHED.ASC", 10));
  EXPECT_EQ(run.files.files["SCHED.TXT"], EXPECTED_LIST);
  // Asked with count, because the [] operator would itself add the name to the map.
  EXPECT_EQ(run.files.files.count("NONE.TXT"), 0u);
}

// In-memory files in which one file is larger than any schedule can be.
struct HugeSchedule : platform::MemoryFiles {
  // Set by either way of reading HUGE.ASC, so the test holds whichever of the two the breaker
  // uses.
  bool read = false;
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override {
    // This is 2 to the 40th power bytes, far over the 256 MB named in the message, without any
    // memory being taken up.
    if (name == "HUGE.ASC") return std::uint64_t{1} << 40;
    return MemoryFiles::SizeIfPresent(name, step);
  }
  std::string ReadAll(const std::string& name, int step) override {
    read = read || name == "HUGE.ASC";
    return MemoryFiles::ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    read = read || name == "HUGE.ASC";
    MemoryFiles::ReadInto(name, buffer, step);
  }
};

TEST(ScheduleBreaker, AScheduleTooLargeToBreakIsRefusedFromItsSizeAndAskedAgain) {
  platform::ScriptConsole console;
  HugeSchedule files;
  files.files["VTXMAIN.INI"] = SETTINGS;
  // The bytes themselves are a good schedule, so nothing but the reported size can cause the
  // refusal.
  files.files["HUGE.ASC"] = Schedule("\r\n");
  console.Type("HUGE.ASC\r");
  Tools tools{console, files, {}};
  EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
  EXPECT_EQ(console.Row(7), Padded("Enter Filename: ? HUGE.ASC TOO LARGE - OVER 256 MB", 10));
  EXPECT_EQ(console.screen().At(7, 28), (Cell{'H', 30, 1}));
  EXPECT_FALSE(files.read);
}

TEST(ScheduleBreaker, ATypedNameIsTriedAsTypedThenUpperCased) {
  struct Case {
    std::string onDisk, typed, destinationTyped, written;
  };
  // The list's name is built from the name as typed, not from the one found on disk: typing
  // sched.asc gives sched.TXT even when SCHED.ASC was read.
  const Case cases[] = {
      {"SCHED.ASC", "sched.asc", "", "sched.TXT"},
      {"sched.asc", "sched.asc", "", "sched.TXT"},
      {"SCHED.ASC", "sched.asc", "Out", "Out.TXT"},  // the destination is kept as typed
  };
  for (const Case& c : cases) {
    BreakerRun run;
    run.files.files[c.onDisk] = Schedule("\r\n");
    // A decoy in mixed case. Only the typed form and the fully upper-cased form are tried, so its
    // text must not turn up in the result.
    run.files.files["sched.ASC"] = "a file that is not looked for\r";
    run.Keys(c.typed + "\r" + c.destinationTyped + "\r\x1b");
    EXPECT_EQ(run.files.files[c.written], EXPECTED_LIST) << c.onDisk << " " << c.typed;
    EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? " + c.typed, 10));
  }
}

TEST(ScheduleBreaker, EscapeAtEitherQuestionGoesBackToTheMenuWritingNothing) {
  // Escape comes at the empty first question, at the destination question and in the middle of a
  // name.
  for (const std::string keys : {"\x1b", "SCHED.ASC\r\x1b", "SCH\x1b"}) {
    BreakerRun run;
    run.files.files["SCHED.ASC"] = Schedule("\r\n");
    // Comparing the whole map catches a changed file as well as an added one.
    const auto before = run.files.files;
    run.Keys(keys);
    EXPECT_EQ(run.files.files, before) << keys;
  }
}

TEST(ScheduleBreaker, UpRecallsTheAnswersOfTheEarlierRun) {
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  run.console.Type("SCHED.ASC\rOUT\r\r");  // a run, then Enter on the closing screen
  run.console.PressExtended(platform::SCAN_UP);
  run.console.Type("\r");
  run.console.PressExtended(platform::SCAN_UP);
  // The recalled answer can be edited: the 2 lands behind OUT and gives OUT2. KeysThenWait starts
  // the breaker only now, so the whole script runs in a single call, where the earlier answers are
  // remembered.
  run.KeysThenWait("2\r");
  EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? SCHED.ASC", 10));
  EXPECT_EQ(run.Row(11), Padded("Enter Destination Path: ? OUT2", 10));
  EXPECT_EQ(run.files.files["OUT2.TXT"], EXPECTED_LIST);
}

TEST(ScheduleBreaker, AnExistingDestinationIsReplacedOnlyOnYes) {
  struct Case {
    std::string keys;
    std::string outAfter;  // OUT.TXT afterwards
  };
  // Y acts at once, without Enter, and the Escape after it leaves the closing screen. Enter alone
  // is not a yes. After N, the letters NEW are typed as the next destination, so OUT.TXT stays as
  // it was.
  const Case cases[] = {
      {"SCHED.ASC\rOUT\rY\x1b", EXPECTED_LIST},
      {"SCHED.ASC\rOUT\r\x1b", "previous list\r\n"},
      {"SCHED.ASC\rOUT\rNNEW\r\x1b", "previous list\r\n"},  // N asks again
  };
  for (const Case& c : cases) {
    BreakerRun run;
    run.files.files["SCHED.ASC"] = Schedule("\r\n");
    run.files.files["OUT.TXT"] = "previous list\r\n";
    run.console.Type(c.keys);
    Tools tools{run.console, run.files, {}};
    BreakSchedule(tools);
    EXPECT_EQ(run.files.files["OUT.TXT"], c.outAfter) << c.keys;
  }
  BreakerRun asked;
  asked.files.files["SCHED.ASC"] = Schedule("\r\n");
  asked.files.files["OUT.TXT"] = "previous list\r\n";
  asked.KeysThenWait("SCHED.ASC\rOUT\r");
  // The question stands in the row under the destination, the same row that shows the refusal of a
  // destination.
  EXPECT_EQ(asked.Row(12), Padded("OUT.TXT EXISTS - REPLACE IT (Y/N)", 10));
  EXPECT_EQ(asked.At(12, 10).fg, shared::YELLOW + shared::BLINK);
}

TEST(ScheduleBreaker, ADotInADirectoryNameIsNoExtension) {
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  // If the extension were sought in the whole path, the dot of my.lists would be taken for its
  // start and the list would go to my.TXT. This file would then be overwritten.
  run.files.files["my.TXT"] = "not to be touched\r\n";
  run.Keys("SCHED.ASC\rmy.lists/OUT\r\x1b");
  EXPECT_EQ(run.files.files["my.lists/OUT.TXT"], EXPECTED_LIST);
  EXPECT_EQ(run.files.files["my.TXT"], "not to be touched\r\n");
}

TEST(ScheduleBreaker, AnyBytesAreASchedule) {
  // The s suffix keeps the zero byte inside the literal, which would otherwise end there. The
  // third schedule puts 3,000,000 blanks before the number and an event name just as long after
  // it, so no fixed line length may be assumed.
  const std::string schedules[] = {
      "1  A  B  +1/00:00:00  C",  // no line end: a line all the same
      "\x1b[2J\0\xff\n\x1b]0;x\x07"s + std::string(100000, '\0') + "\r\x1a",
      std::string(3'000'000, ' ') + "1  " + std::string(3'000'000, 'E') + "  X  01/02:03  Y\r",
  };
  const std::string outputs[] = {"\"A\",\"+1/00:00:00\"\r\n", "",
                                 "\"" + std::string(3'000'000, 'E') + "\",\"+01/02:03:00\"\r\n"};
  for (int i = 0; i < 3; ++i) {
    BreakerRun run;
    run.files.files["SCHED.ASC"] = schedules[i];
    run.Keys("SCHED.ASC\r\r\x1b");
    EXPECT_EQ(run.files.files["SCHED.TXT"], outputs[i]) << i;
    // The closing text starts at row 16 here, not 18, because no line was reported and the message
    // rows take up no space.
    EXPECT_EQ(run.Row(16), Padded("PROCESSING COMPLETE", 31)) << i;
    // A single event is counted in the singular. Both texts still start at column 26: 28 and 29
    // characters have the same half after whole-number division.
    const std::string events = i == 1 ? "0 EVENTS" : "1 EVENT";
    EXPECT_EQ(run.Row(17), Padded(events + " WRITTEN TO SCHED.TXT", 26)) << i;
  }
}

TEST(ScheduleBreaker, RefusesTheScheduleFileAsItsOwnDestination) {
  {
    BreakerRun run;
    run.files.files["SCHED.TXT"] = Schedule("\r\n");
    // The schedule already ends in .TXT, so the empty destination leads back to the schedule
    // itself.
    run.KeysThenWait("SCHED.TXT\r\r");
    // The refused answer is wiped and the cursor returns to column 36, where the answer to the 26
    // character prompt begins.
    EXPECT_EQ(run.Row(11), Padded("Enter Destination Path: ? ", 10));
    EXPECT_EQ(run.Row(12),
              Padded("THE DESTINATION IS THE SCHEDULE FILE ITSELF - ENTER ANOTHER NAME", 10));
    EXPECT_EQ(run.At(12, 10), (Cell{'T', 30, 1}));
    EXPECT_EQ(run.console.screen().CursorRow(), 11);
    EXPECT_EQ(run.console.screen().CursorColumn(), 36);
  }
  BreakerRun run;
  run.files.files["SCHED.TXT"] = Schedule("\r\n");
  // Two refusals come in a row: the empty answer, then the same name in lower case, which counts
  // as the schedule although the letters differ. OUT is accepted, and the message on row 12 goes.
  run.Keys("SCHED.TXT\r\rsched.txt\rOUT\r\x1b");
  EXPECT_EQ(run.files.files["SCHED.TXT"], Schedule("\r\n"));
  EXPECT_EQ(run.files.files["OUT.TXT"], EXPECTED_LIST);
  EXPECT_EQ(run.Row(11), Padded("Enter Destination Path: ? OUT", 10));
  EXPECT_EQ(run.Row(12), std::string(80, ' '));
}

// In-memory files where a second name leads to the schedule, as a link or
// another path does on a disk.
struct LinkedFiles : platform::MemoryFiles {
  bool SameFile(const std::string& first, const std::string& second) override {
    // Both names are first led to the file they stand for. The same name alone is not enough, for
    // the file must also exist.
    auto file = [](const std::string& name) { return name == "LINK.TXT" ? "SCHED.TXT" : name; };
    return file(first) == file(second) && Exists(file(first));
  }
};

TEST(ScheduleBreaker, RefusesADestinationThatIsTheScheduleUnderAnotherName) {
  platform::ScriptConsole console;
  LinkedFiles files;
  files.files["VTXMAIN.INI"] = SETTINGS;
  files.files["SCHED.TXT"] = Schedule("\r\n");
  // LINK.TXT exists with other bytes, so neither the name nor the contents give it away; the
  // breaker has to ask SameFile. The refusal also comes in place of the question about replacing
  // an existing file.
  files.files["LINK.TXT"] = "the link's own bytes are never read\r";
  console.Type("SCHED.TXT\rLINK\r");
  Tools tools{console, files, {}};
  EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
  EXPECT_EQ(console.Row(12),
            Padded("THE DESTINATION IS THE SCHEDULE FILE ITSELF - ENTER ANOTHER NAME", 10));
  EXPECT_EQ(files.files["SCHED.TXT"], Schedule("\r\n"));
}

// The breaker on the real file system, in a directory of its own for the
// test's length.
class BreakerOnDisk : public ::testing::Test {
 protected:
  // The breaker is given relative names, so the test moves the whole process into a new directory.
  // Tests that depend on the current directory must not run beside it in the same process.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "vtx-breaker-XXXXXX").string();
    // mkdtemp writes the name it chose over the X characters, so pattern holds the real directory
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
    files_ = platform::MakeDiskFiles();
  }
  void TearDown() override {
    // The process leaves the directory before it is deleted; otherwise it would be left standing
    // in a removed one.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }
  static void WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF as it is. The temporary stream closes at the end of the statement,
    // so the bytes are in the file before the breaker opens it.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path previous_, directory_;
  std::unique_ptr<platform::Files> files_;
};

TEST_F(BreakerOnDisk, RefusesTheScheduleHoweverTheDestinationNamesIt) {
  WriteFile("VTXMAIN.INI", SETTINGS);
  WriteFile("SCHED.TXT", Schedule("\r\n"));
  // X has to exist for the path X/../SCHED.TXT to be resolved, and it takes the accepted list at
  // the end.
  std::filesystem::create_directory("X");
  std::filesystem::create_symlink("SCHED.TXT", "LINK.TXT");
  const std::string fullPath = (directory_ / "SCHED.TXT").string();
  // The test depends on the disk layer seeing that a full path and a relative one name the same
  // file, so it is skipped where that does not hold.
  if (!files_->SameFile(fullPath, "SCHED.TXT")) {
    GTEST_SKIP() << "the disk layer does not yet tell one file by two names";
  }
  // The three names are a full path, a detour through a directory and a symbolic link. LINK is
  // typed bare because the breaker adds .TXT before it compares.
  for (const std::string& destination :
       {fullPath, std::string("X/../SCHED.TXT"), std::string("LINK")}) {
    platform::ScriptConsole console;
    console.Type("SCHED.TXT\r" + destination + "\r");
    Tools tools{console, *files_, {}};
    EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
    EXPECT_EQ(console.Row(12),
              Padded("THE DESTINATION IS THE SCHEDULE FILE ITSELF - ENTER ANOTHER NAME", 10))
        << destination;
    EXPECT_EQ(FileBytes("SCHED.TXT"), Schedule("\r\n")) << destination;
  }
  platform::ScriptConsole console;
  // A destination in another directory is a different file, so it is accepted and the schedule
  // keeps its bytes.
  console.Type("SCHED.TXT\rX/OUT\r\x1b");
  Tools tools{console, *files_, {}};
  BreakSchedule(tools);
  EXPECT_EQ(FileBytes("X/OUT.TXT"), EXPECTED_LIST);
  EXPECT_EQ(FileBytes("SCHED.TXT"), Schedule("\r\n"));
}

TEST(ScheduleBreaker, TabListsTheNumberedScheduleOnBlack) {
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n") + "\r";
  // An escape byte in the schedule must appear as a character in its cell and not act as a
  // terminal command.
  run.files.files["SCHED.ASC"][0] = '\x1b';
  run.KeysThenWait("SCHED.ASC\r\r\t");

  EXPECT_EQ(run.At(2, 25), (Cell{'N', 15, 4}));
  EXPECT_EQ(run.Row(7), std::string(80, ' '));
  EXPECT_EQ(run.At(7, 1), (Cell{' ', 7, 0}));
  // The literal is split because the A of ASA is a hexadecimal digit and would otherwise be read
  // as part of \x1b.
  EXPECT_EQ(run.Row(8), Padded(" 1   \x1b"
                               "ASA SELECT TELEVISION SCHEDULE",
                               1));
  EXPECT_EQ(run.Row(9), Padded(" 2  ", 1));
  EXPECT_EQ(run.Row(13), Padded(" 6   4  ORBIT ADJUST  \"JSC\"  +O1/O2:O3:O4  11:00", 1));
  EXPECT_EQ(run.Row(16), Padded(" 9      7  LANDING  EDW  05/01:49  6:49 AM", 1));
  // The text starts after the number and its blanks, so behind the two-digit 10 it begins one
  // column further right than behind 9.
  EXPECT_EQ(run.Row(17), Padded(" 10   8  LAST LINE  X  +1/00:00:00  Y", 1));
  EXPECT_EQ(run.At(8, 2), (Cell{'1', 15, 0}));
  // The line number is drawn in colour 15 and the schedule's text in 7.
  EXPECT_EQ(run.At(8, 6), (Cell{'\x1b', 7, 0}));
  EXPECT_EQ(run.Row(19), std::string(80, ' '));
  EXPECT_EQ(run.Row(20), Padded("PRESS <ENTER> FOR RECALCULATION", 21));
  EXPECT_EQ(run.Row(22), Padded("PRESS <ESC> TO RETURN TO MAIN MENU", 21));
  EXPECT_EQ(run.At(22, 21), (Cell{'P', 15, 0}));
  EXPECT_EQ(run.console.flushes, run.console.keysRead + 1);
}

TEST(ScheduleBreaker, TheListingScrollsAndComesBackToTheKeyWait) {
  for (int count : {40, 1000}) {
    std::string schedule;
    for (int i = 1; i <= count; ++i) schedule += "LINE " + std::to_string(i) + "\r\n";
    BreakerRun run;
    run.files.files["SCHED.ASC"] = schedule;
    // The second Tab lists the schedule again from a screen that has already scrolled, and the
    // result must be the same.
    run.KeysThenWait("SCHED.ASC\r\r\t\t");
    // 7 rows above the listing, the lines, 2 blank rows and the prompts: the
    // last 25 rows of those stay on the screen.
    const std::string first = std::to_string(count - 19), last = std::to_string(count);
    EXPECT_EQ(run.Row(1), Padded(" " + first + "   LINE " + first, 1)) << count;
    EXPECT_EQ(run.Row(20), Padded(" " + last + "   LINE " + last, 1)) << count;
    EXPECT_EQ(run.Row(25), Padded("PRESS <ESC> TO RETURN TO MAIN MENU", 21)) << count;
    // Cells the text did not reach must have the listing's black background after scrolling, not
    // the blue of the questions.
    EXPECT_EQ(run.At(1, 80), (Cell{' ', 15, 0})) << count;
    EXPECT_EQ(run.At(21, 1), (Cell{' ', 15, 0})) << count;
    EXPECT_EQ(run.console.flushes, run.console.keysRead + 1);
  }
}

TEST(ScheduleBreaker, ALongLineWrapsAndItsLastRowsStay) {
  std::string text;
  while (text.size() < 10000) text += "0123456789";
  BreakerRun run;
  run.files.files["SCHED.ASC"] = text + "\r";
  run.KeysThenWait("SCHED.ASC\r\r\t");
  // " 1   " and the text take 126 rows from row 8; with the prompts the screen
  // shows the line's rows from its 107th, which starts at text byte 8475.
  EXPECT_EQ(run.Row(1), text.substr(8475, 80));
  // Row 19 is the line's 125th row. The 5 characters of the number part shift the text, so it
  // starts at byte 124 * 80 - 5 = 9915.
  EXPECT_EQ(run.Row(19), text.substr(9915, 80));
  // The last five bytes, 9995 to 9999, are 56789 and stand alone in the line's last row.
  EXPECT_EQ(run.Row(20), Padded(text.substr(9995), 1));
  EXPECT_EQ(run.At(20, 1), (Cell{'5', 7, 0}));
  EXPECT_EQ(run.Row(21), std::string(80, ' '));
  EXPECT_EQ(run.Row(23), Padded("PRESS <ENTER> FOR RECALCULATION", 21));
}

TEST(ScheduleBreaker, MessagesScrollAtTheBottom) {
  for (int count : {20, 1000}) {
    std::string schedule;
    for (int i = 1; i <= count; ++i) schedule += "1  TWO COLUMNS\r\n";
    BreakerRun run;
    run.files.files["SCHED.ASC"] = schedule;
    run.KeysThenWait("SCHED.ASC\r\r");
    // Messages from row 15, then the nine rows of the closing screen.
    const std::string first = "Error detected in LINE  " + std::to_string(count - 15);
    const std::string last = "Error detected in LINE  " + std::to_string(count);
    // With 20 messages the rows run from 15 to 34 and the closing screen to 43, so rows 19 to 43
    // stay. Row 19 holds message 5, which is 20 - 15. The column is worked out from the length
    // because the number of digits moves the centre.
    EXPECT_EQ(run.Row(1), Padded(first, 40 - static_cast<int>(first.size()) / 2)) << count;
    EXPECT_EQ(run.Row(16), Padded(last, 40 - static_cast<int>(last.size()) / 2)) << count;
    EXPECT_EQ(run.At(1, 1), (Cell{' ', 15, 1})) << count;
    EXPECT_EQ(run.Row(18), Padded("PROCESSING COMPLETE", 31)) << count;
    EXPECT_EQ(run.Row(23), Padded("PRESS <ENTER> FOR RECALCULATION", 21)) << count;
    EXPECT_EQ(run.Row(25), Padded("PRESS <ESC> TO RETURN TO MAIN MENU", 21)) << count;
  }
}

TEST(ScheduleBreaker, EnterStartsAgainAndAnEmptyNameLeaves) {
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  // Tab shows the listing, the first Enter after it starts again, and the second is an empty
  // filename, which returns to the menu.
  run.Keys("SCHED.ASC\rOUT\r\t\r\r");
  EXPECT_EQ(run.files.files["OUT.TXT"], EXPECTED_LIST);
  EXPECT_EQ(run.Row(7), Padded("Enter Filename: ? ", 10));
  EXPECT_EQ(run.At(3, 2), (Cell{' ', 15, 4}));
  // Starting again after the black listing has to paint the whole screen in the questions'
  // colours.
  EXPECT_EQ(run.At(7, 1), (Cell{' ', 15, 1}));
  EXPECT_EQ(run.Row(11), std::string(80, ' '));
  EXPECT_EQ(run.console.KeysLeft(), 0u);
}

TEST(ScheduleBreaker, ASecondScheduleOfOneRunIsBrokenAloneInTheKeptBuffer) {
  // The tools program keeps one buffer for every schedule it breaks: a
  // shorter schedule after a longer one, or one whose list outgrows it, gives
  // its own list, its own count and its own listing.
  const std::string tight = "2  A  01/12:00  X\r";
  BreakerRun run;
  run.files.files["SCHED.ASC"] = Schedule("\r\n");
  run.files.files["TIGHT.ASC"] = tight + tight;
  run.files.files["EMPTY.ASC"] = "";
  run.console.Type("SCHED.ASC\rA\r\rTIGHT.ASC\rB\r\t");
  // One Tools object serves both calls of the breaker, so whatever it keeps from the first is
  // still there in the second.
  Tools tools{run.console, run.files, {}};
  EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
  EXPECT_EQ(run.files.files["A.TXT"], EXPECTED_LIST);
  EXPECT_EQ(run.files.files["B.TXT"], "\"A\",\"+01/12:00:00\"\r\n\"A\",\"+01/12:00:00\"\r\n");
  EXPECT_EQ(run.Row(8), Padded(" 1   2  A  01/12:00  X", 1));
  EXPECT_EQ(run.Row(9), Padded(" 2   2  A  01/12:00  X", 1));
  // The listing ends after two lines; nothing of the ten lines broken before may follow.
  EXPECT_EQ(run.Row(10), std::string(80, ' '));

  // The tools program comes back to the breaker later.
  run.console.Type("EMPTY.ASC\rC\r");
  // The first call ended by an exception at a key wait, and the same Tools must still be usable
  // afterwards.
  EXPECT_THROW(BreakSchedule(tools), ScriptExhausted);
  EXPECT_EQ(run.files.files["C.TXT"], "");
  EXPECT_EQ(run.Row(17), Padded("0 EVENTS WRITTEN TO C.TXT", 28));
}

// Files that fail one operation on one file name.
struct FailingOn : platform::MemoryFiles {
  std::string failName;
  // Chooses which operation fails: reading when true, replacing when false. The other one works
  // normally.
  bool failRead = false;
  int code = platform::FAIL_DISK_FULL;
  std::string ReadAll(const std::string& name, int step) override {
    if (failRead && name == failName) throw platform::Failure(code, step);
    return MemoryFiles::ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    if (failRead && name == failName) throw platform::Failure(code, step);
    MemoryFiles::ReadInto(name, buffer, step);
  }
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                               platform::NameOrigin origin) override {
    // Thrown before the stored bytes are touched, so the earlier list stays complete.
    if (!failRead && name == failName) throw platform::Failure(code, step);
    return MemoryFiles::Replace(name, bytes, step, origin);
  }
};

TEST(ScheduleBreaker, OtherFailuresEndTheToolsProgramWithTheBreakersReport) {
  struct Case {
    std::string failName;
    bool failRead;
    int code;
    std::string report;
  };
  // The report gives the failure's code and the step at which it arose, 430 for writing the list
  // and 420 for reading the schedule.
  const Case cases[] = {
      {"OUT.TXT", false, platform::FAIL_DISK_FULL, "AN UNEXPECTED ERROR CODE  61  IN LINE  430 "},
      {"SCHED.ASC", true, platform::FAIL_PERMISSION, "AN UNEXPECTED ERROR CODE  70  IN LINE  420 "},
  };
  for (const Case& c : cases) {
    platform::ScriptConsole console;
    FailingOn files;
    files.failName = c.failName;
    files.failRead = c.failRead;
    files.code = c.code;
    files.files["VTXMAIN.INI"] = SETTINGS;
    files.files["SCHED.ASC"] = Schedule("\r\n");
    files.files["OUT.TXT"] = "previous list\r\n";
    // The 2 picks the breaker in the tools menu, and Y allows OUT.TXT to be replaced, so the write
    // is really tried.
    console.Type("2SCHED.ASC\rOUT\rY");
    // The failure does not reach the caller as an exception; RunTools reports it on the screen and
    // returns 1.
    EXPECT_EQ(RunTools(console, files), 1) << c.report;
    // A schedule is read when it is named, a destination written after the messages.
    const int row = c.failRead ? 8 : 17;
    // The report goes on the row after the last output: row 8 below the filename question, or row
    // 17 below the two line messages on rows 15 and 16.
    EXPECT_EQ(console.Row(row), Padded(c.report, 1));
    EXPECT_EQ(files.files["OUT.TXT"], "previous list\r\n");
    EXPECT_EQ(files.files["SCHED.ASC"], Schedule("\r\n"));
  }
}

}  // namespace
}  // namespace tools
