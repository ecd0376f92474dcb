#include "shared/error_report.h"

#include "shared/number_text.h"
#include "shared/screen_conventions.h"

namespace shared {

std::string ReportText(ErrorPolicy policy, int code, int stepReference) {
  const std::string codeText = PrintForm(code);
  const std::string stepText = PrintForm(stepReference);
  switch (policy) {
    case ErrorPolicy::LauncherStartUp:
      return "PROGRAM VTXMAIN AS AN UNEXPECTED ERROR " + codeText + " IN LINE " + stepText;
    case ErrorPolicy::LauncherConversion:
      return "AN UNEXPECTED ERROR " + codeText + " IN LINE " + stepText + " IN PROGRAM VTXMAIN";
    case ErrorPolicy::LauncherDemoReset: {
      // The two numbers in print zones of 14 columns.
      std::string text = codeText;
      text.resize((text.size() / 14 + 1) * 14, ' ');
      return text + stepText;
    }
    case ErrorPolicy::Tools:
      return "UNEXPECTED ERROR CODE " + codeText + " IN LINE " + stepText;
    case ErrorPolicy::Breaker:
      return "AN UNEXPECTED ERROR CODE " + codeText + " IN LINE " + stepText;
  }
  return {};
}

std::string ReportText(ErrorPolicy policy, const platform::Failure& failure) {
  std::string text = ReportText(policy, failure.code, failure.stepReference);
  // The numbers' print form already ends with a blank.
  if (failure.fileName.empty()) return text;
  if (text.back() != ' ') text += ' ';
  text += "(" + failure.fileName + ")";
  return text;
}

namespace {

void PrintReport(platform::Console& console, const std::string& text) {
  platform::Screen& screen = console.screen();
  screen.cursorVisible = false;
  // Never glued to the end of what the screen shows.
  if (screen.CursorColumn() != 1) screen.LineBreak();
  screen.Print(text);
  screen.LineBreak();
  console.Flush();
}

}  // namespace

void ReportUnexpectedError(platform::Console& console, ErrorPolicy policy, int code,
                           int stepReference) {
  PrintReport(console, ReportText(policy, code, stepReference));
}

void ReportUnexpectedError(platform::Console& console, ErrorPolicy policy,
                           const platform::Failure& failure) {
  PrintReport(console, ReportText(policy, failure));
}

void ReportMissingList(platform::Console& console, std::string_view listName) {
  platform::Screen& screen = console.screen();
  screen.LineBreak();
  AlarmColours(screen);
  screen.Print(std::string(listName) + " NOT PRESENT IN THIS PROGRAM");
  screen.LineBreak();
  NormalColours(screen);
  screen.LineBreak();
  console.PauseSeconds(3);
}

}  // namespace shared
