// The converter's screen and its questions, rows 10 to 17, in the order asked.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/converter_steps.h"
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

std::string Ask(Launcher& launcher, int row, std::string_view prompt) {
  launcher.screen().Locate(row, PROMPT_COLUMN);
  return shared::LineEntry(launcher.console, prompt).value_or("") /* ESCAPE-TODO */;
}

// What a question's check says of an answer: nothing when it is taken, else
// the note that refuses it.
using Refusal = std::optional<std::string>;

// Asks at `row` until `check` takes the answer, which is returned; the note of
// each refused answer blinks at `column`, and the question is asked again.
template <typename Check>
std::string AskUntilTaken(Launcher& launcher, int row, int column, std::string_view prompt,
                          Check check) {
  for (;;) {
    std::string answer = Ask(launcher, row, prompt);
    const Refusal refusal = check(answer);
    if (!refusal) return answer;
    ShowNote(launcher, row, column, *refusal);
  }
}

// Row 10. False for an empty answer.
bool AskListName(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  constexpr int ROW = 10, COLUMN = 50;
  const std::string answer =
      AskUntilTaken(launcher, ROW, COLUMN, "Enter Filename To Convert (Include Extension) ",
                    [&](const std::string& typed) -> Refusal {
                      if (typed.empty()) return std::nullopt;
                      if (typed.find('.') == std::string::npos) return "ADD EXTENSION";
                      screen.PrintAt(ROW, COLUMN, std::string(13, ' '));
                      if (typed.size() > 12) return "ERROR ON INPUT       ";
                      return std::nullopt;
                    });
  if (answer.empty()) return false;
  ConversionState& state = launcher.conversion;
  state.listName = shared::UppercaseText(answer);
  state.listNameAsTyped = answer;
  ShowValue(screen, ROW, COLUMN, state.listName, 17);
  state.allLists = state.listName == "LAUNCH.TXT";
  return true;
}

// Row 11.
void AskMissionName(Launcher& launcher) {
  constexpr int ROW = 11, COLUMN = 23;
  const std::string answer = AskUntilTaken(launcher, ROW, COLUMN, "Enter Mission Name ",
                                           [](const std::string& typed) -> Refusal {
                                             if (typed.empty()) return "ENTER MISSION NAME";
                                             return std::nullopt;
                                           });
  launcher.conversion.missionName = answer;
  ShowValue(launcher.screen(), ROW, COLUMN, answer, 21);
}

// The settings text of an accepted GMT difference: its number text without
// the sign place of a positive value ("-5", "2", "5.5").
std::string GmtDifferenceText(float hours) {
  std::string text = shared::SingleNumberText(hours);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Row 12. An empty answer takes the settings' GMT difference.
void AskGmtDifference(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  constexpr int ROW = 12, COLUMN = 30;
  const std::string fallback = launcher.settings.gmtDifference();
  ShowValue(screen, ROW, COLUMN, fallback, 0);
  std::size_t noteLength = 0;
  float hours = 0;
  AskUntilTaken(launcher, ROW, COLUMN, "Enter GMT Time Difference ",
                [&](const std::string& typed) -> Refusal {
                  hours = static_cast<float>(shared::FieldValue(typed.empty() ? fallback : typed));
                  shared::Validation check = shared::ValidateGmtDifference(hours);
                  if (check.accepted) return std::nullopt;
                  noteLength = check.message.size();
                  return check.message;
                });
  launcher.conversion.gmtDifferenceHours = hours;
  ShowValue(screen, ROW, COLUMN, shared::SinglePrintForm(hours), 14, noteLength);
}

// Where a date question and the time question below it stand.
struct DateTimeQuestion {
  int dateRow, dateColumn, dateBlanks;
  const char* datePrompt;
  int timeRow, timeColumn, timeBlanks;
  const char* timePrompt;
};

// Asks one text, offering a default; returns the normalised accepted text.
template <typename Validator>
std::string AskValidated(Launcher& launcher, int row, int column, int blanks,
                         std::string_view prompt, const std::string& fallback, Validator validate) {
  platform::Screen& screen = launcher.screen();
  ShowValue(screen, row, column, fallback, 0);
  std::string taken;
  AskUntilTaken(launcher, row, column, prompt, [&](const std::string& typed) -> Refusal {
    shared::Validation check = validate(typed.empty() ? fallback : typed);
    if (!check.accepted) return check.message;
    taken = check.text;
    return std::nullopt;
  });
  ShowValue(screen, row, column, taken, blanks);
  return taken;
}

// Asks a date and a time and returns their instant, taken as local times at
// the GMT difference given.
double AskDateAndTime(Launcher& launcher, const DateTimeQuestion& q, const std::string& dateDefault,
                      const std::string& timeDefault, std::string& date, std::string& time) {
  auto validateDate = [](const std::string& text) { return shared::ValidateDateText(text); };
  auto validateTime = [](const std::string& text) { return shared::ValidateTimeText(text); };
  date = AskValidated(launcher, q.dateRow, q.dateColumn, q.dateBlanks, q.datePrompt, dateDefault,
                      validateDate);
  time = AskValidated(launcher, q.timeRow, q.timeColumn, q.timeBlanks, q.timePrompt, timeDefault,
                      validateTime);
  return shared::DayNumberFromLocalDateTime(date, time, launcher.conversion.gmtDifferenceHours);
}

// Row 17. The name is kept as typed, not upper-cased.
void AskMissionFileName(Launcher& launcher) {
  constexpr int ROW = 17, COLUMN = 49;
  launcher.settings.missionFileName() =
      AskUntilTaken(launcher, ROW, COLUMN, "Enter A File Name For Mission (No Extension) ",
                    [&](const std::string& typed) -> Refusal {
                      if (typed.empty()) return "ENTER FILENAME";
                      if (typed.find('.') != std::string::npos) return "DON'T ADD EXT.";
                      ShowValue(launcher.screen(), ROW, COLUMN, typed, 19);
                      if (typed.size() > 8) return "ERROR ON INPUT";
                      return std::nullopt;
                    });
}

}  // namespace

bool AskConversionQuestions(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 4, "Vantorix Converter", 2, launcher.Version());
  shared::NormalColours(screen);

  if (!AskListName(launcher)) return false;
  AskMissionName(launcher);
  AskGmtDifference(launcher);

  ConversionState& state = launcher.conversion;
  formats::Settings& settings = launcher.settings;
  state.launchDayNumber =
      AskDateAndTime(launcher,
                     {13, 32, 18, "Date Of Launch (MM/DD/YYYY) ", 14, 60, 12,
                      "Your Local Time Of Launch In A 24 HR. Format (HH:MM:SS) "},
                     settings.defaultLaunchDate(), settings.defaultLaunchTime(), state.launchDate,
                     state.launchTime);
  // Nothing checks that the landing follows the launch.
  state.landingDayNumber =
      AskDateAndTime(launcher,
                     {15, 33, 12, "Date Of Landing (MM/DD/YYYY) ", 16, 61, 11,
                      "Your Local Time Of Landing In A 24 HR. Format (HH:MM:SS) "},
                     settings.defaultLandingDate(), settings.defaultLandingTime(),
                     state.landingDate, state.landingTime);

  AskMissionFileName(launcher);
  // Every accepted set of answers ends in a written mission file, or in the
  // end of the launcher with a report.
  launcher.lastConversion =
      ConvertedMission{settings.missionFileName(), GmtDifferenceText(state.gmtDifferenceHours)};
  return true;
}

}  // namespace launcher
