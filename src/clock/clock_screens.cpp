/*
 * Draws the clock's screen for one instant. DrawClockScreen clears it with the title block,
 * computes a single ShownCount, lets RowsOfTable and TopRow settle which rows of a table are in
 * view, draws the body of the chosen format and ends with the key line. Events stay stored at
 * their planned instants: times to go are measured against missionNow, while dates get the live
 * shift added. Colours are a state of the screen, so the drawing routines set the normal ones
 * again after a coloured text.
 */
#include "clock/clock_screens.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "clock/big_digits.h"
#include "clock/broadcast.h"
#include "clock/countdown.h"
#include "shared/number_text.h"
#include "shared/screen_conventions.h"

namespace missionclock {
namespace {

using platform::Screen;

// Prints at a place, cut at column 80 (and, when given, to `longest`
// characters), so that no text of a file ever wraps onto the next row.
void Put(Screen& screen, int row, int column, std::string_view text,
         std::size_t longest = Screen::COLUMNS) {
  // Columns count from 1, so column 57 leaves 80 - 57 + 1 = 24 characters. The result is unsigned:
  // a column past 81 would turn a negative room into a huge one and cut nothing, so callers have
  // to stay inside the row.
  std::size_t room = static_cast<std::size_t>(Screen::COLUMNS - column + 1);
  screen.PrintAt(row, column, text.substr(0, std::min(room, longest)));
}

void PutValue(Screen& screen, int row, int column, std::string_view text,
              std::size_t longest = Screen::COLUMNS) {
  shared::ValueColours(screen);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

// Yellow, or blinking when the instant is close.
void ToGoColours(Screen& screen, Seconds toGo) {
  if (IsAlarm(toGo)) {
    shared::AlarmColours(screen);
  } else {
    shared::ValueColours(screen);
  }
}

// A time to go in its colours.
void PutToGo(Screen& screen, int row, int column, std::string_view text, Seconds toGo,
             std::size_t longest = Screen::COLUMNS) {
  ToGoColours(screen, toGo);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

// Centred about column 40 like PrintCentred, but without its line break, so
// that the last row can be written without scrolling.
void PutCentred(Screen& screen, int row, std::string_view text) {
  text = text.substr(0, std::min<std::size_t>(text.size(), Screen::COLUMNS));
  // A text of 77 characters starts at 40 - 38 = 2; one of 80 would come out at column 0, so the
  // start is held at 1.
  int column = std::max(1, 40 - static_cast<int>(text.size()) / 2);
  Put(screen, row, column, text);
}

// The title block, with the version texts of the settings cut so that the
// version line stays inside the frame whatever the file holds: a centred
// line of up to 77 characters starts at column 2 or later.
void DrawFrame(Screen& screen, const MissionData& mission) {
  // What 77 characters leave for the two texts of the settings. The version gets at most half of
  // it and the years get whatever the version does not use. As the version cannot exceed that
  // half, the subtraction for the years does not fall below zero.
  constexpr std::size_t VERSION_ROOM =
      77 - std::string_view("Version ").size() - 2 - std::string_view(shared::RIGHTS_NOTICE).size();
  std::string version = mission.versionText.substr(0, VERSION_ROOM / 2);
  std::string years = mission.noticeYears.substr(0, VERSION_ROOM - version.size());
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 1, CLOCK_TITLE, 2, {version, years});
  shared::NormalColours(screen);
}

// Row 25: the question being asked, a note, or the keys with the bell's state.
void DrawKeyLine(Screen& screen, const ScreenExtras& extras) {
  // A question takes precedence over a note, and a note over the keys. The rejection goes to row
  // 24 and overwrites what the format has put there, which works because the key line is drawn
  // after the body.
  if (extras.asking) {
    if (!extras.rejection.empty()) {
      shared::AlarmColours(screen);
      PutCentred(screen, 24, extras.rejection);
    }
    shared::ValueColours(screen);
    Put(screen, 25, 1, extras.question + "? " + extras.typed);
    shared::NormalColours(screen);
    return;
  }
  if (!extras.note.empty()) {
    shared::ValueColours(screen);
    PutCentred(screen, 25, extras.note);
    shared::NormalColours(screen);
    return;
  }
  // The line comes to exactly 80 characters and so starts at column 1; a longer wording would lose
  // its end. "ON " carries a blank to match "OFF", which keeps the length the same in both states.
  PutCentred(screen, 25,
             std::string("F1 Help F2 Count F3 Events F4 Mission F5 Holds F6 Files  BELL ") +
                 (extras.bell ? "ON " : "OFF") + "  <ESC> VTXMAIN");
}

// Event colours: only the next event blinks, and only in its last minutes.
void NextColours(Screen& screen, Seconds toGo, bool isNext) {
  // An event further down keeps the value colours even when it is close enough for IsAlarm, so
  // that two events a minute apart do not both blink.
  if (isNext) {
    ToGoColours(screen, toGo);
  } else {
    shared::ValueColours(screen);
  }
}

void PutEventText(Screen& screen, int row, int column, std::string_view text, Seconds toGo,
                  bool isNext, std::size_t longest = Screen::COLUMNS) {
  NextColours(screen, toGo, isNext);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

// A banner in the bright white on red of the title blocks, centred.
void PutBanner(Screen& screen, int row, const std::string& text) {
  // Without this an empty banner would still leave four blanks in the title colours on the row.
  // The cut at 70 makes the widest banner 74 characters with its margins.
  if (text.empty()) return;
  shared::TitleColours(screen);
  PutCentred(screen, row, "  " + text.substr(0, 70) + "  ");
  shared::NormalColours(screen);
}

// "LIVE" in the title colours.
void PutLive(Screen& screen, int row, int column) {
  shared::TitleColours(screen);
  Put(screen, row, column, "LIVE");
  shared::NormalColours(screen);
}

// The count in one line above the tables of the other formats.
void DrawStatusLine(Screen& screen, const MissionData& mission, const ShownCount& shown,
                    Seconds now) {
  // Row 7 is shared out by fixed columns: the count ends with HOLDING at 42, LIVE starts at 45,
  // GMT at 50 and LT at 67. A new label or value has to fit its part, as later texts are written
  // over earlier ones.
  const CountState& count = shown.count;
  switch (count.phase) {
    case Phase::BeforeLaunch:
      Put(screen, 7, 3, "L-");
      PutValue(screen, 7, 6, CountText(count.toLaunch));
      Put(screen, 7, 20, "T-");
      PutValue(screen, 7, 23, CountText(count.countdown));
      if (count.holding) {
        shared::AlarmColours(screen);
        Put(screen, 7, 36, "HOLDING");
        shared::NormalColours(screen);
      }
      break;
    case Phase::InFlight:
      Put(screen, 7, 3, "MET");
      PutValue(screen, 7, 7, CountText(count.met));
      Put(screen, 7, 20, "TO LANDING");
      PutValue(screen, 7, 31, CountText(count.toLanding));
      break;
    case Phase::Landed:
      Put(screen, 7, 3, "SINCE LANDING");
      PutValue(screen, 7, 17, CountText(count.sinceLanding));
      break;
  }
  if (shown.live) PutLive(screen, 7, 45);
  Put(screen, 7, 50, "GMT");
  // The wall clocks use the true `now`, not missionNow, so a live change does not move them.
  PutValue(screen, 7, 54, DayOfYearText(now));
  Put(screen, 7, 67, "LT");
  PutValue(screen, 7, 70, ClockTimeText(now, mission.gmtDifferenceHours));
}

// Fills rows 12 and 13 with two counts chosen by the phase, and row 14 only while a live change is
// in force; DrawCountdown goes on at row 15.
void DrawCountLines(Screen& screen, const MissionData& mission, const ShownCount& shown) {
  const CountState& count = shown.count;
  switch (count.phase) {
    case Phase::BeforeLaunch:
      Put(screen, 12, 3, "L-");
      PutValue(screen, 12, 20, CountText(count.toLaunch));
      Put(screen, 13, 3, "T-");
      PutValue(screen, 13, 20, CountText(count.countdown));
      if (count.holding) {
        shared::AlarmColours(screen);
        Put(screen, 13, 34, "HOLDING");
        shared::NormalColours(screen);
        // An unplanned hold has no set end, so it shows how long it has lasted; a built-in one has
        // a duration and shows what remains of it.
        if (shown.unplannedHold) {
          PutValue(screen, 13, 43, CountText(shown.heldSoFar));
          Put(screen, 13, 56, "HELD SO FAR");
        } else {
          PutValue(screen, 13, 43, CountText(count.holdLeft));
          Put(screen, 13, 56, "LEFT IN HOLD");
        }
      }
      break;
    case Phase::InFlight:
      Put(screen, 12, 3, "MET");
      PutValue(screen, 12, 20, CountText(count.met));
      Put(screen, 13, 3, "TO LANDING");
      PutValue(screen, 13, 20, CountText(count.toLanding));
      break;
    case Phase::Landed:
      Put(screen, 12, 3, "MISSION LENGTH");
      PutValue(screen, 12, 20, CountText(count.missionLength));
      Put(screen, 13, 3, "SINCE LANDING");
      PutValue(screen, 13, 20, CountText(count.sinceLanding));
      break;
  }
  if (shown.live) {
    Put(screen, 14, 3, "LAUNCH");
    // launchAt keeps the planned instant: the launch in force is that plus the shift, and the plan
    // beside it is launchAt alone.
    PutValue(screen, 14, 20,
             DateTimeText(mission.launchAt + shown.shift, mission.gmtDifferenceHours));
    PutLive(screen, 14, 42);
    Put(screen, 14, 48, "PLANNED");
    PutValue(screen, 14, 56, DateTimeText(mission.launchAt, mission.gmtDifferenceHours));
  }
}

// One row of an events table: name, MET, local date and time (moved with a
// live change), and the time to go (or since); only the next event blinks.
void DrawEventRow(Screen& screen, int row, const MissionData& mission, const ClockEvent& event,
                  const ShownCount& shown, bool isNext) {
  // Both sides are in planned time, so the shift is not added here. With a shift of 600 seconds an
  // event planned for 12:00:00 shows 12:10:00 as its date and time, while its MET stays the same.
  Seconds toGo = event.at - shown.missionNow;
  PutEventText(screen, row, 3, event.name, toGo, isNext, 31);
  PutValue(screen, row, 35, SignedCountText(event.at - mission.launchAt));
  PutValue(screen, row, 49, DateTimeText(event.at + shown.shift, mission.gmtDifferenceHours));
  PutEventText(screen, row, 70, CountText(toGo), toGo, isNext);
}

void DrawCountdown(Screen& screen, const MissionData& mission, const ShownCount& shown,
                   Seconds now) {
  const Seconds missionNow = shown.missionNow;
  Put(screen, 7, 3, "MISSION");
  PutValue(screen, 7, 20, mission.missionName, 60);
  Put(screen, 9, 3, "GMT");
  PutValue(screen, 9, 20, DateTimeText(now, 0));
  Put(screen, 9, 44, "DAY");
  PutValue(screen, 9, 48, DayOfYearText(now));
  Put(screen, 10, 3, "LOCAL TIME");
  PutValue(screen, 10, 20, DateTimeText(now, mission.gmtDifferenceHours));
  Put(screen, 10, 44, "GMT DIFFERENCE");
  PutValue(screen, 10, 59, mission.gmtDifferenceText, 20);
  DrawCountLines(screen, mission, shown);

  // This index serves the next event, the empty case and the list at the bottom. The list loop
  // advances it, so anything else that needs it has to come before that loop.
  std::size_t first = FirstComingEvent(mission.events, missionNow);
  Put(screen, 15, 3, "NEXT EVENT");
  if (first < mission.events.size()) {
    const ClockEvent& next = mission.events[first];
    PutToGo(screen, 15, 20, next.name, next.at - missionNow, 36);
    Put(screen, 15, 57, "IN");
    PutToGo(screen, 15, 60, CountText(next.at - missionNow), next.at - missionNow);
  } else {
    PutValue(screen, 15, 20, "NONE");
  }
  // Special rows keep their own instants: a launch window does not move
  // with the launch.
  if (const SpecialRow* special = NextSpecialRow(mission, now)) {
    Put(screen, 16, 3, "SPECIAL");
    PutToGo(screen, 16, 20, special->entry.caption, special->at - now, 36);
    Put(screen, 16, 57, "IN");
    PutToGo(screen, 16, 60, CountText(special->at - now), special->at - now);
  }
  PutBanner(screen, 17, NowBanner(mission, shown));

  Put(screen, 18, 3, "COMING EVENTS");
  Put(screen, 18, 44, "MET");
  Put(screen, 18, 58, "LOCAL DATE AND TIME");
  if (first == mission.events.size()) PutValue(screen, 19, 3, "NO EVENTS TO COME");
  for (int row = 19; row <= 23 && first < mission.events.size(); ++row, ++first) {
    const ClockEvent& event = mission.events[first];
    // Row 19 holds the event already named on row 15, so both blink together. Row and `first`
    // advance in step, and the loop stops after five events or at the end of the list.
    PutEventText(screen, row, 3, event.name, event.at - missionNow, row == 19, 39);
    PutValue(screen, row, 44, SignedCountText(event.at - mission.launchAt));
    PutValue(screen, row, 58, DateTimeText(event.at + shown.shift, mission.gmtDifferenceHours));
  }
}

void DrawBigCount(Screen& screen, const MissionData& mission, const ShownCount& shown,
                  Seconds now) {
  const CountState& count = shown.count;
  std::string label, big, below;
  switch (count.phase) {
    case Phase::BeforeLaunch:
      label = "T- COUNTDOWN";
      big = CountText(count.countdown);
      below = "L- " + CountText(count.toLaunch);
      break;
    case Phase::InFlight:
      label = "MISSION ELAPSED TIME";
      big = CountText(count.met);
      below = "TO LANDING " + CountText(count.toLanding);
      break;
    case Phase::Landed:
      label = "TIME SINCE LANDING";
      big = CountText(count.sinceLanding);
      below = "MISSION LENGTH " + CountText(count.missionLength);
      break;
  }
  PutCentred(screen, 7, label);
  shared::ValueColours(screen);
  int width = BigTextWidth(big);
  if (width <= Screen::COLUMNS) {
    // Centres the digits: a width of 60 starts at column 41 - 30 = 11 and ends at 70, and the full
    // 80 starts at 1. A wider text goes out as one plain line on row 11 instead.
    DrawBigText(screen, 9, 41 - (width + 1) / 2, big);
  } else {
    PutCentred(screen, 11, big);
  }
  shared::NormalColours(screen);
  if (count.holding) {
    shared::AlarmColours(screen);
    PutCentred(screen, 15,
               shown.unplannedHold ? "HOLDING - " + CountText(shown.heldSoFar) + " HELD SO FAR"
                                   : "HOLDING - " + CountText(count.holdLeft) + " LEFT IN HOLD");
    shared::NormalColours(screen);
  }
  shared::ValueColours(screen);
  PutCentred(screen, 17, below);
  shared::NormalColours(screen);
  PutCentred(screen, 19,
             "GMT " + DayOfYearText(now) + "    LOCAL TIME " +
                 ClockTimeText(now, mission.gmtDifferenceHours));
  std::size_t first = FirstComingEvent(mission.events, shown.missionNow);
  if (first < mission.events.size()) {
    const ClockEvent& next = mission.events[first];
    std::string name = next.name.substr(0, 40);
    ToGoColours(screen, next.at - shown.missionNow);
    PutCentred(screen, 21, "NEXT: " + name + "  IN " + CountText(next.at - shown.missionNow));
    shared::NormalColours(screen);
  } else {
    PutCentred(screen, 21, "NO EVENTS TO COME");
  }
  PutBanner(screen, 23, NowBanner(mission, shown));
  if (shown.live) {
    std::string launch = DateTimeText(mission.launchAt + shown.shift, mission.gmtDifferenceHours);
    std::string planned = DateTimeText(mission.launchAt, mission.gmtDifferenceHours);
    // The line is laid out as 66 characters, so it starts at column 7 and its last date at column
    // 50. A change to the offsets below calls for a new width here.
    const int column = 40 - 66 / 2;
    PutLive(screen, 24, column);
    Put(screen, 24, column + 6, "LAUNCH");
    PutValue(screen, 24, column + 13, launch);
    Put(screen, 24, column + 35, "PLANNED");
    PutValue(screen, 24, column + 43, planned);
  }
}

// The rows open to the long tables, 23 - 10 + 1 = 14 of them; row 9 above holds the headings and
// row 24 below the tail line. RowsOfTable reports the same number as the rows that fit, so
// scrolling and drawing agree.
constexpr int TABLE_FIRST_ROW = 10, TABLE_LAST_ROW = 23;
constexpr std::size_t TABLE_ROWS = TABLE_LAST_ROW - TABLE_FIRST_ROW + 1;

// Row 24 under a table longer than the screen: what lies beyond it.
void DrawTableTail(Screen& screen, const char* what, std::size_t top, std::size_t shown,
                   std::size_t total) {
  // Silent when the whole table is in view. With 20 events and 14 rows the unscrolled table says
  // "... AND 6 MORE"; scrolled by 3 it says "EVENTS 4 TO 17 OF 20", with one added to `top`
  // because it counts from 0.
  if (total <= shown && top == 0) return;
  if (top == 0) {
    Put(screen, 24, 3, "... AND " + std::to_string(total - shown) + " MORE");
  } else {
    Put(screen, 24, 3,
        std::string(what) + " " + std::to_string(top + 1) + " TO " + std::to_string(top + shown) +
            " OF " + std::to_string(total));
  }
}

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
    // rows.total counts the events from `first` on, so while `top + count` is below it the index
    // stays inside the list. Position 0 is the next event: once the table is scrolled past it, no
    // row blinks.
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
    // Runs backwards from the latest: with 20 past events and `top` 3 the first row shows index
    // 16. The loop's condition keeps the unsigned index from passing below 0.
    DrawEventRow(screen, row, mission, mission.events[past - 1 - top - count], shown, false);
  }
  DrawTableTail(screen, "EVENTS", top, count, past);
}

// A day number as its number text, without the sign place of a positive value.
std::string JulianDateText(double dayNumber) {
  std::string text = shared::NumberText(dayNumber);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void DrawMissionData(Screen& screen, const MissionData& mission, const ShownCount& shown) {
  Put(screen, 9, 3, "MISSION");
  PutValue(screen, 9, 20, mission.missionName, 28);
  Put(screen, 9, 50, "FILE");
  PutValue(screen, 9, 56, mission.missionFileName);
  Put(screen, 10, 3, "GMT DIFFERENCE");
  PutValue(screen, 10, 20, mission.gmtDifferenceText, 28);
  Put(screen, 10, 50, "EVENTS");
  PutValue(screen, 10, 57, std::to_string(mission.events.size()));

  Put(screen, 12, 20, "LOCAL");
  Put(screen, 12, 41, "GMT");
  Put(screen, 12, 63, "JULIAN DATE");
  Put(screen, 13, 3, "LAUNCH");
  PutValue(screen, 13, 20, DateTimeText(mission.launchAt, mission.gmtDifferenceHours));
  PutValue(screen, 13, 41, DateTimeText(mission.launchAt, 0));
  PutValue(screen, 13, 63, JulianDateText(mission.launchDayNumber));
  Put(screen, 14, 3, "LANDING");
  PutValue(screen, 14, 20, DateTimeText(mission.landingAt, mission.gmtDifferenceHours));
  PutValue(screen, 14, 41, DateTimeText(mission.landingAt, 0));
  PutValue(screen, 14, 63, JulianDateText(mission.landingDayNumber));
  Put(screen, 15, 3, "MISSION LENGTH");
  PutValue(screen, 15, 20, CountText(mission.landingAt - mission.launchAt));
  // The rows above keep the planned launch and landing even under a live change; this adds the
  // launch now in force, in both time zones.
  if (shown.live) {
    PutLive(screen, 16, 3);
    Put(screen, 16, 8, "LAUNCH");
    PutValue(screen, 16, 20,
             DateTimeText(mission.launchAt + shown.shift, mission.gmtDifferenceHours));
    PutValue(screen, 16, 41, DateTimeText(mission.launchAt + shown.shift, 0));
  }

  Put(screen, 17, 3, "SPECIAL TABLE");
  Put(screen, 17, 56, "LOCAL DATE AND TIME");
  int row = 18;
  for (const SpecialRow& special : mission.specialTable) {
    PutValue(screen, row, 3, special.entry.caption, 30);
    PutValue(screen, row, 34, special.entry.secondText, 10);
    PutValue(screen, row, 45, special.entry.thirdText, 10);
    // A row that is not counted shows the file's own text instead of a date worked out from `at`,
    // cut so that it ends at column 79.
    if (special.counted) {
      PutValue(screen, row, 56, DateTimeText(special.at, mission.gmtDifferenceHours));
    } else {
      PutValue(screen, row, 56, special.entry.dayNumberText, 24);
    }
    ++row;
  }
}

void DrawTrackingTable(Screen& screen, const MissionData& mission) {
  Put(screen, 9, 3, "TRACKING TABLE");
  Put(screen, 9, 45, "VALUE");
  int row = 10;
  for (const formats::TrackingEntry& entry : mission.trackingTable) {
    PutValue(screen, row, 3, entry.label, 40);
    PutValue(screen, row, 45, entry.value);
    ++row;
  }
}

// Rows 12 to 23 of the hold list, with row 24 left for the "HOLDS" line. RowsOfTable,
// NaturalHoldTop and DrawHoldList share the number, so that the top row worked out fits the rows
// drawn.
constexpr std::size_t HOLD_ROWS = 12;

// A long list shows the rows from just before the first hold not yet done.
std::size_t NaturalHoldTop(const std::vector<Hold>& holds, const CountState& count) {
  std::size_t first = 0;
  while (first < holds.size() && ProgressOfHold(holds[first], count) == HoldProgress::Done) ++first;
  // One finished hold stays in view above the first unfinished one. With 20 holds and 5 done,
  // `first` is 5 and the list starts at index 4; with 12 done it would start at 11 but is held at
  // 20 - 12 = 8, so the last page stays full.
  std::size_t start = first > 0 ? first - 1 : 0;
  return holds.size() > HOLD_ROWS ? std::min(start, holds.size() - HOLD_ROWS) : 0;
}

void DrawHoldList(Screen& screen, const MissionData& mission, const CountState& count,
                  std::size_t start) {
  constexpr int FIRST_ROW = 12;
  constexpr std::size_t ROWS = HOLD_ROWS;
  const std::vector<Hold>& holds = mission.holds;
  if (!mission.holdListFound) {
    Put(screen, 9, 3, "NO HOLD LIST " + mission.holdListName + " - T- RUNS WITH L-");
    return;
  }
  Put(screen, 9, 3, "HOLD LIST");
  PutValue(screen, 9, 13, mission.holdListName);
  if (holds.empty()) {
    Put(screen, 10, 3, "THE LIST HOLDS NO HOLDS - T- RUNS WITH L-");
    return;
  }
  Put(screen, 11, 3, "T- OF HOLD");
  Put(screen, 11, 17, "DURATION");
  Put(screen, 11, 31, "STARTS AT L-");
  Put(screen, 11, 45, "ENDS AT L-");
  Put(screen, 11, 59, "STATE");
  int row = FIRST_ROW;
  for (std::size_t i = start; i < holds.size() && row < FIRST_ROW + static_cast<int>(ROWS);
       ++i, ++row) {
    const Hold& hold = holds[i];
    PutValue(screen, row, 3, CountText(hold.countdown));
    PutValue(screen, row, 17, CountText(hold.duration));
    PutValue(screen, row, 31, CountText(hold.startsAt));
    PutValue(screen, row, 45, CountText(hold.endsAt));
    switch (ProgressOfHold(hold, count)) {
      case HoldProgress::ToCome:
        PutValue(screen, row, 59, "TO COME");
        break;
      case HoldProgress::Done:
        Put(screen, row, 59, "DONE");
        break;
      case HoldProgress::Holding:
        shared::AlarmColours(screen);
        Put(screen, row, 59, "HOLDING " + CountText(count.holdLeft));
        shared::NormalColours(screen);
        break;
    }
  }
  if (holds.size() > ROWS) {
    // TopRow keeps `start` at or below the number of holds less 12, so the second number cannot
    // pass the total: 20 holds scrolled to the end give "HOLDS 9 TO 20 OF 20".
    Put(screen, 24, 3,
        "HOLDS " + std::to_string(start + 1) + " TO " + std::to_string(start + ROWS) + " OF " +
            std::to_string(holds.size()));
  }
}

// Rows 7 to 24 are in use but for the blank row 14, so there is little room for a new line. The
// keys are named in plain text: a key whose meaning changes has to be changed here by hand as
// well.
void DrawHelp(Screen& screen) {
  Put(screen, 7, 2, "F1 This help; F1 again goes back     F2 The count; again: large digits");
  Put(screen, 8, 2, "F3 Coming events; again: past ones   F4 Mission data; again: tracking table");
  Put(screen, 9, 2, "F5 The hold list                     F6 Mission files; Enter shows one");
  Put(screen, 10, 2, "Arrows, Page Up, Page Down scroll a long table     B Bell on or off");
  Put(screen, 11, 2, "Before the launch:  H Hold the count now   G Go: resume the count");
  Put(screen, 12, 2,
      "  C Recycle to an earlier T-   N New launch date and time (the mission moves)");
  Put(screen, 13, 2, "  X Back to the planned count                       <ESC> Back to VTXMAIN");
  shared::ValueColours(screen);
  Put(screen, 15, 2, "L-       The real time left to the launch.");
  Put(screen, 16, 2, "T-       The countdown: it stands still while the count holds, so it");
  Put(screen, 17, 2, "         runs behind L- by the holds still to come.");
  Put(screen, 18, 2, "MET      Mission elapsed time, counted from the launch.");
  Put(screen, 19, 2, "A hold   A pause of the count: built in (the hold list gives its T- and");
  Put(screen, 20, 2, "         duration) or unplanned (H, until G). LIVE: the count was held,");
  Put(screen, 21, 2, "         recycled or moved by hand; X goes back to the plan.");
  Put(screen, 22, 2, "Special  A row of the mission's special table with a date and time, such");
  Put(screen, 23, 2, "row      as the close of the launch window; counted down until it passes.");
  Put(screen, 24, 2, "The next event blinks in its last ten minutes; NOW marks an event's time.");
  shared::NormalColours(screen);
}

// F6: the mission files of the working directory, the chosen one under a bar.
void DrawMissionFiles(Screen& screen, const MissionData& mission,
                      const std::vector<MissionListing>& listings, const ClockView& view,
                      std::size_t top) {
  Put(screen, 7, 3, "MISSION FILES OF THIS DIRECTORY");
  Put(screen, 9, 3, "FILE");
  Put(screen, 9, 19, "MISSION");
  Put(screen, 9, 56, "LAUNCH, LOCAL TIME");
  if (listings.empty()) {
    PutValue(screen, TABLE_FIRST_ROW, 3, "NO MISSION FILES (.JDF) IN THIS DIRECTORY");
    return;
  }
  int row = TABLE_FIRST_ROW;
  for (std::size_t i = top; i < listings.size() && row <= TABLE_LAST_ROW; ++i, ++row) {
    const MissionListing& listing = listings[i];
    if (i == view.selected) {
      shared::TitleColours(screen);
      // Paints columns 2 to 79 first, so that the gaps between the texts take the colours of the
      // bar; the texts then go over it in the same colours.
      Put(screen, row, 2, std::string(78, ' '));
    } else {
      shared::ValueColours(screen);
    }
    Put(screen, row, 3, listing.fileName, 15);
    if (listing.readable) {
      Put(screen, row, 19, listing.missionName, 36);
      // Times are given with the GMT difference of the mission on show, not of the listed one, so
      // the launches in the list compare directly.
      Put(screen, row, 56, DateTimeText(listing.launchAt, mission.gmtDifferenceHours));
    } else {
      Put(screen, row, 19, "CANNOT BE READ");
    }
    shared::NormalColours(screen);
  }
  Put(screen, 24, 3, "ENTER SHOWS THE MISSION UNDER THE BAR");
}

}  // namespace

// Tells for a view how many rows its table has, how many fit and where it starts unscrolled.
// Formats without a case here keep the values TableRows starts with. DrawClockScreen passes the
// result to TopRow and on to the event tables.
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
      // Keeps the bar in view: with 14 rows, the file at index 15 gives 15 - 14 + 1 = 2, so that
      // file stands on the last row. Below index 14 the list starts at 0.
      rows.naturalTop = view.selected >= TABLE_ROWS ? view.selected - TABLE_ROWS + 1 : 0;
      break;
    default:
      break;
  }
  return rows;
}

