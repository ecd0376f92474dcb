#pragma once
// CLOCK's command line: the clock on a mission, and the forms that answer
// without a terminal (--help, --version, --status, --ics).

#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/mission_directory.h"
#include "platform/files.h"

namespace missionclock {

enum class CommandKind { Clock, Help, Version, Status, Calendar, Serve, Refused };

struct Command {
  CommandKind kind = CommandKind::Clock;
  std::string mission;  // the mission named, or empty for the settings' one
  std::string refusal;  // for Refused: the one-line message
  std::string listen;   // for Serve: ADDRESS:PORT as given, or empty
};

// The arguments after the program name: none or NAME (the clock), --help,
// --version, --status [NAME], --ics [NAME], --serve [NAME] [--listen
// ADDRESS:PORT]. Anything else is refused.
Command ParseCommandLine(const std::vector<std::string>& arguments);

// What --help and --version print (each line ended by "\n").
std::string HelpText();
std::string VersionText();

// What a form without a terminal prints and the exit status: the status on
// standard output (with its line end), any message on standard error.
struct CommandResult {
  int status = 0;
  std::string out;
  std::string err;
};
// --status: the status line at the real instant `now`; status 1 with a
// one-line message when the files are missing or malformed. The mission file is
// read by `pieces` (none: whole, through `files`) and never held whole.
CommandResult RunStatusCommand(platform::Files& files, const std::string& mission, Seconds now,
                               const PieceReader& pieces = {});
// --ics: writes the calendar beside the mission file and names it with the
// number of events.
CommandResult RunCalendarCommand(platform::Files& files, const std::string& mission, Seconds now);

// The real instant from the system clock.
Seconds SystemNow();

}  // namespace missionclock
