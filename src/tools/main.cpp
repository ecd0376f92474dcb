// VTXUTILS: the tools program, started by the launcher in the data directory.

#include "shared/terminal_program.h"
#include "tools/tools.h"

namespace {

// One screen: at most 23 lines of at most 79 characters.
constexpr const char* HELP_TEXT =
    "Usage: VTXUTILS [--help | --version]\n"
    "\n"
    "VTXUTILS holds the tools of Vantorix, a mission clock for following a crewed\n"
    "space mission. It is started by the launcher's menu (key 3 of VTXMAIN);\n"
    "started on its own it says so and ends. It draws an 80 x 25 text screen and\n"
    "needs a real terminal. Its menu takes one key:\n"
    "  1    the event editor, for event lists (*.TXT) and hold lists (*.BIH)\n"
    "  2    the TV schedule breaker: a plain-text TV schedule to an event list\n"
    "  Esc  back to the launcher\n"
    "\n"
    "In the editor: arrows move the edit bar, Page Up and Page Down turn pages,\n"
    "A U M D add, update, multi-update and delete, Insert inserts a file, T shows\n"
    "dates and times or METs, S sorts into time order (the old file is kept as\n"
    "OLD.TXT), H shows the help, Z undoes the last change, Esc saves and leaves,\n"
    "Q leaves (asking first to save changes). Esc in a question cancels it.\n"
    "\n"
    "Files, all in the current directory: VTXMAIN.INI (settings, written by\n"
    "VTXMAIN), the lists being edited, OLD.TXT, and the schedules read by the\n"
    "breaker.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

int main(int argc, char** argv) {
  return shared::RunTerminalProgram("VTXUTILS", HELP_TEXT, argc, argv, tools::RunTools);
}
