#pragma once
// The formats of the clock screen, one file each, drawn below the title block
// of a cleared screen; DrawClockScreen picks one and adds the key line.

#include <cstddef>
#include <vector>

#include "clock/clock_screens.h"
#include "clock/clock_state.h"
#include "clock/countdown.h"
#include "clock/live_state.h"
#include "clock/mission_list.h"
#include "platform/screen.h"

namespace missionclock {

// F2: the mission, the dates and times, the count, the next event, the next
// special row and the events to come.
void DrawCountdown(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                   Seconds now);
// F2 again: the count in large digits, for reading across a room.
void DrawBigCount(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                  Seconds now);

// F3: the events to come from row `top` of their table, the next one first.
void DrawComingEvents(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                      const TableRows& rows, std::size_t top);
// F3 again: the events that have passed from row `top`, the latest first.
void DrawPastEvents(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                    const TableRows& rows, std::size_t top);

// F4: the mission's name, file, launch and landing, and its special table.
void DrawMissionData(platform::Screen& screen, const MissionData& mission, const ShownCount& shown);
// F4 again: the tracking table.
void DrawTrackingTable(platform::Screen& screen, const MissionData& mission);

// F5: the hold list from hold `start`, each hold with its state.
inline constexpr std::size_t HOLD_ROWS = 12;
void DrawHoldList(platform::Screen& screen, const MissionData& mission, const CountState& count,
                  std::size_t start);
// The first hold a long list shows by itself: the one just before the first
// hold not yet done.
std::size_t NaturalHoldTop(const std::vector<Hold>& holds, const CountState& count);

// F6: the mission files from row `top`, the one chosen in the view under a bar.
void DrawMissionFiles(platform::Screen& screen, const MissionData& mission,
                      const std::vector<MissionListing>& listings, const ClockView& view,
                      std::size_t top);

// F1: the keys and the words of the clock.
void DrawHelp(platform::Screen& screen);

}  // namespace missionclock
