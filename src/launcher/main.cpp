// VTXMAIN: the launcher of the suite, started by the user in a data directory.

#include <filesystem>
#include <string>
#include <system_error>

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
    "builds a demonstration mission that launches five minutes later. Installed,\n"
    "it offers to set up a directory that has neither: the notes and sample lists\n"
    "come from <prefix>/share/vantorix. The main menu takes one key:\n"
    "  1    the converter: event lists to a mission file <name>.JDF\n"
    "       (LAUNCH.TXT converts LAUNCH.TXT, ON-ORBIT.TXT and LANDING.TXT)\n"
    "  2    the clock (CLOCK), on the mission just converted\n"
    "  3    the tools (VTXUTILS): the event editor and the TV schedule breaker\n"
    "  4    reset the demonstration      5    set the defaults\n"
    "  Esc  leave\n"
    "Questions take a line and Enter; Escape goes back, Up recalls an answer.\n"
    "\n"
    "Files, all in the current directory: VTXMAIN.INI (settings), lists *.TXT and\n"
    "*.BIH, missions *.JDF, TRACKING.TXT, DEMO.DOC and VTXSHOW.DOC (the notes).\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

// Where an installed suite keeps its data: share/vantorix beside the bin/
// directory of the running executable. Empty when there is no such
// directory (the programs run from their build tree).
std::string InstalledDataDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path data =
      (executable.parent_path().parent_path() / "share" / "vantorix").lexically_normal();
  if (!std::filesystem::is_directory(data, error)) return {};
  return data.string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string installedData = InstalledDataDirectory();
  return shared::RunTerminalProgram(
      "VTXMAIN", HELP_TEXT, argc, argv,
      [&installedData](platform::Console& console, platform::Files& files) {
        return launcher::RunLauncher(console, files, installedData);
      });
}
