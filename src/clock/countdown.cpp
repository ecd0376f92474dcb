/*
 * Turns instants, held as whole seconds from Julian Date 0, into civil dates and texts and back,
 * and works out where the count stands at a given second. PrepareHolds has to run first: it sorts
 * the holds and fills startsAt and endsAt, which ComputeCount and ProgressOfHold read without
 * checking. ComputeCount then derives a CountState from the mission and the time, and
 * ProgressOfHold judges a single hold against that state. GMT differences enter only through
 * CivilAt, so all other arithmetic stays in GMT. No state is kept between calls.
 */
#include "clock/countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "shared/civil_time.h"
#include "shared/number_text.h"

namespace missionclock {
namespace {

// Rounds because a float cannot hold every fraction of an hour: 5.1 times 3600 comes to just under
// 18360, and cutting it off would lose a second.
Seconds OffsetSeconds(float gmtDifferenceHours) {
  return std::llround(static_cast<double>(gmtDifferenceHours) * 3600.0);
}

// The result is a view into the caller's characters, so it lives no longer than they do.
std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Empty text is refused, as all_of alone would accept it.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only and has no overflow check; ParseHoldText checks both characters and length
// before calling it.
Seconds DigitsValue(std::string_view digits) {
  Seconds value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

Seconds SecondsFromUniversal(const platform::DateTime& universal) {
  return shared::SecondsFromDateTime(universal) + UNIX_EPOCH_AT;
}

platform::DateTime CivilAt(Seconds at, float gmtDifferenceHours) {
  return shared::DateTimeFromSeconds(at + OffsetSeconds(gmtDifferenceHours) - UNIX_EPOCH_AT);
}

Seconds SecondsFromDayNumber(double dayNumber) {
  if (!std::isfinite(dayNumber)) return 0;
  dayNumber = std::clamp(dayNumber, MIN_DAY_NUMBER, MAX_DAY_NUMBER);
  return std::llround(dayNumber * static_cast<double>(SECONDS_PER_DAY));
}

double DayNumberFromSeconds(Seconds at) {
  // Whole days and the second of the day apart, so that the sum loses no
  // more than the last bit of the result.
  Seconds days = at / SECONDS_PER_DAY;
  // For a negative instant both the days and the rest are zero or negative, so their sum still
  // comes out right.
  Seconds rest = at % SECONDS_PER_DAY;
  return static_cast<double>(days) +
         static_cast<double>(rest) / static_cast<double>(SECONDS_PER_DAY);
}

std::string ViewerTimeText(Seconds at) {
  const std::time_t unix = static_cast<std::time_t>(at - UNIX_EPOCH_AT);
  std::tm local{};
  // localtime_r fails when the year does not fit its fields; the text then falls back to GMT and
  // says so.
  if (localtime_r(&unix, &local) == nullptr) return DateTimeText(at, 0) + " GMT";
  char text[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d  %02d:%02d:%02d", local.tm_mon + 1,
                local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  std::string shown = text;
  if (local.tm_zone != nullptr && local.tm_zone[0] != '\0') {
    shown += ' ';
    shown += std::string(local.tm_zone).substr(0, 10);
  }
  return shown;
}

std::optional<double> ParseDayNumber(std::string_view text) {
  std::optional<double> value = shared::PlainDecimalValue(TrimBlanks(text));
  // Written as a negated range test so that NaN, for which both comparisons are false, would be
  // refused as well.
  if (!value || !(*value >= MIN_DAY_NUMBER && *value <= MAX_DAY_NUMBER)) return std::nullopt;
  return value;
}

// Reads from the end, since only the day field varies in length: the last nine characters are the
// time with its slash, the rest are days. "2/03:00:00" gives 2 * 86400 + 3 * 3600 = 183600.
std::optional<Seconds> ParseHoldText(std::string_view text) {
  text = TrimBlanks(text);
  // Ten characters are one day digit and the nine of the tail; with fewer than nine, n - 9 below
  // would wrap around.
  if (text.size() < 10) return std::nullopt;
  std::size_t n = text.size();
  std::string_view days = text.substr(0, n - 9);
  std::string_view tail = text.substr(n - 9);  // "/HH:MM:SS"
  if (tail[0] != '/' || tail[3] != ':' || tail[6] != ':') return std::nullopt;
  std::string_view hours = tail.substr(1, 2), minutes = tail.substr(4, 2),
                   seconds = tail.substr(7, 2);
  // Six day digits keep the sum far from overflow. The size of the fields is not looked at, so
  // "0/00:90:00" passes as 5400 seconds.
  if (days.size() > 6 || !AllDigits(days) || !AllDigits(hours) || !AllDigits(minutes) ||
      !AllDigits(seconds)) {
    return std::nullopt;
  }
  return DigitsValue(days) * SECONDS_PER_DAY + DigitsValue(hours) * 3600 +
         DigitsValue(minutes) * 60 + DigitsValue(seconds);
}

// The sort is stable, so holds at the same T- keep their list order and follow one another. A
// second run gives the same result, as both times are computed afresh.
void PrepareHolds(std::vector<Hold>& holds) {
  std::stable_sort(holds.begin(), holds.end(),
                   [](const Hold& a, const Hold& b) { return a.countdown > b.countdown; });
  // Seen from the launch backwards, each hold moves every hold before it
  // (at a larger T-) further from the launch by its duration.
  Seconds heldNearerLaunch = 0;
  // With holds of 600 s at T-7200 and 300 s at T-3600, the later one runs from L-3900 to L-3600,
  // and the earlier one, moved by 300, from L-8100 to L-7500.
  for (auto hold = holds.rbegin(); hold != holds.rend(); ++hold) {
    hold->endsAt = hold->countdown + heldNearerLaunch;
    hold->startsAt = hold->endsAt + hold->duration;
    heldNearerLaunch += hold->duration;
  }
}

CountState ComputeCount(const MissionData& mission, Seconds now) {
  CountState count;
  count.missionLength = mission.landingAt - mission.launchAt;
  // The landing is tested before the launch, so a time past both counts as landed. Fields that do
  // not belong to the phase found keep their zeros.
  if (now >= mission.landingAt) {
    count.phase = Phase::Landed;
    count.met = now - mission.launchAt;
    count.sinceLanding = now - mission.landingAt;
    return count;
  }
  if (now >= mission.launchAt) {
    count.phase = Phase::InFlight;
    count.met = now - mission.launchAt;
    count.toLanding = mission.landingAt - now;
    return count;
  }
  count.phase = Phase::BeforeLaunch;
  count.toLaunch = mission.launchAt - now;
  // T- runs with L- less the holds still to be passed between now and the
  // launch; inside a hold it stands at the hold's T-.
  Seconds held = 0;
  // Walks from the hold nearest the launch outwards, which needs the order PrepareHolds makes.
  // With its example holds, L-9000 passes both, giving T-8100; L-7800 passes the 300 s hold and
  // falls inside the other, giving T-7200 with 300 s left.
  for (std::size_t i = mission.holds.size(); i-- > 0;) {
    const Hold& hold = mission.holds[i];
    // This hold is over, and those earlier in the list end no nearer the launch, so they are over
    // too. A hold includes its first second but not its last bound, and one of zero duration is
    // never in force.
    if (count.toLaunch <= hold.endsAt) break;
    if (count.toLaunch <= hold.startsAt) {
      count.holding = true;
      count.holdIndex = i;
      count.holdLeft = count.toLaunch - hold.endsAt;
      count.countdown = hold.countdown;
      return count;
    }
    held += hold.duration;
  }
  count.countdown = count.toLaunch - held;
  return count;
}

// Uses the same bounds as ComputeCount, so the hold list and the count change state in the same
// second.
HoldProgress ProgressOfHold(const Hold& hold, const CountState& count) {
  if (count.phase != Phase::BeforeLaunch) return HoldProgress::Done;
  if (count.toLaunch > hold.startsAt) return HoldProgress::ToCome;
  if (count.toLaunch > hold.endsAt) return HoldProgress::Holding;
  return HoldProgress::Done;
}

// The binary search needs events sorted by time, earliest first. The index is also the number of
// events already passed.
std::size_t FirstComingEvent(const std::vector<ClockEvent>& events, Seconds now) {
  auto first = std::lower_bound(events.begin(), events.end(), now,
                                [](const ClockEvent& event, Seconds at) { return event.at < at; });
  return static_cast<std::size_t>(first - events.begin());
}

// Looks at every row, so the table may be in any order; of two rows at the same time the first
// wins. The pointer is into the mission's own table and must not outlive it.
const SpecialRow* NextSpecialRow(const MissionData& mission, Seconds now) {
  const SpecialRow* next = nullptr;
  for (const SpecialRow& row : mission.specialTable) {
    if (row.counted && row.at >= now && (next == nullptr || row.at < next->at)) next = &row;
  }
  return next;
}

// The sign is dropped, so callers that need it use SignedCountText. 93784 gives "01/02:03:04".
std::string CountText(Seconds span) {
  Seconds magnitude = span < 0 ? -span : span;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld/%02lld:%02lld:%02lld", magnitude / SECONDS_PER_DAY,
                magnitude % SECONDS_PER_DAY / 3600, magnitude % 3600 / 60, magnitude % 60);
  return text;
}

std::string SignedCountText(Seconds span) { return (span < 0 ? "-" : "+") + CountText(span); }

std::string DateTimeText(Seconds at, float gmtDifferenceHours) {
  return shared::CivilDateTimeText(CivilAt(at, gmtDifferenceHours));
}

std::string DayOfYearText(Seconds at) {
  const platform::DateTime civil = CivilAt(at, 0);
  char text[48];
  std::snprintf(text, sizeof text, "%03d/%02d:%02d:%02d", shared::DayOfYear(civil), civil.hour,
                civil.minute, civil.second);
  return text;
}

std::string ClockTimeText(Seconds at, float gmtDifferenceHours) {
  return shared::CivilTimeText(CivilAt(at, gmtDifferenceHours));
}

}  // namespace missionclock
