// The converter: event lists to a mission file, with its time table, the
// summary, the pieces of a long file and the key wait that ends it. The
// ordinary conversion asks its questions first; the first run's
// demonstration starts from a preset state and draws nothing.

#include <string>

#include "launcher/converter_steps.h"
#include "launcher/step_references.h"
#include "shared/day_numbers.h"
#include "shared/number_text.h"

namespace launcher {
namespace {

// Starts at the cursor, the row below the last answer.
void PrintTableHeading(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  screen.LineBreak();
  screen.LineBreak();
  screen.Print("MISSION " + launcher.conversion.missionName + " TIME TABLE");
  screen.LineBreak();
  screen.LineBreak();
  screen.PrintAtColumn(45, "LOCAL TIME");
  screen.PrintAtColumn(72, "MET");
  screen.LineBreak();
  screen.PrintAtColumn(43, "DATE  HH:MM:SS");
  screen.PrintAtColumn(68, "DD:HH:MM:SS");
  screen.LineBreak();
}

// "LAUNCH.TXT" stands for the three standard lists; a landing list's METs
// count from the landing.
void ConvertLists(Launcher& launcher, std::string& missionBytes) {
  const ConversionState& state = launcher.conversion;
  if (state.allLists) {
    ConvertList(launcher, "LAUNCH.TXT", false, missionBytes);
    ConvertList(launcher, "ON-ORBIT.TXT", false, missionBytes);
    ConvertList(launcher, "LANDING.TXT", true, missionBytes);
    return;
  }
  const std::string listName = state.listName;
  ConvertList(launcher, listName, listName.ends_with("LANDING.TXT"), missionBytes);
}

// The whole file is written at once, so a failure before this point leaves
// an earlier mission file of the same name whole. The bytes are released,
// since the splitting reads the file back.
void WriteMissionFile(Launcher& launcher, std::string& missionBytes) {
  launcher.files.Replace(MissionFileNameOnDisk(launcher), missionBytes, STEP_WRITE_MISSION);
  std::string().swap(missionBytes);
}

void PrintSummary(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  const long long eventCount = launcher.conversion.eventCount;
  screen.LineBreak();
  screen.LineBreak();
  shared::PrintCentred(
      screen, shared::NumberText(static_cast<double>(eventCount)) + " EVENTS IN THIS FILE");
  if (eventCount > formats::MAX_EVENTS_PER_FILE) {
    shared::ValueColours(screen);
    shared::PrintCentred(screen, "Because Of The Size Of This File VTXMAIN Will Fail To Run");
    shared::PrintCentred(screen, "Multiple Files are Being Created To Break The File Down");
    SplitMissionFile(launcher, launcher.settings.missionFileName());
    screen.LineBreak();
  }
  shared::NormalColours(screen);
  shared::PrintCentred(screen, "CALCULATIONS COMPLETE");
  shared::PrintCentred(screen, "PRESS <ENTER> FOR ANOTHER CALCULATION");
  shared::PrintCentred(screen, "PRESS <ESC> FOR MENU");
}

// ENTER converts again, ESC shows the menu; every other key is ignored.
Next WaitAfterConversion(Launcher& launcher) {
  const char key = shared::WaitForChoice(launcher.console, "\r\x1b");
  return key == platform::KEY_ENTER ? Next::Converter : Next::MainMenu;
}

}  // namespace

Next ConvertEventLists(Launcher& launcher) {
  launcher.policy = shared::ErrorPolicy::LauncherConversion;
  if (!AskConversionQuestions(launcher)) return Next::MainMenu;
  PrepareConversion(launcher);
  PrintTableHeading(launcher);
  std::string missionBytes;
  StartMissionFile(launcher, missionBytes);
  ConvertLists(launcher, missionBytes);
  WriteMissionFile(launcher, missionBytes);
  PrintSummary(launcher);
  return WaitAfterConversion(launcher);
}

Next ConvertDemonstration(Launcher& launcher) {
  ConversionState& state = launcher.conversion;
  state.launchDayNumber = shared::DayNumberFromLocalDateTime(state.launchDate, state.launchTime,
                                                             state.gmtDifferenceHours);
  state.landingDayNumber = shared::DayNumberFromLocalDateTime(state.landingDate, state.landingTime,
                                                              state.gmtDifferenceHours);
  PrepareConversion(launcher);
  std::string missionBytes;
  StartMissionFile(launcher, missionBytes);
  ConvertList(launcher, "LAUNCH.TXT", false, missionBytes);
  WriteMissionFile(launcher, missionBytes);
  launcher.demoMode = false;
  return WaitAfterConversion(launcher);
}

}  // namespace launcher
