#pragma once
// F2's two formats: the count with the dates, the next event and special row
// and the events to come; and the count alone in large digits.

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "platform/screen.h"

namespace missionclock {

// F2: the mission, the dates and times, the count, the next event, the next
// special row and the events to come.
void DrawCountdown(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                   Seconds now);
// F2 again: the count in large digits, for reading across a room.
void DrawBigCount(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                  Seconds now);

}  // namespace missionclock
