// VTXUTILS: the tools program, started by the launcher in the data directory.

#include <string>

#include "shared/terminal_program.h"
#include "tools/editor_keys.h"
#include "tools/tools.h"

namespace {

// One screen: at most 23 lines of at most 79 characters, with the editor's
// paragraph between the two parts.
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
    "\n";
constexpr const char* HELP_TEXT_END =
    "\n"
    "Files, all in the current directory: VTXMAIN.INI (settings, written by\n"
    "VTXMAIN), the lists being edited, OLD.TXT, and the schedules read by the\n"
    "breaker.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

int main(int argc, char** argv) {
  static const std::string help = HELP_TEXT + tools::EditorKeysUsage() + HELP_TEXT_END;
  return shared::RunTerminalProgram("VTXUTILS", help.c_str(), argc, argv, tools::RunTools);
}
