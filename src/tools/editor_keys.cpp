// The table of the list screen's keys, and the texts made from it.

#include "tools/editor_keys.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "tools/editor_help.h"
#include "tools/entry_commands.h"
#include "tools/list_screen.h"
#include "tools/synchronize.h"

namespace tools {
namespace {

// What the keys run. The commands that may change the list run through
// RunListCommand, under the name that Z reports when it undoes them.
bool MoveUp(Editor& editor) {
  // The false that this and the wrappers below return keeps the editor open; SaveAndLeaveEditor
  // and QuitEditor stand in the table directly and give their own answer.
  MoveBarUp(editor);
  return false;
}
bool MoveDown(Editor& editor) {
  MoveBarDown(editor);
  return false;
}
bool PageUp(Editor& editor) {
  ChangePage(editor, -1);
  return false;
}
bool PageDown(Editor& editor) {
  ChangePage(editor, 1);
  return false;
}
bool Add(Editor& editor) {
  RunListCommand(editor, "ADD", AddEntry);
  return false;
}
bool Update(Editor& editor) {
  RunListCommand(editor, "UPDATE", UpdateEntry);
  return false;
}
bool MultiUpdate(Editor& editor) {
  RunListCommand(editor, "MULTI-UPDATE", MultiUpdateEntries);
  return false;
}
bool Delete(Editor& editor) {
  RunListCommand(editor, "DELETE", DeleteEntry);
  return false;
}
bool Insert(Editor& editor) {
  RunListCommand(editor, "INSERT", InsertListFile);
  return false;
}
bool Toggle(Editor& editor) {
  ToggleDateTimeView(editor);
  return false;
}
bool Synchronize(Editor& editor) {
  RunListCommand(editor, "SYNCHRONIZE", SynchronizeList);
  return false;
}
bool Help(Editor& editor) {
  ShowEditorHelp(editor);
  // The help has cleared the whole screen, so the list must be drawn again before the next key.
  DrawListScreen(editor);
  return false;
}
bool Undo(Editor& editor) {
  UndoLastChange(editor);
  return false;
}

// Reordering the entries changes the --help paragraph, whose line breaks are fixed inside the
// texts, but not the help screen or row 25, which go by helpRow and keyLinePlace. Where two keys
// share one help text, the second has row 0 and a null text.
constexpr EditorKey KEYS[] = {
    {0, platform::SCAN_UP, 13, "<UP/DOWN ARROW> move edit bar", 0, nullptr,
     "arrows move the edit bar", MoveUp},
    {0, platform::SCAN_DOWN, 0, nullptr, 0, nullptr, nullptr, MoveDown},
    {0, platform::SCAN_PAGE_UP, 12, "<UP/DOWN PAGE> scroll through file", 0, nullptr,
     "Page Up and Page Down turn pages", PageUp},
    {0, platform::SCAN_PAGE_DOWN, 0, nullptr, 0, nullptr, nullptr, PageDown},
    {'A', 0, 4, "<A>DD an entry", 0, nullptr, "\nA U M D add, update, multi-update and delete",
     Add},
    {'U', 0, 8, "<U>PDATE an entry", 0, nullptr, nullptr, Update},
    {'M', 0, 7, "<M>ULTI-UPDATE entries", 0, nullptr, nullptr, MultiUpdate},
    {'D', 0, 5, "<D>ELETE an entry", 0, nullptr, nullptr, Delete},
    {0, platform::SCAN_INSERT, 6, "<INSERT> FILES (combine same type files)", 0, nullptr,
     "Insert inserts a file", Insert},
    {'T', 0, 10, "<T>OGGLE display MET and Date/Time", 0, nullptr,
     "T shows\ndates and times or METs", Toggle},
    {'S', 0, 9, "<S>YNCHRONIZE complete file", 0, nullptr,
     "S sorts into time order (the old file is kept as\nOLD.TXT)", Synchronize},
    {'H', 0, 0, nullptr, 1, "<H>ELP SCREEN", "H shows the help", Help},
    {'Z', 0, 14, "<Z> UNDO the last change", 2, "<Z> UNDO", "Z undoes the last change", Undo},
    {platform::KEY_ESCAPE, 0, 11, "<ESC> SAVE & EXIT", 4, "<ESC> SAVE & EXIT",
     "Esc saves and leaves", SaveAndLeaveEditor},
    {'Q', 0, 15, "<Q> QUIT (asks to save changes)", 3, "<Q> QUIT",
     "\nQ leaves (asking first to save changes)", QuitEditor},
};

}  // namespace

bool EditorKey::Matches(const platform::Key& key) const {
  // An extended key must have no character as well as the right scan code; otherwise a character
  // key that carries the same scan code would match.
  if (letter == 0) return key.ch == 0 && key.scan == scan;
  // tolower needs a value in the unsigned char range. Escape has no lower case, so both
  // comparisons are then the same.
  const auto upper = static_cast<unsigned char>(letter);
  const auto lower = static_cast<unsigned char>(std::tolower(upper));
  return key.ch == upper || key.ch == lower;
}

std::span<const EditorKey> EditorKeys() { return KEYS; }

const EditorKey* FindEditorKey(const platform::Key& key) {
  for (const EditorKey& entry : KEYS) {
    // The first match wins, so two entries answering to the same key would leave the later one
    // unreachable.
    if (entry.Matches(key)) return &entry;
  }
  return nullptr;
}

std::string EditorKeyLine() {
  std::vector<const EditorKey*> named;
  for (const EditorKey& entry : KEYS) {
    if (entry.keyLinePlace > 0) named.push_back(&entry);
  }
  // Sorts pointers by place and leaves the table alone: Q has place 3 and Escape 4, so Q comes
  // first on the row although Escape precedes it in the table.
  std::ranges::sort(named, {}, &EditorKey::keyLinePlace);
  std::string line;
  for (const EditorKey* entry : named) {
    if (!line.empty()) line += "   ";
    line += entry->keyLineText;
  }
  return line;
}

std::string EditorKeysUsage() {
  std::string usage = "In the editor:";
  // Empty until one text has been added, so that no comma follows the opening words.
  const char* separator = "";
  for (const EditorKey& entry : KEYS) {
    if (entry.usageText == nullptr) continue;
    usage += separator;
    // A text that starts with a line break gets no blank before it, which would be left hanging at
    // the end of the line: "turn pages," is followed directly by the break and "A U M D".
    if (entry.usageText[0] != '\n') usage += ' ';
    usage += entry.usageText;
    separator = ",";
  }
  return usage + ". Esc in a question cancels it.\n";
}

}  // namespace tools
