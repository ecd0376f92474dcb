#pragma once
// F5: the hold list with the state of each hold, and where a long list
// starts by itself.

#include <cstddef>
#include <vector>

#include "clock/clock_state.h"
#include "clock/countdown.h"
#include "platform/screen.h"

namespace missionclock {

// F5: the hold list from hold `start`, each hold with its state.
inline constexpr std::size_t HOLD_ROWS = 12;
void DrawHoldList(platform::Screen& screen, const MissionData& mission, const CountState& count,
                  std::size_t start);
// The first hold a long list shows by itself: the one just before the first
// hold not yet done.
std::size_t NaturalHoldTop(const std::vector<Hold>& holds, const CountState& count);

}  // namespace missionclock
