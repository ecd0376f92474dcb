// VTXMAIN: the launcher of the suite, started by the user in a data directory.

#include <cstdio>

#include "launcher/launcher.h"
#include "platform/terminal_console.h"

int main() {
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "VTXMAIN: %s\n", error.c_str());
    return 2;
  }
  auto files = platform::MakeDiskFiles();
  return launcher::RunLauncher(*console, *files);
}
