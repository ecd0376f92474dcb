#pragma once
// The editor's list file on disk: the file a typed name stands for, reading
// within a size limit, the check for another program's change before a
// save, the save itself, and the rescue file of a visit ended by a signal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/event_list_file.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "tools/editor_session.h"
#include "tools/list_screen.h"

namespace tools {

// The file a typed name stands for: the name as typed when a file of that
// name exists, else the upper-cased name, so that a file written by another
// program is found whatever the case typed.
std::string TypedFileName(platform::Files& files, std::string_view typed);
// The rescue file beside a list file is formats::RescueFileName.

// Appends the entries of a list file to `list` (the kind rule of `listName`),
// as formats::ReadEventListFile does: a file over formats::EVENT_LIST_LIMIT
// is TooLarge, refused from its size before it is read. When asked, `stamp`
// receives the file's stamp, taken before it is read.
platform::ReadResult ReadListWithin(platform::Files& files, const std::string& fileName,
                                    const std::string& listName, formats::EventList& list, int step,
                                    std::optional<platform::FileStamp>* stamp = nullptr);

enum class ListOpening { Loaded, Missing, Refused };
// Reads the list file named at set-up, finds the file first by TypedFileName,
// and offers the rescue file of an earlier visit. Missing: neither the file
// nor an accepted rescue exists. Refused: the file is too large to edit (said
// on the screen, after which the editor goes back to the menu).
ListOpening OpenListFile(Editor& editor, std::string_view typedName);

// Asks on row 23 whether to overwrite the list file when another program
// changed, created or removed it since the editor last read or wrote it.
// Yes when the file is as it was, or the user answers Y; Back on Escape.
Choice ConfirmOverwrite(Editor& editor);
// Writes the whole list to its file; then the file holds the saved list and
// a rescue file loaded at the opening is removed, if it is still the one
// loaded. No other rescue file is touched. Throws Failure, the file left as
// it was. False when the list is saved but the disk reported an error after
// (ShowSavedUnconfirmed says so).
bool WriteListFile(Editor& editor, int step);
// Says on row 23 that the list file is saved but the disk reported an error.
void ShowSavedUnconfirmed(Editor& editor);
// Says on row 23 which file could not be written and why: "<FILE> NOT SAVED -
// <WORDS> - <retry>". `fallbackName` names the file when the failure does not.
void ShowSaveFailure(Editor& editor, const platform::Failure& failure,
                     std::string_view fallbackName, std::string_view retry);
// Whether the settled list differs from what its file holds; false before
// the list screen first ran.
bool HasUnsavedChanges(const Editor& editor);
// When the settled list holds unsaved changes, writes it (atomically, in the
// list format) to the rescue file beside the list file. Never throws: it runs
// while the program is being ended. A rescue that cannot be written is said
// on standard error, naming the file and the reason.
void RescueUnsavedList(Editor& editor) noexcept;

}  // namespace tools
