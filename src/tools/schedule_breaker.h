#pragma once
// The TV schedule breaker: a plain-text TV schedule broken into an event list.

#include "tools/tools.h"

namespace tools {

// The breaker's screens, from the tools menu and back to it.
void BreakSchedule(Tools& tools);

}  // namespace tools
