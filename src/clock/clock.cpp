#include "clock/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_screens.h"
#include "clock/clock_session.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "platform/failure.h"
#include "shared/error_report.h"

namespace missionclock {
namespace {

using platform::Key;

// The formats of each function key F2 to F6, in the order a second press
// of the key moves through them.
struct KeyFormats {
  unsigned char scan;
  Format first;
  Format second;
};
constexpr KeyFormats KEY_FORMATS[] = {
    {platform::SCAN_F1 + 1, Format::Countdown, Format::BigCount},
    {platform::SCAN_F1 + 2, Format::ComingEvents, Format::PastEvents},
    {platform::SCAN_F1 + 3, Format::MissionData, Format::TrackingTable},
    {platform::SCAN_F1 + 4, Format::HoldList, Format::HoldList},
    {platform::SCAN_F1 + 5, Format::MissionFiles, Format::MissionFiles},
};

// The clock's report of an unexpected failure, from the numeric print forms
// of its code and step reference (" 48 ").
std::string ReportWording(const std::string& codeText, const std::string& stepText) {
  return "PROGRAM CLOCK HAS AN UNEXPECTED ERROR" + codeText + "IN LINE" + stepText;
}

// Without a directory of its own, the clock lists nothing and stamps a file
// through the file layer (its size and modification time), which tests use.
class FilesDirectory : public Directory {
 public:
  explicit FilesDirectory(platform::Files& files) : files_(files) {}
  std::vector<std::string> FileNames() override { return {}; }
  std::optional<ChangeStamp> Stamp(const std::string& name) override {
    try {
      auto stamp = files_.StampIfPresent(name, STEP_WATCH_FILES);
      if (!stamp) return std::nullopt;
      return ChangeStamp{stamp->size, stamp->modifiedNanoseconds};
    } catch (const platform::Failure&) {
      return std::nullopt;
    }
  }

 private:
  platform::Files& files_;
};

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

ClockView ViewAfterKey(const ClockView& view, Key key) {
  ClockView next = view;
  if (key.IsExtended(platform::SCAN_F1)) {
    if (view.format == Format::Help) {
      next.format = view.beforeHelp;
    } else {
      next.beforeHelp = view.format;
      next.format = Format::Help;
    }
    return next;
  }
  for (const KeyFormats& formats : KEY_FORMATS) {
    if (!key.IsExtended(formats.scan)) continue;
    next.format = view.format == formats.first ? formats.second : formats.first;
    return next;
  }
  return next;
}

int RunClock(platform::Console& console, platform::Files& files, const ClockOptions& options) {
  MissionLoad load = ReadMissionData(files, options.mission);
  SessionEnd end = SessionEnd::Escape;
  if (load.loaded) {
    FilesDirectory viaFiles(files);
    Directory& directory = options.directory ? *options.directory : viaFiles;
    Session session(console, files, directory, options, std::move(load.mission));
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
