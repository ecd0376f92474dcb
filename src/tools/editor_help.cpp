// The editor's key help, a screen of its own.

#include "tools/editor_help.h"

#include "shared/screen_conventions.h"
#include "tools/editor_keys.h"

namespace tools {

void ShowEditorHelp(Editor& editor) {
  platform::Screen& screen = editor.screen();
  shared::NormalColours(screen);
  screen.Clear();
  screen.PrintAt(2, 34, "ON LINE HELP");
  for (const EditorKey& key : EditorKeys()) {
    if (key.helpText != nullptr) screen.PrintAt(key.helpRow, 20, key.helpText);
  }
  shared::ValueColours(screen);
  screen.PrintAt(18, 29, "PRESS ANY KEY TO CONTINUE");
  shared::NormalColours(screen);
  // Any key, an extended one included, only ends the help.
  editor.console().ReadKey();
}

}  // namespace tools
