#include "tools/tools.h"

#include <optional>
#include <string>
#include <utility>

#include "formats/mission_set.h"
#include "platform/failure.h"
#include "tools/event_editor.h"
#include "tools/schedule_breaker.h"
#include "tools/step_references.h"

namespace tools {
namespace {

// The failures of a write to a directory that takes none.
bool IsWriteRefusal(int code) {
  return code == platform::FAIL_PERMISSION || code == platform::FAIL_DISK_FULL ||
         code == platform::FAIL_ACCESS;
}

enum class Choice { Editor, Breaker, Leave };

Choice ShowToolsMenu(Tools& tools) {
  platform::Screen& screen = tools.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 2, "Vantorix Tools", 2, tools.Version());
  shared::NormalColours(screen);
  screen.PrintAt(8, 10, "1. EDITOR              - Editor for MET, DATE/TIME and BIH files");
  screen.PrintAt(10, 10, "2. NASA SELECT BREAKER - Makes an MET file from an ASCII");
  screen.PrintAt(11, 10, "                         NASA Select Tv schedule");
  screen.PrintAt(21, 29, "PRESS NUMBER OF CHOICE");
  screen.PrintAt(22, 29, "<ESC> EXIT PROGRAM");
  screen.LineBreak();
  // Other keys are read and dropped without a redraw.
  for (;;) {
    platform::Key key = tools.console.ReadKey();
    if (key.IsChar('1')) return Choice::Editor;
    if (key.IsChar('2')) return Choice::Breaker;
    if (key.IsChar(platform::KEY_ESCAPE)) return Choice::Leave;
  }
}

// The tools program runs only when the launcher handed over to it: the
// launcher sets the flag in the settings file, and the tools program clears it.
// In a directory that cannot be written (read-only, or a full disk) the flag
// stays set: nothing can be changed there anyway, the lists can still be
// viewed, and every save that then fails says so where it is made.
bool TakeLaunchPermit(Tools& tools) {
  std::optional<formats::Settings> settings =
      formats::ReadSettingsIfPresent(tools.files, STEP_LOAD_SETTINGS);
  if (!settings) return false;
  tools.settings = std::move(*settings);
  if (tools.settings.launchPermit() == "N") return false;
  try {
    formats::ConsumeLaunchPermit(tools.files, tools.settings, STEP_CONSUME_LAUNCH_PERMIT);
  } catch (const platform::Failure& failure) {
    if (!IsWriteRefusal(failure.code)) throw;
  }
  return true;
}

// A mission set a killed conversion left half in place is finished before
// anything reads it; a directory that takes no write keeps it for a program
// that can write there.
void FinishReplacedSets(Tools& tools) {
  try {
    formats::RecoverMissionSets(tools.files, STEP_RECOVER_MISSION_SET);
  } catch (const platform::Failure& failure) {
    if (!IsWriteRefusal(failure.code)) throw;
  }
}

void ShowRefusal(Tools& tools) {
  platform::Screen& screen = tools.screen();
  shared::SystemColours(screen);
  screen.Clear();
  screen.Print("Execute Program VTXMAIN.EXE To Start");
  screen.LineBreak();
}

}  // namespace

int RunTools(platform::Console& console, platform::Files& files) {
  Tools tools{console, files, {}};
  try {
    FinishReplacedSets(tools);
    if (!TakeLaunchPermit(tools)) {
      ShowRefusal(tools);
      console.Flush();
      return 1;
    }
    for (;;) {
      switch (ShowToolsMenu(tools)) {
        case Choice::Editor:
          RunEventEditor(tools);
          break;
        case Choice::Breaker:
          BreakSchedule(tools);
          break;
        case Choice::Leave:
          console.StartProgram("VTXMAIN", STEP_START_LAUNCHER);
          return 0;
      }
    }
  } catch (const platform::Failure& failure) {
    shared::ReportUnexpectedError(console, WordingOf(tools.policy), failure);
    return 1;
  }
}

}  // namespace tools
