// The converter's screen and its questions, rows 10 to 17, in the order asked.

#include "launcher/converter_questions.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_names.h"
#include "launcher/conversion.h"
#include "shared/day_numbers.h"
#include "shared/number_text.h"
#include "shared/time_text.h"

namespace launcher {
namespace {

// Every question's prompt starts at column 2; the answer lands two columns
// right of the prompt, where its default and its echo are shown.
constexpr int PROMPT_COLUMN = 2;

// A value in yellow at its place, followed by blanks, ending the line. The
// blanks reach at least `coverLength` columns, so that no letter of a
// rejection note shown there before stays on the screen.
void ShowValue(platform::Screen& screen, int row, int column, std::string_view text, int blanks,
               std::size_t coverLength = 0) {
  std::size_t width = std::max(text.size() + blanks, coverLength);
  shared::ValueColours(screen);
  screen.Locate(row, column);
  screen.Print(text);
  screen.Print(std::string(width - text.size(), ' '));
  screen.LineBreak();
  shared::NormalColours(screen);
}

// A rejection note, blinking at the answer's place.
void ShowNote(Launcher& launcher, int row, int column, std::string_view note) {
  shared::ShowInputError(launcher.screen(), shared::Validation{false, "", std::string(note)}, row,
                         column, launcher.demoMode);
}

// The answer typed at `row`, or nothing when Escape abandons the question.
// Up recalls the previous answer to the same prompt in this run.
std::optional<std::string> Ask(Launcher& launcher, int row, std::string_view prompt) {
  launcher.screen().Locate(row, PROMPT_COLUMN);
  return shared::LineEntry(launcher.console, prompt,
                           shared::EntryRules{.answers = &launcher.answers, .question = prompt});
}

// What a question's check says of an answer: nothing when it is taken, else
// the note that refuses it.
using Refusal = std::optional<std::string>;

// Asks at `row` until `check` takes the answer, which is returned; the note of
// each refused answer blinks at `column`, and the question is asked again.
// Nothing when Escape abandons the question.
template <typename Check>
std::optional<std::string> AskUntilTaken(Launcher& launcher, int row, int column,
                                         std::string_view prompt, Check check) {
  for (;;) {
    std::optional<std::string> answer = Ask(launcher, row, prompt);
    if (!answer) return std::nullopt;
    const Refusal refusal = check(*answer);
    if (!refusal) return answer;
    ShowNote(launcher, row, column, *refusal);
  }
}

// Row 10. False for an empty answer and for Escape.
bool AskListName(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  constexpr int ROW = 10, COLUMN = 50;
  const std::optional<std::string> taken =
      AskUntilTaken(launcher, ROW, COLUMN, "Enter Filename To Convert (Include Extension) ",
                    [&](const std::string& typed) -> Refusal {
                      if (typed.empty()) return std::nullopt;
                      if (typed.find('.') == std::string::npos) return "ADD EXTENSION";
                      screen.PrintAt(ROW, COLUMN, std::string(13, ' '));
                      if (typed.size() > 12) return "ERROR ON INPUT       ";
                      return std::nullopt;
                    });
  if (!taken || taken->empty()) return false;
  const std::string& answer = *taken;
  ConversionState& state = launcher.conversion;
  state.listName = shared::UppercaseText(answer);
  state.listNameAsTyped = answer;
  ShowValue(screen, ROW, COLUMN, state.listName, 17);
  state.allLists = state.listName == "LAUNCH.TXT";
  return true;
}

// Row 11. False for Escape.
bool AskMissionName(Launcher& launcher) {
  constexpr int ROW = 11, COLUMN = 23;
  const std::optional<std::string> answer = AskUntilTaken(
      launcher, ROW, COLUMN, "Enter Mission Name ", [](const std::string& typed) -> Refusal {
        if (typed.empty()) return "ENTER MISSION NAME";
        return std::nullopt;
      });
  if (!answer) return false;
  launcher.conversion.missionName = *answer;
  ShowValue(launcher.screen(), ROW, COLUMN, *answer, 21);
  return true;
}

// The settings text of an accepted GMT difference: its number text without
// the sign place of a positive value ("-5", "2", "5.5").
std::string GmtDifferenceText(float hours) {
  std::string text = shared::SingleNumberText(hours);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Row 12. An empty answer takes the settings' GMT difference. False for Escape.
bool AskGmtDifference(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  constexpr int ROW = 12, COLUMN = 30;
  const std::string fallback = launcher.settings.gmtDifference();
  ShowValue(screen, ROW, COLUMN, fallback, 0);
  std::size_t noteLength = 0;
  float hours = 0;
  const bool answered =
      AskUntilTaken(launcher, ROW, COLUMN, "Enter GMT Time Difference ",
                    [&](const std::string& typed) -> Refusal {
                      hours =
                          static_cast<float>(shared::FieldValue(typed.empty() ? fallback : typed));
                      shared::Validation check = shared::ValidateGmtDifference(hours);
                      if (check.accepted) return std::nullopt;
                      noteLength = check.message.size();
                      return check.message;
                    })
          .has_value();
  if (!answered) return false;
  launcher.conversion.gmtDifferenceHours = hours;
  ShowValue(screen, ROW, COLUMN, shared::SinglePrintForm(hours), 14, noteLength);
  return true;
}

// Where a date question and the time question below it stand.
struct DateTimeQuestion {
  int dateRow, dateColumn, dateBlanks;
  const char* datePrompt;
  int timeRow, timeColumn, timeBlanks;
  const char* timePrompt;
};

// Asks one text, offering a default; returns the normalised accepted text,
// or nothing for Escape.
template <typename Validator>
std::optional<std::string> AskValidated(Launcher& launcher, int row, int column, int blanks,
                                        std::string_view prompt, const std::string& fallback,
                                        Validator validate) {
  platform::Screen& screen = launcher.screen();
  ShowValue(screen, row, column, fallback, 0);
  std::string taken;
  const bool answered =
      AskUntilTaken(launcher, row, column, prompt, [&](const std::string& typed) -> Refusal {
        shared::Validation check = validate(typed.empty() ? fallback : typed);
        if (!check.accepted) return check.message;
        taken = check.text;
        return std::nullopt;
      }).has_value();
  if (!answered) return std::nullopt;
  ShowValue(screen, row, column, taken, blanks);
  return taken;
}

// Asks a date and a time and returns their instant, taken as local times at
// the GMT difference given; nothing for Escape at either question.
std::optional<double> AskDateAndTime(Launcher& launcher, const DateTimeQuestion& q,
                                     const std::string& dateDefault, const std::string& timeDefault,
                                     std::string& date, std::string& time) {
  auto validateDate = [](const std::string& text) { return shared::ValidateDateText(text); };
  auto validateTime = [](const std::string& text) { return shared::ValidateTimeText(text); };
  std::optional<std::string> dateTaken = AskValidated(
      launcher, q.dateRow, q.dateColumn, q.dateBlanks, q.datePrompt, dateDefault, validateDate);
  if (!dateTaken) return std::nullopt;
  std::optional<std::string> timeTaken = AskValidated(
      launcher, q.timeRow, q.timeColumn, q.timeBlanks, q.timePrompt, timeDefault, validateTime);
  if (!timeTaken) return std::nullopt;
  date = std::move(*dateTaken);
  time = std::move(*timeTaken);
  return shared::DayNumberFromLocalDateTime(date, time, launcher.conversion.gmtDifferenceHours);
}

// Row 17. The name is kept as typed, not upper-cased; it must be a mission name
// (formats::IsMissionName): a name too long, or one that would lead out of the
// working directory, is an error on input. Nothing for Escape.
std::optional<std::string> AskMissionFileName(Launcher& launcher) {
  constexpr int ROW = 17, COLUMN = 49;
  return AskUntilTaken(launcher, ROW, COLUMN, "Enter A File Name For Mission (No Extension) ",
                       [&](const std::string& typed) -> Refusal {
                         if (typed.empty()) return "ENTER FILENAME";
                         if (typed.find('.') != std::string::npos) return "DON'T ADD EXT.";
                         ShowValue(launcher.screen(), ROW, COLUMN, typed, 19);
                         if (!formats::IsMissionName(typed)) return "ERROR ON INPUT";
                         return std::nullopt;
                       });
}

// The key line, row 25, while the questions are asked: Escape's way out is
// not written anywhere else on this screen.
constexpr int KEY_LINE_ROW = 25, KEY_LINE_COLUMN = 2;
constexpr const char* KEY_LINE = "<ESC> Back To The Menu, Nothing Converted";

// Every question after the list name; false when Escape abandons one of them.
bool AskMissionData(Launcher& launcher) {
  if (!AskMissionName(launcher) || !AskGmtDifference(launcher)) return false;
  ConversionState& state = launcher.conversion;
  formats::Settings& settings = launcher.settings;
  const std::optional<double> launch =
      AskDateAndTime(launcher,
                     {13, 32, 18, "Date Of Launch (MM/DD/YYYY) ", 14, 60, 12,
                      "Your Local Time Of Launch In A 24 HR. Format (HH:MM:SS) "},
                     settings.defaultLaunchDate(), settings.defaultLaunchTime(), state.launchDate,
                     state.launchTime);
  if (!launch) return false;
  state.launchDayNumber = *launch;
  // Nothing checks that the landing follows the launch.
  const std::optional<double> landing =
      AskDateAndTime(launcher,
                     {15, 33, 12, "Date Of Landing (MM/DD/YYYY) ", 16, 61, 11,
                      "Your Local Time Of Landing In A 24 HR. Format (HH:MM:SS) "},
                     settings.defaultLandingDate(), settings.defaultLandingTime(),
                     state.landingDate, state.landingTime);
  if (!landing) return false;
  state.landingDayNumber = *landing;
  const std::optional<std::string> fileName = AskMissionFileName(launcher);
  if (!fileName) return false;
  // An earlier mission file of that name, as typed or upper-cased, is the one
  // replaced: typed "mymiss" beside MYMISS.JDF converts into MYMISS.JDF.
  const std::string typedFile = formats::MissionFileName(*fileName);
  settings.missionFileName() = formats::WithoutExtension(
      formats::FindAsTypedOrUpper(launcher.files, typedFile).value_or(typedFile));
  return true;
}

}  // namespace

bool AskConversionQuestions(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 4, "Vantorix Converter", 2, launcher.Version());
  shared::NormalColours(screen);
  screen.PrintAt(KEY_LINE_ROW, KEY_LINE_COLUMN, KEY_LINE);

  // The state as it was, put back when a question is abandoned, so that an
  // abandoned conversion leaves no answer behind.
  const ConversionState before = launcher.conversion;
  if (!AskListName(launcher)) return false;
  if (!AskMissionData(launcher)) {
    launcher.conversion = before;
    return false;
  }
  // The time table starts at the cursor, under the answers, and scrolls: the
  // key line goes first.
  const int row = screen.CursorRow(), column = screen.CursorColumn();
  screen.PrintAt(KEY_LINE_ROW, KEY_LINE_COLUMN, std::string(std::strlen(KEY_LINE), ' '));
  screen.Locate(row, column);
  formats::Settings& settings = launcher.settings;
  ConversionState& state = launcher.conversion;
  // Every accepted set of answers ends in a written mission file, or in the
  // end of the launcher with a report.
  launcher.lastConversion =
      ConvertedMission{settings.missionFileName(), GmtDifferenceText(state.gmtDifferenceHours)};
  return true;
}

}  // namespace launcher
