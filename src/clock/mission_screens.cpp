/*
 * Draws the mission data and the tracking table as labels and values at fixed places. Values go
 * through PutValue, which restores the normal colours after each one. One instant serves both time
 * columns: DateTimeText gets the mission's GMT difference for local time and 0 for GMT. Neither
 * function clears the screen, so an earlier format has to be gone before, as it is after
 * DrawFrame.
 */
#include "clock/mission_screens.h"

#include <string>

#include "clock/countdown.h"
#include "clock/screen_frame.h"
#include "shared/number_text.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

namespace {

// A day number as its number text, without the sign place of a positive value.
std::string JulianDateText(double dayNumber) {
  std::string text = shared::NumberText(dayNumber);
  // front() needs a text that is not empty, hence the first test. Only one leading blank goes; a
  // text that starts with a minus stays as it is.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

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
  // The planned launch stays in row 13, and row 16 adds the launch moved by shown.shift: planned
  // for 11:00:00 with a shift of 300 seconds, it reads 11:05:00.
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
    // Cuts of 30, 10 and 10 characters end these columns at 32, 43 and 54, which leaves a blank
    // before the next ones at 34, 45 and 56.
    PutValue(screen, row, 3, special.entry.caption, 30);
    PutValue(screen, row, 34, special.entry.secondText, 10);
    PutValue(screen, row, 45, special.entry.thirdText, 10);
    if (special.counted) {
      PutValue(screen, row, 56, DateTimeText(special.at, mission.gmtDifferenceHours));
    } else {
      // A row that is not counted shows the entry's own text instead of special.at; 24 characters
      // from column 56 end at column 79.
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

}  // namespace missionclock
