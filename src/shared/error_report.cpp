#include "shared/error_report.h"

#include "shared/number_text.h"
#include "shared/screen_conventions.h"

namespace shared {

std::string ReportText(ReportWording wording, int code, int stepReference) {
  return wording(PrintForm(code), PrintForm(stepReference));
}

std::string ReportText(ReportWording wording, const platform::Failure& failure) {
  std::string text = ReportText(wording, failure.code, failure.stepReference);
  // The numbers' print form already ends with a blank.
  if (failure.fileName.empty()) return text;
  if (text.back() != ' ') text += ' ';
  text += "(" + failure.fileName + ")";
  // A file refused for its size says the size it is over.
  if (failure.sizeLimit != 0) text += " " + platform::FailureWords(failure);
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

void ReportUnexpectedError(platform::Console& console, ReportWording wording,
                           const platform::Failure& failure) {
  PrintReport(console, ReportText(wording, failure));
}

void ReportMissingList(platform::Console& console, std::string_view listName) {
  platform::Screen& screen = console.screen();
  screen.LineBreak();
  AlarmColours(screen);
  screen.Print(std::string(listName) + " NOT PRESENT IN THIS PROGRAM");
  screen.LineBreak();
  // The normal colours return before the empty line and the pause, so that later output does not
  // take the alarm colours.
  NormalColours(screen);
  screen.LineBreak();
  console.PauseSeconds(3);
}

}  // namespace shared