std::size_t TopRow(const TableRows& rows, long long scroll) {
  // `scroll` is an offset from the natural top, so an unscrolled hold list moves on by itself as
  // holds are done. With a natural top of 0 and 20 rows of which 14 fit, `last` is 6: a scroll of
  // 9 ends at 6 and one of -3 at 0. The sum is signed because a negative one would wrap as
  // std::size_t, and `last` is at least 0, as std::clamp needs its upper bound not below the
  // lower.
  long long last = rows.total > rows.fit ? static_cast<long long>(rows.total - rows.fit) : 0;
  return static_cast<std::size_t>(
      std::clamp(static_cast<long long>(rows.naturalTop) + scroll, 0LL, last));
}

void DrawClockScreen(Screen& screen, const MissionData& mission, const ClockView& view, Seconds now,
                     const ScreenExtras& extras) {
  // Has to come first, since DrawFrame clears the screen.
  DrawFrame(screen, mission);
  // Computed once, so that the count, the tables and the scroll limits of one drawing rest on the
  // same instant.
  const ShownCount shown = ComputeShownCount(mission, extras.live, now);
  const std::size_t files = extras.missionFiles ? extras.missionFiles->size() : 0;
  const TableRows rows = RowsOfTable(mission, view, shown, files);
  const std::size_t top = TopRow(rows, view.scroll);
  switch (view.format) {
    case Format::Countdown:
      DrawCountdown(screen, mission, shown, now);
      break;
    case Format::BigCount:
      DrawBigCount(screen, mission, shown, now);
      break;
    case Format::ComingEvents:
      DrawStatusLine(screen, mission, shown, now);
      DrawComingEvents(screen, mission, shown, rows, top);
      break;
    case Format::PastEvents:
      DrawStatusLine(screen, mission, shown, now);
      DrawPastEvents(screen, mission, shown, rows, top);
      break;
    case Format::MissionData:
      DrawStatusLine(screen, mission, shown, now);
      DrawMissionData(screen, mission, shown);
      break;
    case Format::TrackingTable:
      DrawStatusLine(screen, mission, shown, now);
      DrawTrackingTable(screen, mission);
      break;
    case Format::HoldList:
      DrawStatusLine(screen, mission, shown, now);
      DrawHoldList(screen, mission, shown.count, top);
      break;
    case Format::MissionFiles: {
      // Stands in when there is no list, so that an absent list is drawn like an empty one, with
      // the message that there are no mission files.
      static const std::vector<MissionListing> none;
      DrawMissionFiles(screen, mission, extras.missionFiles ? *extras.missionFiles : none, view,
                       top);
      break;
    }
    case Format::Help:
      DrawHelp(screen);
      break;
  }
  // Comes last, so that a rejected answer on row 24 covers the body's text there.
  DrawKeyLine(screen, extras);
}

void DrawProblemScreen(Screen& screen, const MissionLoad& load) {
  // DrawFrame reads only the version texts of the mission, so this screen does not depend on the
  // launch, the events or the other data of the load.
  DrawFrame(screen, load.mission);
  int row = 10;
  // Lines go to every second row from 10, so six of them fit above the closing line on row 22.
  for (std::size_t i = 0; i < load.problem.size(); ++i, row += 2) {
    if (i == 0) {
      shared::AlarmColours(screen);
    } else {
      shared::ValueColours(screen);
    }
    PutCentred(screen, row, load.problem[i]);
  }
  shared::NormalColours(screen);
  PutCentred(screen, 22, "Press <ESC> To Return To VTXMAIN");
}

}  // namespace missionclock
