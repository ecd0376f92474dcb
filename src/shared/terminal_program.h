#pragma once
// The start of a full-screen program of the suite that runs on the terminal
// and the disk files of the current directory.

#include <functional>

#include "platform/console.h"
#include "platform/files.h"

namespace shared {

using ProgramRun = std::function<int(platform::Console& console, platform::Files& files)>;

// The whole of the program's main: the flags answered as AnswerFlags says
// (ending at once when they ask to), then the terminal opened (a refusal said
// on standard error as "<programName>: <why>", status 2), then `run` on the
// terminal and the disk files, whose status is returned. A stop asked for by a
// signal, or the terminal closing, ends with 128 + the signal's number, the
// terminal already restored.
int RunTerminalProgram(const char* programName, const char* helpText, int argc, char** argv,
                       const ProgramRun& run);

// The terminal part alone, for a program that reads its own command line:
// the terminal opened (a refusal said on standard error as "<programName>:
// <why>", status 2), then `run` on the terminal and the disk files, whose
// status is returned; a stop by a signal or a closed terminal ends with
// 128 + the signal's number, the terminal already restored.
int RunOnTerminal(const char* programName, const ProgramRun& run);

}  // namespace shared
