// The converter: event lists to a mission file, with its time table, the
// summary, the pieces of a long file and the key wait that ends it. The
// ordinary conversion asks its questions first; the first run's
// demonstration starts from a preset state and draws nothing.

#include "launcher/converter.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>

#include "launcher/conversion.h"
#include "launcher/converter_questions.h"
#include "launcher/mission_split.h"
#include "launcher/step_references.h"
#include "shared/day_numbers.h"
#include "shared/number_text.h"

namespace launcher {
namespace {

// Starts at the cursor, the row below the last answer.
void PrintTableHeading(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  screen.LineBreak();
  screen.LineBreak();
  screen.Print("MISSION " + launcher.conversion.missionName + " TIME TABLE");
  screen.LineBreak();
  screen.LineBreak();
  screen.PrintAtColumn(45, "LOCAL TIME");
  screen.PrintAtColumn(72, "MET");
  screen.LineBreak();
  screen.PrintAtColumn(43, "DATE  HH:MM:SS");
  screen.PrintAtColumn(68, "DD:HH:MM:SS");
  screen.LineBreak();
}

// "LAUNCH.TXT" stands for the three standard lists; a landing list's METs
// count from the landing. The typed spelling is tried for the list typed.
void ConvertLists(Launcher& launcher, MissionOutput& mission, std::string& listBytes) {
  const ConversionState& state = launcher.conversion;
  const std::string& typed = state.listNameAsTyped;
  if (state.allLists) {
    MakeRoomForLists(launcher, {typed, "LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"}, listBytes);
    ConvertList(launcher, typed, "LAUNCH.TXT", false, mission, listBytes);
    ConvertList(launcher, "", "ON-ORBIT.TXT", false, mission, listBytes);
    ConvertList(launcher, "", "LANDING.TXT", true, mission, listBytes);
    return;
  }
  const std::string listName = state.listName;
  ConvertList(launcher, typed, listName, listName.ends_with("LANDING.TXT"), mission, listBytes);
}

// A long file's pieces were built with its events and are already in place;
// only a file whose header does not read back as written is read back whole.
// False when pieces split here are in place but the disk reported an error.
bool ShowOrSplitPieces(Launcher& launcher, const MissionOutput& mission) {
  if (const MissionPieces* pieces = mission.Pieces()) {
    ShowPieces(launcher.screen(), *pieces, MissionFileNameOnDisk(launcher));
    return true;
  }
  return SplitMissionFile(launcher, launcher.settings.missionFileName());
}

void PrintSummary(Launcher& launcher, const MissionOutput& mission, bool confirmed) {
  platform::Screen& screen = launcher.screen();
  const long long eventCount = launcher.conversion.eventCount;
  screen.LineBreak();
  screen.LineBreak();
  shared::PrintCentred(
      screen, shared::NumberText(static_cast<double>(eventCount)) + " EVENTS IN THIS FILE");
  if (eventCount > formats::MAX_EVENTS_PER_FILE) {
    shared::ValueColours(screen);
    shared::PrintCentred(screen, "Because Of The Size Of This File VTXMAIN Will Fail To Run");
    shared::PrintCentred(screen, "Multiple Files are Being Created To Break The File Down");
    confirmed = ShowOrSplitPieces(launcher, mission) && confirmed;
    screen.LineBreak();
  }
  if (!confirmed) {
    shared::AlarmColours(screen);
    shared::PrintCentred(screen, MissionFileNameOnDisk(launcher) +
                                     " SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT");
  }
  shared::NormalColours(screen);
  shared::PrintCentred(screen, "CALCULATIONS COMPLETE");
  shared::PrintCentred(screen, "PRESS <ENTER> FOR ANOTHER CALCULATION");
  shared::PrintCentred(screen, "PRESS <ESC> FOR MENU");
}

// ENTER converts again, ESC shows the menu; every other key is ignored.
Next WaitAfterConversion(Launcher& launcher) {
  constexpr char keys[] = {platform::KEY_ENTER, platform::KEY_ESCAPE};
  const char key = shared::WaitForChoice(launcher.console, std::string_view(keys, std::size(keys)));
  return key == platform::KEY_ENTER ? Next::Converter : Next::MainMenu;
}

using ScreenRow = std::array<platform::Cell, platform::Screen::COLUMNS>;

// The rows that scroll away while the time table is printed, kept from the
// moment it is made until it is destroyed, so that the table can be paged
// back after it. The first MAX_ROWS are kept and the screen at the end: a
// table of millions of events keeps a bounded memory and time (the rows past
// the first MAX_ROWS are not drawn while they scroll away), and a person
// pages through ten thousand rows at most.
class ScrolledRows : public platform::RowKeeper {
 public:
  static constexpr std::size_t MAX_ROWS = 10000;

  explicit ScrolledRows(platform::Screen& screen) : screen_(screen) { screen_.rowKeeper = this; }
  ~ScrolledRows() { screen_.rowKeeper = nullptr; }
  ScrolledRows(const ScrolledRows&) = delete;
  ScrolledRows& operator=(const ScrolledRows&) = delete;

  void Keep(const platform::Cell* row) override {
    if (Full()) {
      dropped_ = true;
      return;
    }
    ScreenRow& kept = rows_.emplace_back();
    std::copy(row, row + platform::Screen::COLUMNS, kept.begin());
  }
  bool Full() const override { return rows_.size() >= MAX_ROWS; }
  std::deque<ScreenRow>& Rows() { return rows_; }
  // Whether rows scrolled away after the first MAX_ROWS, between the kept
  // rows and the screen.
  bool Dropped() const { return dropped_; }

