#pragma once
// CLOCK, the mission clock: shows a mission, redrawn each second, with the
// live changes to its count, until Escape hands back to VTXMAIN.

#include "clock/clock_options.h"
#include "clock/view_keys.h"
#include "platform/console.h"
#include "platform/files.h"

namespace missionclock {

// The exit status of a clock ended by Ctrl-C, as of a program ended by SIGINT.
inline constexpr int INTERRUPTED_STATUS = 130;

// The environment variable by which VTXMAIN tells the clock it started it.
inline constexpr const char* STARTED_BY_LAUNCHER_VARIABLE = "VTX_STARTED_BY_VTXMAIN";

// Runs the clock until Escape (then VTXMAIN is started when it started the
// clock) or Ctrl-C; returns the exit status: 0, INTERRUPTED_STATUS after
// Ctrl-C, 1 when starting VTXMAIN failed, after its report. EndRequested passes
// through: every live change is already in its file.
int RunClock(platform::Console& console, platform::Files& files, const ClockOptions& options = {});

}  // namespace missionclock
