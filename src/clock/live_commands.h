#pragma once
// The checks and results of the live changes that the clock's H, G, C, N and
// X keys make, free of any screen, so that every way of driving the count (the
// keys, the web server's control routes) follows the same rules and says the
// same thing.

#include <string>

#include "clock/clock_state.h"
#include "clock/live_state.h"

namespace missionclock {

// A change accepted (`next` is the live state from now on) or refused (the
// live state stays); `message` is the key line's confirmation or refusal.
struct LiveCommand {
  bool accepted = false;
  LiveState next;
  std::string message;
};

// H: holds the count now. Refused after the launch and while holding.
LiveCommand HoldCommand(const MissionData& mission, const LiveState& live, Seconds now);
// G: resumes a held count. Refused after the launch and when not holding.
LiveCommand GoCommand(const MissionData& mission, const LiveState& live, Seconds now);
// C: back to the T- typed ("D/HH:MM:SS", or "HH:MM:SS" for less than a day),
// no nearer the launch than the T- shown, holding there. Refused after the
// launch, for another text, and for a T- nearer the launch.
LiveCommand RecycleCommand(const MissionData& mission, const LiveState& live,
                           const std::string& typed, Seconds now);
// N: the launch at a local date ("MM/DD/YYYY") and time ("HH:MM:SS") at the
// mission's GMT difference, the whole mission moved with it. Refused after the
// launch, for a date or time the launcher's forms refuse, and for a launch
// not later than now.
LiveCommand NewLaunchCommand(const MissionData& mission, const LiveState& live,
                             const std::string& dateText, const std::string& timeText, Seconds now);
// X then Y: back to the planned count. Refused when it is the planned count.
LiveCommand BackToPlanCommand(const LiveState& live);

// The message of any of H, G, C, N after the launch.
inline constexpr const char* LAUNCHED_MESSAGE =
    "THE MISSION HAS LAUNCHED - THE COUNT STAYS AS IT IS";

}  // namespace missionclock
