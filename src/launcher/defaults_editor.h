#pragma once
// The defaults editor: the five settings that the converter offers as defaults.

#include "launcher/launcher_state.h"

namespace launcher {

// Shows the defaults and, on Y, takes a new value for each in turn; the
// settings change (in memory and in the file) only when all five are taken.
// Leads back to the main menu.
Next RunDefaultsEditor(Launcher& launcher);

}  // namespace launcher
