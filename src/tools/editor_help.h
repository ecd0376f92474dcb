#pragma once
// The editor's key help, a screen of its own, drawn from the key table.

#include "tools/editor_session.h"

namespace tools {

// The key help; returns after any one key, which is not taken as a command.
void ShowEditorHelp(Editor& editor);

}  // namespace tools
