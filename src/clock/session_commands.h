#pragma once
// The keys of the clock screen when no question is asked: the live changes
// to the count (H, G, C, N, X), the bell (B), Enter on the mission files, and
// the function, arrow and page keys of the formats and their tables. The
// session carries the commands out (session_commands.cpp, Session in
// clock_session.h); this is which key gives which.

#include "clock/clock_state.h"
#include "platform/console.h"

namespace missionclock {

enum class ClockCommand {
  None,        // pasted text, and any key of no command
  Navigate,    // a key without a character: a format, a scroll
  ShowChosen,  // Enter on the mission files: the mission under the bar
  Hold,        // H
  Go,          // G
  Recycle,     // C
  NewLaunch,   // N
  BackToPlan,  // X
  Bell,        // B
};

// The command of a key, in either case, with `shown` the format on the screen.
ClockCommand CommandOfKey(platform::Key key, Format shown);

// Whether the command changes the count, which it can only before the launch.
bool ChangesTheCount(ClockCommand command);

}  // namespace missionclock
