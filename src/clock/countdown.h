#pragma once
// The clock's arithmetic, free of any screen: instants in whole seconds, the
// count before launch with its holds, the mission elapsed time, the events to
// come, and the texts the screens show.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_state.h"
#include "platform/console.h"

namespace missionclock {

// 1 January 1970 00:00:00 GMT, where the civil calendar counts its seconds
// from, is Julian Date 2440587.5.
inline constexpr Seconds UNIX_EPOCH_AT = 2440587 * SECONDS_PER_DAY + SECONDS_PER_DAY / 2;

// The whole second of a universal date and time (milliseconds dropped).
Seconds SecondsFromUniversal(const platform::DateTime& universal);
// The civil date and time of an instant shifted by a GMT difference in hours
// (Gregorian calendar, carried back before 1582; the millisecond is 0).
platform::DateTime CivilAt(Seconds at, float gmtDifferenceHours);
// A Julian Date to the nearest whole second, and back.
Seconds SecondsFromDayNumber(double dayNumber);
double DayNumberFromSeconds(Seconds at);

// The day-number range the clock accepts: Julian Date 0 (4713 BC) to the
// year 7333, inside which every conversion of the clock is exact.
inline constexpr double MIN_DAY_NUMBER = 0;
inline constexpr double MAX_DAY_NUMBER = 4400000;
// A day-number text as the converter writes it: blanks around, an optional
// sign, digits with at most one decimal point and no exponent. Nothing when
// the text is anything else or lies outside the accepted range.
std::optional<double> ParseDayNumber(std::string_view text);
// A hold text "D/HH:MM:SS" (any number of day digits up to six, blanks
// around allowed; the fields are not range-checked, as in every MET text of
// the suite). Nothing when the text has another shape.
std::optional<Seconds> ParseHoldText(std::string_view text);

// Fills startsAt and endsAt of each hold and puts the holds in the order the
// count meets them (largest T- first).
void PrepareHolds(std::vector<Hold>& holds);

enum class Phase { BeforeLaunch, InFlight, Landed };

// Everything the screens show of the count at one instant.
struct CountState {
  Phase phase = Phase::BeforeLaunch;
  Seconds toLaunch = 0;   // L-: real time to launch (before launch)
  Seconds countdown = 0;  // T-: stands still during a hold (before launch)
  bool holding = false;
  std::size_t holdIndex = 0;  // the hold in force, when holding
  Seconds holdLeft = 0;       // time left in that hold
  Seconds met = 0;            // since launch (in flight and after)
  Seconds toLanding = 0;      // in flight
  Seconds sinceLanding = 0;   // after landing
  Seconds missionLength = 0;  // landing minus launch
};

// The launch is at T-0 = L-0: from that second on the mission is in flight,
// and from the landing's second on it has landed.
CountState ComputeCount(const MissionData& mission, Seconds now);

enum class HoldProgress { ToCome, Holding, Done };
HoldProgress ProgressOfHold(const Hold& hold, const CountState& count);

// The index of the first event at or after `now` (events.size() when none is
// left). An event stays "coming" through its own second.
std::size_t FirstComingEvent(const std::vector<ClockEvent>& events, Seconds now);
// The special row with a day number that comes next, if any.
const SpecialRow* NextSpecialRow(const MissionData& mission, Seconds now);
inline bool IsAlarm(Seconds toGo) { return toGo >= 0 && toGo < ALARM_SECONDS; }

// "DD/HH:MM:SS" of the magnitude of a span; more day digits when needed.
std::string CountText(Seconds span);
// "+" (zero and later) or "-", then CountText.
std::string SignedCountText(Seconds span);
// "MM/DD/YYYY  HH:MM:SS" of an instant shifted by a GMT difference in hours,
// the year in four digits with leading zeros ("0999").
std::string DateTimeText(Seconds at, float gmtDifferenceHours);
// "DDD/HH:MM:SS", the day of the year (001 for 1 January) and the time, GMT.
std::string DayOfYearText(Seconds at);
// "MM/DD/YYYY  HH:MM:SS ABBR" of an instant in the viewer's own time zone, as the system's
// zone database gives it (TZ honoured, summer time included), with the zone's abbreviation
// ("CEST"); the abbreviation is left out where the system gives none.
std::string ViewerTimeText(Seconds at);
// "HH:MM:SS" of an instant shifted by a GMT difference in hours.
std::string ClockTimeText(Seconds at, float gmtDifferenceHours);

}  // namespace missionclock
