// CLOCK: the mission clock, started by the launcher's "2. Run Vantorix", or
// from a shell on a mission of one's choice; --status and --ics answer
// without a terminal, and --serve shows the clock as a web page.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "clock/command_line.h"
#include "clock/step_references.h"
#include "formats/mission_set.h"
#include "platform/failure.h"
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
  missionclock::ClockOptions options;
  options.mission = mission;
  options.ringBell = [&console] { console.Bell(); };
  // VTXMAIN marks the clock it starts; the mark is taken off at once, so that
  // nothing started later from here inherits it.
  options.startedByLauncher = std::getenv(missionclock::STARTED_BY_LAUNCHER_VARIABLE) != nullptr;
  unsetenv(missionclock::STARTED_BY_LAUNCHER_VARIABLE);
  return missionclock::RunClock(console, files, options);
}

// Before any mission file is read, by every form of the clock: the place where a set of
// mission files left half replaced by an ended program is put right (rolled forward or back
// from its journal), so that nothing below ever reads half a set.
// In a directory that cannot be written the set stays as it is until a program
// that can write it starts; the clock shows what it finds.
void FinishReplacedSets() {
  try {
    const std::unique_ptr<platform::Files> files = platform::MakeDiskFiles();
    formats::RecoverMissionSets(*files, missionclock::STEP_RECOVER_MISSION_SET);
  } catch (const platform::Failure&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  using missionclock::CommandKind;
  const missionclock::Command command =
      missionclock::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command.kind == CommandKind::Status || command.kind == CommandKind::Calendar ||
      command.kind == CommandKind::Clock || command.kind == CommandKind::Serve) {
    FinishReplacedSets();
  }
  // A write past a file-size limit (ulimit -f) is a failed save reported as
  // such, never the end of the program (the terminal console does the same
  // for the clock on the terminal).
  std::signal(SIGXFSZ, SIG_IGN);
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
