#pragma once
// The converter: event lists to a mission file, with its time table, the
// summary, the pieces of a long file and the key wait that ends it.

#include "launcher/launcher_state.h"

namespace launcher {

// The ordinary conversion: its questions, the lists converted into the
// mission file with its time table, the summary and the key wait (with
// paging when the table scrolled): ENTER leads to another conversion, ESC to
// the main menu; an empty list name leads to the menu at once.
Next ConvertEventLists(Launcher& launcher);
// The converter's demonstration entry: converts "LAUNCH.TXT" into "DEMO.JDF"
// from the preset state without drawing, then waits for ENTER or ESC.
Next ConvertDemonstration(Launcher& launcher);

}  // namespace launcher
