/*
 * Turns the arguments into a Command and carries out the forms that print and end. Parsing reads
 * no files and reports a bad argument as a Refused command. The status and calendar forms return
 * their text and exit status instead of printing. Both need the mission before its live state,
 * because the live state is read for that mission. A mission that cannot be loaded gives status 1,
 * while a damaged zone file or live state only adds a line for standard error.
 */
#include "clock/command_line.h"

#include <chrono>

#include "clock/clock_outside.h"
#include "clock/countdown.h"
#include "clock/live_state.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "formats/settings_file.h"
#include "platform/failure.h"
#include "shared/safe_text.h"

namespace missionclock {
namespace {

// An argument or a file's text inside a message: nothing of it can reach the
// terminal as a control sequence or break the message's one line.
Command Refuse(const std::string& message) {
  // The fields go in the order kind, mission, refusal, listen, so the message stands third.
  return Command{CommandKind::Refused, "",
                 shared::SafeText("CLOCK: " + message + " (CLOCK --help shows the usage)"), ""};
}

// A message of one line for standard output or error, with its line end.
std::string MessageLine(std::string_view text) { return shared::SafeText(text) + "\n"; }

// The problems that leave the mission shown: a damaged zone file, a damaged live state.
std::string ProblemNotes(const MissionData& mission, const LiveLoad& live) {
  // Each problem gets a line of its own, and the text is empty when there is none.
  std::string notes;
  if (!mission.zoneProblem.empty()) notes += MessageLine("CLOCK: " + mission.zoneProblem);
  if (!live.problem.empty()) notes += MessageLine("CLOCK: " + live.problem);
  return notes;
}

// The problem of a load in one line.
std::string ProblemLine(const MissionLoad& load) {
  std::string line;
  // The separator is left out while the line is still empty: the parts "A" and "B" give "CLOCK: A:
  // B".
  for (const std::string& part : load.problem) line += (line.empty() ? "" : ": ") + part;
  return MessageLine("CLOCK: " + line);
}

// --serve [NAME] [--listen ADDRESS:PORT], in either order; the address is
// checked by the server.
Command ParseServe(const std::vector<std::string>& arguments) {
  Command command{CommandKind::Serve, "", "", ""};
  bool named = false;
  // Starts at 1 because argument 0 is --serve itself.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--listen") {
      // Refused when nothing follows the option, or when an address has already been taken.
      if (i + 1 == arguments.size() || !command.listen.empty()) {
        return Refuse("--listen takes one ADDRESS:PORT");
      }
      // Steps over the address so that the next pass does not read it as the mission name.
      // Whatever follows --listen is taken as it is, even if it begins with a dash.
      command.listen = arguments[++i];
    } else if (!argument.empty() && argument[0] == '-') {
      return Refuse("unknown option \"" + argument + "\"");
    } else if (named) {
      return Refuse("unexpected argument \"" + argument + "\"");
    } else {
      command.mission = argument;
      // A flag of its own, because an empty argument also counts as the one name allowed though it
      // leaves the mission empty.
      named = true;
    }
  }
  return command;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  // The default Command is the clock on the settings' mission.
  if (arguments.empty()) return Command{};
  const std::string& first = arguments[0];
  if (first == "--help" || first == "--version") {
    if (arguments.size() > 1) return Refuse("unexpected argument \"" + arguments[1] + "\"");
    return Command{first == "--help" ? CommandKind::Help : CommandKind::Version, "", "", ""};
  }
  if (first == "--status" || first == "--ics") {
    // The option and one name make two arguments, so the third is the first one too many and is
    // the one quoted.
    if (arguments.size() > 2) return Refuse("unexpected argument \"" + arguments[2] + "\"");
    std::string mission = arguments.size() == 2 ? arguments[1] : "";
    // An empty name passes and means the settings' mission, as if none had been given.
    if (!mission.empty() && mission[0] == '-') return Refuse("unknown option \"" + mission + "\"");
    return Command{first == "--status" ? CommandKind::Status : CommandKind::Calendar, mission, "",
                   ""};
  }
  if (first == "--serve") return ParseServe(arguments);
  // Here an empty argument is refused, unlike after --status or --ics. The option test comes
  // before the count, so "-x NAME" is reported as an unknown option and not as a surplus argument.
  if (first.empty() || first[0] == '-') return Refuse("unknown option \"" + first + "\"");
  if (arguments.size() > 1) return Refuse("unexpected argument \"" + arguments[1] + "\"");
  return Command{CommandKind::Clock, first, "", ""};
}

