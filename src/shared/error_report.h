#pragma once
// The reports that end a program, and the missing-list message. Each program
// words its own report; the line it makes is printed the same way in all.

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/failure.h"

namespace shared {

// A program's wording of its unexpected-error report: the one line (without
// the line break) made of the numeric print forms of the failure code and of
// the step reference (" 61 ": the sign's place, the digits, a blank).
using ReportWording = std::string (*)(const std::string& codeText, const std::string& stepText);

// The report of a failure in the wording.
std::string ReportText(ReportWording wording, int code, int stepReference);
// The same, followed by the file's name in brackets when a file failed, one
// blank after the text: "UNEXPECTED ERROR CODE  61  IN LINE  400 (LAUNCH.TXT)", and for a
// file refused for its size, its limit after that: "... (LAUNCH.TXT) TOO LARGE - OVER 64 MB".
std::string ReportText(ReportWording wording, const platform::Failure& failure);

// Prints the report of the failure on a line of its own (after a line break
// when the cursor is not at column 1), in the colours in force, then a line
// break, and shows the screen. The caller ends the program.
void ReportUnexpectedError(platform::Console& console, ReportWording wording,
                           const platform::Failure& failure);

// An empty line, the blinking "<name> NOT PRESENT IN THIS PROGRAM", an empty
// line, and three seconds' pause.
void ReportMissingList(platform::Console& console, std::string_view listName);

}  // namespace shared
