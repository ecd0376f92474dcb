#pragma once
// What the clock holds for one run: the mission as read from the settings,
// the mission file and the hold list, with every instant in whole seconds.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "formats/mission_file.h"
#include "formats/tracking_table.h"

namespace missionclock {

// An instant as whole seconds since Julian Date 0 (the Julian Date times
// 86400), or a span of seconds. The clock shows whole seconds, so every
// comparison and difference is exact integer arithmetic.
using Seconds = long long;

inline constexpr Seconds SECONDS_PER_DAY = 86400;
// An event less than this far away shows as an alarm.
inline constexpr Seconds ALARM_SECONDS = 600;

struct ClockEvent {
  std::string name;
  Seconds at = 0;
};

// A built-in hold: the count stands still at `countdown` (T-) for `duration`.
// `startsAt` and `endsAt` are the real times to launch (L-) at which the hold
// begins and ends, which depend on the holds nearer to the launch.
struct Hold {
  Seconds countdown = 0;
  Seconds duration = 0;
  Seconds startsAt = 0;
  Seconds endsAt = 0;
};

// A row of the mission file's special table; `counted` when its day-number
// text holds a usable day number, which the clock then counts down to.
struct SpecialRow {
  formats::SpecialEntry entry;
  bool counted = false;
  Seconds at = 0;
};

struct MissionData {
  std::string versionText;
  std::string noticeYears;
  std::string gmtDifferenceText;
  float gmtDifferenceHours = 0;
  std::string missionFileName;  // with ".JDF"
  // The zone file beside the mission file, which holds the GMT difference the
  // mission was converted with; it stands in for the settings' one when valid.
  std::string zoneFileName;
  // When the zone file is there but damaged: the one-line report (the
  // settings' GMT difference is used).
  std::string zoneProblem;
  std::string holdListName;  // with ".BIH"
  bool holdListFound = false;

  std::string missionName;
  double launchDayNumber = 0;
  double landingDayNumber = 0;
  Seconds launchAt = 0;
  Seconds landingAt = 0;
  // In time order; events at the same instant keep their order in the file.
  std::vector<ClockEvent> events;
  // In countdown order as they are met: the hold nearest to launch last.
  std::vector<Hold> holds;
  formats::TrackingTable trackingTable;
  std::array<SpecialRow, 6> specialTable;
};

// The formats of the clock screen. Each function key owns one or two and a
// second press of the same key moves to the next of its own.
enum class Format {
  Countdown,      // F2
  BigCount,       // F2 again
  ComingEvents,   // F3
  PastEvents,     // F3 again
  MissionData,    // F4
  TrackingTable,  // F4 again
  HoldList,       // F5
  MissionFiles,   // F6: the mission files of the working directory
  Help,           // F1; F1 again goes back
};

struct ClockView {
  Format format = Format::Countdown;
  Format beforeHelp = Format::Countdown;
  // Rows the table shown is moved by the arrow and page keys from where it
  // stands by itself; back to 0 when the format changes.
  long long scroll = 0;
  // The mission file under the bar in the F6 list.
  std::size_t selected = 0;
};

}  // namespace missionclock
