#pragma once
// The event editor's visit, from the tools menu and back to it.

#include "tools/tools.h"

namespace tools {

// One visit to the event editor: the set-up, the list screen, and the rescue
// of unsaved changes when the program is ended meanwhile; returns to the tools menu.
void RunEventEditor(Tools& tools);

}  // namespace tools
