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

std::optional<std::string> LineEntry(platform::Console& console, std::string_view prompt,
                                     const EntryRules& rules) {
  platform::Screen& screen = console.screen();
  screen.Print(prompt);
  screen.Print("? ");
  const int row = screen.CursorRow();
  const int column = screen.CursorColumn();
  // The entry never wraps or scrolls: typing stops before the last column.
  const std::size_t room =
      static_cast<std::size_t>(std::max(0, platform::Screen::COLUMNS - column));
  LineEdit line;
  line.width = rules.width == 0 ? room : std::min(rules.width, room);
  line.refuseComma = rules.refuseComma;
  const std::string_view question = rules.question.empty() ? prompt : rules.question;
  if (rules.answers != nullptr) {
    auto found = rules.answers->previous.find(question);
    if (found != rules.answers->previous.end()) line.recall = found->second;
  }
  // Cells the typed text has covered: a shorter text blanks them, the rest of
  // the row (a default shown beyond the field) stays as it is.
  std::size_t covered = 0;
  screen.cursorVisible = true;
  EditOutcome outcome = EditOutcome::Edited;
  while (outcome != EditOutcome::Finished && outcome != EditOutcome::Abandoned) {
    outcome = line.Apply(console.ReadKey());
    if (outcome != EditOutcome::Edited) continue;
    covered = std::max(covered, line.text.size());
    screen.Locate(row, column);
    screen.Print(line.text + std::string(covered - line.text.size(), ' '));
    screen.Locate(row, column + static_cast<int>(line.cursor));
  }
  screen.cursorVisible = false;
  screen.Locate(row, column + static_cast<int>(line.text.size()));
  screen.LineBreak();
  if (outcome == EditOutcome::Abandoned) return std::nullopt;
  std::string answer = TrimBlanks(line.text);
  if (rules.answers != nullptr && !answer.empty()) {
    rules.answers->previous[std::string(question)] = answer;
  }
  return answer;
}

char WaitForChoice(platform::Console& console, std::string_view choices) {
  for (;;) {
    platform::Key key = console.ReadKey();
    // A pasted character is text, never an answer to a choice.
    if (key.ch != 0 && !key.pasted &&
        choices.find(static_cast<char>(key.ch)) != std::string_view::npos) {
      return static_cast<char>(key.ch);
    }
  }
}

}  // namespace shared
