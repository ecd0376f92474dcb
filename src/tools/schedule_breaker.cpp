// The TV schedule breaker: asks for a schedule text and a destination, turns
// every usable schedule line into an MET event of the destination list,
// reports the lines it cannot use by number, and offers a numbered listing of
// the schedule to find them.

#include "tools/schedule_breaker.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formats/file_limits.h"
#include "formats/file_names.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "shared/number_text.h"
#include "shared/time_text.h"
#include "tools/schedule_lines.h"
#include "tools/step_references.h"
#include "tools/tools.h"

namespace tools {
namespace {

constexpr const char* BREAKER_TITLE = "NASA Select TV Schedule Breaker";
constexpr int BREAKER_TITLE_GAP = 3;
constexpr const char* SAME_FILE_REFUSAL =
    "THE DESTINATION IS THE SCHEDULE FILE ITSELF - ENTER ANOTHER NAME";

enum class Next { Restart, Leave };

void DrawBreakerTitle(Tools& tools) {
  shared::DrawTitleBlock(tools.screen(), 1, BREAKER_TITLE, BREAKER_TITLE_GAP, tools.Version());
}

// The schedule the user named, under the name it was found by; its bytes are
// in the tools' schedule buffer.
struct Schedule {
  std::string typed;
  std::string name;
};

// The file the user means (formats::FindAsTypedOrUpper), read into the
// schedule buffer (over its old bytes, reusing its memory): Read gives the
// schedule, TooLarge or OutOfMemory the refusal in `refused`; nothing when no
// such file is read.
std::optional<Schedule> FindSchedule(Tools& tools, const std::string& typed,
                                     platform::ReadResult& refused) {
  refused = platform::ReadResult::Missing();
  const std::optional<std::string> name = formats::FindAsTypedOrUpper(tools.files, typed);
  if (!name) return std::nullopt;
  refused = platform::ReadFile(tools.files, *name, formats::SCHEDULE_LIMIT, tools.scheduleBuffer,
                               STEP_READ_SCHEDULE);
  if (refused.IsRead()) return Schedule{typed, *name};
  return std::nullopt;
}

// The text at a place, then blanks to the end of the row over whatever an
// earlier answer or message left there.
void PrintToRowEnd(platform::Screen& screen, int row, int column, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(platform::Screen::COLUMNS - column + 1);
  std::string shown(text.substr(0, room));
  shown.resize(room, ' ');
  screen.PrintAt(row, column, shown);
}

// A question of the breaker, with Up recalling its answer of this run;
// nothing when Escape gives the breaker up.
std::optional<std::string> Ask(Tools& tools, std::string_view prompt) {
  return shared::LineEntry(
      tools.console, prompt,
      {.refuseComma = false, .width = 0, .answers = &tools.answers, .question = prompt});
}

// Asks for the schedule until it names a file that exists and can be read
// whole; a name that names none, or a file too large to break, is told on the
// question's row, where the next answer is typed over it. Nothing when the
// answer is empty or Escape is pressed.
std::optional<Schedule> AskSchedule(Tools& tools) {
  platform::Screen& screen = tools.screen();
  for (;;) {
    screen.Locate(7, 10);
    const std::string typed = Ask(tools, "Enter Filename: ").value_or("");
    if (typed.empty()) return std::nullopt;
    platform::ReadResult read;
    if (std::optional<Schedule> schedule = FindSchedule(tools, typed, read)) {
      shared::ValueColours(screen);
      PrintToRowEnd(screen, 7, 28, typed);
      shared::NormalColours(screen);
      return schedule;
    }
    const std::string refusal = typed + " " + platform::RefusalWords(read);
    shared::AlarmColours(screen);
    PrintToRowEnd(screen, 7, 28, refusal);
    shared::NormalColours(screen);
  }
}

// Whether writing the destination would replace the schedule: the same name
// as text (a file system may fold case), or the same file however named.
bool IsTheSchedule(Tools& tools, const std::string& destinationName,
                   const std::string& scheduleName) {
  return SameFileName(destinationName, scheduleName) ||
         tools.files.SameFile(destinationName, scheduleName);
}

// Asks at row 12 whether an existing destination may be replaced: Y
// replaces it, N asks for the destination again, Escape gives the breaker up.
enum class Replace { Yes, AskAgain, GiveUp };
Replace AskToReplace(Tools& tools, const std::string& destinationName) {
  platform::Screen& screen = tools.screen();
  shared::AlarmColours(screen);
  PrintToRowEnd(screen, 12, 10, destinationName + " EXISTS - REPLACE IT (Y/N)");
  shared::NormalColours(screen);
  const char answer = shared::WaitForChoice(tools.console, "YyNn\x1b");
  screen.PrintAt(12, 1, std::string(platform::Screen::COLUMNS, ' '));
  if (answer == 'Y' || answer == 'y') return Replace::Yes;
  if (answer == platform::KEY_ESCAPE) return Replace::GiveUp;
  return Replace::AskAgain;
}

// Asks for the destination until it names another file than the schedule:
// the output replaces the destination, and the schedule must survive; an
// existing destination is replaced only once the user says so. Returns the
// destination as entered (the schedule's name as typed for an empty entry),
// or nothing when Escape gives the breaker up.
std::optional<std::string> AskDestination(Tools& tools, const std::string& scheduleTyped,
                                          const std::string& scheduleName) {
  platform::Screen& screen = tools.screen();
  for (;;) {
    screen.Locate(11, 10);
    std::optional<std::string> entry = Ask(tools, "Enter Destination Path: ");
    if (!entry) return std::nullopt;
    std::string destination = entry->empty() ? scheduleTyped : *entry;
    const std::string destinationName = DestinationName(destination);
    if (IsTheSchedule(tools, destinationName, scheduleName)) {
      shared::AlarmColours(screen);
      PrintToRowEnd(screen, 12, 10, SAME_FILE_REFUSAL);
      shared::NormalColours(screen);
      screen.PrintAt(11, 36, std::string(platform::Screen::COLUMNS - 35, ' '));
      continue;
    }
    if (tools.files.Exists(destinationName)) {
      const Replace replace = AskToReplace(tools, destinationName);
      if (replace == Replace::GiveUp) return std::nullopt;
      if (replace == Replace::AskAgain) {
        screen.PrintAt(11, 36, std::string(platform::Screen::COLUMNS - 35, ' '));
        continue;
      }
    }
    screen.PrintAt(12, 1, std::string(platform::Screen::COLUMNS, ' '));
    shared::ValueColours(screen);
    screen.PrintAt(11, 36, destination);
    shared::NormalColours(screen);
    screen.Locate(12, 1);
    return destination;
  }
}

// The three key prompts of the closing screen, in the colours in force, after
// `blankRows` blank rows.
void ShowKeyPrompts(platform::Screen& screen, int blankRows) {
  for (int i = 0; i < blankRows; ++i) screen.LineBreak();
  shared::PrintCentred(screen, "PRESS <ENTER> FOR RECALCULATION        ");
  shared::PrintCentred(screen, "PRESS <TAB> TO VIEW SCHEDULE FOR ERRORS");
  shared::PrintCentred(screen, "PRESS <ESC> TO RETURN TO MAIN MENU     ");
}

// Only the last rows of a long output are drawn: everything before them
// scrolls off the screen anyway. With at least this many rows drawn after the
// screen's first contents, every row left on the screen at the end was made
// by scrolling, exactly as when every row is drawn, while a schedule of
// millions of lines (or one line of millions of bytes) costs a screenful of
// drawing instead of millions of scrolls.
constexpr std::size_t DRAWN_ROWS = 2 * platform::Screen::ROWS;

// Breaks the schedule in the schedule buffer into the destination list, made
// over the schedule in that buffer, printing a message for each line that
// cannot be used (each message takes one row), and returns the number of
// events written. The whole list is built first and written at once, so a
// failure leaves any previous destination file as it was.
std::size_t ProcessSchedule(Tools& tools, const Schedule& schedule,
                            const std::string& destinationName) {
  platform::Screen& screen = tools.screen();
  screen.Locate(13, 1);
  shared::PrintCentred(screen, "PROCESSING ");
  screen.LineBreak();
  std::deque<std::pair<LineOutcome, long long>> lastMessages;
  std::string& list = tools.scheduleBuffer;
  std::size_t events = 0;
  try {
    events = BreakScheduleInPlace(list, [&](LineOutcome outcome, long long number) {
      if (lastMessages.size() == DRAWN_ROWS) lastMessages.pop_front();
      lastMessages.emplace_back(outcome, number);
    });
  } catch (const std::bad_alloc&) {
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, STEP_READ_SCHEDULE, schedule.name);
  }
  for (const auto& [outcome, lineNumber] : lastMessages) {
    shared::PrintCentred(screen, LineMessage(outcome, lineNumber));
  }
  tools.files.Replace(destinationName, list, STEP_WRITE_DESTINATION);
  return events;
}

// The listing's rows for a line of that many characters: a line of exactly
// 80 leaves the cursor on a fresh row, and the line break adds another.
std::size_t ListingRows(std::size_t characters) {
  return characters / platform::Screen::COLUMNS + 1;
}

// The length of the number before each listed line: its print form and two
// blanks. It changes only where the number gains a digit.
class NumberWidth {
 public:
  std::size_t Of(long long lineNumber) {
    if (lineNumber >= nextChange_) {
      width_ = shared::PrintForm(static_cast<double>(lineNumber)).size() + 2;
      while (nextChange_ <= lineNumber) nextChange_ *= 10;
    }
    return width_;
  }

