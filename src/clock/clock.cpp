#include "clock/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_session.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "clock/view_screen.h"
#include "platform/failure.h"
#include "shared/error_report.h"

namespace missionclock {
namespace {

using platform::Key;

// The clock's report of an unexpected failure, from the numeric print forms
// of its code and step reference (" 48 ").
std::string ReportWording(const std::string& codeText, const std::string& stepText) {
  return "PROGRAM CLOCK HAS AN UNEXPECTED ERROR" + codeText + "IN LINE" + stepText;
}

// The message screen waits for Escape (or Ctrl-C, which ends the clock).
SessionEnd ShowProblem(platform::Console& console, const MissionLoad& load) {
  DrawProblemScreen(console.screen(), load);
  for (;;) {
    const Key key = console.ReadKey();
    if (key.IsChar(platform::KEY_ESCAPE)) return SessionEnd::Escape;
    if (IsInterrupt(key)) return SessionEnd::Interrupt;
  }
}

}  // namespace

int RunClock(platform::Console& console, platform::Files& files, const ClockOptions& options) {
  MissionLoad load = ReadMissionData(files, options.mission);
  SessionEnd end = SessionEnd::Escape;
  if (load.loaded) {
    Session session(console, files, options, std::move(load.mission));
    end = session.RunKeyLoop();
  } else {
    end = ShowProblem(console, load);
  }
  // The clock holds nothing unsaved: every live change is in its file already.
  if (end == SessionEnd::Interrupt || !options.startedByLauncher) {
    console.screen().cursorVisible = false;
    console.Flush();
    return end == SessionEnd::Interrupt ? INTERRUPTED_STATUS : 0;
  }
  try {
    console.StartProgram("VTXMAIN", STEP_START_LAUNCHER);
  } catch (const platform::Failure& failure) {
    console.screen().Locate(24, 1);
    shared::ReportUnexpectedError(console, ReportWording, failure);
    return 1;
  }
  return 0;
}

}  // namespace missionclock
