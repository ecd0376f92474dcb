#include "launcher/defaults_editor.h"

#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_state.h"
#include "launcher/step_references.h"
#include "shared/time_text.h"

namespace launcher {
namespace {

constexpr int VALUE_COLUMN = 53;
// What an entry's note may cover: the value's place up to the last column but one.
constexpr int NOTE_WIDTH = platform::Screen::COLUMNS - VALUE_COLUMN;

// What a field takes, checked as the converter checks the same value.
enum class FieldKind { GmtDifference, Date, Time };

struct DefaultField {
  int row;
  const char* label;
  std::string& (formats::Settings::*field)();
  FieldKind kind;
};

const DefaultField FIELDS[] = {
    {8, "Timezone Difference", &formats::Settings::gmtDifference, FieldKind::GmtDifference},
    {10, "Launch Date (MM/DD/YYYY)", &formats::Settings::defaultLaunchDate, FieldKind::Date},
    {12, "Launch Time (HH:MM:SS)", &formats::Settings::defaultLaunchTime, FieldKind::Time},
    {14, "Landing Date (MM/DD/YYYY)", &formats::Settings::defaultLandingDate, FieldKind::Date},
    {16, "Landing Time (HH:MM:SS)", &formats::Settings::defaultLandingTime, FieldKind::Time},
};

void ShowDefaultValues(platform::Screen& screen, formats::Settings& settings) {
  shared::ValueColours(screen);
  for (const DefaultField& field : FIELDS) {
    std::string value = (settings.*field.field)();
    if (field.kind == FieldKind::GmtDifference) value += "  ";
    screen.PrintAt(field.row, VALUE_COLUMN, value);
    screen.LineBreak();
  }
  shared::NormalColours(screen);
}

// Whether a text is a plain decimal number: an optional sign, digits with
// at most one decimal point, and at least one digit.
bool IsNumberText(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The text a field stores for a typed entry, or the check's refusal. "*"
// keeps the value; an empty time-zone entry is "0" and an empty date or time
// is stored empty (the converter then asks for one). Every other entry must
// be what the converter takes: a GMT difference of less than a day either
// way, a date that exists, a 24-hour time; dates and times are stored with
// their separators made "/" and ":".
shared::Validation CheckEntry(const DefaultField& field, const std::string& entry,
                              const std::string& current) {
  if (entry == "*") return shared::Validation{true, current, {}};
  if (entry.empty()) {
    return shared::Validation{true, field.kind == FieldKind::GmtDifference ? "0" : "", {}};
  }
  switch (field.kind) {
    case FieldKind::GmtDifference: {
      shared::Validation check =
          shared::ValidateGmtDifference(static_cast<float>(shared::FieldValue(entry)));
      if (!IsNumberText(entry)) check = shared::Validation{false, {}, "ERROR ON TIME INPUT"};
      check.text = entry;
      return check;
    }
    case FieldKind::Date:
      return shared::ValidateDateText(entry);
    case FieldKind::Time:
      return shared::ValidateTimeText(entry);
  }
  return {};
}

// Asks one field until its entry is taken, into `settings`. False when
// Escape abandons the question.
bool EditField(Launcher& launcher, formats::Settings& settings, const DefaultField& field) {
  platform::Screen& screen = launcher.screen();
  std::string& value = (settings.*field.field)();
  for (;;) {
    screen.Locate(field.row, 51);
    // A comma would split the field in the settings file.
    std::optional<std::string> entry = shared::LineEntry(
        launcher.console, "",
        shared::EntryRules{
            .refuseComma = true, .answers = &launcher.answers, .question = field.label});
    if (!entry) return false;
    const shared::Validation check = CheckEntry(field, *entry, value);
    // What the entry or a note left beyond the value's place is wiped.
    screen.PrintAt(field.row, VALUE_COLUMN, std::string(NOTE_WIDTH, ' '));
    if (check.accepted) {
      value = check.text;
      return true;
    }
    shared::ShowInputError(screen, check, field.row, VALUE_COLUMN, false);
  }
}

}  // namespace

Next RunDefaultsEditor(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 2, "Vantorix Defaults", 2, launcher.Version());
  shared::NormalColours(screen);
  for (const DefaultField& field : FIELDS) screen.PrintAt(field.row, 25, field.label);
  ShowDefaultValues(screen, launcher.settings);
  screen.PrintAt(20, 25, "Change Defaults (Y/N)");

  const std::string choices = std::string("YyNn") + platform::KEY_ESCAPE + platform::KEY_ENTER;
  char answer = shared::WaitForChoice(launcher.console, choices);
  if (answer != 'Y' && answer != 'y') return Next::MainMenu;

  shared::ValueColours(screen);
  screen.PrintAt(18, 29, "Enter * For No Changes");
  shared::NormalColours(screen);
  screen.PrintAt(22, 25, "<ESC> Back To The Menu, Nothing Changed");
  // The entries go to a copy: the settings change, in memory and in the
  // file, only when all five are taken.
  formats::Settings edited = launcher.settings;
  for (const DefaultField& field : FIELDS) {
    if (!EditField(launcher, edited, field)) return Next::MainMenu;
    ShowDefaultValues(screen, edited);
  }
  launcher.settings = std::move(edited);
  formats::SaveSettings(launcher.files, launcher.settings, STEP_SAVE_DEFAULTS);
  return Next::MainMenu;
}

}  // namespace launcher
