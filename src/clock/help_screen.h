#pragma once
// F1: the keys and the words of the clock.

#include "platform/screen.h"

namespace missionclock {

// The keys and the words of the clock, drawn below the title block.
void DrawHelp(platform::Screen& screen);

}  // namespace missionclock
