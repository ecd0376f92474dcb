// The conversion: the tracking table and an earlier mission file read in,
// the new mission file's header, and each list turned into event lines and
// rows of the time table.

#include "launcher/conversion.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "formats/event_list_file.h"
#include "formats/file_limits.h"
#include "formats/mission_set.h"
#include "formats/time_form.h"
#include "formats/tracking_table.h"
#include "launcher/step_references.h"
#include "platform/failure.h"
#include "shared/day_numbers.h"
#include "shared/met_text.h"
#include "shared/number_text.h"
#include "shared/safe_text.h"
#include "shared/time_text.h"

namespace launcher {
namespace {

// The rows of the time table, drawn as the converter goes. Once the table
// scrolls at the bottom of the screen, a row is only seen again if fewer
// than a screenful of rows follow it, so rows are kept back, the last
// screenful of them, and drawn when the list ends (or fails). The screen
// ends exactly as if every row had been drawn, while a list of a million
// events costs the screen the same as one of a hundred.
class TimeTable {
 public:
  TimeTable(platform::Screen& screen, const ConversionState& state, bool landingList)
      : screen_(screen), state_(state), landingList_(landingList) {}

  // The texts are views into the list's bytes, which outlive the table.
  void Add(std::string_view name, std::string_view timeText, bool dateTimeForm, double dayNumber) {
    Row row{name, timeText, dateTimeForm, dayNumber};
    // Rows that scroll away are drawn while the screen keeps them for paging.
    if (scrolling_ && (screen_.rowKeeper == nullptr || screen_.rowKeeper->Full())) {
      Keep() = row;
    } else {
      Draw(row);
    }
  }

  // Draws the rows kept back.
  void Flush() {
    for (int i = 0; i < keptCount_; ++i) Draw(kept_[(keptFirst_ + i) % KEPT]);
    keptFirst_ = keptCount_ = 0;
  }

 private:
  struct Row {
    std::string_view name, timeText;
    bool dateTimeForm = false;
    double dayNumber = 0;
  };
  // Every row takes one line or more, so the last screenful of rows covers
  // the whole screen.
  static constexpr int KEPT = platform::Screen::ROWS;

  // Every row of a long list passes here, so the ring steps without a division.
  Row& Keep() {
    if (keptCount_ < KEPT) return kept_[(keptFirst_ + keptCount_++) % KEPT];
    Row& oldest = kept_[keptFirst_];
    if (++keptFirst_ == KEPT) keptFirst_ = 0;
    return oldest;
  }

  void Draw(const Row& row) {
    if (row.dateTimeForm) {
      // Name from column 1, the time as listed, the MET counted from the launch.
      screen_.Print(row.name);
      screen_.PrintAtColumn(40, row.timeText);
      PrintEndingAt78(shared::SignedMetText(row.dayNumber, state_.launchDayNumber));
    } else {
      screen_.PrintAtColumn(5, row.name);
      shared::LocalDateTime local =
          shared::LocalDateTimeFromDayNumber(row.dayNumber, state_.gmtDifferenceHours);
      screen_.PrintAtColumn(40, shared::DateTimeTextFromParts(local.date, local.time));
      // A landing list's METs count from the landing; the table shows them
      // counted from the launch like every other.
      if (landingList_) {
        PrintEndingAt78(shared::ElapsedMetText(row.dayNumber - state_.launchDayNumber));
      } else {
        PrintEndingAt78(row.timeText);
      }
    }
    // A line ended on the last row leaves a scroll due: from here on every
    // row scrolls the screen by at least one line.
    const bool lastRow = screen_.CursorRow() == platform::Screen::ROWS;
    screen_.LineBreak();
    scrolling_ = lastRow;
  }

  void PrintEndingAt78(std::string_view text) {
    screen_.PrintAtColumn(79 - static_cast<int>(text.size()), text);
  }

