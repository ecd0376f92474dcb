#pragma once
// The keys of the editor's list screen, in one table: what each key runs, and
// what the help screen, row 25 and VTXUTILS --help say of it. A new key is
// one more entry here.

#include <span>
#include <string>

#include "platform/console.h"
#include "tools/editor_session.h"

namespace tools {

// One key of the list screen.
struct EditorKey {
  // A letter (either case answers to it) or Escape; 0 for an extended key.
  char letter;
  // The scan code of an extended key; 0 for a letter or Escape.
  unsigned char scan;
  // The key's row on the help screen and its text there, from column 20;
  // 0 and nothing when another key's text there covers it.
  int helpRow;
  const char* helpText;
  // The key's place on row 25, from 1, and its text there; 0 and nothing
  // when row 25 does not name it.
  int keyLinePlace;
  const char* keyLineText;
  // The key's words in the editor's paragraph of VTXUTILS --help, which
  // follows the table's order; nothing when another key's words cover it. A
  // line break in them, or at their start, is kept, so that the paragraph
  // keeps its lines within 79 columns.
  const char* usageText;
  // What the key runs; true when the editor is to leave.
  bool (*run)(Editor& editor);

  // Whether a key read from the keyboard is this key.
  bool Matches(const platform::Key& key) const;
};

// The table, in the order of the --help paragraph.
std::span<const EditorKey> EditorKeys();
// The entry of a key read from the keyboard; nullptr for a key that is no command.
const EditorKey* FindEditorKey(const platform::Key& key);

// Row 25 of the list screen, centred when shown: the keys' row-25 texts in
// their places, three blanks apart.
std::string EditorKeyLine();
// Made once at start-up; the table it reads is constant, ready before it.
inline const std::string HELP_LINE = EditorKeyLine();

// The editor's paragraph of VTXUTILS --help: "In the editor: ", the keys'
// words separated by commas, and the note that Escape cancels a question.
std::string EditorKeysUsage();

}  // namespace tools
