#pragma once
// The editor's list screen: its drawing, the edit bar, the pages, its key
// loop, and the notes and Y/N questions that the commands show on row 23.

#include <string_view>

#include "platform/screen.h"
#include "tools/editor_session.h"

namespace tools {

// Prints the text at a place in the colours in force, then blanks to the end
// of the row, so that nothing of an earlier answer or note stays beside it.
void PrintToRowEnd(platform::Screen& screen, int row, int column, std::string_view text);

// Clears the screen in bright white on blue, shows the help line on row 25
// when helpLineShown, and draws the title block on rows 2 to 6.
void DrawEditorTitle(Editor& editor);
// Brings firstRow into range and draws the title, the headings of the kind and
// up to 15 entries from firstRow; sets rowsShown and lastShown. The bar is not drawn.
void DrawListScreen(Editor& editor);
// Draws entry i on page row r (screen row 7 + r) in the given colours, from
// column 1 to the end of its time text. Does nothing for an index outside the list.
void DrawEntryRow(Editor& editor, int index, int pageRow, int foreground, int background);

// The list screen's key loop, until ESC has saved the list or Q left it. The
// keys and what they run are the table of editor_keys.h.
void RunListScreen(Editor& editor);
void ChangePage(Editor& editor, int direction);
void MoveBarDown(Editor& editor);
void MoveBarUp(Editor& editor);

// Says a message on row 23 of the list screen in blinking yellow on blue,
// centred, over whatever stood there.
void ShowOnHintRow(Editor& editor, std::string_view message);
// Reads keys until one of the characters is typed, and returns it; extended
// keys and pasted text are ignored, so a paste never answers a question.
char WaitForKeyOf(Editor& editor, std::string_view choices);
// Asks a Y/N question on row 23 in yellow on blue; true for Y.
bool AskOnHintRow(Editor& editor, std::string_view question);
enum class Choice { Yes, No, Back };
// The same with Escape as a third answer: back. Row 25 says what the keys do
// meanwhile; the caller draws the list screen again after the answer.
inline constexpr const char* YES_NO_BACK_KEY_LINE = "<Y> YES    <N> NO    <ESC> BACK TO THE LIST";
Choice AskYesNoBackOnHintRow(Editor& editor, std::string_view question,
                             std::string_view keyLine = YES_NO_BACK_KEY_LINE);
// Rewrites row 25 with what the keys do now, in yellow on blue; the cursor
// and the colours are left as they were.
void ShowKeyLine(Editor& editor, std::string_view keys);
// Says a note (not an alarm) on row 23 in yellow on blue, centred.
void NoteOnHintRow(Editor& editor, std::string_view note);

}  // namespace tools