  platform::Screen& screen_;
  const ConversionState& state_;
  const bool landingList_;
  bool scrolling_ = false;
  std::array<Row, KEPT> kept_;
  int keptFirst_ = 0, keptCount_ = 0;
};

// An event time the suite cannot show, with the words that say why; printed
// below the time table, above the failure's report.
struct RefusedTime : platform::Failure {
  RefusedTime(std::string words)
      : Failure(platform::FAIL_ILLEGAL_VALUE, STEP_CONVERT_ENTRY), message(std::move(words)) {}
  std::string message;
};

// The line of the list on which `at` (a view into `bytes`) stands, counted
// from 1; any line end counts, as the readers take them all.
long long LineOf(std::string_view bytes, std::string_view at) {
  const char* const begin = bytes.data();
  const char* position = at.data();
  if (position < begin || position > begin + bytes.size()) return 0;
  long long line = 1;
  for (const char* p = begin; p < position; ++p) {
    if (*p == '\n' || (*p == '\r' && (p + 1 == position || p[1] != '\n'))) ++line;
  }
  return line;
}

// Refuses the entry's time: "<LIST> LINE <n>: <TEXT> <WHY>", the text shown safe and cut
// to a length that keeps the line on the screen.
[[noreturn]] void RefuseTime(std::string_view listName, std::string_view listBytes,
                             std::string_view timeText, const char* why) {
  constexpr std::size_t SHOWN_TEXT = 24;
  std::string text = shared::SafeText(timeText.substr(0, SHOWN_TEXT));
  if (timeText.size() > SHOWN_TEXT) text += "...";
  throw RefusedTime(std::string(listName) + " LINE " + std::to_string(LineOf(listBytes, timeText)) +
                    ": \"" + text + "\" " + why);
}

// One entry of a list with its instant, as the reading stage hands it on:
// the texts are views into the list's bytes.
struct ConvertedEntry {
  std::string_view name, timeText;
  bool dateTimeForm = false;
  double dayNumber = 0;
};

// The instant of the time text of an entry of `listName` (read from
// `listBytes`), in the date-and-time form or an MET counted from `reference`.
// Refuses a time that does not exist or that the clock cannot show. (It gives
// the instant alone, which a processor hands back in a register: the entry
// itself is built in its block, never copied through the stack, which would
// make each entry wait for the one before it.)
double InstantOf(const ConversionState& state, std::string_view listName,
                 std::string_view listBytes, double reference, std::string_view timeText,
                 bool dateTimeForm) {
  double dayNumber;
  if (dateTimeForm) {
    const std::string_view date = shared::FirstCharacters(timeText, 10);
    const std::string_view time = shared::LastCharacters(timeText, 8);
    if (!shared::LocalDateTimeExists(date, time)) {
      RefuseTime(listName, listBytes, timeText, "IS NO DATE AND TIME");
    }
    dayNumber = shared::DayNumberFromLocalDateTime(date, time, state.gmtDifferenceHours);
  } else {
    std::optional<double> fromMet = shared::DayNumberFromMet(reference, timeText);
    // An MET shorter than its fixed fields has no instant at all.
    if (!fromMet) throw platform::Failure(platform::FAIL_ILLEGAL_VALUE, STEP_CONVERT_ENTRY);
    dayNumber = *fromMet;
  }
  // The clock and the calendar file show only what lies in their range; an
  // MET of no number at all is outside it too.
  if (!shared::SHOWN_DAY_NUMBERS.Holds(dayNumber)) {
    RefuseTime(listName, listBytes, timeText, "IS OUTSIDE THE CLOCK'S YEARS");
  }
  return dayNumber;
}

// Entries converted in a row, handed from the reading stage to the writing
// one. The last block of a list says so; a failure of the reading stage ends
// its block, after the entries converted before it.
struct EntryBlock {
  std::vector<ConvertedEntry> entries;
  bool last = false;
  std::exception_ptr failure;
};

// The blocks between the two stages of a conversion: a ring of a few blocks,
// each either waiting to be filled by the reading thread or filled and
// waiting for the writing thread. The blocks are reused, so a list of any
// length costs the memory of these few; a stage that gets ahead waits for
// the other. The writing stage stops the ring when it gives up, and the
// reading stage then fills nothing more.
class BlockRing {
 public:
  // A few blocks let each stage work on one while others wait; a block is
  // handed over with one lock for a thousand entries.
  static constexpr std::size_t BLOCKS = 4;
  static constexpr std::size_t ENTRIES_PER_BLOCK = 1024;

