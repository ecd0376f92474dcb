#include <optional>
#include <string>
#include <utility>

#include "formats/mission_set.h"
#include "launcher/launcher.h"
#include "launcher/step_references.h"

namespace launcher {

Next StartUp(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  launcher.demoMode = false;
  launcher.policy = ErrorPolicy::StartUp;
  // A mission set that a killed conversion left half in place is finished
  // before anything reads it.
  formats::RecoverMissionSets(launcher.files, STEP_RECOVER_MISSION_SET);
  // A directory without settings gets the factory settings, read back as written.
  std::optional<formats::Settings> settings =
      formats::ReadSettingsIfPresent(launcher.files, STEP_LOAD_SETTINGS);
  if (!settings) {
    formats::WriteDefaultSettings(launcher.files, STEP_WRITE_DEFAULT_SETTINGS);
    settings = formats::ReadSettings(launcher.files, STEP_LOAD_SETTINGS);
  }
  launcher.settings = std::move(*settings);
  // "DEMO.DOC" marks a directory whose first run is still due.
  if (!launcher.files.Exists("DEMO.DOC")) return Next::MainMenu;
  launcher.demoMode = true;
  ShowWelcomeText(launcher);
  return Next::FirstRun;
}

void ShowWelcomeText(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  auto line = [&screen](const std::string& text) {
    screen.Print(text);
    screen.LineBreak();
  };
  line("");
  shared::AlarmColours(screen);
  line(" READ FIRST BEFORE PROCEEDING.  THIS IS THE ONLY TIME THIS MESSAGE WILL APPEAR.");
  shared::NormalColours(screen);
  line("");
  line(std::string(" ") + shared::RIGHTS_NOTICE + launcher.settings.noticeYears());
  line("");
  line(" Vantorix is a mission clock modeled after the ones at the Kennedy");
  line(" Space Center.  This is not a toy or a game but a program to give the serious");
  line(" space enthusiast some idea of what is going on during a space mission.");
  line("");
  line(" If you're like most new software users, you don't want to read the");
  line(" documentation but want to see what the software does.  While you are reading");
  line(" this, your computer is creating a demonstration file for you.  Once this is");
  line(" done, press <ESC> on your keyboard, and select option <2> from the menu to");
  line(" run the Vantorix demo.  After viewing the demo, I suggest you");
  line(" read the documentation so that you will get the most use out of this software.");
  line("");
  line(" Press any of the function keys 1 through 8.  When you do press a function key");
  line(" continue doing so until you return to the format that you started with.  This");
  line(" is because several formats may be assigned to a single 'F' key.  Press F1 for");
  line(" an on line help screen and for more information.  Again when you finish the  ");
  line(" demo read the documentation to get the most out of Vantorix.");
  line("");
  line(" Press <ESC> and then <2>.");
}

}  // namespace launcher
