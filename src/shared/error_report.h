#pragma once
// The reports that end a program, and the missing-list message.

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/failure.h"

namespace shared {

// Each program has one error policy in force at a time; it decides the
// wording of the unexpected-error report.
enum class ErrorPolicy {
  LauncherStartUp,
  LauncherConversion,
  LauncherDemoReset,
  Tools,    // the tools program's start-up and its event editor
  Breaker,  // the TV schedule breaker
};

// The one-line report (without the line break) of a failure under a policy.
std::string ReportText(ErrorPolicy policy, int code, int stepReference);
// The same, followed by the file's name in brackets when a file failed, one
// blank after the text: "UNEXPECTED ERROR CODE  61  IN LINE  400 (LAUNCH.TXT)".
std::string ReportText(ErrorPolicy policy, const platform::Failure& failure);

// Prints the report on a line of its own (after a line break when the cursor
// is not at column 1), in the colours in force, then a line break, and shows
// the screen. The caller ends the program.
void ReportUnexpectedError(platform::Console& console, ErrorPolicy policy, int code,
                           int stepReference);
// The same for a failure, naming its file when a file failed.
void ReportUnexpectedError(platform::Console& console, ErrorPolicy policy,
                           const platform::Failure& failure);

// An empty line, the blinking "<name> NOT PRESENT IN THIS PROGRAM", an empty
// line, and three seconds' pause.
void ReportMissingList(platform::Console& console, std::string_view listName);

}  // namespace shared
