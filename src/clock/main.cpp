// CLOCK: the mission clock, started by the launcher's "2. Run Vantorix".

#include <cstdio>

#include "clock/clock.h"
#include "platform/terminal_console.h"

int main() {
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "CLOCK: %s\n", error.c_str());
    return 2;
  }
  auto files = platform::MakeDiskFiles();
  return missionclock::RunClock(*console, *files);
}
