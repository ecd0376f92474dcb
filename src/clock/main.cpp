// CLOCK: the mission clock, started by the launcher's "2. Run Vantorix", or
// from a shell on a mission of one's choice; --status and --ics answer
// without a terminal, and --serve shows the clock as a web page.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "clock/command_line.h"
#include "clock/mission_directory.h"
#include "platform/files.h"
#include "shared/terminal_program.h"
#include "web/serve.h"

namespace {

int Finish(const missionclock::CommandResult& result) {
  std::fputs(result.out.c_str(), stdout);
  std::fputs(result.err.c_str(), stderr);
  return std::fflush(stdout) == 0 ? result.status : 1;
}

// The clock on the terminal, on the mission named or the settings' one. The
// live state is saved at each change, so a stop by a signal loses nothing.
int RunClockOnTerminal(platform::Console& console, platform::Files& files,
                       const std::string& mission) {
  auto directory = missionclock::MakeDiskDirectory();
  missionclock::ClockOptions options;
  options.mission = mission;
  options.directory = directory.get();
  options.ringBell = [&console] { console.Bell(); };
  return missionclock::RunClock(console, files, options);
}

}  // namespace

int main(int argc, char** argv) {
  using missionclock::CommandKind;
  const missionclock::Command command =
      missionclock::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.kind) {
    case CommandKind::Refused:
      std::fprintf(stderr, "%s\n", command.refusal.c_str());
      return 2;
    case CommandKind::Help:
      return Finish({0, missionclock::HelpText(), ""});
    case CommandKind::Version:
      return Finish({0, missionclock::VersionText(), ""});
    case CommandKind::Status: {
      auto files = platform::MakeDiskFiles();
      return Finish(
          missionclock::RunStatusCommand(*files, command.mission, missionclock::SystemNow()));
    }
    case CommandKind::Calendar: {
      auto files = platform::MakeDiskFiles();
      return Finish(
          missionclock::RunCalendarCommand(*files, command.mission, missionclock::SystemNow()));
    }
    case CommandKind::Serve: {
      web::ServeOptions options;
      options.mission = command.mission;
      if (!command.listen.empty() && !web::ParseListenAddress(command.listen, options)) {
        std::fprintf(stderr, "CLOCK: --listen \"%s\" is not ADDRESS:PORT\n",
                     command.listen.c_str());
        return 2;
      }
      auto files = platform::MakeDiskFiles();
      return web::RunServe(*files, options, std::cout, std::cerr);
    }
    case CommandKind::Clock:
      break;
  }
  return shared::RunOnTerminal("CLOCK",
                               [&command](platform::Console& console, platform::Files& files) {
                                 return RunClockOnTerminal(console, files, command.mission);
                               });
}
