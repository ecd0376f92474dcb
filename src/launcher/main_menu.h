#pragma once
// The launcher's main menu.

#include "launcher/launcher_state.h"

namespace launcher {

// Draws the menu and waits for one of its keys: 1 to 5 lead to their screens
// (4 after the reset question is answered Y), Escape ends the launcher.
Next ShowMainMenu(Launcher& launcher);

}  // namespace launcher
