// The commands of the list screen that change the list or leave the editor.
// Texts are typed on the bar row itself: the event text from column 5, the
// time from column 60, so the new values stand where the list shows them.

#include "tools/entry_commands.h"

#include <algorithm>
#include <string>

#include "formats/time_form.h"
#include "platform/failure.h"
#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/editor_questions.h"
#include "tools/editor_session.h"
#include "tools/list_file.h"
#include "tools/list_screen.h"
#include "tools/step_references.h"

namespace tools {
namespace {

constexpr int EVENT_PROMPT_COLUMN = 3;
constexpr int TIME_PROMPT_COLUMN = 58;
// The event text on the bar row ends before the time prompt.
constexpr int EVENT_ROOM = TIME_PROMPT_COLUMN - EVENT_COLUMN;
// The names of the commands' questions, under which Up finds their previous answers.
constexpr std::string_view EVENT_QUESTION = "event";
constexpr std::string_view TIME_QUESTION = "event time";

// The key line while a command asks for a text or a key.
constexpr const char* TYPING_KEY_LINE = "<ENTER> ACCEPT    <UP> PREVIOUS ANSWER    <ESC> CANCEL";
constexpr const char* DELETE_KEY_LINE = "<Y> DELETE    <N> OR <ESC> KEEP THE LINE";
constexpr const char* LEAVE_KEY_LINE = "<Y> SAVE & EXIT    <N> EXIT WITHOUT SAVING    <ESC> BACK";

// Thrown when Escape abandons one of a command's questions; RunListCommand
// puts the list back as it stood before the command.
struct CommandAbandoned {};

// The answer to a command's question; Escape abandons the command.
std::string Answered(std::optional<std::string> answer) {
  if (!answer) throw CommandAbandoned{};
  return std::move(*answer);
}

void ShowFormatHint(Editor& editor) {
  platform::Screen& screen = editor.screen();
  screen.LocateRow(HINT_ROW);
  shared::ValueColours(screen);
  switch (editor.Kind()) {
    case formats::ListKind::Met:
      shared::PrintCentred(screen, "TIME FORMAT:   +-DD/HH:MM:SS   OR   MM/DD/YYYY  HH:MM:SS");
      break;
    case formats::ListKind::DateTime:
      shared::PrintCentred(screen, "TIME FORMAT:   MM/DD/YYYY  HH:MM:SS");
      break;
    case formats::ListKind::Hold:
      shared::PrintCentred(screen, "TIME FORMAT:   D/HH:MM:SS");
      break;
    case formats::ListKind::Unknown:
      break;
  }
  shared::NormalColours(screen);
}

std::string AskOnBar(Editor& editor, int column, std::string_view question) {
  editor.screen().Locate(editor.BarScreenRow(), column);
  const shared::EntryRules rules{.answers = &editor.answers, .question = question};
  return Answered(shared::LineEntry(editor.console(), "", rules));
}

// The event text at the event column of the bar row, in the colours in force,
// with blanks up to the time prompt over whatever was typed there; or, after a
// rejected time, the text alone, so the message beside it stays readable.
enum class Blanks { UpToTime, None };
void ShowEventOnBar(Editor& editor, std::string_view eventText, Blanks blanks = Blanks::UpToTime) {
  std::string shown(eventText.substr(0, EVENT_ROOM));
  if (blanks == Blanks::UpToTime) shown.resize(EVENT_ROOM, ' ');
  editor.screen().PrintAt(editor.BarScreenRow(), EVENT_COLUMN, shown);
}

// Clears what an earlier answer left in the event field before it is asked again.
void BlankEventField(Editor& editor) {
  editor.screen().PrintAt(editor.BarScreenRow(), EVENT_PROMPT_COLUMN,
                          std::string(TIME_PROMPT_COLUMN - EVENT_PROMPT_COLUMN, ' '));
}

// U and M on a hold list: the rejected answer is wiped from the white bar, and
// the event text is asked again in the colours the check left, bright white
// on blue, as on the first asking after the format hint.
void BlankEventFieldOnBar(Editor& editor) {
  editor.screen().SetColour(shared::BLUE, shared::WHITE);
  BlankEventField(editor);
  shared::NormalColours(editor.screen());
}

void BlankTimeField(Editor& editor) {
  PrintToRowEnd(editor.screen(), editor.BarScreenRow(), TIME_PROMPT_COLUMN, "");
}

// U and M: the time of the entry under the bar asked again. An empty answer
// puts the old time back untouched: normalising it again could move it (a
// landing-list MET would be read as counting from the launch). False when a
// hold's duration was refused: the hold is then asked again from its MET.
bool AskTimeAgain(Editor& editor, formats::EventEntry& entry, const std::string& oldTime,
                  bool multi) {
  platform::Screen& screen = editor.screen();
  if (editor.IsHoldList()) {
    std::string typed = AskOnBar(editor, TIME_PROMPT_COLUMN, TIME_QUESTION);
    if (typed.empty()) {
      typed = oldTime;
    } else if (!AcceptMet(screen, typed)) {
      BlankEventFieldOnBar(editor);
      return false;
    }
    entry.timeText = typed;
    return true;
  }
  entry.timeText =
      Answered(AskOnBarUntil(editor, TIME_PROMPT_COLUMN, TIME_QUESTION, [&](std::string& typed) {
        if (typed.empty()) {
          typed = oldTime;
          return true;
        }
        if (AcceptEntryTime(editor, typed)) return true;
        shared::NormalColours(screen);
        ShowEventOnBar(editor, entry.eventText, Blanks::None);
        // U (not M) leaves the list kind's digit at the start of the hint row after
        // a refused time; users of the editor know its update screen that way, so
        // it stays.
        if (!multi)
          screen.PrintAt(HINT_ROW, 1, std::string(1, formats::ListKindDigit(editor.Kind())));
        BlankTimeField(editor);
        return false;
      }));
  return true;
}

// U and M: the event text and the time of the entry under the bar are asked
// again; an empty answer keeps the old text exactly as it was. M then gives
// the new time to every entry that had the old one.
void EditEntryUnderBar(Editor& editor, bool multi) {
  EditorSession& session = editor.session;
  if (!editor.BarOnPage() || !editor.IsEntry(session.selectedIndex)) return;
  platform::Screen& screen = editor.screen();
  formats::EventEntry& entry = editor.Entry(session.selectedIndex);
  const formats::EventEntry old = entry;
  const bool hold = editor.IsHoldList();

  ShowKeyLine(editor, TYPING_KEY_LINE);
  screen.SetColour(shared::BLUE, shared::WHITE);
  screen.PrintAt(editor.BarScreenRow(), EVENT_COLUMN, std::string(54, ' '));
  if (hold) ShowFormatHint(editor);
  do {
    entry.eventText = Answered(
        AskOnBarUntil(editor, EVENT_PROMPT_COLUMN, EVENT_QUESTION, [&](std::string& typed) {
          if (typed.empty()) {
            typed = old.eventText;
            return true;
          }
          if (!hold || AcceptMet(screen, typed)) return true;
          BlankEventFieldOnBar(editor);
          return false;
        }));
    ShowEventOnBar(editor, entry.eventText);
    ShowFormatHint(editor);
  } while (!AskTimeAgain(editor, entry, old.timeText, multi));

  if (multi) {
    const std::string newTime = entry.timeText;
    for (formats::EventEntry& other : editor.list.entries) {
      if (other.timeText == old.timeText) other.timeText = newTime;
    }
  }
  DrawListScreen(editor);
}

}  // namespace

void AddEntry(Editor& editor) {
  if (editor.entryCount() >= formats::MAX_ENTRIES) {
    ShowOnHintRow(editor, "LIST IS FULL (1000 ENTRIES)");
    return;
  }
  EditorSession& session = editor.session;
  platform::Screen& screen = editor.screen();
  // After the last entry was deleted the selection stands one past the end and
  // the new entry is appended. When that entry was alone on its page, the
  // drawing moved the page back; the page of the selection is shown again,
  // so the entry is typed on the row where it then stands.
  if (session.barRow >= 1 && session.selectedIndex == editor.entryCount() + 1) {
    session.firstRow = session.selectedIndex - session.barRow + 1;
  }
  // With no entry under the bar (after loading, after a page change) the new
  // entry goes at the top of the page shown, typed on the row where it then stands.
  if (!editor.BarOnPage()) {
    session.selectedIndex = session.firstRow;
    session.barRow = 1;
  }
  session.selectedIndex = std::clamp(session.selectedIndex, 1, editor.entryCount() + 1);
  const int index = session.selectedIndex;

  screen.Clear();
  editor.list.entries.insert(editor.list.entries.begin() + (index - 1), formats::EventEntry{});
  DrawEditorTitle(editor);
  shared::NormalColours(screen);
  if (editor.Kind() == formats::ListKind::DateTime) {
    // The list's last date gets the two blanks of the date-and-time form; a
    // text of another shape is left alone.
    std::string& last = editor.Entry(editor.entryCount()).timeText;
    if (formats::TimeFormOf(last) == formats::TimeForm::DateTime && last.size() >= 18) {
      last = std::string(shared::FirstCharacters(last, 10)) + "  " +
             std::string(shared::LastCharacters(last, 8));
    }
  }
  DrawListScreen(editor);
  ShowKeyLine(editor, TYPING_KEY_LINE);

  const int bar = editor.BarScreenRow();
  const bool hold = editor.IsHoldList();
  formats::EventEntry& entry = editor.Entry(index);
  shared::NormalColours(screen);
  screen.PrintAt(bar, 1, std::string(78, ' '));
  screen.SetColour(shared::WHITE, shared::WHITE);
  PrintToRowEnd(screen, bar, EVENT_PROMPT_COLUMN, "");
  if (hold) ShowFormatHint(editor);
  screen.SetColour(shared::BLUE, shared::WHITE);
  bool nameRefused = false;
  entry.eventText =
      Answered(AskOnBarUntil(editor, EVENT_PROMPT_COLUMN, EVENT_QUESTION, [&](std::string& typed) {
        // An event needs a name; a hold's MET is checked as an MET.
        if (hold ? AcceptMet(screen, typed) : !typed.empty()) return true;
        // Said on the hint row, which the time format takes once a name is given.
        if (!hold) ShowOnHintRow(editor, EMPTY_EVENT_WORDS);
        nameRefused = !hold;
        screen.SetColour(shared::BLUE, shared::WHITE);
        BlankEventField(editor);
        return false;
      }));
  screen.SetColour(shared::BLUE, shared::WHITE);
  ShowEventOnBar(editor, entry.eventText);
  if (nameRefused) NoteOnHintRow(editor, "");
  ShowFormatHint(editor);
  entry.timeText =
      Answered(AskOnBarUntil(editor, TIME_PROMPT_COLUMN, TIME_QUESTION, [&](std::string& typed) {
        if (hold) {
          if (AcceptMet(screen, typed)) return true;
        } else {
          shared::NormalColours(screen);
          if (AcceptEntryTime(editor, typed)) return true;
          shared::NormalColours(screen);
          ShowEventOnBar(editor, entry.eventText, Blanks::None);
        }
        BlankTimeField(editor);
        return false;
      }));
  TakeKindFromFirstEntry(editor.list, entry.timeText);
  DrawListScreen(editor);
}

void TakeKindFromFirstEntry(formats::EventList& list, std::string_view timeText) {
  if (list.listKind != formats::ListKind::Unknown) return;
  const formats::TimeForm form = formats::TimeFormOf(timeText);
  if (form == formats::TimeForm::Met) list.listKind = formats::ListKind::Met;
  if (form == formats::TimeForm::DateTime) {
    list.listKind = formats::ListKind::DateTime;
  }
}

void UpdateEntry(Editor& editor) { EditEntryUnderBar(editor, false); }

void MultiUpdateEntries(Editor& editor) { EditEntryUnderBar(editor, true); }

void DeleteEntry(Editor& editor) {
  EditorSession& session = editor.session;
  if (!editor.BarOnPage() || !editor.IsEntry(session.selectedIndex)) return;
  platform::Screen& screen = editor.screen();
  // The line asked about stands under the edit bar while the question is asked.
  DrawEntryRow(editor, session.selectedIndex, session.barRow, shared::BLUE, shared::WHITE);
  shared::ValueColours(screen);
  screen.Locate(HINT_ROW, 1);
  shared::PrintCentred(screen, "DO YOU WANT TO DELETE THIS LINE (Y/N)");
  shared::NormalColours(screen);
  ShowKeyLine(editor, DELETE_KEY_LINE);
  // Escape, like N, keeps the line.
  const char answer = WaitForKeyOf(editor, "YyNn\x1b");
  if (answer == 'Y' || answer == 'y') {
    editor.list.entries.erase(editor.list.entries.begin() + (session.selectedIndex - 1));
  }
  DrawListScreen(editor);
}

void InsertListFile(Editor& editor) {
  platform::Screen& screen = editor.screen();
  const std::string& editFileName = editor.session.editFileName;
  const char* prompt = "Enter Filename To Insert ";
  shared::NormalColours(screen);
  screen.Clear();
  // The extension is compared in capitals; the file is the one the name
  // stands for, as typed or in capitals.
  ShowKeyLine(editor, TYPING_KEY_LINE);
  const std::string typed = Answered(AskUntil(editor, 12, 20, prompt, [&](std::string& answer) {
    const std::string upper = shared::UppercaseText(answer);
    if (answer.empty() || upper.ends_with(editFileName.substr(editFileName.size() - 4))) {
      return true;
    }
    shared::ValueColours(screen);
    screen.Locate(14, 1);
    shared::PrintCentred(screen, "File Must Have The Same Extension As The Main FIle");
    shared::NormalColours(screen);
    PrintToRowEnd(screen, 12, 46, "");
    return false;
  }));
  if (typed.empty()) {
    DrawListScreen(editor);
    return;
  }
  const std::string name = TypedFileName(editor.files(), typed);

  // A file that is missing, cannot be read, is too large or would overfill
  // the list is refused; the list stays as it was, since the reader appends
  // nothing then.
  std::string refusal;
  try {
    const platform::ReadResult result =
        ReadListWithin(editor.files(), name, editFileName, editor.list, STEP_INSERT_LIST);
    if (result.IsMissing()) refusal = name + " NOT FOUND";
    if (result.IsTooLarge() || result.IsOutOfMemory()) {
      refusal = name + " CANNOT BE READ - " + platform::RefusalWords(result);
    }
  } catch (const platform::Failure& failure) {
    refusal = failure.code == platform::FAIL_LIST_FULL ? "LIST IS FULL (1000 ENTRIES)"
                                                       : name + " CANNOT BE READ";
  }
  DrawListScreen(editor);
  if (!refusal.empty()) ShowOnHintRow(editor, refusal);
}

void ToggleDateTimeView(Editor& editor) {
  editor.session.dateTimeView = !editor.session.dateTimeView;
  DrawListScreen(editor);
}

void RunListCommand(Editor& editor, std::string_view name, void (*command)(Editor&)) {
  const formats::EventList before = editor.list;
  const EditorSession session = editor.session;
  try {
    command(editor);
  } catch (const CommandAbandoned&) {
    editor.list = before;
    editor.session = session;
    DrawListScreen(editor);
    return;
  }
  if (editor.list.entries != before.entries || editor.list.listKind != before.listKind) {
    editor.changes.push_back({before, std::string(name)});
  }
}

void UndoLastChange(Editor& editor) {
  if (editor.changes.empty()) {
    NoteOnHintRow(editor, "NOTHING TO UNDO");
    return;
  }
  ListChange change = std::move(editor.changes.back());
  editor.changes.pop_back();
  editor.list = std::move(change.before);
  // The bar starts again as after a page change, on the page shown.
  DrawListScreen(editor);
  editor.session.selectedIndex = editor.session.firstRow - 1;
  editor.session.barRow = 0;
  NoteOnHintRow(editor, "UNDONE: " + change.command);
}

namespace {

// After N to overwriting a file another program changed: Y asks for another
// name of the list's kind that no file has yet and writes the list there.
// True when it was written.
bool SaveUnderAnotherName(Editor& editor) {
  if (AskYesNoBackOnHintRow(editor, "SAVE UNDER ANOTHER NAME (Y/N)") != Choice::Yes) return false;
  platform::Screen& screen = editor.screen();
  const std::string& editFileName = editor.session.editFileName;
  const std::string extension = editFileName.substr(editFileName.size() - 4);
  const char* prompt = "Save As ";
  shared::NormalColours(screen);
  PrintToRowEnd(screen, HINT_ROW, 1, "");
  ShowKeyLine(editor, "<ENTER> SAVE    <ESC> BACK TO THE LIST");
  std::string name;
  const std::optional<std::string> typed =
      AskUntil(editor, HINT_ROW, 10, prompt, [&](std::string& answer) {
        name = shared::UppercaseText(answer);
        std::string refusal;
        if (!name.ends_with(extension)) {
          refusal = "THE NAME MUST END IN " + extension;
        } else if (editor.files().Exists(name) || editor.files().Exists(answer)) {
          refusal = name + " EXISTS - GIVE ANOTHER NAME";
        }
        if (refusal.empty()) return true;
        shared::AlarmColours(screen);
        screen.Locate(24, 1);
        PrintToRowEnd(screen, 24, 1, "");
        screen.Locate(24, 1);
        shared::PrintCentred(screen, refusal);
        shared::NormalColours(screen);
        PrintToRowEnd(screen, HINT_ROW, 10, "");
        return false;
      });
  if (!typed) return false;
  editor.file.name = name;
  editor.file.stamp.reset();
  WriteListFile(editor, STEP_WRITE_LIST);
  return true;
}

}  // namespace

bool SaveAndLeaveEditor(Editor& editor) {
  const ListFile before = editor.file;
  try {
    const Choice overwrite = ConfirmOverwrite(editor);
    if (overwrite != Choice::Yes) {
      if (overwrite == Choice::No && SaveUnderAnotherName(editor)) return true;
      // Back to the list, which stays as edited.
      DrawListScreen(editor);
      NoteOnHintRow(editor, "NOT SAVED - Q LEAVES WITHOUT SAVING");
      return false;
    }
    if (!WriteListFile(editor, STEP_WRITE_LIST)) {
      // Saved: the editor stays open only so that the message is read.
      ShowSavedUnconfirmed(editor);
      return false;
    }
  } catch (const platform::Failure& failure) {
    // The editor stays open with the list as edited; Escape tries again.
    // A list that was to go under another name is again the list of its own file.
    const std::string failedName = editor.file.name;
    if (failedName != before.name) {
      editor.file = before;
      DrawListScreen(editor);
    }
    ShowSaveFailure(editor, failure, failedName, "ESC TO TRY AGAIN");
    return false;
  }
  return true;
}

bool QuitEditor(Editor& editor) {
  if (!HasUnsavedChanges(editor)) return true;
  switch (AskYesNoBackOnHintRow(editor, "SAVE CHANGES TO " + editor.file.name + " (Y/N)",
                                LEAVE_KEY_LINE)) {
    case Choice::Yes:
      return SaveAndLeaveEditor(editor);
    case Choice::No:
      return true;
    case Choice::Back:
      break;
  }
  DrawListScreen(editor);
  return false;
}

}  // namespace tools
