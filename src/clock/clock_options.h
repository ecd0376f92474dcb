#pragma once
// How a run of the clock is set up: the mission chosen, the working directory,
// the bell and who started it.

#include <functional>
#include <string>

#include "clock/mission_directory.h"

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

}  // namespace missionclock
