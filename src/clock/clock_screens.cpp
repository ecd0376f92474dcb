#include "clock/clock_screens.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "clock/big_digits.h"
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
  int column = std::max(1, 40 - static_cast<int>(text.size()) / 2);
  Put(screen, row, column, text);
}

// The title block, with the version texts of the settings cut so that the
// version line stays inside the frame whatever the file holds: a centred
// line of up to 77 characters starts at column 2 or later.
void DrawFrame(Screen& screen, const MissionData& mission) {
  constexpr std::size_t VERSION_ROOM =
      77 - std::string_view("Version ").size() - 2 - std::string_view(shared::RIGHTS_NOTICE).size();
  std::string version = mission.versionText.substr(0, VERSION_ROOM / 2);
  std::string years = mission.noticeYears.substr(0, VERSION_ROOM - version.size());
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 1, CLOCK_TITLE, 2, {version, years});
  shared::NormalColours(screen);
}

void DrawKeyLine(Screen& screen) {
  PutCentred(screen, 25, "F1 Help  F2 Count  F3 Events  F4 Mission  F5 Holds  <ESC> VTXMAIN");
}

// The count in one line above the tables of the other formats.
void DrawStatusLine(Screen& screen, const MissionData& mission, const CountState& count,
                    Seconds now) {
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
  Put(screen, 7, 50, "GMT");
  PutValue(screen, 7, 54, DayOfYearText(now));
  Put(screen, 7, 67, "LT");
  PutValue(screen, 7, 70, ClockTimeText(now, mission.gmtDifferenceHours));
}

void DrawCountLines(Screen& screen, const CountState& count) {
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
        PutValue(screen, 13, 43, CountText(count.holdLeft));
        Put(screen, 13, 56, "LEFT IN HOLD");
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
}

// One row of an events table: name, MET, local date and time, and the time
// to go (or since), blinking when the event is close.
void DrawEventRow(Screen& screen, int row, const MissionData& mission, const ClockEvent& event,
                  Seconds now) {
  PutToGo(screen, row, 3, event.name, event.at - now, 31);
  PutValue(screen, row, 35, SignedCountText(event.at - mission.launchAt));
  PutValue(screen, row, 49, DateTimeText(event.at, mission.gmtDifferenceHours));
  PutToGo(screen, row, 70, CountText(event.at - now), event.at - now);
}

void DrawCountdown(Screen& screen, const MissionData& mission, const CountState& count,
                   Seconds now) {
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
  DrawCountLines(screen, count);

  std::size_t first = FirstComingEvent(mission.events, now);
  Put(screen, 15, 3, "NEXT EVENT");
  if (first < mission.events.size()) {
    const ClockEvent& next = mission.events[first];
    PutToGo(screen, 15, 20, next.name, next.at - now, 36);
    Put(screen, 15, 57, "IN");
    PutToGo(screen, 15, 60, CountText(next.at - now), next.at - now);
  } else {
    PutValue(screen, 15, 20, "NONE");
  }
  if (const SpecialRow* special = NextSpecialRow(mission, now)) {
    Put(screen, 16, 3, "SPECIAL");
    PutToGo(screen, 16, 20, special->entry.caption, special->at - now, 36);
    Put(screen, 16, 57, "IN");
    PutToGo(screen, 16, 60, CountText(special->at - now), special->at - now);
  }

  Put(screen, 18, 3, "COMING EVENTS");
  Put(screen, 18, 44, "MET");
  Put(screen, 18, 58, "LOCAL DATE AND TIME");
  if (first == mission.events.size()) PutValue(screen, 19, 3, "NO EVENTS TO COME");
  for (int row = 19; row <= 23 && first < mission.events.size(); ++row, ++first) {
    const ClockEvent& event = mission.events[first];
    PutToGo(screen, row, 3, event.name, event.at - now, 39);
    PutValue(screen, row, 44, SignedCountText(event.at - mission.launchAt));
    PutValue(screen, row, 58, DateTimeText(event.at, mission.gmtDifferenceHours));
  }
}

void DrawBigCount(Screen& screen, const MissionData& mission, const CountState& count,
                  Seconds now) {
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
    DrawBigText(screen, 9, 41 - (width + 1) / 2, big);
  } else {
    PutCentred(screen, 11, big);
  }
  shared::NormalColours(screen);
  if (count.holding) {
    shared::AlarmColours(screen);
    PutCentred(screen, 15, "HOLDING - " + CountText(count.holdLeft) + " LEFT IN HOLD");
    shared::NormalColours(screen);
  }
  shared::ValueColours(screen);
  PutCentred(screen, 17, below);
  shared::NormalColours(screen);
  PutCentred(screen, 19,
             "GMT " + DayOfYearText(now) + "    LOCAL TIME " +
                 ClockTimeText(now, mission.gmtDifferenceHours));
  std::size_t first = FirstComingEvent(mission.events, now);
  if (first < mission.events.size()) {
    const ClockEvent& next = mission.events[first];
    std::string name = next.name.substr(0, 40);
    ToGoColours(screen, next.at - now);
    PutCentred(screen, 21, "NEXT: " + name + "  IN " + CountText(next.at - now));
    shared::NormalColours(screen);
  } else {
    PutCentred(screen, 21, "NO EVENTS TO COME");
  }
}

