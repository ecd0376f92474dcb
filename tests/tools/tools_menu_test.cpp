// Screen tests of the tools program's start-up, its refusal and its menu.

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "settings_builder.h"
#include "shared/screen_conventions.h"
#include "tools/tools.h"

namespace tools {
namespace {

using platform::ScriptExhausted;

using vtx_testing::SettingsBytes;

// Each test plants a VTXMAIN.INI on an in-memory disk, scripts some keys and calls RunTools, then
// compares the screen and the disk. A refusal or a reported error returns 1. Once the menu is up,
// RunTools keeps asking for keys until the script has none left, so ScriptExhausted is the sign
// that the menu was reached. The launch permit in the settings serves one start: it is taken out
// of the file on the way to the menu.
const std::string HANDED_OVER = SettingsBytes({.launchPermit = "Y"});

TEST(ToolsStartUp, RefusesToRunWithoutTheLaunchersHandOver) {
  const std::string notHandedOver = SettingsBytes({});
  const char* files_[] = {
      nullptr,  // no settings file at all
      notHandedOver.c_str(),
  };
  for (const char* settings : files_) {
    platform::ScriptConsole console;
    platform::MemoryFiles files;
    if (settings) files.files["VTXMAIN.INI"] = settings;
    // A copy taken before the run shows that a refusal neither changes the settings nor creates
    // them where there were none.
    auto before = files.files;
    EXPECT_EQ(RunTools(console, files), 1);
    EXPECT_EQ(console.Row(1), Padded("Execute Program VTXMAIN.EXE To Start", 1));
    EXPECT_EQ(console.screen().At(1, 1), (platform::Cell{'E', 7, 0}));
    // The last cell has the plain colours too, so the whole screen is cleared and not only the row
    // of the message.
    EXPECT_EQ(console.screen().At(25, 80), (platform::Cell{' ', 7, 0}));
    EXPECT_EQ(console.screen().CursorRow(), 2);
    EXPECT_EQ(files.files, before);
    EXPECT_EQ(console.keysRead, 0);
  }
}

// A lower-case "n" and an empty flag both let the program start; the comparison neither folds case
// nor asks for a "Y".
TEST(ToolsStartUp, OnlyAnExactNRefuses) {
  for (const char* flag : {"n", "", "Y"}) {
    platform::ScriptConsole console;
    platform::MemoryFiles files;
    files.files["VTXMAIN.INI"] = SettingsBytes({.launchPermit = flag});
    EXPECT_THROW(RunTools(console, files), ScriptExhausted) << flag;
    EXPECT_EQ(console.Row(3).substr(32, 14), "Vantorix Tools") << flag;
    // Whatever the flag was, the file ends up with the builder's default permit, so a second start
    // needs a new hand-over.
    EXPECT_EQ(files.files["VTXMAIN.INI"], SettingsBytes({.toolsNumbers = true}));
  }
}

TEST(ToolsStartUp, ADirectoryThatTakesNoWriteStillShowsTheMenu) {
  // A journal of a mission set is looked for (operation 1), the settings are
  // sized and read (2 and 3), then rewritten without the permit (4).
  for (int code : {platform::FAIL_PERMISSION, platform::FAIL_DISK_FULL}) {
    platform::ScriptConsole console;
    platform::MemoryFiles disk;
    disk.files["VTXMAIN.INI"] = HANDED_OVER;
    platform::FailingFiles files(disk, 4, code);
    EXPECT_THROW(RunTools(console, files), ScriptExhausted) << code;
    EXPECT_EQ(console.Row(3).substr(32, 14), "Vantorix Tools") << code;
    // The rewrite failed, so the permit is still in the file; the start goes on regardless.
    EXPECT_EQ(disk.files["VTXMAIN.INI"], HANDED_OVER);
  }
}

TEST(ToolsMenu, ShowsItsChoicesAndIgnoresOtherKeys) {
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = HANDED_OVER;
  console.Type("3a\r");
  console.PressExtended(platform::SCAN_F1);
  EXPECT_THROW(RunTools(console, files), ScriptExhausted);
  // The extended key counts as one key, which makes four with "3", "a" and Enter. All were read,
  // and none started a program or left the menu.
  EXPECT_EQ(console.keysRead, 4);
  for (int row = 2; row <= 6; ++row) EXPECT_EQ(console.screen().At(row, 80).bg, shared::RED);
  EXPECT_EQ(console.Row(8),
            Padded("1. EDITOR              - Editor for MET, DATE/TIME and BIH files", 10));
  EXPECT_EQ(console.Row(10),
            Padded("2. NASA SELECT BREAKER - Makes an MET file from an ASCII", 10));
  EXPECT_EQ(console.Row(11), Padded("                         NASA Select Tv schedule", 10));
  EXPECT_EQ(console.Row(21), Padded("PRESS NUMBER OF CHOICE", 29));
  EXPECT_EQ(console.Row(22), Padded("<ESC> EXIT PROGRAM", 29));
  EXPECT_TRUE(console.startedPrograms.empty());
}

// The settings hold two fields on a single line. Reading them fails before the rewrite is reached,
// so the file stays as it was and the report names it.
TEST(ToolsStartUp, TooFewSettingsFieldsEndWithTheToolsReport) {
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = "9509,1993-1995\r\n";
  EXPECT_EQ(RunTools(console, files), 1);
  EXPECT_EQ(console.Row(1), Padded("UNEXPECTED ERROR CODE  62  IN LINE  110 (VTXMAIN.INI)", 1));
  EXPECT_EQ(files.files["VTXMAIN.INI"], "9509,1993-1995\r\n");
}

// Each policy's report; a failure that names a file adds its name after it.
TEST(ToolsReport, EachPolicyWordsItsReport) {
  EXPECT_EQ(shared::ReportText(WordingOf(ErrorPolicy::Tools), platform::Failure(61, 40, "A.TXT")),
            "UNEXPECTED ERROR CODE  61  IN LINE  40 (A.TXT)");
  // This failure names no file, so the text ends with the blank that the breaker's wording puts
  // after the line number.
  EXPECT_EQ(shared::ReportText(WordingOf(ErrorPolicy::Breaker), platform::Failure(61, 40)),
            "AN UNEXPECTED ERROR CODE  61  IN LINE  40 ");
}

}  // namespace
}  // namespace tools
