/*
 * Takes a full-screen program from its command line to its exit status. The flags are answered
 * first, and RunOnTerminal is reached only when they allow a run, so an answer that ends the
 * program is printed without the terminal being opened.
 */
#include "shared/terminal_program.h"

#include <cstdio>
#include <span>
#include <string>

#include "platform/terminal_console.h"
#include "shared/program_flags.h"
#include "shared/safe_text.h"

namespace shared {

int RunTerminalProgram(const char* programName, const char* helpText, int argc, char** argv,
                       const ProgramRun& run) {
  // Leaves out argv[0], so argc must be at least 1.
  const FlagAnswer flags =
      AnswerFlags(programName, helpText, std::span<const char* const>(argv + 1, argc - 1));
  if (!flags.run) {
    std::fputs(flags.standardOutput.c_str(), stdout);
    std::fputs(flags.standardError.c_str(), stderr);
    return flags.status;
  }
  return RunOnTerminal(programName, run);
}

int RunOnTerminal(const char* programName, const ProgramRun& run) {
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "%s: %s\n", programName, SafeText(error).c_str());
    return 2;
  }
  auto files = platform::MakeDiskFiles();
  try {
    // Only EndRequested becomes a status, signal 15 giving 128 + 15 = 143; other exceptions pass
    // on to the caller.
    return run(*console, *files);
  } catch (const platform::EndRequested& end) {
    // The terminal closed or the program was asked to stop; the terminal is
    // already restored.
    return 128 + end.signalNumber;
  }
}

}  // namespace shared
