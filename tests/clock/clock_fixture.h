#pragma once
// A demonstration-like mission on the scripted platform: the settings file,
// the mission file and the hold list in memory, and the clock set to any
// second around the launch.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock.h"
#include "clock/countdown.h"
#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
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

// One step of a timed script: a key, a wait of whole seconds, a snapshot of
// the screen as it stands, or something done to the files meanwhile.
struct Step {
  std::optional<platform::Key> key;
  long long waitMilliseconds = 0;
  bool snapshot = false;
  std::function<void()> action;
};
inline Step Press(platform::Key key) { return Step{key, 0, false, {}}; }
inline Step Press(char c) { return Press(platform::CharKey(c)); }
inline Step Wait(long long seconds) { return Step{std::nullopt, seconds * 1000, false, {}}; }
inline Step Snap() { return Step{std::nullopt, 0, true, {}}; }
inline Step Do(std::function<void()> action) { return Step{std::nullopt, 0, false, action}; }
// The characters of a text, then Enter.
inline std::vector<Step> Answer(const std::string& text) {
  std::vector<Step> steps;
  for (char c : text) steps.push_back(Press(c));
  steps.push_back(Press(platform::KEY_ENTER));
  return steps;
}

inline void AppendSteps(std::vector<Step>& steps, const Step& step) { steps.push_back(step); }
inline void AppendSteps(std::vector<Step>& steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}
// Steps and lists of steps joined in order.
template <typename... Parts>
std::vector<Step> Script(const Parts&... parts) {
  std::vector<Step> steps;
  (AppendSteps(steps, parts), ...);
  return steps;
}

// A script console on which time passes only where the steps wait; keys
// pressed directly (Press) come first, as on the plain script. The steps are
// taken between keys, while the program waits for one.
class TimedConsole : public platform::ScriptConsole {
 public:
  std::deque<Step> steps;
  std::vector<platform::Screen> snapshots;

  // Set by RunSteps: a wait after the last step ends the run as a failure.
  bool timed = false;

  TimedConsole() { AimHook(); }
  TimedConsole(const TimedConsole& other)
      : ScriptConsole(other), steps(other.steps), snapshots(other.snapshots), timed(other.timed) {
    AimHook();
  }
  TimedConsole& operator=(const TimedConsole& other) {
    ScriptConsole::operator=(other);
    steps = other.steps;
    snapshots = other.snapshots;
    timed = other.timed;
    AimHook();
    return *this;
  }

 private:
  // The hook acts on this console, a copy's on the copy.
  void AimHook() {
    betweenKeys = [this](int milliseconds) { TakeSteps(milliseconds); };
  }

  // While the program waits at most `milliseconds`: the steps up to the next key, which is
  // pressed, or up to a wait, which moves the clock on by as much of it as the program waits.
  void TakeSteps(int milliseconds) {
    if (milliseconds == WAITS_FOR_A_KEY || KeysLeft() > 0) return;
    while (!steps.empty()) {
      Step& step = steps.front();
      if (step.key) {
        Press(*step.key);
        steps.pop_front();
        return;
      }
      if (step.snapshot) {
        snapshots.push_back(screen());
        steps.pop_front();
        continue;
      }
      if (step.action) {
        step.action();
        steps.pop_front();
        continue;
      }
      long long wait = std::min<long long>(step.waitMilliseconds, milliseconds);
      elapsedMilliseconds += wait;
      step.waitMilliseconds -= wait;
      if (step.waitMilliseconds <= 0) steps.pop_front();
      return;
    }
    if (timed) throw platform::ScriptExhausted();
  }
};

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
  TimedConsole console;
  platform::MemoryFiles files;
  int bells = 0;
  ClockOptions options{"", [this] { ++bells; }};

  void SetUp() override {
    files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
    files.files["DEMO.BIH"] = DemoHoldListBytes();
    WriteMission();
  }

  formats::MissionHeader Header() const {
    formats::MissionHeader mission;
    mission.missionName = "DEMO";
    mission.trackingTable[0] = {"MILA", " Merritt Island"};
    mission.specialTable[0] = {"Launch Window Closes", "", "",
                               shared::NumberText(DayNumberFromSeconds(launch) + 0.01)};
    formats::SetMissionDayNumbers(mission, DayNumberFromSeconds(launch),
                                  DayNumberFromSeconds(landing));
    return mission;
  }

  void WriteMission() { WriteMission(Header()); }
  void WriteMission(const formats::MissionHeader& header) {
    std::string bytes;
    formats::WriteMissionHeader(bytes, header);
    for (const auto& [name, at] : events) {
      formats::AppendMissionEvent(bytes, name, DayNumberFromSeconds(at));
    }
    files.files["DEMO.JDF"] = bytes;
  }

  // The mission file with its line 24 (launch and landing) replaced.
  void ReplaceLine24(const std::string& line) {
    std::string& bytes = files.files["DEMO.JDF"];
    std::size_t start = 0;
    for (int row = 1; row < 24; ++row) start = bytes.find("\r\n", start) + 2;
    std::size_t end = bytes.find("\r\n", start);
    bytes.replace(start, end - start, line);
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
    ASSERT_EQ(RunClock(console, files, options), 0);
    ASSERT_EQ(console.startedPrograms, std::vector<std::string>{"VTXMAIN"});
  }

  // Runs the clock from that instant through the steps, then Escape, on a
  // fresh console (as a clock started again); the snapshots are kept.
  void RunSteps(Seconds offset, std::vector<Step> steps) {
    console = TimedConsole{};
    SetClock(offset);
    steps.push_back(Press(platform::KEY_ESCAPE));
    console.steps.assign(steps.begin(), steps.end());
    console.timed = true;
    ASSERT_EQ(RunClock(console, files, options), 0);
    ASSERT_EQ(console.startedPrograms, std::vector<std::string>{"VTXMAIN"});
  }
  std::string Snapped(std::size_t index, int row) {
    return index < console.snapshots.size() ? console.snapshots[index].RowText(row) : "no snapshot";
  }

  const platform::Cell& At(int row, int column) { return console.screen().At(row, column); }
  std::string Row(int row) { return console.Row(row); }
};

inline platform::Key F(int number) {
  return platform::ExtendedKey(static_cast<unsigned char>(platform::SCAN_F1 + number - 1));
}

}  // namespace missionclock
