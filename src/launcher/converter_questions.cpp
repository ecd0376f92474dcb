// The converter's screen and its questions, rows 10 to 17, in the order asked.

#include <algorithm>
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
  return shared::LineEntry(launcher.console, prompt);
}

// Row 10. False for an empty answer.
bool AskListName(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  constexpr int ROW = 10, COLUMN = 50;
  for (;;) {
    std::string answer = Ask(launcher, ROW, "Enter Filename To Convert (Include Extension) ");
    if (answer.empty()) return false;
    if (answer.find('.') == std::string::npos) {
      ShowNote(launcher, ROW, COLUMN, "ADD EXTENSION");
      continue;
    }
    screen.PrintAt(ROW, COLUMN, std::string(13, ' '));
    if (answer.size() > 12) {
      ShowNote(launcher, ROW, COLUMN, "ERROR ON INPUT       ");
      continue;
    }
    ConversionState& state = launcher.conversion;
    state.listName = shared::UppercaseText(answer);
    state.listNameAsTyped = answer;
    ShowValue(screen, ROW, COLUMN, state.listName, 17);
    state.allLists = state.listName == "LAUNCH.TXT";
    return true;
  }
}

// Row 11.
void AskMissionName(Launcher& launcher) {
  constexpr int ROW = 11, COLUMN = 23;
  for (;;) {
    std::string answer = Ask(launcher, ROW, "Enter Mission Name ");
    if (answer.empty()) {
      ShowNote(launcher, ROW, COLUMN, "ENTER MISSION NAME");
      continue;
    }
    launcher.conversion.missionName = answer;
    ShowValue(launcher.screen(), ROW, COLUMN, answer, 21);
    return;
  }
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
  for (;;) {
    std::string answer = Ask(launcher, ROW, "Enter GMT Time Difference ");
    float hours = static_cast<float>(shared::FieldValue(answer.empty() ? fallback : answer));
    shared::Validation check = shared::ValidateGmtDifference(hours);
    if (!check.accepted) {
      shared::ShowInputError(screen, check, ROW, COLUMN, launcher.demoMode);
      noteLength = check.message.size();
      continue;
    }
    launcher.conversion.gmtDifferenceHours = hours;
    ShowValue(screen, ROW, COLUMN, shared::SinglePrintForm(hours), 14, noteLength);
    return;
  }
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
  for (;;) {
    std::string answer = Ask(launcher, row, prompt);
    shared::Validation check = validate(answer.empty() ? fallback : answer);
    if (!check.accepted) {
      shared::ShowInputError(screen, check, row, column, launcher.demoMode);
      continue;
    }
    ShowValue(screen, row, column, check.text, blanks);
    return check.text;
  }
}

void AskDateAndTime(Launcher& launcher, const DateTimeQuestion& q, const std::string& dateDefault,
                    const std::string& timeDefault, std::string& date, std::string& time) {
  auto validateDate = [](const std::string& text) { return shared::ValidateDateText(text); };
  auto validateTime = [](const std::string& text) { return shared::ValidateTimeText(text); };
  date = AskValidated(launcher, q.dateRow, q.dateColumn, q.dateBlanks, q.datePrompt, dateDefault,
                      validateDate);
  time = AskValidated(launcher, q.timeRow, q.timeColumn, q.timeBlanks, q.timePrompt, timeDefault,
                      validateTime);
}

// Row 17. The name is kept as typed, not upper-cased.
void AskMissionFileName(Launcher& launcher) {
  constexpr int ROW = 17, COLUMN = 49;
  for (;;) {
    std::string answer = Ask(launcher, ROW, "Enter A File Name For Mission (No Extension) ");
    if (answer.empty()) {
      ShowNote(launcher, ROW, COLUMN, "ENTER FILENAME");
      continue;
    }
    if (answer.find('.') != std::string::npos) {
      ShowNote(launcher, ROW, COLUMN, "DON'T ADD EXT.");
      continue;
    }
    ShowValue(launcher.screen(), ROW, COLUMN, answer, 19);
    if (answer.size() > 8) {
      ShowNote(launcher, ROW, COLUMN, "ERROR ON INPUT");
      continue;
    }
    launcher.settings.missionFileName() = answer;
    return;
  }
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
  AskDateAndTime(launcher,
                 {13, 32, 18, "Date Of Launch (MM/DD/YYYY) ", 14, 60, 12,
                  "Your Local Time Of Launch In A 24 HR. Format (HH:MM:SS) "},
                 settings.defaultLaunchDate(), settings.defaultLaunchTime(), state.launchDate,
                 state.launchTime);
  state.launchDayNumber = shared::DayNumberFromLocalDateTime(state.launchDate, state.launchTime,
                                                             state.gmtDifferenceHours);
  AskDateAndTime(launcher,
                 {15, 33, 12, "Date Of Landing (MM/DD/YYYY) ", 16, 61, 11,
                  "Your Local Time Of Landing In A 24 HR. Format (HH:MM:SS) "},
                 settings.defaultLandingDate(), settings.defaultLandingTime(), state.landingDate,
                 state.landingTime);
  // Nothing checks that the landing follows the launch.
  state.landingDayNumber = shared::DayNumberFromLocalDateTime(state.landingDate, state.landingTime,
                                                              state.gmtDifferenceHours);

  AskMissionFileName(launcher);
  // Every accepted set of answers ends in a written mission file, or in the
  // end of the launcher with a report.
  launcher.lastConversion =
      ConvertedMission{settings.missionFileName(), GmtDifferenceText(state.gmtDifferenceHours)};
  return true;
}

}  // namespace launcher
