#pragma once
// The first run's demonstration data: launch and landing times from the
// clock, the hold list, and the notes file renamed so that the next start
// goes to the menu.

#include <string>

#include "launcher/launcher_state.h"
#include "platform/console.h"
#include "platform/files.h"

namespace launcher {

// The demonstration mission's zone: local time there is GMT minus five hours.
inline constexpr int DEMO_GMT_DIFFERENCE_HOURS = -5;
// The demonstration zone's date and time at the universal date and time.
platform::DateTime DemoZoneTime(const platform::DateTime& universal);

// The demonstration's launch and landing, local texts derived from the clock:
// launch five minutes after `now`, landing eleven days later at 12:13:00.
struct DemoTimes {
  std::string launchDate, launchTime, landingDate, landingTime;
};
DemoTimes ComputeDemoTimes(const platform::DateTime& now);
// Replaces "DEMO.BIH" with the seven holds of the demonstration countdown.
void WriteDemoHoldList(platform::Files& files, int step);
// The first run's data before its conversion: the hold list, and the
// converter's state preset for the demonstration conversion (its times from
// the clock in the demonstration's zone).
void SetUpFirstRun(Launcher& launcher);
// The end of a first run: "DEMO.DOC" renamed to "VTXSHOW.DOC", so that the
// next start goes to the main menu.
void FinishFirstRun(Launcher& launcher);

}  // namespace launcher
