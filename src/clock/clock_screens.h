#pragma once
// The clock's screens: each format drawn whole for one second, and the
// message shown when the mission cannot be loaded.

#include "clock/clock_state.h"
#include "clock/mission_data.h"
#include "platform/screen.h"

namespace missionclock {

inline constexpr const char* CLOCK_TITLE = "Vantorix Mission Clock";

// Clears the screen and draws the view's format as it stands at `now`.
void DrawClockScreen(platform::Screen& screen, const MissionData& mission, const ClockView& view,
                     Seconds now);

// Clears the screen and shows what is wrong with the files, with the way back.
void DrawProblemScreen(platform::Screen& screen, const MissionLoad& load);

}  // namespace missionclock
