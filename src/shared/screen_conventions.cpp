#include "shared/screen_conventions.h"

#include <algorithm>

namespace shared {

void PrintCentred(platform::Screen& screen, std::string_view text) {
  int start = 40 - static_cast<int>(text.size()) / 2;
  screen.SetColumn(std::max(start, 1));
  screen.Print(text);
  screen.LineBreak();
}

void DrawTitleBlock(platform::Screen& screen, int topRow, std::string_view title, int gap,
                    const VersionLine& version) {
  const std::string rule(78, '\xCD');
  const std::string inside(78, ' ');
  TitleColours(screen);
  screen.PrintAt(topRow, 1, "\xC9" + rule + "\xBB");
  for (int row = topRow + 1; row <= topRow + 3; ++row) {
    screen.PrintAt(row, 1, "\xBA" + inside + "\xBA");
  }
  screen.PrintAt(topRow + 4, 1, "\xC8" + rule + "\xBC");
  screen.Locate(topRow + 1, 2);
  PrintCentred(screen, title);
  screen.Locate(topRow + 2, 2);
  PrintCentred(screen, "By Tarrowmere");
  screen.Locate(topRow + 3, 2);
  // Long texts from the settings file are cut to stay inside the frame.
  std::string versionLine = "Version " + version.versionText + std::string(gap, ' ') +
                            RIGHTS_NOTICE + version.noticeYears;
  PrintCentred(screen, versionLine.substr(0, 77));
}

std::string LineEntry(platform::Console& console, std::string_view prompt, bool refuseComma) {
  platform::Screen& screen = console.screen();
  screen.Print(prompt);
  screen.Print("? ");
  std::string typed;
  screen.cursorVisible = true;
  for (;;) {
    platform::Key key = console.ReadKey();
    if (key.ch == 0) continue;  // extended keys do not edit the line
    if (key.ch == platform::KEY_ENTER) break;
    if (key.ch == platform::KEY_BACKSPACE) {
      if (typed.empty()) continue;
      typed.pop_back();
      int column = screen.CursorColumn() - 1;
      screen.Locate(screen.CursorRow(), column);
      screen.Print(" ");
      screen.Locate(screen.CursorRow(), column);
      continue;
    }
    // A double quote would end a text in every file of the suite; control
    // characters have no place in a typed answer.
    bool refused = key.ch < 32 || key.ch == 127 || key.ch == '"' || (refuseComma && key.ch == ',');
    // The entry never wraps or scrolls: typing stops before the last column.
    if (refused || screen.CursorColumn() >= platform::Screen::COLUMNS) continue;
    typed += static_cast<char>(key.ch);
    screen.Print(std::string(1, static_cast<char>(key.ch)));
  }
  screen.cursorVisible = false;
  screen.LineBreak();
  std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::size_t last = typed.find_last_not_of(' ');
  return typed.substr(first, last - first + 1);
}

char WaitForChoice(platform::Console& console, std::string_view choices) {
  for (;;) {
    platform::Key key = console.ReadKey();
    if (key.ch != 0 && choices.find(static_cast<char>(key.ch)) != std::string_view::npos) {
      return static_cast<char>(key.ch);
    }
  }
}

}  // namespace shared
