#pragma once
// The command line of the suite's programs: they run without arguments, and
// answer the conventional --help and --version without touching the terminal
// or any file.

#include <span>
#include <string>
#include <string_view>

namespace shared {

// The version of the suite, as the title blocks show it.
inline constexpr const char* SUITE_VERSION = "9509";

// What the command line asks for: to run the program, or to end at once with
// `status` after writing `standardOutput` and `standardError`.
struct FlagAnswer {
  bool run = true;
  int status = 0;
  std::string standardOutput;
  std::string standardError;
};

// No arguments: run. "--help": the help text on standard output, status 0.
// "--version": one line naming the program and the suite's version, status 0.
// Any other argument: a one-line refusal on standard error, status 2, that
// quotes it as SafeText shows it (control bytes and invalid UTF-8 as '?').
FlagAnswer AnswerFlags(std::string_view programName, std::string_view helpText,
                       std::span<const char* const> arguments);

}  // namespace shared
