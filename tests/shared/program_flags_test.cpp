// The programs' command line: --help, --version, and every other argument refused.

#include "shared/program_flags.h"

#include <gtest/gtest.h>

#include <vector>

namespace shared {
namespace {

// Fixes the program name and help text that the expected strings below are built on. The list
// holds only the arguments after the program's own name, so an empty one means a plain start.
FlagAnswer Answer(std::vector<const char*> arguments) {
  return AnswerFlags("VTXMAIN", "the help\n", arguments);
}

TEST(ProgramFlagsTest, NoArgumentsRunsTheProgram) {
  const FlagAnswer answer = Answer({});
  EXPECT_TRUE(answer.run);
  EXPECT_EQ(answer.standardOutput + answer.standardError, "");
}

TEST(ProgramFlagsTest, HelpAndVersionAnswerOnStandardOutput) {
  FlagAnswer help = Answer({"--help"});
  EXPECT_FALSE(help.run);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.standardOutput, "the help\n");
  EXPECT_EQ(help.standardError, "");

  FlagAnswer version = Answer({"--version"});
  EXPECT_FALSE(version.run);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.standardOutput, "VTXMAIN (Vantorix) version 9509\n");

  // The first of the two flags answers.
  EXPECT_EQ(Answer({"--version", "--help"}).standardOutput, version.standardOutput);
}

TEST(ProgramFlagsTest, AnyOtherArgumentIsRefusedOnOneLine) {
  // Only the first element names its type: the loop deduces the list's type from it, and the bare
  // braces after it follow. A valid flag does not excuse a bad one, so "--help" with "-v" is
  // refused.
  for (std::vector<const char*> arguments : {std::vector<const char*>{"-h"},
                                             {"--HELP"},
                                             {""},
                                             {"LAUNCH.TXT"},
                                             {"--help", "-v"},
                                             {"--version="}}) {
    const FlagAnswer answer = Answer(arguments);
    EXPECT_FALSE(answer.run);
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.standardOutput, "");
    // The first newline must also be the last character. An empty text would pass here, both sides
    // being npos, but fails the next check.
    EXPECT_EQ(answer.standardError.find('\n'), answer.standardError.size() - 1);
    // Searching backwards from position 0 can match only at the start, making this a prefix check.
    EXPECT_EQ(answer.standardError.rfind("VTXMAIN: unknown argument \"", 0), 0u);
  }
  // A control character cannot reach the terminal.
  EXPECT_EQ(Answer({"\x1b[2J\xc3\xa9\xc2\x9b\xff\x07"}).standardError,
            "VTXMAIN: unknown argument \"?[2J\xc3\xa9????\"; it takes none (see VTXMAIN --help)\n");
}

}  // namespace
}  // namespace shared