 private:
  std::size_t width_ = 0;
  long long nextChange_ = 1;
};

// The schedule as it stands on disk, each line numbered, scrolling. A first
// pass counts the rows, so that only the last DRAWN_ROWS of them are drawn.
void ViewSchedule(Tools& tools, const std::string& scheduleName) {
  platform::Screen& screen = tools.screen();
  shared::SystemColours(screen);
  screen.Clear();
  DrawBreakerTitle(tools);
  shared::SystemColours(screen);
  screen.Locate(8, 1);
  // A schedule removed since it was broken lists as an empty one. The list
  // is written by now, so the buffer is free for the schedule again.
  std::string& schedule = tools.scheduleBuffer;
  const platform::ReadResult read = platform::ReadFile(
      tools.files, scheduleName, formats::SCHEDULE_LIMIT, schedule, STEP_LIST_SCHEDULE);
  if (read.IsMissing()) schedule.clear();
  if (!read.IsRead() && !read.IsMissing()) {
    throw platform::FailureOf(read, STEP_LIST_SCHEDULE, scheduleName);
  }
  auto shownLength = [](std::string_view line) {
    return line.size() - static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
  };
  NumberWidth width;
  std::size_t totalRows = 0;
  long long scheduleLineNumber = 0;
  std::string_view line;
  for (ScheduleLines lines(schedule); lines.Next(line);) {
    totalRows += ListingRows(width.Of(++scheduleLineNumber) + shownLength(line));
  }
  const std::size_t firstDrawnRow = totalRows > DRAWN_ROWS ? totalRows - DRAWN_ROWS : 0;

  std::string scratch;
  std::size_t row = 0;
  scheduleLineNumber = 0;
  for (ScheduleLines lines(schedule); lines.Next(line);) {
    ++scheduleLineNumber;
    const std::size_t numberWidth = width.Of(scheduleLineNumber);
    const std::size_t rows = ListingRows(numberWidth + shownLength(line));
    if (row + rows <= firstDrawnRow) {
      row += rows;
      continue;
    }
    const std::string_view text = RemoveLineFeeds(line, scratch);
    if (row >= firstDrawnRow) {
      screen.SetColour(shared::WHITE, shared::BLACK);
      screen.Print(shared::PrintForm(static_cast<double>(scheduleLineNumber)) + "  ");
      shared::SystemColours(screen);
      screen.Print(text);
    } else {
      // The line's first rows scroll off: drawing starts at a row boundary
      // inside its text.
      const std::size_t skipped = (firstDrawnRow - row) * platform::Screen::COLUMNS;
      shared::SystemColours(screen);
      screen.Print(text.substr(skipped - numberWidth));
    }
    screen.LineBreak();
    row += rows;
  }
  screen.SetColour(shared::WHITE, shared::BLACK);
  ShowKeyPrompts(screen, 2);
}

// One run from the title to the closing screen's choice.
Next RunBreaker(Tools& tools) {
  platform::Screen& screen = tools.screen();
  shared::NormalColours(screen);
  tools.settings = formats::ReadSettings(tools.files, STEP_BREAKER_LOAD_SETTINGS);
  screen.Clear();
  DrawBreakerTitle(tools);
  shared::NormalColours(screen);

  std::optional<Schedule> schedule = AskSchedule(tools);
  if (!schedule) return Next::Leave;
  const std::string scheduleName = schedule->name;
  const std::optional<std::string> destination =
      AskDestination(tools, schedule->typed, scheduleName);
  if (!destination) return Next::Leave;
  const std::string destinationName = DestinationName(*destination);
  const std::size_t events = ProcessSchedule(tools, *schedule, destinationName);

  // The closing screen says which file was written and how many events it
  // holds; one blank row less before the prompts keeps them on their rows.
  shared::ValueColours(screen);
  screen.LineBreak();
  shared::PrintCentred(screen, "PROCESSING COMPLETE");
  shared::PrintCentred(screen, std::to_string(events) + (events == 1 ? " EVENT" : " EVENTS") +
                                   " WRITTEN TO " + destinationName);
  shared::PrintCentred(screen,
                       "Do not forget to run this file through the CONVERTER before using.");
  shared::PrintCentred(screen, "Check this file.  DO NOT ASSUME THAT IT IS FREE OF ERRORS.");
  shared::NormalColours(screen);
  ShowKeyPrompts(screen, 1);

  for (;;) {
    platform::Key key = tools.console.ReadKey();
    if (key.IsChar(platform::KEY_ENTER)) return Next::Restart;
    if (key.IsChar(platform::KEY_ESCAPE)) return Next::Leave;
    if (key.IsChar(platform::KEY_TAB)) ViewSchedule(tools, scheduleName);
  }
}

}  // namespace

void BreakSchedule(Tools& tools) {
  tools.policy = ErrorPolicy::Breaker;
  while (RunBreaker(tools) == Next::Restart) {
  }
}

}  // namespace tools
