#pragma once
// The screen of a view: the format the view shows drawn whole for one second
// in the title block, with the key line (row 25); and the screen of a mission
// that cannot be loaded. Each format is drawn by its own file (count_screens,
// event_screens, mission_screens, hold_screen, mission_files_screen,
// help_screen).

#include <cstddef>
#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "clock/mission_data.h"
#include "clock/mission_list.h"
#include "platform/screen.h"

namespace missionclock {

// What the screen shows besides the mission: the live changes, the bell, and
// the key line's note or question.
struct ScreenExtras {
  LiveState live;
  bool bell = false;
  // Escape ends the clock (started from a shell) rather than going back to VTXMAIN.
  bool escapeEnds = false;
  // Shown on the key line in place of the keys (a confirmation, a problem).
  std::string note;
  // While a question is asked: the question and the answer typed so far on
  // the key line, and the rejection of the last answer blinking above it.
  bool asking = false;
  std::string question;
  std::string typed;
  std::size_t cursor = 0;  // within `typed`, where the terminal's cursor stands
  std::string rejection;
  const std::vector<MissionListing>* missionFiles = nullptr;  // for F6
};

// Clears the screen and draws the view's format as it stands at the real
// instant `now`.
void DrawClockScreen(platform::Screen& screen, const MissionData& mission, const ClockView& view,
                     Seconds now, const ScreenExtras& extras = {});

// Clears the screen and shows what is wrong with the files, with the way back.
void DrawProblemScreen(platform::Screen& screen, const MissionLoad& load);

}  // namespace missionclock