// One literal joined from pieces, each line carrying its own "\n". The forms listed have to be
// kept in step with ParseCommandLine by hand.
std::string HelpText() {
  return "Usage: CLOCK [NAME]           the clock, on mission NAME or the settings' one\n"
         "       CLOCK --status [NAME]  print the count in one line and end\n"
         "       CLOCK --ics [NAME]     write the events to NAME.ICS (iCalendar)\n"
         "       CLOCK --serve [NAME] [--listen ADDRESS:PORT]\n"
         "                              the clock as a web page (127.0.0.1:8470)\n"
         "       CLOCK --help | --version\n"
         "\n"
         "The mission clock of Vantorix: the count to the launch through its holds, the\n"
         "mission elapsed time, the events to come. NAME is a mission file of the working\n"
         "directory, as typed or upper-cased, with or without .JDF.\n"
         "\n"
         "Keys: F1 help  F2 count  F3 events  F4 mission data  F5 holds  F6 mission files\n"
         "      H hold the count  G go  C recycle to an earlier T-  N new launch time\n"
         "      X back to the planned count  B bell on or off\n"
         "      arrows, Page Up, Page Down scroll a table\n"
         "      Escape: back to VTXMAIN when VTXMAIN started the clock (it sets\n"
         "      VTX_STARTED_BY_VTXMAIN), else the clock ends; Ctrl-C ends it, status 130\n"
         "\n"
         "Files: VTXMAIN.INI (settings), NAME.JDF (mission), NAME.BIH (built-in holds),\n"
         "NAME.GMT (the GMT difference it was converted with), NAME.LIV (the live\n"
         "changes to the count), NAME.ICS (written by --ics), NAME.KEY (the control\n"
         "key of --serve).\n";
}

std::string VersionText() {
  // The version is taken from the default settings, so it does not depend on the user's settings
  // file.
  formats::Settings defaults = formats::ParseSettings(formats::DefaultSettingsBytes(), 0);
  return "CLOCK (Vantorix) version " + defaults.versionText() + "\n";
}

CommandResult RunStatusCommand(platform::Files& files, const std::string& mission, Seconds now,
                               const PieceReader& pieces) {
  LiveLoad live;
  // An empty reader cannot be called, so it is replaced by one that goes through `files`.
  MissionLoad load = ReadMissionHead(files, mission, pieces ? pieces : WholeFilePieces(files),
                                     [&](const MissionData& header) {
                                       // Runs during the load, once the header is known: the live
                                       // state is found from the header, and the instant handed
                                       // back is the mission's, which a live change can move away
                                       // from `now`. `live` is captured by reference and is used
                                       // again below for the status line.
                                       live = ReadLiveState(files, header);
                                       return MissionNow(live.live, now);
                                     });
  if (!load.loaded) return CommandResult{1, "", ProblemLine(load)};
  CommandResult result;
  // The status stays 0 even when there are notes for standard error, because the count itself
  // could be given.
  result.out = MessageLine(StatusLine(load.mission, live.live, now));
  result.err = ProblemNotes(load.mission, live);
  return result;
}

CommandResult RunCalendarCommand(platform::Files& files, const std::string& mission, Seconds now) {
  // Unlike the status line, the calendar and the event count need the mission's full list of
  // events, so the mission is loaded complete.
  MissionLoad load = ReadMissionData(files, mission);
  if (!load.loaded) return CommandResult{1, "", ProblemLine(load)};
  LiveLoad live = ReadLiveState(files, load.mission);
  CommandResult result;
  result.err = ProblemNotes(load.mission, live);
  const std::string name = CalendarFileName(load.mission.missionFileName);
  try {
    const platform::SaveResult saved =
        files.Replace(name, CalendarBytes(load.mission, live.live, now), STEP_WRITE_CALENDAR,
                      platform::NameOrigin::Picked);
    // The calendar is written; the warning says the disk may not keep it.
    if (!saved.directoryFlushed) {
      result.err += "CLOCK: " + shared::SafeText(name) +
                    " SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT\n";
    }
  } catch (const platform::Failure& failure) {
    // A fresh result: the notes gathered above are dropped and only the write failure is reported,
    // with nothing on standard output.
    return CommandResult{1, "",
                         MessageLine("CLOCK: " + name + " CANNOT BE WRITTEN (ERROR " +
                                     std::to_string(failure.code) + ")")};
  }
  // Only exactly one is singular, so an empty list reads "0 EVENTS".
  std::size_t count = load.mission.events.size();
  result.out =
      MessageLine(name + " " + std::to_string(count) + (count == 1 ? " EVENT" : " EVENTS"));
  return result;
}

Seconds SystemNow() {
  using namespace std::chrono;
  // Rounds down to the second that has begun: 5.9 seconds after the Unix epoch gives 5, and 0.1
  // before it gives -1 where a plain cast would give 0. The added constant moves the result to the
  // day count that Seconds uses.
  return floor<seconds>(system_clock::now()).time_since_epoch().count() + UNIX_EPOCH_AT;
}

}  // namespace missionclock
