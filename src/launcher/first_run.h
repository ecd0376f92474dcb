#pragma once
// The first run: the demonstration's data made and converted under the welcome text.

#include "launcher/launcher_state.h"

namespace launcher {

// Sets up the demonstration, converts it and marks the first run as done;
// leads where the converter's key wait leads.
Next RunFirstRun(Launcher& launcher);

}  // namespace launcher
