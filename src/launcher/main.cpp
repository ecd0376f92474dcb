// VTXMAIN: the launcher of the suite, started by the user in a data directory.

#include <cstdio>
#include <span>

#include "launcher/launcher.h"
#include "platform/terminal_console.h"
#include "shared/program_flags.h"

namespace {

// One screen: at most 23 lines of at most 79 characters.
constexpr const char* HELP_TEXT =
    "Usage: VTXMAIN [--help | --version]\n"
    "\n"
    "VTXMAIN is the launcher of Vantorix, a mission clock for following a crewed\n"
    "space mission. Start it without arguments in the directory of the mission's\n"
    "files; it draws an 80 x 25 text screen and needs a real terminal.\n"
    "\n"
    "While DEMO.DOC is there, a start is a first run: it shows a welcome text and\n"
    "builds a demonstration mission that launches five minutes later. The main\n"
    "menu takes one key:\n"
    "  1    the converter: event lists to a mission file <name>.JDF\n"
    "       (LAUNCH.TXT converts LAUNCH.TXT, ON-ORBIT.TXT and LANDING.TXT)\n"
    "  2    the clock (CLOCK), on the mission just converted\n"
    "  3    the tools (VTXUTILS): the event editor and the TV schedule breaker\n"
    "  4    reset the demonstration      5    set the defaults\n"
    "  Esc  leave\n"
    "Questions take a line and Enter; Backspace edits.\n"
    "\n"
    "Files, all in the current directory: VTXMAIN.INI (settings), event lists\n"
    "*.TXT, hold lists *.BIH, mission files *.JDF, TRACKING.TXT, DEMO.DOC and\n"
    "VTXSHOW.DOC (the notes).\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

int main(int argc, char** argv) {
  const shared::FlagAnswer flags =
      shared::AnswerFlags("VTXMAIN", HELP_TEXT, std::span<const char* const>(argv + 1, argc - 1));
  if (!flags.run) {
    std::fputs(flags.standardOutput.c_str(), stdout);
    std::fputs(flags.standardError.c_str(), stderr);
    return flags.status;
  }
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "VTXMAIN: %s\n", error.c_str());
    return 2;
  }
  auto files = platform::MakeDiskFiles();
  try {
    return launcher::RunLauncher(*console, *files);
  } catch (const platform::EndRequested& end) {
    // The terminal closed or the program was asked to stop; the terminal is
    // already restored.
    return 128 + end.signalNumber;
  }
}
