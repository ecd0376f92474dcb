#pragma once
// The editor's set-up: the dialog that names the list and its reference
// times, the loading of the list, and the creation of a missing one.

#include "tools/editor_session.h"

namespace tools {

// The set-up dialog and the loading of the list; false when the editor goes
// back to the tools menu (empty name, or a missing file not to be created).
bool SetUpEditor(Editor& editor);
// The create dialog for a missing list file and its first entry; false when declined.
bool CreateNewList(Editor& editor);

}  // namespace tools
