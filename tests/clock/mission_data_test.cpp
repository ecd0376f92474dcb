// Missing and malformed files: the clock names the file and what is wrong,
// waits for Escape alone and hands back to the launcher.

#include "clock/mission_data.h"

#include <functional>

#include "clock_fixture.h"
#include "platform/failure.h"
#include "shared/screen_conventions.h"

namespace missionclock {
namespace {

class MissionDataTest : public ClockFixture {
 protected:
  // Returns a reference into the file map, so a case that resizes, erases from or appends to the
  // text changes the very file the clock reads.
  std::string& Mission() { return files.files["DEMO.JDF"]; }
};

TEST_F(MissionDataTest, EachProblemIsNamedOnTheScreen) {
  struct Case {
    const char* what;
    // Runs in the loop below, after the files are set up anew, so each case can search for a demo
    // text that is still there. A search that found nothing would make the replace or erase throw
    // std::out_of_range.
    std::function<void()> spoil;
    const char* row10;
    // An empty text is a check of its own: row 12 then has to be blank.
    const char* row12;
  } cases[] = {
      {"no settings", [&] { files.files.erase("VTXMAIN.INI"); },
       "SETTINGS FILE VTXMAIN.INI NOT FOUND - START VTXMAIN FIRST", ""},
      {"short settings", [&] { files.files["VTXMAIN.INI"] = "9509,1993-1995,-5,N,DEMO\r\n"; },
       "SETTINGS FILE VTXMAIN.INI IS INCOMPLETE - DELETE IT AND START VTXMAIN",
       "IT HOLDS FEWER THAN 36 FIELDS"},
      {"time zone",
       [&] {
         std::string& ini = files.files["VTXMAIN.INI"];
         // Replaces the first "-5" in the settings, so no earlier field may come to hold that
         // text.
         ini.replace(ini.find("-5"), 2, "99");
       },
       "SETTINGS FILE VTXMAIN.INI: GMT DIFFERENCE IS NOT BETWEEN -24 AND 24", "IT HOLDS \"99\""},
      {"long time zone",
       [&] {
         std::string& ini = files.files["VTXMAIN.INI"];
         // Sixty digits are more than the row can show, so the value is expected cut, with three
         // dots at its end.
         ini.replace(ini.find("-5"), 2, std::string(60, '9'));
       },
       "SETTINGS FILE VTXMAIN.INI: GMT DIFFERENCE IS NOT BETWEEN -24 AND 24",
       "IT HOLDS \"9999999999999999999999999999999999999...\""},
      {"no mission name",
       [&] {
         std::string& ini = files.files["VTXMAIN.INI"];
         // Only the four letters go and the separators stay. The number of fields is unchanged,
         // and the missing name is reported rather than an incomplete file.
         ini.replace(ini.find("DEMO"), 4, "");
       },
       "SETTINGS FILE VTXMAIN.INI NAMES NO MISSION FILE - RUN THE CONVERTER", ""},
      {"path as mission name",
       [&] {
         std::string& ini = files.files["VTXMAIN.INI"];
         // "../DEMO" has 7 characters, within the limit of 8, so it is the path and not the length
         // that gets it refused.
         ini.replace(ini.find("DEMO"), 4, "../DEMO");
       },
       "SETTINGS FILE VTXMAIN.INI: MISSION FILE NAME \"../DEMO\" IS NOT USABLE",
       "A MISSION FILE NAME HAS 1 TO 8 CHARACTERS, WITHOUT EXTENSION OR PATH"},
      {"long mission name",
       [&] {
         std::string& ini = files.files["VTXMAIN.INI"];
         ini.replace(ini.find("DEMO"), 4, std::string(100, 'M'));
       },
       "SETTINGS FILE VTXMAIN.INI: MISSION FILE NAME \"MMMMMMMMM...\" IS NOT USABLE",
       "A MISSION FILE NAME HAS 1 TO 8 CHARACTERS, WITHOUT EXTENSION OR PATH"},
      {"no mission file", [&] { files.files.erase("DEMO.JDF"); },
       "MISSION FILE DEMO.JDF NOT FOUND - RUN THE CONVERTER", ""},
      {"short header", [&] { Mission().resize(Mission().find("Launch Window") - 1); },
       "MISSION FILE DEMO.JDF IS INCOMPLETE - RUN THE CONVERTER AGAIN",
       "IT ENDS BEFORE ITS 24 HEADER LINES OR INSIDE AN EVENT LINE"},
      {"cut inside a line", [&] { Mission().resize(Mission().find("Launch Window")); },
       "MISSION FILE DEMO.JDF IS DAMAGED IN LINE 14",
       "THE LAST LINE HAS NO LINE END - THE FILE IS CUT SHORT"},
      {"half an event", [&] { Mission() += "\"LAST EVENT\"\r\n"; },
       "MISSION FILE DEMO.JDF IS INCOMPLETE - RUN THE CONVERTER AGAIN",
       "IT ENDS BEFORE ITS 24 HEADER LINES OR INSIDE AN EVENT LINE"},
      {"launch text", [&] { ReplaceLine24("LAUNCH, 2450276.2"); },
       "MISSION FILE DEMO.JDF HAS NO VALID LAUNCH DAY NUMBER", "LINE 24 HOLDS \"LAUNCH\""},
      {"landing text", [&] { ReplaceLine24(" 2450265.1 , 2.4e6"); },
       "MISSION FILE DEMO.JDF HAS NO VALID LANDING DAY NUMBER", "LINE 24 HOLDS \"2.4e6\""},
      {"landing first", [&] { ReplaceLine24(" 2450265.5 , 2450265.25 "); },
       "MISSION FILE DEMO.JDF: THE LANDING COMES BEFORE THE LAUNCH",
       "LAUNCH 07/01/1996  00:00:00 GMT, LANDING 06/30/1996  18:00:00 GMT"},
      {"unpaired quote", [&] { Mission().erase(Mission().find("\"MECO\"") + 5, 1); },
       "MISSION FILE DEMO.JDF IS DAMAGED IN LINE 26", "A QUOTE IS NOT CLOSED ON ITS LINE"},
      {"event day number", [&] { Mission() += "\"BAD\", 24x\r\n"; },
       "MISSION FILE DEMO.JDF IS DAMAGED IN LINE 32",
       "AN EVENT'S DAY NUMBER \"24x\" IS NOT A NUMBER"},
      {"event day number out of range", [&] { Mission() += "\"BAD\", 9999999\r\n"; },
       "MISSION FILE DEMO.JDF: EVENT 8 HAS NO VALID DAY NUMBER", "\"BAD\" HOLDS \"9999999\""},
      {"binary mission file", [&] { Mission() = std::string("\0\x1b[2J\xff\"\r\n,,,\x1a", 12); },
       "MISSION FILE DEMO.JDF IS DAMAGED IN LINE 1", "A QUOTE STANDS INSIDE AN UNQUOTED TEXT"},
      {"half a hold", [&] { files.files["DEMO.BIH"] += "\"0/00:05:00\"\r\n"; },
       "HOLD LIST DEMO.BIH IS INCOMPLETE - CORRECT IT IN THE EDITOR", "IT ENDS INSIDE A HOLD"},
      {"hold text",
       [&] { files.files["DEMO.BIH"] = DemoHoldListBytes() + "\"9 MIN\",\"0/00:10:00\"\r\n"; },
       "HOLD LIST DEMO.BIH: HOLD 8 IS NOT IN THE FORM D/HH:MM:SS",
       "T- OF HOLD \"9 MIN\", DURATION \"0/00:10:00\""},
      {"too many holds",
       [&] {
         std::string& holds = files.files["DEMO.BIH"];
         // Together with the seven holds already in the demo list these make 1008, over the limit
         // of 1000.
         for (int i = 0; i < 1001; ++i) holds += "\"0/00:01:00\",\"0/00:00:01\"\r\n";
       },
       "HOLD LIST DEMO.BIH HOLDS MORE THAN 1000 HOLDS", ""},
  };
  for (const Case& c : cases) {
    // The framework calls SetUp once for the whole test, but each case leaves the files spoiled.
    // Without this call a later case would meet the damage of the earlier ones.
    SetUp();
    // A new console drops the keys, the key count and the started programs of the previous case,
    // which the exact comparisons below depend on.
    console = TimedConsole();
    c.spoil();
    // Function keys, letters and Enter are ignored; only Escape leaves.
    console.Press(F(2));
    console.Type("x");
    console.Press(platform::CharKey(platform::KEY_ENTER));
    console.Press(platform::CharKey(platform::KEY_ESCAPE));
    // A mission that cannot be loaded is still an ordinary end for the caller: the status is 0
    // once Escape is pressed.
    ASSERT_EQ(RunClock(console, files), 0) << c.what;
    // F2, x, Enter and Escape make four. A lower count would mean that an earlier key had already
    // left the screen.
    EXPECT_EQ(console.keysRead, 4) << c.what;
    // Comparing the whole list also shows that the launcher was started once and nothing else with
    // it.
    EXPECT_EQ(console.startedPrograms, std::vector<std::string>{"VTXMAIN"}) << c.what;
    std::string row10 = Row(10), row12 = Row(12);
    // Every line is shown whole, inside the screen's edge columns.
    for (const std::string& row : {row10, row12}) {
      EXPECT_TRUE(row.front() == ' ' && row.back() == ' ') << c.what << ": " << row;
    }
    // Skips the blanks that centre the message and compares as many characters as the case gives,
    // so text after the expected part does not fail the check. On a blank row the substr throws.
    EXPECT_EQ(row10.substr(row10.find_first_not_of(' '), std::string(c.row10).size()), c.row10)
        << c.what;
    if (*c.row12) {
      EXPECT_EQ(row12.substr(row12.find_first_not_of(' '), std::string(c.row12).size()), c.row12)
          << c.what;
    } else {
      EXPECT_EQ(row12, Padded("")) << c.what;
    }
    // String positions count from 0 and screen columns from 1, hence the + 1: a message at index
    // 14 starts in column 15.
    EXPECT_EQ(At(10, row10.find_first_not_of(' ') + 1).fg, shared::YELLOW + shared::BLINK)
        << c.what;
    EXPECT_NE(Row(22).find("Press <ESC> To Return To VTXMAIN"), std::string::npos) << c.what;
    EXPECT_EQ(Row(2).substr(28, 22), "Vantorix Mission Clock") << c.what;
  }
}

TEST_F(MissionDataTest, AReadFailureShowsItsCode) {
  // The third operation is the reading of the mission file: the settings file takes two, its
  // size and then its bytes.
  platform::FailingFiles failing(files, 3, platform::FAIL_PERMISSION);
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  ASSERT_EQ(RunClock(console, failing), 0);
  EXPECT_NE(Row(10).find("MISSION FILE DEMO.JDF CANNOT BE READ (ERROR 70)"), std::string::npos);

  // A lower-case name in the settings: the third operation reads the
  // upper-cased file, found after the name as stored was not there, and the
  // report names the file that failed.
  std::string& ini = files.files["VTXMAIN.INI"];
  ini.replace(ini.find("DEMO"), 4, "demo");
  // The first wrapper has used up its operations in the run above, so the second run needs a count
  // of its own.
  platform::FailingFiles upper(files, 3, platform::FAIL_PERMISSION);
  // Both runs expect the same message. On the old console the text left by the first run could
  // satisfy the check.
  console = TimedConsole();
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  ASSERT_EQ(RunClock(console, upper), 0);
  EXPECT_NE(Row(10).find("MISSION FILE DEMO.JDF CANNOT BE READ (ERROR 70)"), std::string::npos)
      << Row(10);
}

TEST_F(MissionDataTest, WhatIsLoaded) {
  // A lower-case name in the settings names the upper-case files; quoted
  // hold texts may carry blanks around them; an empty hold list has no holds.
  std::string& ini = files.files["VTXMAIN.INI"];
  ini.replace(ini.find("DEMO"), 4, "demo");
  files.files["DEMO.BIH"] = "\" 0/00:09:00 \",\"0/00:10:00\"\r\n";
  MissionLoad load = ReadMissionData(files);
  ASSERT_TRUE(load.loaded);
  const MissionData& mission = load.mission;
  EXPECT_EQ(mission.missionFileName, "DEMO.JDF");
  EXPECT_EQ(mission.launchAt, launch);
  EXPECT_EQ(mission.landingAt, landing);
  EXPECT_FLOAT_EQ(mission.gmtDifferenceHours, -5);
  // Asserted, not expected, because front and back on an empty list would be undefined.
  ASSERT_EQ(mission.events.size(), 7u);
  EXPECT_EQ(mission.events.front().name, "CREW INGRESS");
  EXPECT_EQ(mission.events.back().name, "WHEELS STOP");
  ASSERT_EQ(mission.holds.size(), 1u);
  // 0/00:09:00 is 9 times 60, or 540 seconds before the launch.
  EXPECT_EQ(mission.holds[0].countdown, 540);
  EXPECT_TRUE(mission.specialTable[0].counted);
  EXPECT_EQ(mission.specialTable[0].at, launch + 864);
  EXPECT_FALSE(mission.specialTable[1].counted);

  files.files["DEMO.BIH"] = "";
  load = ReadMissionData(files);
  ASSERT_TRUE(load.loaded);
  // An empty hold list is told apart from an absent one: the file counts as found though it gives
  // no holds. The hold of the previous load must be gone as well.
  EXPECT_TRUE(load.mission.holdListFound);
  EXPECT_TRUE(load.mission.holds.empty());

  // The converter writes the mission file under the name as typed, the
  // editor the hold list upper-cased: both are found.
  files.files["demo.JDF"] = files.files["DEMO.JDF"];
  // With the upper-case copy gone, only the name as typed can lead to the mission file.
  files.files.erase("DEMO.JDF");
  files.files["DEMO.BIH"] = DemoHoldListBytes();
  load = ReadMissionData(files);
  ASSERT_TRUE(load.loaded);
  EXPECT_EQ(load.mission.missionFileName, "demo.JDF");
  // Each file is reported under the name it was found by, so the two may differ in case within one
  // mission.
  EXPECT_EQ(load.mission.holdListName, "DEMO.BIH");
  EXPECT_EQ(load.mission.holds.size(), 7u);
}

// A mission file over the limit of its kind is refused from its size, the
// limit said in words.
TEST_F(MissionDataTest, AMissionFileTooLargeIsRefusedWithItsLimit) {
  struct HugeMission : platform::MemoryFiles {
    std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override {
      // 2 shifted by 30 is 2147483648 bytes, or 2048 MB, twice the limit. The 64-bit type keeps
      // the shift from overflowing a 32-bit int. The stored bytes stay small, so only the size can
      // cause the refusal.
      if (name == "DEMO.JDF") return std::uint64_t{2} << 30;
      // The other files keep their real sizes, so loading gets past the settings to the mission
      // file.
      return MemoryFiles::SizeIfPresent(name, step);
    }
  } huge;
  huge.files = files.files;
  const MissionLoad load = ReadMissionData(huge);
  ASSERT_FALSE(load.loaded);
  // Stops the test before problem[0] is read from an empty list.
  ASSERT_FALSE(load.problem.empty());
  EXPECT_EQ(load.problem[0], "MISSION FILE DEMO.JDF TOO LARGE - OVER 1024 MB");
}

}  // namespace
}  // namespace missionclock
