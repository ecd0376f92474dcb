#pragma once
// The launcher's state for one run, shared by its screens: the settings, the
// converter's state carried from one conversion to the next, and where a
// screen leads.

#include <array>
#include <optional>
#include <string>

#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "formats/tracking_table.h"
#include "launcher/error_policy.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shared/screen_conventions.h"

namespace launcher {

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
  // The one buffer every file a conversion reads goes into, in turn (the
  // tracking table, the earlier mission file's head, every list), for the
  // launcher's whole run: its memory stays at the largest file read.
  std::string readBuffer = {};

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

}  // namespace launcher
