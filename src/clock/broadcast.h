#pragma once
// The moments a broadcast marks: an event whose time has come, the launch,
// and an event entering its last ten minutes.

#include <string>

#include "clock/clock_state.h"
#include "clock/live_state.h"

namespace missionclock {

// How long the banner of an event or of the launch stands.
inline constexpr Seconds BANNER_SECONDS = 10;

// "LIFTOFF" in the first ten seconds after the launch, else "NOW  <event>"
// in the first ten seconds after the latest event that has come, else empty.
std::string NowBanner(const MissionData& mission, const ShownCount& shown);

// Whether the launch, an event, or an event's alarm (its last ten minutes)
// came at an instant of the plan after `from` up to and including `to`.
bool MomentCame(const MissionData& mission, Seconds from, Seconds to);

}  // namespace missionclock
