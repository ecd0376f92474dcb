#include "shared/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/script_console.h"

namespace shared {
namespace {

// A failure that names a file adds its name in brackets after the policy's text, which is
// otherwise unchanged.
TEST(ErrorReportTest, AFailedFileIsNamedAfterTheText) {
  struct Case {
    ErrorPolicy policy;
    const char* text;
  };
  for (Case c : {
           Case{ErrorPolicy::LauncherStartUp,
                "PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  61  IN LINE  40 (VTXMAIN.INI)"},
           Case{ErrorPolicy::LauncherConversion,
                "AN UNEXPECTED ERROR  61  IN LINE  40  IN PROGRAM VTXMAIN (VTXMAIN.INI)"},
           Case{ErrorPolicy::LauncherDemoReset, " 61            40 (VTXMAIN.INI)"},
           Case{ErrorPolicy::Tools, "UNEXPECTED ERROR CODE  61  IN LINE  40 (VTXMAIN.INI)"},
           Case{ErrorPolicy::Breaker, "AN UNEXPECTED ERROR CODE  61  IN LINE  40 (VTXMAIN.INI)"},
       }) {
    EXPECT_EQ(ReportText(c.policy, platform::Failure(61, 40, "VTXMAIN.INI")), c.text);
    std::string plain = c.text;
    plain.resize(plain.size() - std::string("(VTXMAIN.INI)").size());
    if (c.policy == ErrorPolicy::LauncherConversion) plain.pop_back();
    EXPECT_EQ(ReportText(c.policy, platform::Failure(61, 40)), plain);
    EXPECT_EQ(ReportText(c.policy, 61, 40), ReportText(c.policy, platform::Failure(61, 40)));
  }
}

// The report starts a line of its own, whether or not the cursor stands at column 1.
TEST(ErrorReportTest, TheReportIsNeverGluedToTheScreen) {
  for (int column : {1, 2, 80}) {
    platform::ScriptConsole console;
    platform::Screen& screen = console.screen();
    screen.Locate(22, 1);
    screen.Print(std::string(column - 1, '#'));
    if (column == 80) screen.Print("#");  // a full row leaves the cursor on the next one
    ReportUnexpectedError(console, ErrorPolicy::Tools, platform::Failure(61, 400, "LAUNCH.TXT"));
    const int reportRow = column == 1 ? 22 : 23;
    EXPECT_EQ(console.Row(reportRow),
              "UNEXPECTED ERROR CODE  61  IN LINE  400 (LAUNCH.TXT)" + std::string(28, ' '))
        << "column " << column;
    EXPECT_EQ(screen.CursorRow(), reportRow + 1);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(console.flushes, 1);
  }
}

}  // namespace
}  // namespace shared
