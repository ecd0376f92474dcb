// The editor's key help, a screen of its own.

#include "shared/screen_conventions.h"
#include "tools/editor_session.h"

namespace tools {

void ShowEditorHelp(Editor& editor) {
  static constexpr const char* KEYS[] = {
      "<A>DD an entry",
      "<D>ELETE an entry",
      "<INSERT> FILES (combine same type files)",
      "<M>ULTI-UPDATE entries",
      "<U>PDATE an entry",
      "<S>YNCHRONIZE complete file",
      "<T>OGGLE display MET and Date/Time",
      "<ESC> SAVE & EXIT",
      "<UP/DOWN PAGE> scroll through file",
      "<UP/DOWN ARROW> move edit bar",
      "<Z> UNDO the last change",
      "<Q> QUIT (asks to save changes)",
  };
  platform::Screen& screen = editor.screen();
  shared::NormalColours(screen);
  screen.Clear();
  screen.PrintAt(2, 34, "ON LINE HELP");
  int row = 4;
  for (const char* text : KEYS) screen.PrintAt(row++, 20, text);
  shared::ValueColours(screen);
  screen.PrintAt(18, 29, "PRESS ANY KEY TO CONTINUE");
  shared::NormalColours(screen);
  // Any key, an extended one included, only ends the help.
  editor.console().ReadKey();
}

}  // namespace tools
