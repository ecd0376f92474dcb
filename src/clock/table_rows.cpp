/*
 * Sizes the table of the shown view and turns that size and the scroll into the first row to draw;
 * a format without a table keeps zeros, so its top row is 0.
 */
#include "clock/table_rows.h"

#include <algorithm>

#include "clock/countdown.h"
#include "clock/hold_screen.h"
#include "clock/screen_frame.h"

namespace missionclock {

TableRows RowsOfTable(const MissionData& mission, const ClockView& view, const ShownCount& shown,
                      std::size_t missionFiles) {
  TableRows rows;
  switch (view.format) {
    case Format::ComingEvents:
      rows.total = mission.events.size() - FirstComingEvent(mission.events, shown.missionNow);
      rows.fit = TABLE_ROWS;
      break;
    case Format::PastEvents:
      rows.total = FirstComingEvent(mission.events, shown.missionNow);
      rows.fit = TABLE_ROWS;
      break;
    case Format::HoldList:
      rows.total = mission.holds.size();
      rows.fit = HOLD_ROWS;
      rows.naturalTop = NaturalHoldTop(mission.holds, shown.count);
      break;
    case Format::MissionFiles:
      rows.total = missionFiles;
      rows.fit = TABLE_ROWS;
      // Past the first screenful the selected file sits on the last row: if TABLE_ROWS were 10,
      // selection 12 would give top 3.
      rows.naturalTop = view.selected >= TABLE_ROWS ? view.selected - TABLE_ROWS + 1 : 0;
      break;
    default:
      break;
  }
  return rows;
}

std::size_t TopRow(const TableRows& rows, long long scroll) {
  // The comparison keeps the unsigned subtraction from wrapping when the table fits.
  long long last = rows.total > rows.fit ? static_cast<long long>(rows.total - rows.fit) : 0;
  return static_cast<std::size_t>(
      std::clamp(static_cast<long long>(rows.naturalTop) + scroll, 0LL, last));
}

}  // namespace missionclock
