#pragma once
// CLOCK, the mission clock: shows the mission that the launcher prepared,
// redrawn each second, until Escape hands back to VTXMAIN.

#include "clock/clock_state.h"
#include "platform/console.h"
#include "platform/files.h"

namespace missionclock {

// Runs the clock until Escape has started VTXMAIN; returns the exit status
// (1 when starting VTXMAIN failed, after its report).
int RunClock(platform::Console& console, platform::Files& files);

// The view after a key: F1 shows the help and F1 again goes back; F2 to F5
// show their first format, or the next of their own when one of theirs is
// shown. Any other key leaves the view as it is.
ClockView ViewAfterKey(const ClockView& view, platform::Key key);

}  // namespace missionclock
