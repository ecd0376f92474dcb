#pragma once
// F3's two formats: the table of the events to come and that of the events
// passed, from a given row, below the status line.

#include <cstddef>

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "clock/table_rows.h"
#include "platform/screen.h"

namespace missionclock {

// F3: the events to come from row `top` of their table, the next one first.
void DrawComingEvents(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                      const TableRows& rows, std::size_t top);
// F3 again: the events that have passed from row `top`, the latest first.
void DrawPastEvents(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                    const TableRows& rows, std::size_t top);

}  // namespace missionclock