  BlockRing() {
    for (EntryBlock& block : blocks_) block.entries.reserve(ENTRIES_PER_BLOCK);
  }

  // The reading stage's next block, emptied, once one is free; nothing once
  // the ring is stopped.
  EntryBlock* NextToFill() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || filled_ - taken_ < BLOCKS; });
    if (stopped_) return nullptr;
    EntryBlock& block = blocks_[filled_ % BLOCKS];
    block.entries.clear();
    block.last = false;
    block.failure = nullptr;
    return &block;
  }
  // Hands the block from NextToFill to the writing stage.
  void Filled() {
    {
      std::lock_guard lock(mutex_);
      ++filled_;
    }
    changed_.notify_all();
  }
  // The writing stage's next filled block, in the order they were filled.
  const EntryBlock& NextFilled() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return taken_ < filled_; });
    return blocks_[taken_ % BLOCKS];
  }
  // Gives the block from NextFilled back to be filled again.
  void Taken() {
    {
      std::lock_guard lock(mutex_);
      ++taken_;
    }
    changed_.notify_all();
  }
  // The writing stage takes nothing more.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::array<EntryBlock, BLOCKS> blocks_;
  std::size_t filled_ = 0, taken_ = 0;  // blocks handed over and given back so far
  bool stopped_ = false;
};

// Reads the list `name` into `listBytes`, whose room ConvertList made. A file
// over a list's limit, or one gone since it was found, is the read's failure,
// naming the file.
void ReadList(platform::Files& files, const std::string& name, std::string& listBytes) {
  const platform::ReadResult read =
      platform::ReadFile(files, name, formats::EVENT_LIST_LIMIT, listBytes, STEP_READ_LIST);
  if (!read.IsRead()) throw platform::FailureOf(read, STEP_READ_LIST, name);
}

// The reading stage: converts the entries of the list into blocks of the
// ring until the list ends, it fails or the ring is stopped.
void ConvertEntriesInto(BlockRing& ring, const ConversionState& state, std::string_view listName,
                        std::string_view listBytes, bool landingList) {
  const double reference = landingList ? state.landingDayNumber : state.launchDayNumber;
  formats::EventEntryReader reader(listBytes, STEP_READ_LIST);
  bool last = false;
  while (!last) {
    EntryBlock* block = ring.NextToFill();
    if (block == nullptr) return;
    try {
      while (block->entries.size() < BlockRing::ENTRIES_PER_BLOCK && reader.HasEntry()) {
        const formats::EventEntryView entry = reader.ReadEntry();
        // The first character tells the forms apart: a month's first digit
        // is 0 or 1, anything else starts an MET.
        const bool dateTimeForm =
            formats::TimeFormOf(entry.timeText) == formats::TimeForm::DateTime;
        const double dayNumber =
            InstantOf(state, listName, listBytes, reference, entry.timeText, dateTimeForm);
        block->entries.push_back({entry.eventText, entry.timeText, dateTimeForm, dayNumber});
      }
      last = !reader.HasEntry();
    } catch (...) {
      block->failure = std::current_exception();
      last = true;
    }
    block->last = last;
    ring.Filled();
  }
}

// The whole reading stage: the list read from its file, then its entries. The
// file is read on this thread, the one that goes through its bytes, so that
// they arrive in the caches of the processor that reads them: read by the
// other thread they would be in its caches, which on a machine of several
// processor groups are slow to reach from another group. A failed read is
// handed on as the failure of the first block.
void ReadAndConvertEntriesInto(BlockRing& ring, platform::Files& files,
                               const ConversionState& state, const std::string& listName,
                               std::string& listBytes, bool landingList) {
  try {
    ReadList(files, listName, listBytes);
  } catch (...) {
    if (EntryBlock* block = ring.NextToFill()) {
      block->failure = std::current_exception();
      block->last = true;
      ring.Filled();
    }
    return;
  }
  ConvertEntriesInto(ring, state, listName, listBytes, landingList);
}

