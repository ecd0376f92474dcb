/*
 * Draws the events table in two directions from one sorted list: onwards from the first coming
 * event, or backwards from the latest past one. Both fill rows through DrawEventRow until the
 * screen or the table ends, then hand the number drawn to DrawTableTail. The caller supplies the
 * table's size in rows.total and the scroll position in top, which have to match the table being
 * drawn.
 */
#include "clock/event_screens.h"

#include "clock/countdown.h"
#include "clock/screen_frame.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

namespace {

// One row of an events table: name, MET, local date and time (moved with a
// live change), and the time to go (or since); only the next event blinks.
void DrawEventRow(Screen& screen, int row, const MissionData& mission, const ClockEvent& event,
                  const ShownCount& shown, bool isNext) {
  // The time to go compares the event's own time with missionNow; the live shift is added only to
  // the date shown. A past event gives a negative span, which CountText prints without its sign.
  Seconds toGo = event.at - shown.missionNow;
  PutEventText(screen, row, 3, event.name, toGo, isNext, 31);
  PutValue(screen, row, 35, SignedCountText(event.at - mission.launchAt));
  PutValue(screen, row, 49, DateTimeText(event.at + shown.shift, mission.gmtDifferenceHours));
  PutEventText(screen, row, 70, CountText(toGo), toGo, isNext);
}

}  // namespace

// rows.total has to count the events from `first` on, or the index below runs past the list.
void DrawComingEvents(Screen& screen, const MissionData& mission, const ShownCount& shown,
                      const TableRows& rows, std::size_t top) {
  std::size_t first = FirstComingEvent(mission.events, shown.missionNow);
  Put(screen, 9, 3, "COMING EVENTS");
  Put(screen, 9, 35, "MET");
  Put(screen, 9, 49, "LOCAL DATE AND TIME");
  Put(screen, 9, 70, "TIME TO GO");
  if (rows.total == 0) PutValue(screen, TABLE_FIRST_ROW, 3, "NO EVENTS TO COME");
  std::size_t count = 0;
  for (int row = TABLE_FIRST_ROW; row <= TABLE_LAST_ROW && top + count < rows.total;
       ++row, ++count) {
    // Only the table's very first row is the next event, so once scrolled down no row is marked as
    // next.
    DrawEventRow(screen, row, mission, mission.events[first + top + count], shown,
                 top + count == 0);
  }
  DrawTableTail(screen, "EVENTS", top, count, rows.total);
}

void DrawPastEvents(Screen& screen, const MissionData& mission, const ShownCount& shown,
                    const TableRows& rows, std::size_t top) {
  std::size_t past = rows.total;
  Put(screen, 9, 3, "PAST EVENTS, LATEST FIRST");
  Put(screen, 9, 35, "MET");
  Put(screen, 9, 49, "LOCAL DATE AND TIME");
  Put(screen, 9, 70, "TIME SINCE");
  if (past == 0) PutValue(screen, TABLE_FIRST_ROW, 3, "NO EVENTS HAVE PASSED");
  std::size_t count = 0;
  for (int row = TABLE_FIRST_ROW; row <= TABLE_LAST_ROW && top + count < past; ++row, ++count) {
    // With 5 past events and top 0 the indexes run 4, 3, 2, 1, 0; the loop's bound keeps the
    // subtraction from wrapping.
    DrawEventRow(screen, row, mission, mission.events[past - 1 - top - count], shown, false);
  }
  DrawTableTail(screen, "EVENTS", top, count, past);
}

}  // namespace missionclock