 private:
  platform::Screen& screen_;
  std::deque<ScreenRow> rows_;
  bool dropped_ = false;
};

// The line that stands for the rows left out of a very long table.
ScreenRow DroppedRowsLine() {
  ScreenRow line;
  const std::string text = "(LATER ROWS NOT KEPT)";
  const int start = (platform::Screen::COLUMNS - static_cast<int>(text.size())) / 2;
  for (int column = 0; column < platform::Screen::COLUMNS; ++column) {
    const int at = column - start;
    line[column] = platform::Cell{
        static_cast<std::uint8_t>(at >= 0 && at < static_cast<int>(text.size()) ? text[at] : ' '),
        shared::YELLOW, shared::BLUE};
  }
  return line;
}

// Draws one kept row at a row of the screen, in its own colours.
void DrawRow(platform::Screen& screen, int row, const ScreenRow& cells) {
  int column = 1;
  while (column <= platform::Screen::COLUMNS) {
    const platform::Cell& first = cells[column - 1];
    std::string run;
    int next = column;
    while (next <= platform::Screen::COLUMNS && cells[next - 1].fg == first.fg &&
           cells[next - 1].bg == first.bg) {
      run += static_cast<char>(cells[next - 1].ch);
      ++next;
    }
    screen.SetColour(first.fg, first.bg);
    screen.PrintAt(row, column, run);
    column = next;
  }
}

// The key wait after an ordinary conversion. When the table scrolled, the
// rows above the three closing prompts page through every kept row and the
// rows on the screen: Page Up and Page Down by the rows shown, Up and Down
// by one, Home and End to the first and the last; the prompts stay. ENTER
// and ESC as in the key wait without paging.
Next WaitWithPaging(Launcher& launcher, ScrolledRows& scrolled) {
  platform::Screen& screen = launcher.screen();
  if (scrolled.Rows().empty()) return WaitAfterConversion(launcher);
  // The prompts end on the last row, the screen having scrolled.
  constexpr int SHOWN = platform::Screen::ROWS - 3;
  std::deque<ScreenRow>& lines = scrolled.Rows();
  if (scrolled.Dropped()) lines.push_back(DroppedRowsLine());
  for (int row = 1; row <= SHOWN; ++row) {
    ScreenRow& line = lines.emplace_back();
    for (int column = 1; column <= platform::Screen::COLUMNS; ++column) {
      line[column - 1] = screen.At(row, column);
    }
  }
  const int last = static_cast<int>(lines.size()) - SHOWN;  // the first line shown at the end
  int first = last;
  const int cursorRow = screen.CursorRow(), cursorColumn = screen.CursorColumn();
  for (;;) {
    const platform::Key key = launcher.console.ReadKey();
    if (key.IsChar(platform::KEY_ENTER)) return Next::Converter;
    if (key.IsChar(platform::KEY_ESCAPE)) return Next::MainMenu;
    int wanted = first;
    if (key.IsExtended(platform::SCAN_PAGE_UP)) wanted -= SHOWN;
    if (key.IsExtended(platform::SCAN_PAGE_DOWN)) wanted += SHOWN;
    if (key.IsExtended(platform::SCAN_UP)) wanted -= 1;
    if (key.IsExtended(platform::SCAN_DOWN)) wanted += 1;
    if (key.IsExtended(platform::SCAN_HOME)) wanted = 0;
    if (key.IsExtended(platform::SCAN_END)) wanted = last;
    wanted = std::clamp(wanted, 0, last);
    if (wanted == first) continue;
    first = wanted;
    for (int row = 1; row <= SHOWN; ++row) DrawRow(screen, row, lines[first + row - 1]);
    shared::NormalColours(screen);
    screen.Locate(cursorRow, cursorColumn);
  }
}

}  // namespace

Next ConvertEventLists(Launcher& launcher) {
  launcher.policy = ErrorPolicy::Conversion;
  if (!AskConversionQuestions(launcher)) return Next::MainMenu;
  std::string& readBuffer = launcher.readBuffer;
  PrepareConversion(launcher, readBuffer);
  ScrolledRows scrolled(launcher.screen());
  PrintTableHeading(launcher);
  MissionOutput mission = StartMissionFile(launcher);
  ConvertLists(launcher, mission, readBuffer);
  // The mission file and its pieces go in place together, before the
  // summary tells of them; a failure before this leaves every file whole.
  const bool confirmed =
      mission.Commit(launcher.conversion.eventCount > formats::MAX_EVENTS_PER_FILE);
  PrintSummary(launcher, mission, confirmed);
  return WaitWithPaging(launcher, scrolled);
}

Next ConvertDemonstration(Launcher& launcher) {
  ConversionState& state = launcher.conversion;
  state.launchDayNumber = shared::DayNumberFromLocalDateTime(state.launchDate, state.launchTime,
                                                             state.gmtDifferenceHours);
  state.landingDayNumber = shared::DayNumberFromLocalDateTime(state.landingDate, state.landingTime,
                                                              state.gmtDifferenceHours);
  std::string& readBuffer = launcher.readBuffer;
  PrepareConversion(launcher, readBuffer);
  MissionOutput mission = StartMissionFile(launcher);
  ConvertList(launcher, "", "LAUNCH.TXT", false, mission, readBuffer);
  mission.Commit(false);
  launcher.demoMode = false;
  return WaitAfterConversion(launcher);
}

}  // namespace launcher
