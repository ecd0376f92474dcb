#pragma once
// VTXMAIN, the launcher: its state for one run and the screens it moves between.

#include <array>
#include <optional>
#include <string>

#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "formats/tracking_table.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shared/error_report.h"
#include "shared/screen_conventions.h"

namespace launcher {

// The launcher's error policies: the wording of its unexpected-error report
// while the start-up, a conversion or a demonstration reset runs.
enum class ErrorPolicy { StartUp, Conversion, DemoReset };
shared::ReportWording WordingOf(ErrorPolicy policy);

// The converter's state, kept for the whole run of the launcher: the tables
// are carried from one conversion to the next.
struct ConversionState {
  std::string listName;
  // The list name as it was typed, looked for before the upper-cased
  // listName; empty when nothing was typed (the demonstration).
  std::string listNameAsTyped;
  bool allLists = false;
  std::string missionName;
  float gmtDifferenceHours = 0;
  std::string launchDate, launchTime, landingDate, landingTime;
  double launchDayNumber = 0;
  double landingDayNumber = 0;
  formats::TrackingTable trackingTable;
  std::array<formats::SpecialEntry, 6> specialTable;
  long long eventCount = 0;
};

// The mission file name and GMT difference (as settings texts) of the last
// conversion of this run.
struct ConvertedMission {
  std::string missionFileName;
  std::string gmtDifference;
};

struct Launcher {
  platform::Console& console;
  platform::Files& files;
  formats::Settings settings;
  ConversionState conversion;
  bool demoMode = false;
  // Set by every conversion, the first run's demonstration included; kept
  // through the reload before a program switch, so that the clock shows the
  // mission just converted with the local times that were typed.
  std::optional<ConvertedMission> lastConversion = std::nullopt;
  ErrorPolicy policy = ErrorPolicy::StartUp;
  // The answers typed in this run, for Up to recall at the same question.
  shared::Answers answers = {};
  // The directory of the installed suite's data (the notes and the sample
  // lists), from which a new mission directory is set up; empty when the
  // programs run where no such directory was found.
  std::string installedData = {};

  platform::Screen& screen() { return console.screen(); }
  shared::VersionLine Version() const { return {settings.versionText(), settings.noticeYears()}; }
};

// Where a screen of the launcher leads.
enum class Next {
  FirstRun,
  MainMenu,
  Converter,
  DemoReset,
  DefaultsEditor,
  StartClock,
  StartTools,
  Exit,
};

// Runs the launcher until it ends; returns the exit status. Failures end it
// with the report of the error policy in force. `installedData` is the
// directory of the installed notes and sample lists (Launcher::installedData).
int RunLauncher(platform::Console& console, platform::Files& files,
                const std::string& installedData = "");

// The screens, each in its own file.
Next StartUp(Launcher& launcher);
Next RunFirstRun(Launcher& launcher);
Next ShowMainMenu(Launcher& launcher);
Next ConvertEventLists(Launcher& launcher);
Next ResetDemo(Launcher& launcher);
Next RunDefaultsEditor(Launcher& launcher);

// The welcome text of a first run.
void ShowWelcomeText(Launcher& launcher);
// The files that set up a new mission directory, copied from the installed
// data: the sample lists, then the notes that make the next start a first run.
inline constexpr const char* SET_UP_FILES[] = {"LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT",
                                               "DEMO.DOC"};
// In a directory with neither settings nor "DEMO.DOC", when the installed
// data hold the notes: asks whether to set the directory up as a new mission
// directory, and on Y copies SET_UP_FILES there (none that exists already is
// replaced). False when the offer is declined (N or Escape).
bool OfferSetUp(Launcher& launcher);
// Reloads and saves the settings (with the launcher's stamps) and replaces the
// launcher by the named program. After a conversion in this run, the saved
// settings name its mission file and GMT difference.
void StartProgram(Launcher& launcher, const std::string& name);

// The notes text of "DEMO.DOC" and its writer.
std::string DemoNotesText();
void WriteDemoNotes(platform::Files& files, int step);

// The demonstration mission's zone: local time there is GMT minus five hours.
inline constexpr int DEMO_GMT_DIFFERENCE_HOURS = -5;
// The demonstration zone's date and time at the universal date and time.
platform::DateTime DemoZoneTime(const platform::DateTime& universal);

// The demonstration's launch and landing, local texts derived from the clock:
// launch five minutes after `now`, landing eleven days later at 12:13:00.
struct DemoTimes {
  std::string launchDate, launchTime, landingDate, landingTime;
};
DemoTimes ComputeDemoTimes(const platform::DateTime& now);
// Replaces "DEMO.BIH" with the seven holds of the demonstration countdown.
void WriteDemoHoldList(platform::Files& files, int step);
// The first run's data before its conversion: the hold list, and the
// converter's state preset for the demonstration conversion (its times from
// the clock in the demonstration's zone).
void SetUpFirstRun(Launcher& launcher);
// The end of a first run: "DEMO.DOC" renamed to "VTXSHOW.DOC", so that the
// next start goes to the main menu.
void FinishFirstRun(Launcher& launcher);

// The converter's demonstration entry: converts "LAUNCH.TXT" into "DEMO.JDF"
// from the preset state without drawing, then waits for ENTER or ESC.
Next ConvertDemonstration(Launcher& launcher);
// Copies `missionFileName`.JDF, read back whole, into pieces of at most
// MAX_EVENTS_PER_FILE events, lettered A to Z, reporting each piece on the
// screen at the cursor; the pieces are put in place together at the end.
// False when they are in place but the disk reported an error after.
bool SplitMissionFile(Launcher& launcher, const std::string& missionFileName);

}  // namespace launcher
