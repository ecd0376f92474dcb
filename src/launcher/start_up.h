#pragma once
// The launcher's start-up: the settings loaded or written, the offer to set
// up a new mission directory, and the choice between a first run and the
// main menu.

#include "formats/file_names.h"
#include "launcher/launcher_state.h"

namespace launcher {

// Loads the settings (writing the factory settings where there are none),
// after the set-up offer of a new directory; leads to the first run (the
// welcome text shown) while "DEMO.DOC" is here, else to the main menu, or to
// the end when the offer is declined.
Next StartUp(Launcher& launcher);

// The welcome text of a first run.
void ShowWelcomeText(Launcher& launcher);
// The files that set up a new mission directory, copied from the installed
// data: the sample lists, then the notes that make the next start a first run.
inline constexpr const char* SET_UP_FILES[] = {"LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT",
                                               formats::DEMO_NOTES_FILE_NAME};
// In a directory with neither settings nor "DEMO.DOC", when the installed
// data hold the notes: asks whether to set the directory up as a new mission
// directory, and on Y copies SET_UP_FILES there (none that exists already is
// replaced). False when the offer is declined (N or Escape).
bool OfferSetUp(Launcher& launcher);

}  // namespace launcher
