/*
 * Settles the whole command line in one pass and only builds the texts; printing them is left to
 * the caller.
 */
#include "shared/program_flags.h"

#include "shared/safe_text.h"

namespace shared {

FlagAnswer AnswerFlags(std::string_view programName, std::string_view helpText,
                       std::span<const char* const> arguments) {
  const std::string name(programName);
  FlagAnswer answer;
  for (const char* argument : arguments) {
    const std::string_view flag(argument);
    if (flag != "--help" && flag != "--version") {
      // Replaces any answer already built, so "--help x" gives status 2 and no help text.
      answer = FlagAnswer{false, 2, "", ""};
      // Shown safe, so that a stray argument cannot drive the terminal.
      answer.standardError = name + ": unknown argument \"" + SafeText(flag) +
                             "\"; it takes none (see " + name + " --help)\n";
      return answer;
    }
    // Only the first known flag answers: "--version --help" gives just the version, while later
    // arguments are still checked.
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
