#pragma once
// The event editor: the list it edits, its session record, and the operations
// that its screens share. One Editor lives for one visit to the editor.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/event_list_file.h"
#include "formats/list_kind.h"
#include "platform/files.h"
#include "shared/line_edit.h"
#include "tools/entry_time.h"
#include "tools/step_references.h"
#include "tools/tools.h"

namespace tools {

inline constexpr int PAGE_ROWS = 15;
// Screen row of page row 0: the heading row. Page row r is screen row 7 + r.
inline constexpr int HEADING_ROW = 7;
inline constexpr int HINT_ROW = 23;
// Where the time text starts on an entry row, in the normal view and in the
// date and time view of an MET list.
inline constexpr int TIME_COLUMN = 60;
inline constexpr int DATE_TIME_COLUMN = 56;
inline constexpr int EVENT_COLUMN = 5;
// The key help line on row 25 of the list screen.
inline constexpr const char* HELP_LINE = "<H>ELP SCREEN   <Z> UNDO   <Q> QUIT   <ESC> SAVE & EXIT";

struct EditorSession {
  std::string editFileName;
  float gmtDifferenceHours = 0;
  std::string launchDate, launchTime;
  double launchDayNumber = 0;
  std::string landingDate, landingTime;
  double landingDayNumber = 0;
  int firstRow = 1;       // entry shown on page row 1
  int rowsShown = 0;      // entry rows drawn by the last list drawing
  int lastShown = 0;      // last entry drawn by the last list drawing
  int selectedIndex = 0;  // entry under the edit bar; 0 none
  int barRow = 0;         // page row of the bar; 0 no bar since the last page change
  bool dateTimeView = false;
  bool helpLineShown = false;
};

// The editor's list file on disk, as the editor last read or wrote it.
struct ListFile {
  // The file read and written: the name as typed when a file of that name
  // exists, else the upper-cased editFileName.
  std::string name;
  // The file's stamp when it was last read or written; nothing when it did not exist.
  std::optional<platform::FileStamp> stamp;
  // The entries the file holds, when it holds the list (`saved`).
  std::vector<formats::EventEntry> savedEntries;
  bool saved = false;
};

// A rescue file this visit offered, with its stamp as offered (or as read,
// once loaded). It is removed only while it still has that stamp: at once when
// the user discards it, or by the first save after loading it. Any other
// rescue file (another editor's, or one kept by not discarding it) is never
// removed.
struct RescueClaim {
  std::string name;
  std::optional<platform::FileStamp> stamp;
};

// A change to the list that Z can undo: the list before it, and its name.
struct ListChange {
  formats::EventList before;
  std::string command;
};

struct Editor {
  explicit Editor(Tools& owner, formats::EventList startList = {}, EditorSession startSession = {})
      : tools(owner),
        list(std::move(startList)),
        session(std::move(startSession)),
        answers(owner.answers) {}

  Tools& tools;
  formats::EventList list;
  EditorSession session;
  ListFile file;
  // The list as it stood when the list screen last waited for a key: what a
  // rescue writes, so that a command cut off half-way leaves no half-typed
  // entry in it. Nothing before the list screen first runs.
  std::optional<formats::EventList> settled;
  // The answers given so far in this run of the program, for Up to recall.
  shared::Answers& answers;
  // The changes since the list was opened, the latest last.
  std::vector<ListChange> changes;
  std::optional<RescueClaim> rescueClaim;

