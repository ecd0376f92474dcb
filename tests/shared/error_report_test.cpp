#include "shared/error_report.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/script_console.h"

namespace shared {
namespace {

std::string TestWording(const std::string& code, const std::string& step) {
  return "ERROR" + code + "AT" + step;
}

std::string NumbersLast(const std::string& code, const std::string& step) {
  return "ERROR AT" + step + "CODE" + code.substr(0, code.size() - 1);
}

// The program's wording gets the numbers' print forms; a failure that names a
// file adds its name in brackets after the text, one blank after it.
TEST(ErrorReportTest, TheWordingGetsThePrintFormsAndTheFileFollows) {
  EXPECT_EQ(ReportText(TestWording, 61, 40), "ERROR 61 AT 40 ");
  EXPECT_EQ(ReportText(TestWording, -3, 7), "ERROR-3 AT 7 ");
  EXPECT_EQ(ReportText(TestWording, platform::Failure(61, 40)), "ERROR 61 AT 40 ");
  EXPECT_EQ(ReportText(TestWording, platform::Failure(61, 40, "VTXMAIN.INI")),
            "ERROR 61 AT 40 (VTXMAIN.INI)");
  EXPECT_EQ(ReportText(NumbersLast, platform::Failure(61, 40, "VTXMAIN.INI")),
            "ERROR AT 40 CODE 61 (VTXMAIN.INI)");
  // A file refused for its size says its limit after its name.
  EXPECT_EQ(ReportText(TestWording, platform::Failure(7, 40, "VTXMAIN.INI", 1 << 20)),
            "ERROR 7 AT 40 (VTXMAIN.INI) TOO LARGE - OVER 1 MB");
}

std::string ToolsWording(const std::string& code, const std::string& step) {
  return "UNEXPECTED ERROR CODE " + code + " IN LINE " + step;
}

// The report starts a line of its own, whether or not the cursor stands at column 1.
TEST(ErrorReportTest, TheReportIsNeverGluedToTheScreen) {
  for (int column : {1, 2, 80}) {
    platform::ScriptConsole console;
    platform::Screen& screen = console.screen();
    screen.Locate(22, 1);
    screen.Print(std::string(column - 1, '#'));
    if (column == 80) screen.Print("#");  // a full row leaves the cursor on the next one
    ReportUnexpectedError(console, ToolsWording, platform::Failure(61, 400, "LAUNCH.TXT"));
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
