// The command line of --serve and its listening address.

#include "web/serve.h"

#include <gtest/gtest.h>

#include "clock/command_line.h"

namespace web {
namespace {

// Checks two parsers with tables of cases: one turns the arguments into a command, the other
// splits a listening address into host and port. Output fields are compared only for accepted
// input, so a refusal promises nothing about them.
TEST(ServeCommandTest, NameAndListenInEitherOrder) {
  using missionclock::CommandKind;
  struct Case {
    std::vector<std::string> arguments;
    CommandKind kind;
    std::string mission;
    std::string listen;
  } cases[] = {
      {{"--serve"}, CommandKind::Serve, "", ""},
      {{"--serve", "DEMO"}, CommandKind::Serve, "DEMO", ""},
      {{"--serve", "--listen", "0.0.0.0:8470"}, CommandKind::Serve, "", "0.0.0.0:8470"},
      {{"--serve", "--listen", "0.0.0.0:1", "apollo"}, CommandKind::Serve, "apollo", "0.0.0.0:1"},
      {{"--serve", "--listen"}, CommandKind::Refused, "", ""},
      {{"--serve", "--listen", "a:1", "--listen", "b:2"}, CommandKind::Refused, "", ""},
      {{"--serve", "A", "B"}, CommandKind::Refused, "", ""},
      {{"--serve", "--port", "1"}, CommandKind::Refused, "", ""},
  };
  for (const Case& c : cases) {
    missionclock::Command command = missionclock::ParseCommandLine(c.arguments);
    // Prints the last argument to identify a failing row, so a new row needs at least one
    // argument.
    EXPECT_EQ(command.kind, c.kind) << c.arguments.back();
    if (c.kind != CommandKind::Serve) continue;
    EXPECT_EQ(command.mission, c.mission);
    EXPECT_EQ(command.listen, c.listen);
  }
}

TEST(ServeCommandTest, ListenAddresses) {
  struct Case {
    std::string text;
    bool ok;
    std::string address;
    // Accepted ports run from 1 to 65535. The row with 65536 matters because that number would
    // wrap to 0 in 16 bits. An IPv6 address needs its brackets, since in ::1:8470 the port cannot
    // be told from the address.
    unsigned short port;
  } cases[] = {
      {"127.0.0.1:8470", true, "127.0.0.1", 8470},
      {"0.0.0.0:1", true, "0.0.0.0", 1},
      {"[::1]:65535", true, "::1", 65535},
      {"::1:8470", false, "", 0},
      {"127.0.0.1:0", false, "", 0},
      {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:", false, "", 0},
      {":8470", false, "", 0},
      {"127.0.0.1:84a", false, "", 0},
      {"8470", false, "", 0},
      {"[::1:8470", false, "", 0},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so values left by an earlier row cannot satisfy the checks.
    ServeOptions options;
    EXPECT_EQ(ParseListenAddress(c.text, options), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(options.address, c.address);
    EXPECT_EQ(options.port, c.port);
  }
}

}  // namespace
}  // namespace web
