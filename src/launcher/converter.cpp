// The converter: event lists to a mission file, with its time table, the
// summary, the pieces of a long file and the key wait that ends it. The
// ordinary conversion asks its questions first; the first run's
// demonstration starts from a preset state and draws nothing.

#include <iterator>
#include <string>
#include <string_view>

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
// count from the landing. The typed spelling is tried for the list typed.
void ConvertLists(Launcher& launcher, MissionOutput& mission, std::string& listBytes) {
  const ConversionState& state = launcher.conversion;
  const std::string& typed = state.listNameAsTyped;
  if (state.allLists) {
    ConvertList(launcher, typed, "LAUNCH.TXT", false, mission, listBytes);
    ConvertList(launcher, "", "ON-ORBIT.TXT", false, mission, listBytes);
    ConvertList(launcher, "", "LANDING.TXT", true, mission, listBytes);
    return;
  }
  const std::string listName = state.listName;
  ConvertList(launcher, typed, listName, listName.ends_with("LANDING.TXT"), mission, listBytes);
}

// A long file's pieces were built with its events and are already in place;
// only a file whose header does not read back as written is read back whole.
void ShowOrSplitPieces(Launcher& launcher, const MissionOutput& mission) {
  if (const MissionPieces* pieces = mission.Pieces()) {
    ShowPieces(launcher.screen(), *pieces, MissionFileNameOnDisk(launcher));
  } else {
    SplitMissionFile(launcher, launcher.settings.missionFileName());
  }
}

void PrintSummary(Launcher& launcher, const MissionOutput& mission) {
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
    ShowOrSplitPieces(launcher, mission);
    screen.LineBreak();
  }
  shared::NormalColours(screen);
  shared::PrintCentred(screen, "CALCULATIONS COMPLETE");
  shared::PrintCentred(screen, "PRESS <ENTER> FOR ANOTHER CALCULATION");
  shared::PrintCentred(screen, "PRESS <ESC> FOR MENU");
}

// ENTER converts again, ESC shows the menu; every other key is ignored.
Next WaitAfterConversion(Launcher& launcher) {
  constexpr char keys[] = {platform::KEY_ENTER, platform::KEY_ESCAPE};
  const char key = shared::WaitForChoice(launcher.console, std::string_view(keys, std::size(keys)));
  return key == platform::KEY_ENTER ? Next::Converter : Next::MainMenu;
}

}  // namespace

Next ConvertEventLists(Launcher& launcher) {
  launcher.policy = ErrorPolicy::Conversion;
  if (!AskConversionQuestions(launcher)) return Next::MainMenu;
  // One buffer holds each file read in turn: the tracking table, the earlier
  // mission file's head, then every list.
  std::string& readBuffer = ConversionReadBuffer();
  PrepareConversion(launcher, readBuffer);
  PrintTableHeading(launcher);
  MissionOutput mission = StartMissionFile(launcher);
  ConvertLists(launcher, mission, readBuffer);
  // The mission file and its pieces go in place together, before the
  // summary tells of them; a failure before this leaves every file whole.
  mission.Commit(launcher.conversion.eventCount > formats::MAX_EVENTS_PER_FILE);
  PrintSummary(launcher, mission);
  return WaitAfterConversion(launcher);
}

Next ConvertDemonstration(Launcher& launcher) {
  ConversionState& state = launcher.conversion;
  state.launchDayNumber = shared::DayNumberFromLocalDateTime(state.launchDate, state.launchTime,
                                                             state.gmtDifferenceHours);
  state.landingDayNumber = shared::DayNumberFromLocalDateTime(state.landingDate, state.landingTime,
                                                              state.gmtDifferenceHours);
  std::string& readBuffer = ConversionReadBuffer();
  PrepareConversion(launcher, readBuffer);
  MissionOutput mission = StartMissionFile(launcher);
  ConvertList(launcher, "", "LAUNCH.TXT", false, mission, readBuffer);
  mission.Commit(false);
  launcher.demoMode = false;
  return WaitAfterConversion(launcher);
}

}  // namespace launcher
