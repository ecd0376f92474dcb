#pragma once
// How a run of the clock is set up: the mission chosen, the bell and who
// started it.

#include <functional>
#include <string>

namespace missionclock {

struct ClockOptions {
  // The mission named on the command line; empty: the settings' one.
  std::string mission;
  // Sounds the terminal's bell; none: the bell is silent.
  std::function<void()> ringBell;
  // Started by VTXMAIN, which Escape then starts again; a clock started from a
  // shell ends on Escape instead.
  bool startedByLauncher = true;
};

}  // namespace missionclock
