// The editor's set-up dialog: file name, GMT difference, launch (and for the
// landing list, landing) date and time; then the list is loaded or created.

#include "tools/editor_setup.h"

#include <cstring>

#include "formats/settings_file.h"
#include "shared/day_numbers.h"
#include "shared/number_text.h"
#include "shared/screen_conventions.h"
#include "shared/time_text.h"
#include "tools/editor_questions.h"
#include "tools/editor_session.h"
#include "tools/entry_commands.h"
#include "tools/list_file.h"
#include "tools/list_screen.h"
#include "tools/step_references.h"

namespace tools {
namespace {

constexpr int PROMPT_COLUMN = 10;
// The set-up questions are not entry editing: the help line is off.
constexpr shared::EditingState SET_UP_QUESTIONS{};

// Where a line entry's typing starts: two columns after the prompt's end.
int AnswerColumn(const char* prompt) {
  return PROMPT_COLUMN + static_cast<int>(std::strlen(prompt)) + 2;
}

// The file name as typed, asked until its upper-cased form has a list
// extension. Empty when the user leaves the name empty, nothing on Escape.
std::optional<std::string> AskFileName(Editor& editor) {
  platform::Screen& screen = editor.screen();
  const char* prompt = "Enter filename ";
  return AskUntil(editor, 12, PROMPT_COLUMN, prompt, [&](std::string& typed) {
    if (typed.empty()) return true;
    const std::string name = shared::UppercaseText(typed);
    shared::ValueColours(screen);
    PrintToRowEnd(screen, 12, AnswerColumn(prompt), name);
    if (name.ends_with(".TXT") || name.ends_with(".BIH")) return true;
    screen.Locate(13, 1);
    shared::PrintCentred(screen, "File Must Have An Extension Of 'TXT' Or 'BIH'");
    PrintToRowEnd(screen, 12, AnswerColumn(prompt), "");
    return false;
  });
}

// Only an empty answer takes the settings' value, so that a user at GMT can
// give 0 ("0", "0.0", "+0") even when the settings hold another value. A text
// that is not a number is asked again, over the default shown again. Nothing
// on Escape.
std::optional<float> AskGmtDifference(Editor& editor) {
  platform::Screen& screen = editor.screen();
  const char* prompt = "Enter GMT Time Difference ";
  const std::string defaultText = editor.tools.settings.gmtDifference();
  const auto showDefault = [&] {
    shared::ValueColours(screen);
    PrintToRowEnd(screen, 13, AnswerColumn(prompt), defaultText);
  };
  showDefault();
  const std::optional<std::string> typed =
      AskUntil(editor, 13, PROMPT_COLUMN, prompt, [&](std::string& answer) {
        if (answer.empty() || shared::IsPlainDecimalText(answer)) return true;
        showDefault();
        return false;
      });
  if (!typed) return std::nullopt;
  const float value = static_cast<float>(shared::FieldValue(typed->empty() ? defaultText : *typed));
  shared::ValueColours(screen);
  PrintToRowEnd(screen, 13, AnswerColumn(prompt), shared::SinglePrintForm(value));
  return value;
}

enum class TextKind { Date, Time };

// The check of a set-up date or time. An empty answer with no default to take
// is refused, since nothing can be counted from it; so is a date that is not
// in the calendar.
shared::Validation CheckDateOrTime(std::string_view typed, TextKind kind) {
  if (typed.empty()) {
    return {false, "", kind == TextKind::Date ? "ERROR ON DATE INPUT" : "ERROR ON TIME INPUT"};
  }
  if (kind == TextKind::Time) return shared::ValidateTimeText(typed, SET_UP_QUESTIONS);
  return shared::ValidateDateText(typed, SET_UP_QUESTIONS);
}

// A date or time question with its default shown where the typing starts; an
// empty answer takes the default. A rejection shows its message on the row
// below and asks again, with the default shown again only when asked to.
// Nothing on Escape.
std::optional<std::string> AskDateOrTime(Editor& editor, int row, const char* prompt,
                                         const std::string& defaultText, TextKind kind,
                                         bool defaultAgain) {
  platform::Screen& screen = editor.screen();
  const int column = AnswerColumn(prompt);
  shared::ValueColours(screen);
  PrintToRowEnd(screen, row, column, defaultText);
  return AskUntil(editor, row, PROMPT_COLUMN, prompt, [&](std::string& typed) {
    if (typed.empty()) typed = defaultText;
    const shared::Validation result = CheckDateOrTime(typed, kind);
    if (result.accepted) {
      shared::ValueColours(screen);
      PrintToRowEnd(screen, row, column, result.text);
      typed = result.text;
      return true;
    }
    shared::ShowToolsInputError(screen, result);
    if (defaultAgain) shared::ValueColours(screen);
    PrintToRowEnd(screen, row, column, defaultAgain ? defaultText : "");
    return false;
  });
}

// The three time formats an event list takes, shown above the first entry's time.
void ShowTimeFormats(platform::Screen& screen) {
  shared::ValueColours(screen);
  screen.PrintAt(17, 12, "Enter One Of The Following Time Formats:");
  shared::NormalColours(screen);
  screen.PrintAt(18, 12, "MET:");
  shared::ValueColours(screen);
  screen.PrintAt(18, 23, "(Format: +-DD/HH:MM:SS)");
  shared::NormalColours(screen);
  screen.PrintAt(19, 12, "DATE/TIME:");
  shared::ValueColours(screen);
  screen.PrintAt(19, 23, "(Format: MM/DD/YYYY  HH:MM:SS)");
}

// The first hold of a new hold list: its MET, then its duration. False on Escape.
bool AskFirstHold(Editor& editor, formats::EventEntry& first) {
  platform::Screen& screen = editor.screen();
  const char* holdPrompt = "Enter Met Time Of Hold (D/HH:MM:SS) ";
  const char* durationPrompt = "Enter Duration Of Hold (D/HH:MM:SS) ";
  const shared::EntryRules rules{.answers = &editor.answers, .question = {}};
  for (;;) {
    const std::optional<std::string> met =
        AskUntil(editor, 15, PROMPT_COLUMN, holdPrompt, [&](std::string& typed) {
          if (AcceptMet(screen, typed)) return true;
          PrintToRowEnd(screen, 15, AnswerColumn(holdPrompt), "");
          return false;
        });
    if (!met) return false;
    first.eventText = *met;
    PrintToRowEnd(screen, 15, AnswerColumn(holdPrompt), first.eventText);
    screen.Locate(16, PROMPT_COLUMN);
    std::optional<std::string> duration =
        shared::LineEntry(editor.console(), durationPrompt, rules);
    if (!duration) return false;
    if (AcceptMet(screen, *duration)) {
      first.timeText = *duration;
      PrintToRowEnd(screen, 16, AnswerColumn(durationPrompt), *duration);
      return true;
    }
    // A refused duration asks for the whole hold again.
    PrintToRowEnd(screen, 15, AnswerColumn(holdPrompt), "");
    PrintToRowEnd(screen, 16, AnswerColumn(durationPrompt), "");
  }
}

// The first event of a new event list: its text, then its time, whose form
// gives the list its kind. An event needs a name. False on Escape.
bool AskFirstEvent(Editor& editor, formats::EventEntry& first) {
  platform::Screen& screen = editor.screen();
  const char* prompt = "Enter The First Event ";
  shared::NormalColours(screen);
  const std::optional<std::string> name =
      AskUntil(editor, 15, PROMPT_COLUMN, prompt, [&](const std::string& typed) {
        if (!typed.empty()) return true;
        screen.Locate(16, 1);
        shared::ShowToolsInputError(screen, {false, "", EMPTY_EVENT_WORDS});
        PrintToRowEnd(screen, 15, AnswerColumn(prompt), "");
        return false;
      });
  if (!name) return false;
  first.eventText = *name;
  PrintToRowEnd(screen, 16, 1, "");
  ShowTimeFormats(screen);
  const std::optional<std::string> time = AskUntil(
      editor, 20, 12, "",
      [&](std::string& typed) {
        // The kind is still unknown here, so a date and time becomes an MET.
        if (AcceptEntryTime(editor, typed)) return true;
        PrintToRowEnd(screen, 20, 12, "");
        ShowTimeFormats(screen);
        return false;
      },
      "event time");
  if (!time) return false;
  first.timeText = *time;
  TakeKindFromFirstEntry(editor.list, first.timeText);
  return true;
}

}  // namespace

bool SetUpEditor(Editor& editor) {
  platform::Screen& screen = editor.screen();
  formats::Settings& settings = editor.tools.settings;
  editor.list = formats::EventList{};
  editor.session = EditorSession{};
  settings = formats::ReadSettings(editor.tools.files, STEP_EDITOR_LOAD_SETTINGS);
  DrawEditorTitle(editor);
  shared::NormalColours(screen);

  EditorSession& session = editor.session;
  // Escape at any question goes back to the tools menu.
  const std::optional<std::string> typedName = AskFileName(editor);
  if (!typedName || typedName->empty()) return false;
  session.editFileName = shared::UppercaseText(*typedName);
  if (formats::IsHoldListName(session.editFileName)) editor.SetKind(formats::ListKind::Hold);

  const std::optional<float> gmt = AskGmtDifference(editor);
  if (!gmt) return false;
  session.gmtDifferenceHours = *gmt;
  const std::optional<std::string> launchDate =
      AskDateOrTime(editor, 14, "Enter Date Of Launch (MM/DD/YYYY) ", settings.defaultLaunchDate(),
                    TextKind::Date, false);
  if (!launchDate) return false;
  session.launchDate = *launchDate;
  const std::optional<std::string> launchTime =
      AskDateOrTime(editor, 15, "Enter Time Of Launch (HH:MM:SS) ", settings.defaultLaunchTime(),
                    TextKind::Time, false);
  if (!launchTime) return false;
  session.launchTime = *launchTime;
  session.launchDayNumber = shared::DayNumberFromLocalDateTime(
      session.launchDate, session.launchTime, session.gmtDifferenceHours);
  if (editor.IsLandingList()) {
    const std::optional<std::string> landingDate =
        AskDateOrTime(editor, 16, "Enter Date Of Landing (MM/DD/YYYY) ",
                      settings.defaultLandingDate(), TextKind::Date, true);
    if (!landingDate) return false;
    session.landingDate = *landingDate;
    const std::optional<std::string> landingTime =
        AskDateOrTime(editor, 17, "Enter Time Of Landing (HH:MM:SS) ",
                      settings.defaultLandingTime(), TextKind::Time, false);
    if (!landingTime) return false;
    session.landingTime = *landingTime;
    session.landingDayNumber = shared::DayNumberFromLocalDateTime(
        session.landingDate, session.landingTime, session.gmtDifferenceHours);
    shared::NormalColours(screen);
  }

  session.helpLineShown = true;
  screen.Clear();
  switch (OpenListFile(editor, *typedName)) {
    case ListOpening::Loaded:
      return true;
    case ListOpening::Missing:
      return CreateNewList(editor);
    case ListOpening::Refused:
      break;
  }
  return false;
}

bool CreateNewList(Editor& editor) {
  platform::Screen& screen = editor.screen();
  EditorSession& session = editor.session;
  // The question stands in the colours the set-up left.
  screen.Clear();
  screen.Locate(12, 1);
  shared::PrintCentred(
      screen, "FILE " + session.editFileName + " DOES NOT EXIST...WOULD YOU LIKE TO CREATE (Y/N)");
  // Escape, like N, goes back to the tools menu.
  const char answer = WaitForKeyOf(editor, "YyNn\x1b");
  if (answer != 'Y' && answer != 'y') return false;

  editor.list.entries.assign(1, formats::EventEntry{});
  session.selectedIndex = 1;

  const bool taken = editor.IsHoldList() ? AskFirstHold(editor, editor.Entry(1))
                                         : AskFirstEvent(editor, editor.Entry(1));
  // Escape during the first entry leaves no file and no list behind.
  if (!taken) {
    editor.list.entries.clear();
    return false;
  }
  session.selectedIndex = 0;
  return true;
}

}  // namespace tools
