// VTXUTILS: the tools program, started by the launcher in the data directory.

#include <cstdio>

#include "platform/terminal_console.h"
#include "tools/tools.h"

int main() {
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "VTXUTILS: %s\n", error.c_str());
    return 2;
  }
  auto files = platform::MakeDiskFiles();
  return tools::RunTools(*console, *files);
}
