#include "shared/program_flags.h"

namespace shared {
namespace {

// The argument as shown in the refusal: control characters and bytes above
// 0x7E become "?", so that a stray argument cannot drive the terminal.
std::string Shown(std::string_view argument) {
  std::string shown;
  for (char c : argument) shown += (c >= ' ' && c <= '~') ? c : '?';
  return shown;
}

}  // namespace

FlagAnswer AnswerFlags(std::string_view programName, std::string_view helpText,
                       std::span<const char* const> arguments) {
  const std::string name(programName);
  FlagAnswer answer;
  for (const char* argument : arguments) {
    const std::string_view flag(argument);
    if (flag != "--help" && flag != "--version") {
      answer = FlagAnswer{false, 2, "", ""};
      answer.standardError = name + ": unknown argument \"" + Shown(flag) +
                             "\"; it takes none (see " + name + " --help)\n";
      return answer;
    }
    if (answer.run) {
      answer.run = false;
      answer.standardOutput = flag == "--help"
                                  ? std::string(helpText)
                                  : name + " (Vantorix) version " + SUITE_VERSION + "\n";
    }
  }
  return answer;
}

}  // namespace shared
