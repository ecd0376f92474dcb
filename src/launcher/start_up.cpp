/*
 * Decides how a launch begins and tells the caller through the returned Next value. Control runs
 * from the repair of mission sets through the set-up offer and the settings to the test for the
 * demonstration notes. Each stage looks at files that an earlier one may have written, so their
 * order matters. The outcome is kept in the launcher's settings, demoMode and policy.
 */
#include "launcher/start_up.h"

#include <optional>
#include <string>
#include <utility>

#include "formats/file_names.h"
#include "formats/mission_set.h"
#include "launcher/launcher_state.h"
#include "launcher/step_references.h"

namespace launcher {

namespace {

// The installed file of that name.
std::string InstalledFile(const Launcher& launcher, const std::string& name) {
  return launcher.installedData + "/" + name;
}

// Whether to offer the set-up: no settings and no notes here, and installed
// notes to copy.
bool SetUpIsOffered(Launcher& launcher) {
  platform::Files& files = launcher.files;
  // The empty test comes first because InstalledFile would otherwise turn an empty directory into
  // "/DEMO.DOC", a path at the root.
  return !launcher.installedData.empty() && !files.Exists(formats::SETTINGS_FILE_NAME) &&
         !files.Exists(formats::DEMO_NOTES_FILE_NAME) &&
         files.Exists(InstalledFile(launcher, formats::DEMO_NOTES_FILE_NAME));
}

}  // namespace

bool OfferSetUp(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  screen.PrintAt(2, 2, "THIS DIRECTORY HOLDS NO VANTORIX SETTINGS AND NO DEMO.DOC.");
  screen.PrintAt(4, 2, "It can be set up as a new mission directory: the notes (DEMO.DOC) and the");
  screen.PrintAt(5, 2,
                 "sample lists LAUNCH.TXT, ON-ORBIT.TXT and LANDING.TXT are copied here from");
  const std::string place = launcher.installedData;
  // A long path keeps its end, the part that tells directories apart: of 100 characters the last
  // 75 are shown after "...", 78 in all. A path of exactly 78 is printed whole.
  screen.PrintAt(6, 2, place.size() > 78 ? "..." + place.substr(place.size() - 75) : place);
  screen.PrintAt(7, 2, "and the first run shows the demonstration.");
  shared::ValueColours(screen);
  screen.PrintAt(9, 2, "Set Up This Directory (Y/N)");
  shared::NormalColours(screen);
  screen.PrintAt(11, 2, "N or <ESC> Ends VTXMAIN, Nothing Written");
  // The std::string is needed: adding a char to the bare literal would move a pointer instead of
  // appending Escape.
  const std::string choices = std::string("YyNn") + platform::KEY_ESCAPE;
  const char answer = shared::WaitForChoice(launcher.console, choices);
  if (answer != 'Y' && answer != 'y') return false;
  // The notes go last: a set-up cut short is offered again at the next start.
  for (const char* name : SET_UP_FILES) {
    const std::string source = InstalledFile(launcher, name);
    // Skipping files already here lets a repeated set-up carry on where it stopped: if only
    // LAUNCH.TXT was copied, it is left alone and the rest follow. A list absent from the
    // installed data is passed over without ending the set-up.
    if (launcher.files.Exists(name) || !launcher.files.Exists(source)) continue;
    const std::string bytes = launcher.files.ReadAll(source, STEP_SET_UP_READ_DATA);
    launcher.files.Replace(name, bytes, STEP_SET_UP_COPY_DATA);
  }
  return true;
}

Next StartUp(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  launcher.demoMode = false;
  launcher.policy = ErrorPolicy::StartUp;
  // A mission set that a killed conversion left half in place is finished
  // before anything reads it.
  formats::RecoverMissionSets(launcher.files, STEP_RECOVER_MISSION_SET);
  // This must come before the default settings are written, since a settings file here makes
  // SetUpIsOffered false.
  if (SetUpIsOffered(launcher)) {
    if (!OfferSetUp(launcher)) {
      shared::SystemColours(screen);
      screen.Clear();
      return Next::Exit;
    }
    screen.Clear();
  }
  // A directory without settings gets the factory settings, read back as written.
  std::optional<formats::Settings> settings =
      formats::ReadSettingsIfPresent(launcher.files, STEP_LOAD_SETTINGS);
  if (!settings) {
    formats::WriteDefaultSettings(launcher.files, STEP_WRITE_DEFAULT_SETTINGS);
    settings = formats::ReadSettings(launcher.files, STEP_LOAD_SETTINGS);
  }
  // Stored before ShowWelcomeText runs, which takes the notice years from launcher.settings.
  launcher.settings = std::move(*settings);
  // "DEMO.DOC" marks a directory whose first run is still due.
  if (!launcher.files.Exists(formats::DEMO_NOTES_FILE_NAME)) return Next::MainMenu;
  launcher.demoMode = true;
  ShowWelcomeText(launcher);
  return Next::FirstRun;
}

// Prints from the cursor onwards without clearing or positioning, so StartUp clears the screen
// beforehand. It returns without waiting for a key, leaving the text up while the caller acts on
// Next::FirstRun.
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
