#include "clock/broadcast.h"

#include "clock/countdown.h"

namespace missionclock {

std::string NowBanner(const MissionData& mission, const ShownCount& shown) {
  const Seconds now = shown.missionNow;
  if (now >= mission.launchAt && now - mission.launchAt < BANNER_SECONDS) return "LIFTOFF";
  std::size_t coming = FirstComingEvent(mission.events, now + 1);
  if (coming == 0) return "";
  const ClockEvent& latest = mission.events[coming - 1];
  if (now - latest.at < BANNER_SECONDS) return "NOW  " + latest.name;
  return "";
}

bool MomentCame(const MissionData& mission, Seconds from, Seconds to) {
  if (to <= from) return false;
  auto cameIn = [&](Seconds at) { return at > from && at <= to; };
  if (cameIn(mission.launchAt)) return true;
  // The events at or before `to` and after `from`, and those whose alarm
  // (ALARM_SECONDS - 1 before them, when they start to blink) falls there.
  std::size_t first = FirstComingEvent(mission.events, from + 1);
  if (first < mission.events.size() && mission.events[first].at <= to) return true;
  std::size_t alarm = FirstComingEvent(mission.events, from + 1 + ALARM_SECONDS - 1);
  return alarm < mission.events.size() && mission.events[alarm].at - (ALARM_SECONDS - 1) <= to;
}

}  // namespace missionclock