// Converts the list in two stages that run side by side: a thread of its own
// reads the list and its entries and works out their instants, and this one,
// taking the blocks in order, writes the event lines and draws the time table.
// A failure of either stage is thrown here once the other has ended, after the
// entries before it are written and drawn.
void ConvertEntries(Launcher& launcher, const std::string& listName, std::string& listBytes,
                    bool landingList, MissionOutput& mission, TimeTable* table) {
  ConversionState& state = launcher.conversion;
  BlockRing ring;
  std::thread reading;
  try {
    reading = std::thread(ReadAndConvertEntriesInto, std::ref(ring), std::ref(launcher.files),
                          std::cref(state), std::cref(listName), std::ref(listBytes), landingList);
  } catch (const std::system_error&) {
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, STEP_CONVERT_ENTRY);
  }
  // However this stage ends, the reading one is stopped and waited for
  // before the list's bytes and the ring go.
  struct Joined {
    BlockRing& ring;
    std::thread& thread;
    ~Joined() {
      ring.Stop();
      thread.join();
    }
  } joined{ring, reading};
  for (;;) {
    const EntryBlock& block = ring.NextFilled();
    for (const ConvertedEntry& entry : block.entries) {
      mission.AddEvent(entry.name, entry.dayNumber);
      ++state.eventCount;
      if (table) table->Add(entry.name, entry.timeText, entry.dateTimeForm, entry.dayNumber);
    }
    const bool last = block.last;
    const std::exception_ptr failure = block.failure;
    ring.Taken();
    if (failure) std::rethrow_exception(failure);
    if (last) return;
  }
}

// Prints the words of a refused time on a line of their own.
void ShowRefusal(platform::Screen& screen, const RefusedTime& refusal) {
  if (screen.CursorColumn() != 1) screen.LineBreak();
  screen.Print(refusal.message);
  screen.LineBreak();
}

// Makes room for `size` bytes in `buffer`. A buffer too small is given back
// before one of the size is taken, so that growing never copies the old bytes
// nor holds two buffers: the launcher's memory stays at its largest list,
// however many lists and conversions it reads.
void MakeRoom(std::string& buffer, std::uint64_t size, int step, const std::string& name) {
  if (size <= buffer.capacity()) return;
  std::string().swap(buffer);
  try {
    buffer.reserve(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, step, name);
  }
}

// An earlier mission file is read as far as lines 1 to 19 go, never whole: a file of a million
// events would otherwise take its size in memory for a few hundred bytes. A head that may end
// inside those lines is read again, four times as long, until it holds them or is the whole file.
constexpr std::size_t EARLIER_HEAD_BYTES = std::size_t{64} << 10;

std::optional<formats::MissionLeading> ReadEarlierLeading(platform::Files& files,
                                                          const std::string& name,
                                                          std::string& buffer) {
  for (std::size_t limit = EARLIER_HEAD_BYTES;; limit *= 4) {
    try {
      files.ReadHeadInto(name, buffer, limit, STEP_READ_EARLIER_MISSION);
    } catch (const platform::Failure& failure) {
      if (failure.code != platform::FAIL_NOT_FOUND) throw;
      return std::nullopt;
    }
    if (buffer.size() < limit) {
      return formats::ParseMissionLeading(buffer, STEP_READ_EARLIER_MISSION);
    }
    if (auto leading = formats::ParseMissionLeadingOfHead(buffer, STEP_READ_EARLIER_MISSION)) {
      return leading;
    }
  }
}

}  // namespace

