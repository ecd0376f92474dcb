// Screen tests of the set-up of a new mission directory from the installed
// data, offered when a start finds neither settings nor notes.

#include <gtest/gtest.h>

#include <string>

#include "launcher/launcher.h"
#include "launcher/start_up.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"

namespace launcher {
namespace {

using platform::ScriptExhausted;

const std::string DATA = "/opt/vantorix/share/vantorix";

// Each test starts with the installed data in memory and an empty working directory. The console
// and the files outlive a call of Run, so a test can run the launcher again over what the previous
// run left.
class SetUpTest : public ::testing::Test {
 protected:
  SetUpTest() {
    for (const char* name : SET_UP_FILES)
      files.files[DATA + "/" + name] = std::string("SHIPPED ") + name;
    // Assigned after the loop, so this schedule line stands even where the loop put placeholder
    // text under the same name.
    files.files[DATA + "/LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n";
  }
  // Gives the launcher's own return value, or -1 when it asked for a key after the typed ones ran
  // out. A -1 therefore means it was still waiting at a screen, not that it ended.
  int Run(const std::string& installedData = DATA) {
    try {
      return RunLauncher(console, files, installedData);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  // The files of the working directory: those without a directory.
  std::map<std::string, std::string> Here() {
    std::map<std::string, std::string> here;
    for (const auto& [name, bytes] : files.files) {
      // Installed files carry a full path and are left out:
      // "/opt/vantorix/share/vantorix/LAUNCH.TXT" has a slash, "LAUNCH.TXT" has none.
      if (name.find('/') == std::string::npos) here[name] = bytes;
    }
    return here;
  }
  platform::ScriptConsole console;
  platform::MemoryFiles files;
};

TEST_F(SetUpTest, AnEmptyDirectoryIsOfferedTheSetUpAndYesMakesItAFirstRun) {
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(2),
            Padded("THIS DIRECTORY HOLDS NO VANTORIX SETTINGS AND NO DEMO.DOC.", 2));
  EXPECT_EQ(console.Row(6), Padded(DATA, 2));
  EXPECT_EQ(console.Row(9), Padded("Set Up This Directory (Y/N)", 2));
  EXPECT_EQ(console.Row(11), Padded("N or <ESC> Ends VTXMAIN, Nothing Written", 2));
  EXPECT_TRUE(Here().empty());

  // A new console drops the first run's rows and keys, while the files stay as that run left them.
  console = platform::ScriptConsole();
  console.Type("y");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(2).substr(0, 28), " READ FIRST BEFORE PROCEEDIN");
  const std::map<std::string, std::string> here = Here();
  EXPECT_EQ(here.at("LAUNCH.TXT"), files.files[DATA + "/LAUNCH.TXT"]);
  EXPECT_EQ(here.at("ON-ORBIT.TXT"), "SHIPPED ON-ORBIT.TXT");
  EXPECT_EQ(here.at("LANDING.TXT"), "SHIPPED LANDING.TXT");
  EXPECT_TRUE(here.contains("VTXMAIN.INI"));
  EXPECT_TRUE(here.contains("DEMO.JDF"));  // the demonstration was converted
}

TEST_F(SetUpTest, DeclinedTheLauncherEndsAndWritesNothing) {
  for (char key : {'N', platform::KEY_ESCAPE}) {
    console = platform::ScriptConsole();
    console.Type(std::string(1, key));
    // A 0 shows that the launcher returned by itself; a key it did not take as an answer would run
    // the script out and give -1.
    EXPECT_EQ(Run(), 0) << key;
    EXPECT_TRUE(Here().empty()) << key;
  }
}

TEST_F(SetUpTest, NoFileOfTheDirectoryIsReplaced) {
  // A schedule is neither settings nor notes, so the offer still comes and the Y answers it.
  files.files["LAUNCH.TXT"] = "\"MINE\",\"+0/00:00:00\"\r\n";
  console.Type("Y");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(files.files["LAUNCH.TXT"], "\"MINE\",\"+0/00:00:00\"\r\n");
  EXPECT_EQ(files.files["ON-ORBIT.TXT"], "SHIPPED ON-ORBIT.TXT");
}

TEST_F(SetUpTest, NoOfferWithSettingsOrNotesHereOrNoInstalledNotes) {
  struct Case {
    const char* here;  // a file of the working directory, or none
    std::string installedData;
    bool installedNotes;
  } cases[] = {
      {"VTXMAIN.INI", DATA, true},
      {"", "", true},
      {"", DATA, false},
  };
  for (const Case& c : cases) {
    // This also drops the files the constructor made, so each case holds just what it names.
    files.files.clear();
    if (c.installedNotes) files.files[DATA + "/DEMO.DOC"] = "NOTES";
    if (*c.here) files.files[c.here] = "";
    console = platform::ScriptConsole();
    // The return value is left unchecked, as only the screen matters here.
    Run(c.installedData);
    EXPECT_NE(console.Row(2).substr(1, 14), "THIS DIRECTORY") << c.here << c.installedData;
  }
  // Notes here are a first run as designed.
  files.files = {{"DEMO.DOC", "NOTES"}, {"LAUNCH.TXT", ""}};
  console = platform::ScriptConsole();
  // No key was typed, so the notes screen came up without a question before it.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.Row(2).substr(0, 28), " READ FIRST BEFORE PROCEEDIN");
}

}  // namespace
}  // namespace launcher
