#pragma once
// The list screen's commands that change the list or leave the editor, and
// the undo of the list's changes.

#include <string_view>

#include "formats/event_list_file.h"
#include "tools/editor_session.h"

namespace tools {

// Runs one of the commands below that may change the list. Escape in one of
// its questions puts the list and the page back as they were before it; a
// change it made is kept, under the command's name, for Z to undo.
void RunListCommand(Editor& editor, std::string_view name, void (*command)(Editor&));
// Z: puts the list back as it was before its latest change and says on row 23
// what was undone, or that there is nothing to undo.
void UndoLastChange(Editor& editor);

// The entry commands; each but SaveAndLeaveEditor ends with the list screen
// drawn. Outside RunListCommand an Escape in their questions is not caught.
void AddEntry(Editor& editor);
void UpdateEntry(Editor& editor);
void MultiUpdateEntries(Editor& editor);
void DeleteEntry(Editor& editor);
void InsertListFile(Editor& editor);
void ToggleDateTimeView(Editor& editor);
// Writes the list to its file; true when it was written and the editor may
// leave. False when the user chose not to overwrite a file another program
// changed, or when the write failed (then row 23 says why).
// After N to overwriting a file another program changed, offers to write
// the list under another name instead.
bool SaveAndLeaveEditor(Editor& editor);
// Q: true when the editor may leave. With unsaved changes it asks whether to
// save them: Y saves (and stays when the save fails), N leaves unsaved,
// Escape goes back to the list.
bool QuitEditor(Editor& editor);

// A list of unknown kind takes its kind from its first entry's time text: Met
// after "+" or "-", DateTime after "0" or "1"; any other text leaves it unknown.
void TakeKindFromFirstEntry(formats::EventList& list, std::string_view timeText);

}  // namespace tools
