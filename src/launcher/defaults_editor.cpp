#include <string>

#include "launcher/launcher.h"
#include "launcher/step_references.h"

namespace launcher {
namespace {

constexpr int VALUE_COLUMN = 53;

struct DefaultField {
  int row;
  const char* label;
  std::string& (formats::Settings::*field)();
  char separator;  // forced at positions 3 and 6; 0 for none
};

const DefaultField FIELDS[] = {
    {8, "Timezone Difference", &formats::Settings::gmtDifference, 0},
    {10, "Launch Date (MM/DD/YYYY)", &formats::Settings::defaultLaunchDate, '/'},
    {12, "Launch Time (HH:MM:SS)", &formats::Settings::defaultLaunchTime, ':'},
    {14, "Landing Date (MM/DD/YYYY)", &formats::Settings::defaultLandingDate, '/'},
    {16, "Landing Time (HH:MM:SS)", &formats::Settings::defaultLandingTime, ':'},
};

void ShowDefaultValues(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  formats::Settings& settings = launcher.settings;
  shared::ValueColours(screen);
  for (const DefaultField& field : FIELDS) {
    std::string value = (settings.*field.field)();
    if (field.separator == 0) value += "  ";
    screen.PrintAt(field.row, VALUE_COLUMN, value);
    screen.LineBreak();
  }
  shared::NormalColours(screen);
}

// The typed entry as stored: "*" keeps the value, an empty time-zone entry is
// "0", and dates and times get their separators at positions 3 and 6 where
// the entry is long enough to have them.
void TakeEntry(Launcher& launcher, const DefaultField& field, const std::string& entry) {
  if (entry == "*") return;
  std::string& value = (launcher.settings.*field.field)();
  if (field.separator == 0) {
    value = entry.empty() ? "0" : entry;
    return;
  }
  value = entry;
  for (std::size_t position : {2u, 5u}) {
    if (position < value.size()) value[position] = field.separator;
  }
  if (value.empty()) launcher.screen().PrintAt(field.row, VALUE_COLUMN, std::string(17, ' '));
}

}  // namespace

Next RunDefaultsEditor(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 2, "Vantorix Defaults", 2, launcher.Version());
  shared::NormalColours(screen);
  for (const DefaultField& field : FIELDS) screen.PrintAt(field.row, 25, field.label);
  ShowDefaultValues(launcher);
  screen.PrintAt(20, 25, "Change Defaults (Y/N)");

  const std::string choices = std::string("YyNn") + platform::KEY_ESCAPE + platform::KEY_ENTER;
  char answer = shared::WaitForChoice(launcher.console, choices);
  if (answer != 'Y' && answer != 'y') return Next::MainMenu;

  shared::ValueColours(screen);
  screen.PrintAt(18, 29, "Enter * For No Changes");
  shared::NormalColours(screen);
  for (const DefaultField& field : FIELDS) {
    screen.Locate(field.row, 51);
    // A comma would split the field in the settings file.
    std::string entry =
        shared::LineEntry(
            launcher.console, "",
            shared::EntryRules{.refuseComma = true, .width = 0, .answers = nullptr, .question = {}})
            .value_or("") /* ESCAPE-TODO */;
    TakeEntry(launcher, field, entry);
    ShowDefaultValues(launcher);
  }
  formats::SaveSettings(launcher.files, launcher.settings, STEP_SAVE_DEFAULTS);
  return Next::MainMenu;
}

}  // namespace launcher
