// VTXMAIN: the launcher of the suite, started by the user in a data directory.

#include "launcher/launcher.h"
#include "shared/terminal_program.h"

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

// The keys listed in the help text repeat the choices ShowMainMenu accepts, so a change to one has
// to be made in the other too. No argument is read here and no exception is caught: one that
// RunTerminalProgram let through would end the process by std::terminate.
int main(int argc, char** argv) {
  // RunLauncher is handed over as a function, not called, so the launcher runs when
  // RunTerminalProgram calls it. The value returned becomes the exit status; a SIGTERM, signal 15,
  // is to give 128 + 15 = 143.
  return shared::RunTerminalProgram("VTXMAIN", HELP_TEXT, argc, argv, launcher::RunLauncher);
}
