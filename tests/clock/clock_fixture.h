#pragma once
// A demonstration-like mission on the scripted platform: the settings file,
// the mission file and the hold list in memory, and the clock set to any
// second around the launch.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clock/clock.h"
#include "clock/countdown.h"
#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "shared/number_text.h"

namespace missionclock {

// The launch at 11:03:30 local (GMT - 5) on 06/30/1996, the landing at
// 12:13:00 local eleven days later, as a first run at 10:58:30 prepares.
inline const platform::DateTime LAUNCH_GMT{1996, 6, 30, 16, 3, 30, 0};
inline const platform::DateTime LANDING_GMT{1996, 7, 11, 17, 13, 0, 0};

inline std::string DemoHoldListBytes() {
  return "\"0/00:09:00\",\"0/00:10:00\"\r\n"
         "\"0/00:20:00\",\"0/00:10:00\"\r\n"
         "\"0/03:00:00\",\"0/02:00:00\"\r\n"
         "\"0/06:00:00\",\"0/01:00:00\"\r\n"
         "\"0/11:00:00\",\"0/14:47:00\"\r\n"
         "\"0/19:00:00\",\"0/04:00:00\"\r\n"
         "\"1/03:00:00\",\"0/04:00:00\"\r\n";
}

// An 80-column row: the text, then blanks.
inline std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

class ClockFixture : public ::testing::Test {
 protected:
  const Seconds launch = SecondsFromUniversal(LAUNCH_GMT);
  const Seconds landing = SecondsFromUniversal(LANDING_GMT);
  // Name and instant; in conversion order, not in time order.
  std::vector<std::pair<std::string, Seconds>> events{
      {"CREW INGRESS", launch - 7200},  {"MECO", launch + 510},
      {"SRB SEPARATION", launch + 125}, {"APU START", launch - 300},
      {"OMS-2 BURN", launch + 2400},    {"DEORBIT BURN", landing - 3600},
      {"WHEELS STOP", landing + 60},
  };
  platform::ScriptConsole console;
  platform::MemoryFiles files;

  void SetUp() override {
    files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
    files.files["DEMO.BIH"] = DemoHoldListBytes();
    WriteMission();
  }

  formats::MissionFile Header() const {
    formats::MissionFile mission;
    mission.missionName = "DEMO";
    mission.trackingTable[0] = {"MILA", " Merritt Island"};
    mission.specialTable[0] = {"Launch Window Closes", "", "",
                               shared::NumberText(DayNumberFromSeconds(launch) + 0.01)};
    formats::SetMissionDayNumbers(mission, DayNumberFromSeconds(launch),
                                  DayNumberFromSeconds(landing));
    return mission;
  }

  void WriteMission() { WriteMission(Header()); }
  void WriteMission(const formats::MissionFile& header) {
    std::string bytes;
    formats::WriteMissionHeader(bytes, header);
    for (const auto& [name, at] : events) {
      formats::AppendMissionEvent(bytes, name, DayNumberFromSeconds(at));
    }
    files.files["DEMO.JDF"] = bytes;
  }

  // The clock at `offset` seconds from the launch (and `millisecond` into that second).
  void SetClock(Seconds offset, int millisecond = 0) {
    console.clockTime = platform::AddMilliseconds(LAUNCH_GMT, offset * 1000 + millisecond);
    console.universalOffsetMinutes = 0;
  }

  // Runs the clock at that instant with the keys given, then Escape.
  void RunAt(Seconds offset, const std::vector<platform::Key>& keys = {}) {
    SetClock(offset);
    for (const platform::Key& key : keys) console.Press(key);
    console.Press(platform::CharKey(platform::KEY_ESCAPE));
    ASSERT_EQ(RunClock(console, files), 0);
    ASSERT_EQ(console.startedPrograms, std::vector<std::string>{"VTXMAIN"});
  }

  const platform::Cell& At(int row, int column) { return console.screen().At(row, column); }
  std::string Row(int row) { return console.Row(row); }
};

inline platform::Key F(int number) {
  return platform::ExtendedKey(static_cast<unsigned char>(platform::SCAN_F1 + number - 1));
}

}  // namespace missionclock
