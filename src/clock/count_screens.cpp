// F2: the count with the coming events, and the count in large digits.

#include <string>

#include "clock/big_digits.h"
#include "clock/broadcast.h"
#include "clock/countdown.h"
#include "clock/format_screens.h"
#include "clock/screen_parts.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

namespace {

// Rows 12 and 13 hold the pair of times that fits the phase. Row 14 is used only when a live
// change is in force, and otherwise stays as the cleared screen left it.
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
        // The alarm colours stay in force until changed, so they are put back before any other
        // text is drawn.
        shared::NormalColours(screen);
        // A built-in hold has a known length and can show what is left of it. An unplanned one has
        // no set end, so the time already held is shown instead.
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
  // Mission instants are kept as planned and the shift is added for display: a launch planned for
  // 14:00 with a shift of 3600 shows 15:00 beside PLANNED 14:00.
  if (shown.live) {
    Put(screen, 14, 3, "LAUNCH");
    PutValue(screen, 14, 20,
             DateTimeText(mission.launchAt + shown.shift, mission.gmtDifferenceHours));
    PutLive(screen, 14, 42);
    Put(screen, 14, 48, "PLANNED");
    PutValue(screen, 14, 56, DateTimeText(mission.launchAt, mission.gmtDifferenceHours));
  }
}

}  // namespace

// Works with two instants. `now` is real time and feeds the clocks and the special row, while the
// mission's own instant is compared with the events, whose times are stored as planned.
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
  // The viewer's own clock, which may differ from the mission's local time.
  Put(screen, 11, 3, "YOUR TIME");
  PutValue(screen, 11, 20, ViewerTimeText(now), 31);
  DrawCountLines(screen, mission, shown);

  // An index into the time-ordered events, equal to their number when none is left. The next-event
  // line and the list further down both start from it.
  std::size_t first = FirstComingEvent(mission.events, missionNow);
  Put(screen, 15, 3, "NEXT EVENT");
  if (first < mission.events.size()) {
    const ClockEvent& next = mission.events[first];
    // The limit of 36 keeps the name in columns 20 to 55, clear of the IN at column 57. The time
    // left is passed along with the text so that both halves of the line are coloured alike.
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
  // At most five events fit, in rows 19 to 23, and the first repeats the one on the next-event
  // line. With 12 events and `first` at 9, rows 19 to 21 are filled.
  for (int row = 19; row <= 23 && first < mission.events.size(); ++row, ++first) {
    const ClockEvent& event = mission.events[first];
    PutEventText(screen, row, 3, event.name, event.at - missionNow, row == 19, 39);
    // Both instants are planned ones, so no shift is added: an event 120 seconds after launch
    // shows two minutes however far the launch has moved.
    PutValue(screen, row, 44, SignedCountText(event.at - mission.launchAt));
    // The date is a real one, so here the shift is needed.
    PutValue(screen, row, 58, DateTimeText(event.at + shown.shift, mission.gmtDifferenceHours));
  }
}

// The phase only chooses the three texts. They are then drawn in the same places for every phase,
// so a new phase needs all three set.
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
    // Columns count from 1. A width of 60 gives column 11 and fills 11 to 70, with ten columns
    // free on either side of 80. An odd width of 61 starts at 10.
    const int column = 41 - (width + 1) / 2;
    DrawBigText(screen, 9, column, big);
    // In a larger window the console shows the large digits larger still.
    screen.enlargeable = {9, BIG_ROWS, column, width};
  } else {
    // A count too wide for the large digits is still shown, in ordinary characters in the middle
    // of their place.
    PutCentred(screen, 11, big);
  }
  shared::NormalColours(screen);
  if (count.holding) {
    shared::AlarmColours(screen);
    // As in the other format, an unplanned hold counts up and a built-in one counts down.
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
    // The cut keeps the centred line within the screen: with the words around it a 40-character
    // name takes 51 columns, leaving 29 of 80 for the count. A shorter name is unchanged.
    std::string name = next.name.substr(0, 40);
    // The colours follow the time left and cover the whole line, so they are set before the text
    // and put back after it.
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
    const int column = 40 - 66 / 2;
    PutLive(screen, 24, column);
    Put(screen, 24, column + 6, "LAUNCH");
    PutValue(screen, 24, column + 13, launch);
    Put(screen, 24, column + 35, "PLANNED");
    PutValue(screen, 24, column + 43, planned);
  }
}

}  // namespace missionclock