  platform::Screen& screen() { return tools.screen(); }
  platform::Console& console() { return tools.console; }
  platform::Files& files() { return tools.files; }
  int entryCount() const { return list.entryCount(); }
  // Entry i, numbered from 1.
  formats::EventEntry& Entry(int i) { return list.entries[static_cast<std::size_t>(i - 1)]; }
  bool IsEntry(int i) const { return i >= 1 && i <= entryCount(); }
  // The list's kind; the list format stores it as a number (see list_kind.h).
  formats::ListKind Kind() const { return list.listKind; }
  void SetKind(formats::ListKind kind) { list.listKind = kind; }
  bool IsHoldList() const { return Kind() == formats::ListKind::Hold; }
  bool IsLandingList() const { return session.editFileName == "LANDING.TXT"; }
  // Whether an entry position stands under the edit bar: the bar has been
  // moved since the last page change and stands on the page shown (a drawing
  // that moved the page back leaves it off the page).
  bool BarOnPage() const {
    return session.barRow >= 1 && session.selectedIndex == session.firstRow + session.barRow - 1;
  }
  // The screen row that the commands type on: 7 + barRow, row 7 while no bar is shown.
  int BarScreenRow() const { return HEADING_ROW + session.barRow; }
  // What the time conversions read of the session.
  EntryTimeContext TimeContext() const;
};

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

// What a question does with an answer: takes it (and may rewrite it into the
// form the list stores), or refuses it, having said why and cleared the place
// where the next answer is typed.
using AnswerCheck = std::function<bool(std::string& answer)>;
// Asks at a row and column, after the prompt, until the check takes the
// answer; returns the answer as the check left it, or nothing when Escape
// abandons the question. Up recalls the previous answer to the same question,
// named by `question` (the prompt when empty).
std::optional<std::string> AskUntil(Editor& editor, int row, int column, std::string_view prompt,
                                    const AnswerCheck& check, std::string_view question = {});
// The same on the edit bar's row, with no prompt: the commands' questions.
std::optional<std::string> AskOnBarUntil(Editor& editor, int column, std::string_view question,
                                         const AnswerCheck& check);
// Takes an MET text of a hold list in its stored form; a refusal is said
// centred on the row of the cursor, which line entry left below the answer.
bool AcceptMet(platform::Screen& screen, std::string& answer);
// Takes a typed event time in the form of the list being edited (an MET, or a
// date and time); a refusal is said centred on the bar's screen row.
bool AcceptEntryTime(Editor& editor, std::string& answer);

// The set-up dialog and the loading of the list; false when the editor goes
// back to the tools menu (empty name, or a missing file not to be created).
bool SetUpEditor(Editor& editor);
// The create dialog for a missing list file and its first entry; false when declined.
bool CreateNewList(Editor& editor);

// The list screen's key loop, until ESC has saved the list or Q left it.
void RunListScreen(Editor& editor);
void ChangePage(Editor& editor, int direction);
void MoveBarDown(Editor& editor);
void MoveBarUp(Editor& editor);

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

// A list of unknown kind takes its kind from its first entry's time text: Met
// after "+" or "-", DateTime after "0" or "1"; any other text leaves it unknown.
void TakeKindFromFirstEntry(formats::EventList& list, std::string_view timeText);

// The key help; returns after any one key, which is not taken as a command.
void ShowEditorHelp(Editor& editor);

// Keeps the file as "OLD.TXT", sorts the list into time order, writes it, and
// waits for Enter.
void SynchronizeList(Editor& editor);
// The time order of the synchronize, stable: holds by the text of their MET;
// other lists by MetSortKey when entry 1 is an MET, else by the sort text
// (METs as they stand, dates as SortableDateText). Entries whose time text
// begins with neither a sign nor "0" or "1" follow all others in their order.
// Dates of 18 characters or more come back through DateTextFromSortable (one
// blank between date and time becomes two); no other text is changed.
void SortEntries(formats::EventList& list);
// "MM/DD/YYYY  HH:MM:SS" rearranged as "YYYY/MM/DD  HH:MM:SS", whose character
// order is its time order.
std::string SortableDateText(std::string_view dateTimeText);
// The way back: "YYYY/MM/DD  HH:MM:SS" as "MM/DD/YYYY  HH:MM:SS".
std::string DateTextFromSortable(std::string_view sortableText);
// The MET read as a number once its "/" and ":" are taken out, sign included.
double MetSortKey(std::string_view metText);

}  // namespace tools
