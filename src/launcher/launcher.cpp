#include "launcher/launcher.h"

#include <cstdlib>

#include "launcher/converter.h"
#include "launcher/defaults_editor.h"
#include "launcher/demo_reset.h"
#include "launcher/first_run.h"
#include "launcher/main_menu.h"
#include "launcher/start_up.h"
#include "launcher/step_references.h"
#include "platform/failure.h"

namespace launcher {

int RunLauncher(platform::Console& console, platform::Files& files,
                const std::string& installedData) {
  Launcher launcher{console, files, {}, {}};
  launcher.installedData = installedData;
  try {
    Next next = StartUp(launcher);
    for (;;) {
      switch (next) {
        case Next::FirstRun:
          next = RunFirstRun(launcher);
          break;
        case Next::MainMenu:
          next = ShowMainMenu(launcher);
          break;
        case Next::Converter:
          next = ConvertEventLists(launcher);
          break;
        case Next::DemoReset:
          next = ResetDemo(launcher);
          break;
        case Next::DefaultsEditor:
          next = RunDefaultsEditor(launcher);
          break;
        case Next::StartClock:
          // The clock goes back to VTXMAIN on Escape only when it sees this mark.
          setenv("VTX_STARTED_BY_VTXMAIN", "1", 1);
          StartProgram(launcher, "CLOCK");
          return 0;
        case Next::StartTools:
          StartProgram(launcher, "VTXUTILS");
          return 0;
        case Next::Exit:
          console.Flush();
          return 0;
      }
    }
  } catch (const platform::Failure& failure) {
    shared::ReportUnexpectedError(console, WordingOf(launcher.policy), failure);
    return 1;
  }
}

void StartProgram(Launcher& launcher, const std::string& name) {
  // The order matters: reload, put the last conversion's two values over the loaded ones, save,
  // and only then start the program, so that the file is up to date by then.
  launcher.settings = formats::ReadSettings(launcher.files, STEP_RELOAD_SETTINGS);
  // The reload drops what changed in memory, except the mission just
  // converted: the clock is to show that one, in the zone its times were
  // typed in.
  if (launcher.lastConversion) {
    launcher.settings.missionFileName() = launcher.lastConversion->missionFileName;
    launcher.settings.gmtDifference() = launcher.lastConversion->gmtDifference;
  }
  formats::SaveSettings(launcher.files, launcher.settings, STEP_SAVE_SETTINGS);
  launcher.console.StartProgram(name, STEP_START_PROGRAM);
}

}  // namespace launcher
