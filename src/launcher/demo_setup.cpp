// The first run's demonstration data: launch and landing times from the
// clock, the hold list, and the notes file renamed so that the next start
// goes to the menu.

#include "launcher/demo_setup.h"

#include "formats/event_list_file.h"
#include "formats/file_names.h"
#include "launcher/launcher_state.h"
#include "launcher/step_references.h"
#include "shared/civil_time.h"

namespace launcher {

platform::DateTime DemoZoneTime(const platform::DateTime& universal) {
  platform::DateTime zone = shared::DateTimeFromSeconds(shared::SecondsFromDateTime(universal) +
                                                        DEMO_GMT_DIFFERENCE_HOURS * 3600);
  zone.millisecond = universal.millisecond;
  return zone;
}

DemoTimes ComputeDemoTimes(const platform::DateTime& now) {
  const platform::DateTime launch =
      shared::DateTimeFromSeconds(shared::SecondsFromDateTime(now) + 5 * 60);
  platform::DateTime landing = launch;
  landing.day += 11;
  landing.hour = 12;
  landing.minute = 13;
  landing.second = 0;
  landing = shared::DateTimeFromSeconds(shared::SecondsFromDateTime(landing));
  return DemoTimes{shared::CivilDateText(launch), shared::CivilTimeText(launch),
                   shared::CivilDateText(landing), shared::CivilTimeText(landing)};
}

void WriteDemoHoldList(platform::Files& files, int step) {
  // The MET at which each hold of the countdown stands, and how long it lasts.
  static constexpr const char* HOLDS[][2] = {
      {"0/00:09:00", "0/00:10:00"}, {"0/00:20:00", "0/00:10:00"}, {"0/03:00:00", "0/02:00:00"},
      {"0/06:00:00", "0/01:00:00"}, {"0/11:00:00", "0/14:47:00"}, {"0/19:00:00", "0/04:00:00"},
      {"1/03:00:00", "0/04:00:00"},
  };
  std::string bytes;
  for (const auto& hold : HOLDS) formats::AppendEventLine(bytes, hold[0], hold[1]);
  files.Replace(formats::DEMO_HOLD_LIST_FILE_NAME, bytes, step, platform::NameOrigin::Picked);
}

void SetUpFirstRun(Launcher& launcher) {
  // The demonstration's times are those of its own zone, whatever the
  // machine's zone is, so that it launches five minutes from now anywhere.
  const DemoTimes times = ComputeDemoTimes(DemoZoneTime(launcher.console.UniversalNow()));
  WriteDemoHoldList(launcher.files, STEP_WRITE_HOLD_LIST);

  ConversionState& state = launcher.conversion;
  state.missionName = formats::DEMO_MISSION_NAME;
  state.gmtDifferenceHours = DEMO_GMT_DIFFERENCE_HOURS;
  state.launchDate = times.launchDate;
  state.launchTime = times.launchTime;
  state.landingDate = times.landingDate;
  state.landingTime = times.landingTime;
  state.listName = "LAUNCH.TXT";
  state.allLists = true;
  launcher.settings.missionFileName() = formats::DEMO_MISSION_NAME;
  launcher.lastConversion =
      ConvertedMission{formats::DEMO_MISSION_NAME, std::to_string(DEMO_GMT_DIFFERENCE_HOURS)};
  launcher.demoMode = true;
}

void FinishFirstRun(Launcher& launcher) {
  launcher.files.Rename(formats::DEMO_NOTES_FILE_NAME, formats::SHOWN_NOTES_FILE_NAME,
                        STEP_RENAME_DEMO_NOTES);
}

}  // namespace launcher
