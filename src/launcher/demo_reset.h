#pragma once
// The reset of the demonstration, and the notes file "DEMO.DOC" that marks a
// first run as due.

#include <string>

#include "launcher/launcher_state.h"
#include "platform/files.h"

namespace launcher {

// Puts the notes back as "DEMO.DOC" and the settings file back to the factory
// settings, so that the next start is a first run; leads to the main menu.
Next ResetDemo(Launcher& launcher);

// The notes text of "DEMO.DOC" and its writer.
std::string DemoNotesText();
void WriteDemoNotes(platform::Files& files, int step);

}  // namespace launcher
