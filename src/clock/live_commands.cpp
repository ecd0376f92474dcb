/*
 * Decides whether a live change may be made and builds the state and message that follow from it.
 * Each command checks its conditions in turn and returns at the first that fails; the four that
 * alter the count begin with the launch check. Nothing is changed in place: the caller has to take
 * over `next` for the change to have effect.
 */
#include "clock/live_commands.h"

#include <optional>

#include "clock/countdown.h"
#include "shared/day_numbers.h"
#include "shared/time_text.h"

namespace missionclock {
namespace {

// Hands back the current state as `next`, so a caller that stores it after a refusal changes
// nothing.
LiveCommand Refused(const LiveState& live, std::string message) {
  return {false, live, std::move(message)};
}

LiveCommand Accepted(const LiveState& next, std::string message) {
  return {true, next, std::move(message)};
}

// Asks the shown count, live changes included, rather than comparing now with the mission's
// planned launch.
bool Launched(const MissionData& mission, const LiveState& live, Seconds now) {
  return ComputeShownCount(mission, live, now).count.phase != Phase::BeforeLaunch;
}

// The T- of a recycle as typed: "D/HH:MM:SS", or "HH:MM:SS" for less than a
// day, with hours below 24 and minutes and seconds below 60.
std::optional<Seconds> RecycleCountdown(const std::string& typed) {
  // Adds the missing day field, so "01:30:00" becomes "0/01:30:00" and gives 5400 seconds.
  std::string text = typed.find('/') == std::string::npos ? "0/" + typed : typed;
  shared::Validation valid = shared::ValidateMetText(text);
  // The text holds at least a slash here, so reading its first character is sound. A sign is
  // refused because a T- is typed as a plain magnitude.
  if (!valid.accepted || text[0] == '+' || text[0] == '-') return std::nullopt;
  return ParseHoldText(valid.text);
}

}  // namespace

LiveCommand HoldCommand(const MissionData& mission, const LiveState& live, Seconds now) {
  if (Launched(mission, live, now)) return Refused(live, LAUNCHED_MESSAGE);
  if (live.holding) return Refused(live, "THE COUNT IS HOLDING ALREADY - G RESUMES IT");
  // Taken from the state before the hold, as the T- at which the count stops.
  const Seconds countdown = ComputeShownCount(mission, live, now).count.countdown;
  return Accepted(HoldNow(live, now),
                  "HOLD - THE COUNT STANDS AT T-" + CountText(countdown) + " - G RESUMES IT");
}

LiveCommand GoCommand(const MissionData& mission, const LiveState& live, Seconds now) {
  if (Launched(mission, live, now)) return Refused(live, LAUNCHED_MESSAGE);
  if (!live.holding) return Refused(live, "THE COUNT IS NOT HOLDING - H HOLDS IT");
  const Seconds countdown = ComputeShownCount(mission, live, now).count.countdown;
  return Accepted(Resume(live, now), "GO - THE COUNT RESUMES AT T-" + CountText(countdown));
}

LiveCommand RecycleCommand(const MissionData& mission, const LiveState& live,
                           const std::string& typed, Seconds now) {
  if (Launched(mission, live, now)) return Refused(live, LAUNCHED_MESSAGE);
  const Seconds shown = ComputeShownCount(mission, live, now).count.countdown;
  std::optional<Seconds> countdown = RecycleCountdown(typed);
  if (!countdown) return Refused(live, "ERROR ON TIME INPUT - A T- AS D/HH:MM:SS");
  // The T- shown is itself allowed: at T-3600, "01:00:00" is accepted and "00:30:00" refused.
  if (*countdown < shown) {
    return Refused(live, "A RECYCLE GOES BACK UP THE COUNT: NO NEARER THAN T-" + CountText(shown));
  }
  return Accepted(RecycleTo(mission, live, *countdown, now),
                  "RECYCLED TO T-" + CountText(*countdown) + " - HOLDING UNTIL G");
}

LiveCommand NewLaunchCommand(const MissionData& mission, const LiveState& live,
                             const std::string& dateText, const std::string& timeText,
                             Seconds now) {
  if (Launched(mission, live, now)) return Refused(live, LAUNCHED_MESSAGE);
  shared::Validation date = shared::ValidateDateText(dateText);
  if (!date.accepted) return Refused(live, date.message);
  shared::Validation time = shared::ValidateTimeText(timeText);
  if (!time.accepted) return Refused(live, time.message);
  // The validated texts are used from here on, not the typed ones. Going through a day number
  // leaves a fraction of a second, which SecondsFromDayNumber rounds away.
  const Seconds launchAt = SecondsFromDayNumber(
      shared::DayNumberFromLocalDateTime(date.text, time.text, mission.gmtDifferenceHours));
  // A launch at this very second is refused too, as the mission would be in flight at once.
  if (launchAt <= now) return Refused(live, "THE NEW LAUNCH HAS TO BE LATER THAN NOW");
  // NewLaunch is given the mission and the time but not `live`, so an earlier hold or recycle is
  // not handed on.
  return Accepted(NewLaunch(mission, launchAt),
                  "NEW LAUNCH " + DateTimeText(launchAt, mission.gmtDifferenceHours) +
                      " LOCAL - THE MISSION MOVED WITH IT");
}

// Has no launch check, unlike the others, so live changes can be dropped in any phase. A default
// LiveState stands for the plan.
LiveCommand BackToPlanCommand(const LiveState& live) {
  if (!live.InForce()) return Refused(live, "THE COUNT IS THE PLANNED COUNT");
  return Accepted(LiveState{}, "BACK TO THE PLANNED COUNT");
}

}  // namespace missionclock
