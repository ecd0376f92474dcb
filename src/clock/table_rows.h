#pragma once
// The rows of the table a view shows (the events of F3, the holds of F5, the
// mission files of F6) and the first of them on the screen, scrolled or not.

#include <cstddef>

#include "clock/clock_state.h"
#include "clock/live_state.h"

namespace missionclock {

// The rows of the table the view shows: how many there are, how many fit,
// and the first shown when the table is not scrolled.
struct TableRows {
  std::size_t total = 0;
  std::size_t fit = 0;
  std::size_t naturalTop = 0;
};
TableRows RowsOfTable(const MissionData& mission, const ClockView& view, const ShownCount& shown,
                      std::size_t missionFiles);
// The first row shown with the view's scroll, kept inside the table.
std::size_t TopRow(const TableRows& rows, long long scroll);

}  // namespace missionclock
