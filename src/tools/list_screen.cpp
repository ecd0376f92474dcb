// The editor's list screen: its drawing, the edit bar, the pages and the key loop.

#include "tools/list_screen.h"

#include <string>

#include "shared/screen_conventions.h"
#include "tools/editor_keys.h"

namespace tools {

EntryTimeContext Editor::TimeContext() const {
  return EntryTimeContext{.landingList = IsLandingList(),
                          .listKind = Kind(),
                          .launchDayNumber = session.launchDayNumber,
                          .landingDayNumber = session.landingDayNumber,
                          .gmtDifferenceHours = session.gmtDifferenceHours,
                          .helpLineShown = session.helpLineShown};
}

void PrintToRowEnd(platform::Screen& screen, int row, int column, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(platform::Screen::COLUMNS - column + 1);
  std::string line(text.substr(0, room));
  line.resize(room, ' ');
  screen.PrintAt(row, column, line);
}

namespace {

// A row-23 text over a blanked row, cut to the row so that it never runs
// onto the rows below; the colours are back to bright white on blue after it.
void PrintOnHintRow(Editor& editor, std::string_view text,
                    void (*colours)(platform::Screen& screen)) {
  platform::Screen& screen = editor.screen();
  shared::NormalColours(screen);
  PrintToRowEnd(screen, HINT_ROW, 1, "");
  colours(screen);
  screen.Locate(HINT_ROW, 1);
  shared::PrintCentred(screen, text.substr(0, platform::Screen::COLUMNS - 1));
  shared::NormalColours(screen);
}

}  // namespace

void ShowKeyLine(Editor& editor, std::string_view keys) {
  platform::Screen& screen = editor.screen();
  const int foreground = screen.Foreground(), background = screen.Background();
  const int row = screen.CursorRow(), column = screen.CursorColumn();
  shared::NormalColours(screen);
  PrintToRowEnd(screen, 25, 1, "");
  shared::ValueColours(screen);
  screen.Locate(25, 1);
  shared::PrintCentred(screen, keys);
  screen.SetColour(foreground, background);
  screen.Locate(row, column);
}

char WaitForKeyOf(Editor& editor, std::string_view choices) {
  for (;;) {
    const platform::Key key = editor.console().ReadKey();
    if (key.pasted || key.ch == 0) continue;
    if (choices.find(static_cast<char>(key.ch)) != std::string_view::npos) {
      return static_cast<char>(key.ch);
    }
  }
}

void ShowOnHintRow(Editor& editor, std::string_view message) {
  PrintOnHintRow(editor, message, shared::AlarmColours);
}

bool AskOnHintRow(Editor& editor, std::string_view question) {
  PrintOnHintRow(editor, question, shared::ValueColours);
  const char answer = WaitForKeyOf(editor, "YyNn");
  return answer == 'Y' || answer == 'y';
}

Choice AskYesNoBackOnHintRow(Editor& editor, std::string_view question, std::string_view keyLine) {
  ShowKeyLine(editor, keyLine);
  PrintOnHintRow(editor, question, shared::ValueColours);
  switch (WaitForKeyOf(editor, "YyNn\x1b")) {
    case 'Y':
    case 'y':
      return Choice::Yes;
    case 'N':
    case 'n':
      return Choice::No;
    default:
      return Choice::Back;
  }
}

void NoteOnHintRow(Editor& editor, std::string_view note) {
  PrintOnHintRow(editor, note, shared::ValueColours);
}

void DrawEditorTitle(Editor& editor) {
  platform::Screen& screen = editor.screen();
  shared::NormalColours(screen);
  screen.Clear();
  if (editor.session.helpLineShown) {
    shared::ValueColours(screen);
    screen.Locate(25, 1);
    shared::PrintCentred(screen, HELP_LINE);
  }
  shared::DrawTitleBlock(screen, 2, "Vantorix Editor", 2, editor.tools.Version());
  shared::NormalColours(screen);
}

namespace {

// Past the last entry the page goes back by one page; it never starts before entry 1.
void BringFirstRowIntoRange(Editor& editor) {
  int& firstRow = editor.session.firstRow;
  while (firstRow > editor.entryCount() && firstRow > 1) firstRow -= PAGE_ROWS;
  if (firstRow < 1) firstRow = 1;
}

void DrawHeadings(Editor& editor) {
  platform::Screen& screen = editor.screen();
  shared::ValueColours(screen);
  switch (editor.Kind()) {
    case formats::ListKind::Met:
      screen.PrintAt(HEADING_ROW, 5, "EVENT");
      screen.PrintAt(HEADING_ROW, 57, "MET OR DATE & TIME");
      break;
    case formats::ListKind::DateTime:
      screen.PrintAt(HEADING_ROW, 5, "EVENT");
      screen.PrintAt(HEADING_ROW, 63, "DATE AND TIME");
      break;
    case formats::ListKind::Hold:
      screen.PrintAt(HEADING_ROW, 5, "MET OF HOLD");
      screen.PrintAt(HEADING_ROW, 57, "DURATION OF HOLD");
      break;
    case formats::ListKind::Unknown:
      break;
  }
  shared::NormalColours(screen);
}

// The bar stands on the page shown unless a drawing moved the page back (the
// entries of the last page were deleted); then it starts again as after a
// page change, so it never lights a row with another entry's index.
void KeepBarOnPage(EditorSession& session) {
  if (session.selectedIndex != session.firstRow + session.barRow - 1) {
    session.selectedIndex = session.firstRow - 1;
    session.barRow = 0;
  }
}

void DrawBarMove(Editor& editor, int restoreIndex, int restoreRow) {
  const EditorSession& session = editor.session;
  DrawEntryRow(editor, session.selectedIndex, session.barRow, shared::BLUE, shared::WHITE);
  DrawEntryRow(editor, restoreIndex, restoreRow, shared::WHITE, shared::BLUE);
  shared::NormalColours(editor.screen());
}

}  // namespace

void DrawListScreen(Editor& editor) {
  EditorSession& session = editor.session;
  session.rowsShown = 0;
  BringFirstRowIntoRange(editor);
  session.lastShown = session.firstRow - 1;
  DrawEditorTitle(editor);
  DrawHeadings(editor);
  for (int i = session.firstRow; i <= editor.entryCount() && session.rowsShown < PAGE_ROWS; ++i) {
    session.lastShown = i;
    session.rowsShown += 1;
    DrawEntryRow(editor, i, session.rowsShown, shared::WHITE, shared::BLUE);
  }
}

void DrawEntryRow(Editor& editor, int index, int pageRow, int foreground, int background) {
  if (!editor.IsEntry(index) || pageRow < 1 || pageRow > PAGE_ROWS) return;
  const formats::EventEntry& entry = editor.Entry(index);
  const bool dateTimeView = editor.session.dateTimeView && editor.Kind() == formats::ListKind::Met;
  const int timeColumn = dateTimeView ? DATE_TIME_COLUMN : TIME_COLUMN;
  std::string timeText;
  if (dateTimeView) {
    timeText = EntryDateTimeText(entry.timeText, editor.TimeContext()).value_or("");
  } else {
    timeText = entry.timeText;
  }
  // A long event text is cut at the time column and a long time text at the
  // row's end; the texts themselves are kept whole.
  std::string row(EVENT_COLUMN - 1, ' ');
  row.append(entry.eventText, 0, static_cast<std::size_t>(timeColumn - EVENT_COLUMN));
  row.resize(static_cast<std::size_t>(timeColumn - 1), ' ');
  row.append(timeText, 0, static_cast<std::size_t>(platform::Screen::COLUMNS - timeColumn + 1));
  platform::Screen& screen = editor.screen();
  screen.SetColour(foreground, background);
  screen.PrintAt(HEADING_ROW + pageRow, 1, row);
}

void ChangePage(Editor& editor, int direction) {
  EditorSession& session = editor.session;
  session.firstRow += direction * PAGE_ROWS;
  BringFirstRowIntoRange(editor);
  session.selectedIndex = session.firstRow - 1;
  session.barRow = 0;
  DrawListScreen(editor);
}

void MoveBarDown(Editor& editor) {
  EditorSession& session = editor.session;
  KeepBarOnPage(session);
  session.barRow += 1;
  session.selectedIndex += 1;
  if (session.barRow > PAGE_ROWS) {
    session.barRow = 1;
    session.selectedIndex = session.firstRow;
  }
  int restoreIndex = session.firstRow + PAGE_ROWS - 1;
  int restoreRow = PAGE_ROWS;
  if (session.barRow != 1) {
    restoreIndex = session.selectedIndex - 1;
    restoreRow = session.barRow - 1;
    // Past the last entry of a partly filled page the bar wraps to the page's top.
    if (session.selectedIndex > editor.entryCount()) {
      session.barRow = 1;
      session.selectedIndex = session.firstRow;
    }
  }
  DrawBarMove(editor, restoreIndex, restoreRow);
}

void MoveBarUp(Editor& editor) {
  EditorSession& session = editor.session;
  KeepBarOnPage(session);
  session.barRow -= 1;
  session.selectedIndex -= 1;
  int restoreIndex = session.selectedIndex + 1;
  int restoreRow = session.barRow + 1;
  if (session.barRow < 1) {
    // Above the page's top the bar wraps to its last entry.
    if (session.lastShown == editor.entryCount()) {
      session.barRow = session.rowsShown;
      session.selectedIndex = editor.entryCount();
    } else {
      session.barRow = PAGE_ROWS;
      session.selectedIndex = session.firstRow + PAGE_ROWS - 1;
    }
    restoreIndex = session.firstRow;
    restoreRow = 1;
  }
  DrawBarMove(editor, restoreIndex, restoreRow);
}

void RunListScreen(Editor& editor) {
  DrawListScreen(editor);
  for (;;) {
    editor.settled = editor.list;
    const platform::Key key = editor.console().ReadKey();
    if (key.pasted) continue;  // pasted text is no command
    const EditorKey* command = FindEditorKey(key);
    if (command != nullptr && command->run(editor)) return;
  }
}

}  // namespace tools
