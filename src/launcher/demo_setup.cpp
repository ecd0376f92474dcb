// The first run's demonstration data: launch and landing times from the
// clock, the hold list, and the notes file renamed so that the next start
// goes to the menu.

#include <chrono>

#include "formats/event_list_file.h"
#include "launcher/launcher.h"
#include "launcher/step_references.h"
#include "shared/time_text.h"

namespace launcher {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

std::string DateText(int month, int day, int year) {
  std::string yearText = std::to_string(year);
  if (yearText.size() < 4) yearText.insert(0, 4 - yearText.size(), '0');
  return shared::TwoDigitText(month) + "/" + shared::TwoDigitText(day) + "/" + yearText;
}

// One carry is always enough: five minutes move the date by at most a day,
// and eleven days are fewer than the shortest month.
void CarryDay(int& month, int& day, int& year) {
  if (day > MonthLength(month, year)) {
    day -= MonthLength(month, year);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
}

}  // namespace

platform::DateTime DemoZoneTime(const platform::DateTime& universal) {
  using namespace std::chrono;
  const sys_days date =
      year_month_day{year{universal.year}, month{static_cast<unsigned>(universal.month)},
                     day{static_cast<unsigned>(universal.day)}};
  const sys_seconds instant = date + hours{universal.hour + DEMO_GMT_DIFFERENCE_HOURS} +
                              minutes{universal.minute} + seconds{universal.second};
  const sys_days zoneDate = floor<days>(instant);
  const year_month_day zoneDay{zoneDate};
  const hh_mm_ss<seconds> zoneTime{instant - zoneDate};
  return platform::DateTime{static_cast<int>(zoneDay.year()),
                            static_cast<int>(static_cast<unsigned>(zoneDay.month())),
                            static_cast<int>(static_cast<unsigned>(zoneDay.day())),
                            static_cast<int>(zoneTime.hours().count()),
                            static_cast<int>(zoneTime.minutes().count()),
                            static_cast<int>(zoneTime.seconds().count()),
                            universal.millisecond};
}

DemoTimes ComputeDemoTimes(const platform::DateTime& now) {
  int month = now.month, day = now.day, year = now.year;
  int hour = now.hour, minute = now.minute + 5;
  if (minute > 59) {
    minute -= 60;
    ++hour;
  }
  if (hour > 23) {
    hour -= 24;
    ++day;
  }
  CarryDay(month, day, year);
  DemoTimes times;
  times.launchDate = DateText(month, day, year);
  times.launchTime = shared::TwoDigitText(hour) + ":" + shared::TwoDigitText(minute) + ":" +
                     shared::TwoDigitText(now.second);
  day += 11;
  CarryDay(month, day, year);
  times.landingDate = DateText(month, day, year);
  times.landingTime = "12:13:00";
  return times;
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
  files.Replace("DEMO.BIH", bytes, step);
}

void SetUpFirstRun(Launcher& launcher) {
  // The demonstration's times are those of its own zone, whatever the
  // machine's zone is, so that it launches five minutes from now anywhere.
  const DemoTimes times = ComputeDemoTimes(DemoZoneTime(launcher.console.UniversalNow()));
  WriteDemoHoldList(launcher.files, STEP_WRITE_HOLD_LIST);

  ConversionState& state = launcher.conversion;
  state.missionName = "DEMO";
  state.gmtDifferenceHours = DEMO_GMT_DIFFERENCE_HOURS;
  state.launchDate = times.launchDate;
  state.launchTime = times.launchTime;
  state.landingDate = times.landingDate;
  state.landingTime = times.landingTime;
  state.listName = "LAUNCH.TXT";
  state.allLists = true;
  launcher.settings.missionFileName() = "DEMO";
  launcher.lastConversion = ConvertedMission{"DEMO", std::to_string(DEMO_GMT_DIFFERENCE_HOURS)};
  launcher.demoMode = true;
}

void FinishFirstRun(Launcher& launcher) {
  launcher.files.Rename("DEMO.DOC", "VTXSHOW.DOC", STEP_RENAME_DEMO_NOTES);
}

}  // namespace launcher
