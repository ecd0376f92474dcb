#include "clock/clock.h"

#include <algorithm>

#include "clock/clock_screens.h"
#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "platform/failure.h"
#include "shared/number_text.h"

namespace missionclock {
namespace {

using platform::Key;

// The formats of each function key F2 to F5, in the order a second press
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
};

bool IsEscape(Key key) { return key.IsChar(platform::KEY_ESCAPE); }

// The message screen waits for Escape alone.
void ShowProblem(platform::Console& console, const MissionLoad& load) {
  DrawProblemScreen(console.screen(), load);
  while (!IsEscape(console.ReadKey())) {
  }
}

// Draws each second and waits, without using the processor, until the next
// second begins or a key arrives. Returns at Escape.
void Tick(platform::Console& console, const MissionData& mission) {
  ClockView view;
  for (;;) {
    platform::DateTime universal = console.UniversalNow();
    DrawClockScreen(console.screen(), mission, view, SecondsFromUniversal(universal));
    // Waking at the boundary itself (never sleeping a fixed second, which
    // drifts) keeps the shown second within a few milliseconds of the real one.
    int toNextSecond = std::clamp(1000 - universal.millisecond, 1, 1000);
    if (!console.WaitForKey(toNextSecond)) continue;
    Key key = console.ReadKey();
    if (IsEscape(key)) return;
    view = ViewAfterKey(view, key);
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

int RunClock(platform::Console& console, platform::Files& files) {
  MissionLoad load = LoadMissionData(files);
  if (load.loaded) {
    Tick(console, load.mission);
  } else {
    ShowProblem(console, load);
  }
  try {
    console.StartProgram("VTXMAIN", STEP_START_LAUNCHER);
  } catch (const platform::Failure& failure) {
    platform::Screen& screen = console.screen();
    screen.Locate(24, 1);
    screen.Print("PROGRAM CLOCK HAS AN UNEXPECTED ERROR" + shared::PrintForm(failure.code) +
                 "IN LINE" + shared::PrintForm(failure.stepReference));
    screen.LineBreak();
    console.Flush();
    return 1;
  }
  return 0;
}

}  // namespace missionclock
