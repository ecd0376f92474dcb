#pragma once
// VTXMAIN, the launcher: its run from screen to screen, and the start of the
// program it hands over to.

#include <string>

#include "formats/mission_file.h"
#include "launcher/launcher_state.h"
#include "platform/console.h"
#include "platform/files.h"

namespace launcher {

// Runs the launcher until it ends; returns the exit status. Failures end it
// with the report of the error policy in force. `installedData` is the
// directory of the installed notes and sample lists (Launcher::installedData).
int RunLauncher(platform::Console& console, platform::Files& files,
                const std::string& installedData = "");

// Reloads and saves the settings (with the launcher's stamps) and replaces the
// launcher by the named program. After a conversion in this run, the saved
// settings name its mission file and GMT difference.
void StartProgram(Launcher& launcher, const std::string& name);

}  // namespace launcher
