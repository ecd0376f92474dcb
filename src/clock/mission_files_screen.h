#pragma once
// F6: the mission files of the working directory, the one chosen under a bar.

#include <cstddef>
#include <vector>

#include "clock/clock_state.h"
#include "clock/mission_list.h"
#include "platform/screen.h"

namespace missionclock {

// F6: the mission files from row `top`, the one chosen in the view under a bar.
void DrawMissionFiles(platform::Screen& screen, const MissionData& mission,
                      const std::vector<MissionListing>& listings, const ClockView& view,
                      std::size_t top);

}  // namespace missionclock
