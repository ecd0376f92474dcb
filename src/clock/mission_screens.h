#pragma once
// F4's two formats: the mission's data with its special table, and the
// tracking table.

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "platform/screen.h"

namespace missionclock {

// F4: the mission's name, file, launch and landing, and its special table.
void DrawMissionData(platform::Screen& screen, const MissionData& mission, const ShownCount& shown);
// F4 again: the tracking table.
void DrawTrackingTable(platform::Screen& screen, const MissionData& mission);

}  // namespace missionclock