void DrawComingEvents(Screen& screen, const MissionData& mission, Seconds now) {
  constexpr int FIRST_ROW = 10, LAST_ROW = 23;
  std::size_t first = FirstComingEvent(mission.events, now);
  std::size_t coming = mission.events.size() - first;
  Put(screen, 9, 3, "COMING EVENTS");
  Put(screen, 9, 35, "MET");
  Put(screen, 9, 49, "LOCAL DATE AND TIME");
  Put(screen, 9, 70, "TIME TO GO");
  if (coming == 0) PutValue(screen, FIRST_ROW, 3, "NO EVENTS TO COME");
  std::size_t shown = 0;
  for (int row = FIRST_ROW; row <= LAST_ROW && shown < coming; ++row, ++shown) {
    DrawEventRow(screen, row, mission, mission.events[first + shown], now);
  }
  if (shown < coming) {
    Put(screen, 24, 3, "... AND " + std::to_string(coming - shown) + " MORE");
  }
}

void DrawPastEvents(Screen& screen, const MissionData& mission, Seconds now) {
  constexpr int FIRST_ROW = 10, LAST_ROW = 23;
  std::size_t past = FirstComingEvent(mission.events, now);
  Put(screen, 9, 3, "PAST EVENTS, LATEST FIRST");
  Put(screen, 9, 35, "MET");
  Put(screen, 9, 49, "LOCAL DATE AND TIME");
  Put(screen, 9, 70, "TIME SINCE");
  if (past == 0) PutValue(screen, FIRST_ROW, 3, "NO EVENTS HAVE PASSED");
  std::size_t shown = 0;
  for (int row = FIRST_ROW; row <= LAST_ROW && shown < past; ++row, ++shown) {
    DrawEventRow(screen, row, mission, mission.events[past - 1 - shown], now);
  }
  if (shown < past) Put(screen, 24, 3, "... AND " + std::to_string(past - shown) + " MORE");
}

// A day number as its number text, without the sign place of a positive value.
std::string JulianDateText(double dayNumber) {
  std::string text = shared::NumberText(dayNumber);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void DrawMissionData(Screen& screen, const MissionData& mission) {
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

  Put(screen, 17, 3, "SPECIAL TABLE");
  Put(screen, 17, 56, "LOCAL DATE AND TIME");
  int row = 18;
  for (const SpecialRow& special : mission.specialTable) {
    PutValue(screen, row, 3, special.entry.caption, 30);
    PutValue(screen, row, 34, special.entry.secondText, 10);
    PutValue(screen, row, 45, special.entry.thirdText, 10);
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

void DrawHoldList(Screen& screen, const MissionData& mission, const CountState& count) {
  constexpr int FIRST_ROW = 12, ROWS = 12;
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
  // A long list shows the rows from just before the first hold not yet done.
  std::size_t first = 0;
  while (first < holds.size() && ProgressOfHold(holds[first], count) == HoldProgress::Done) ++first;
  std::size_t start = first > 0 ? first - 1 : 0;
  if (holds.size() > ROWS)
    start = std::min(start, holds.size() - ROWS);
  else
    start = 0;
  int row = FIRST_ROW;
  for (std::size_t i = start; i < holds.size() && row < FIRST_ROW + ROWS; ++i, ++row) {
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
    Put(screen, 24, 3,
        "HOLDS " + std::to_string(start + 1) + " TO " + std::to_string(start + ROWS) + " OF " +
            std::to_string(holds.size()));
  }
}

void DrawHelp(Screen& screen) {
  Put(screen, 8, 5, "F1     This help; F1 again goes back to the clock");
  Put(screen, 10, 5, "F2     The countdown clock; F2 again: the count in large digits");
  Put(screen, 12, 5, "F3     The coming events; F3 again: the past events");
  Put(screen, 14, 5, "F4     The mission data and special table; F4 again: the tracking table");
  Put(screen, 16, 5, "F5     The hold list and the state of each hold");
  Put(screen, 18, 5, "<ESC>  Back to VTXMAIN");
  shared::ValueColours(screen);
  PutCentred(screen, 21, "An event less than ten minutes away blinks in yellow.");
  shared::NormalColours(screen);
}

}  // namespace

void DrawClockScreen(Screen& screen, const MissionData& mission, const ClockView& view,
                     Seconds now) {
  DrawFrame(screen, mission);
  CountState count = ComputeCount(mission, now);
  switch (view.format) {
    case Format::Countdown:
      DrawCountdown(screen, mission, count, now);
      break;
    case Format::BigCount:
      DrawBigCount(screen, mission, count, now);
      break;
    case Format::ComingEvents:
      DrawStatusLine(screen, mission, count, now);
      DrawComingEvents(screen, mission, now);
      break;
    case Format::PastEvents:
      DrawStatusLine(screen, mission, count, now);
      DrawPastEvents(screen, mission, now);
      break;
    case Format::MissionData:
      DrawStatusLine(screen, mission, count, now);
      DrawMissionData(screen, mission);
      break;
    case Format::TrackingTable:
      DrawStatusLine(screen, mission, count, now);
      DrawTrackingTable(screen, mission);
      break;
    case Format::HoldList:
      DrawStatusLine(screen, mission, count, now);
      DrawHoldList(screen, mission, count);
      break;
    case Format::Help:
      DrawHelp(screen);
      break;
  }
  DrawKeyLine(screen);
}

void DrawProblemScreen(Screen& screen, const MissionLoad& load) {
  DrawFrame(screen, load.mission);
  int row = 10;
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