void PrepareConversion(Launcher& launcher, std::string& readBuffer) {
  ConversionState& state = launcher.conversion;
  state.eventCount = 0;
  // A set that an earlier commit of this run left half in place is finished
  // first, so its staged files are not taken for this one's.
  formats::RecoverMissionSets(launcher.files, STEP_WRITE_MISSION);

  formats::ReadTrackingFile(launcher.files, readBuffer, state.trackingTable, STEP_READ_TRACKING);

  if (std::optional<formats::MissionLeading> earlier =
          ReadEarlierLeading(launcher.files, MissionFileNameOnDisk(launcher), readBuffer)) {
    if (!earlier->missionName.empty()) state.missionName = earlier->missionName;
    state.trackingTable = earlier->trackingTable;
    state.specialTable = earlier->specialTable;
  }
}

MissionOutput StartMissionFile(Launcher& launcher) {
  ConversionState& state = launcher.conversion;
  if (launcher.demoMode) {
    formats::SpecialEntry& window = state.specialTable[0];
    window.caption = "Launch Window Closes";
    window.dayNumberText = shared::NumberText(state.launchDayNumber + 0.01);
  }
  formats::MissionHeader header;
  header.missionName = state.missionName;
  header.trackingTable = state.trackingTable;
  header.specialTable = state.specialTable;
  formats::SetMissionDayNumbers(header, state.launchDayNumber, state.landingDayNumber);
  // The zone file keeps the difference the times were converted with.
  const std::string zoneText = launcher.lastConversion ? launcher.lastConversion->gmtDifference
                                                       : launcher.settings.gmtDifference();
  return MissionOutput(launcher.files, launcher.screen(), launcher.settings.missionFileName(),
                       header, zoneText);
}

void MakeRoomForLists(Launcher& launcher, const std::vector<std::string>& names,
                      std::string& listBytes) {
  std::uint64_t largest = 0;
  const std::string* largestName = nullptr;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    const std::optional<std::uint64_t> size = launcher.files.SizeIfPresent(name, STEP_READ_LIST);
    if (size && *size <= formats::EVENT_LIST_LIMIT && *size > largest) {
      largest = *size;
      largestName = &name;
    }
  }
  if (largestName != nullptr) MakeRoom(listBytes, largest, STEP_READ_LIST, *largestName);
}

void ConvertList(Launcher& launcher, const std::string& typedName, const std::string& listName,
                 bool landingList, MissionOutput& mission, std::string& listBytes) {
  // A name is looked for as typed first, so a list whose name is not in
  // capitals is found where the file system tells the cases apart.
  std::optional<std::uint64_t> size;
  bool asTyped = false;
  if (!typedName.empty() && typedName != listName) {
    size = launcher.files.SizeIfPresent(typedName, STEP_READ_LIST);
    asTyped = size.has_value();
  }
  if (!asTyped) size = launcher.files.SizeIfPresent(listName, STEP_READ_LIST);
  if (!size) {
    shared::ReportMissingList(launcher.console, listName);
    return;
  }
  const std::string& readName = asTyped ? typedName : listName;
  // The reading stage reads the list into this room; one over the limit is
  // refused there, before any room is taken for it.
  if (*size <= formats::EVENT_LIST_LIMIT) MakeRoom(listBytes, *size, STEP_READ_LIST, readName);
  if (launcher.demoMode) {
    try {
      ConvertEntries(launcher, readName, listBytes, landingList, mission, nullptr);
    } catch (const RefusedTime& refusal) {
      ShowRefusal(launcher.screen(), refusal);
      throw;
    }
    return;
  }
  TimeTable table(launcher.screen(), launcher.conversion, landingList);
  try {
    ConvertEntries(launcher, readName, listBytes, landingList, mission, &table);
  } catch (const RefusedTime& refusal) {
    table.Flush();
    ShowRefusal(launcher.screen(), refusal);
    throw;
  } catch (...) {
    // The report of a failure is printed below the rows converted so far.
    table.Flush();
    throw;
  }
  table.Flush();
}

std::string MissionFileNameOnDisk(Launcher& launcher) {
  return formats::MissionFileName(launcher.settings.missionFileName());
}

}  // namespace launcher
