#pragma once
// CLOCK, the mission clock: shows a mission, redrawn each second, with the
// live changes to its count, until Escape hands back to VTXMAIN.

#include <functional>
#include <string>

#include "clock/clock_state.h"
#include "clock/mission_directory.h"
#include "platform/console.h"
#include "platform/files.h"

namespace missionclock {

struct ClockOptions {
  // The mission named on the command line; empty: the settings' one.
  std::string mission;
  // The working directory, for the F6 list and for noticing changed files;
  // none: nothing is listed and changes are noticed through the file layer.
  Directory* directory = nullptr;
  // Sounds the terminal's bell; none: the bell is silent.
  std::function<void()> ringBell;
  // Started by VTXMAIN, which Escape then starts again; a clock started from a
  // shell ends on Escape instead.
  bool startedByLauncher = true;
};

// The exit status of a clock ended by Ctrl-C, as of a program ended by SIGINT.
inline constexpr int INTERRUPTED_STATUS = 130;

// The environment variable by which VTXMAIN tells the clock it started it.
inline constexpr const char* STARTED_BY_LAUNCHER_VARIABLE = "VTX_STARTED_BY_VTXMAIN";

// Runs the clock until Escape (then VTXMAIN is started when it started the
// clock) or Ctrl-C; returns the exit status: 0, INTERRUPTED_STATUS after
// Ctrl-C, 1 when starting VTXMAIN failed, after its report. EndRequested passes
// through: every live change is already in its file.
int RunClock(platform::Console& console, platform::Files& files, const ClockOptions& options = {});

// The view after a key: F1 shows the help and F1 again goes back; F2 to F6
// show their first format, or the next of their own when one of theirs is
// shown. Any other key leaves the view as it is.
ClockView ViewAfterKey(const ClockView& view, platform::Key key);

}  // namespace missionclock
