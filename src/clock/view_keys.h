#pragma once
// The function keys of the clock screen: F1 the help, F2 to F6 a format each,
// a second press the next of the key's own.

#include "clock/clock_state.h"
#include "platform/console.h"

namespace missionclock {

// The view after a key: F1 shows the help and F1 again goes back; F2 to F6
// show their first format, or the next of their own when one of theirs is
// shown. Any other key leaves the view as it is.
ClockView ViewAfterKey(const ClockView& view, platform::Key key);

}  // namespace missionclock
