#pragma once
// Mission files (".JDF"): a 24-line header and one line per event, every
// instant a Julian Date in GMT.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/item_reader.h"
#include "formats/tracking_table.h"

namespace formats {

inline constexpr int MAX_EVENTS_PER_FILE = 200;

// A mission is named without extension; its file adds ".JDF".
inline std::string MissionFileName(std::string_view missionName) {
  return std::string(missionName) + ".JDF";
}

struct SpecialEntry {
  std::string caption;
  std::string secondText;
  std::string thirdText;
  std::string dayNumberText;
  bool operator==(const SpecialEntry&) const = default;
};

// The header of a mission file. The launch and landing instants are held as
// the texts of line 24: the converter sets them from numbers in print form
// (SetMissionDayNumbers), the splitting copies them as read.
struct MissionHeader {
  std::string missionName;
  TrackingTable trackingTable;
  std::array<SpecialEntry, 6> specialTable;
  std::array<std::string, 3> intervalTexts{" 1/00:00:00", " 0/01:00:00", " 0/00:10:00"};
  std::array<std::string, 3> reservedTexts;
  std::string launchText;
  std::string landingText;
};

// An event as read back from a file: its name and day-number text.
struct MissionEventText {
  std::string name;
  std::string dayNumberText;
};
// The same as views into the file's bytes.
struct MissionEventView {
  std::string_view name;
  std::string_view dayNumberText;
};

// launchText and landingText in the double-precision numeric print form
// (" 2447966.5 "), as the converter writes line 24.
void SetMissionDayNumbers(MissionHeader& mission, double launchDayNumber, double landingDayNumber);

// Appends lines 1 to 24, each ended by CR LF: the quoted name; 12 lines of
// quoted label, comma, value; 6 lines of three quoted texts and the day-number
// text, joined by commas; the three quoted interval texts; the three quoted
// reserved texts, one a line; launchText, comma, landingText. Texts are written
// exactly as held (no text may hold a double quote).
void WriteMissionHeader(std::string& out, const MissionHeader& mission);
// The converter's event line: quoted name, comma, day number in print form. Returns the day
// number's text as a reading of the line gives it (the print form without its blanks), a view
// into `out` that holds until `out` changes.
std::string_view AppendMissionEvent(std::string& out, std::string_view name, double dayNumber);
// The pieces' event line: quoted name, comma, day-number text as read.
void AppendPieceEvent(std::string& out, std::string_view name, std::string_view dayNumberText);
// A text as a reading of its quoted form gives it back: up to its first double quote, where the
// reader ends a quoted item.
std::string_view QuotedTextAsRead(std::string_view text);

// The items of lines 1 to 19 (name, tracking and special tables) of a mission
// file, read with the item reader; the rest of the file is not looked at.
// FAIL_PAST_END (with `step`) when the file is shorter.
struct MissionLeading {
  std::string missionName;
  TrackingTable trackingTable;
  std::array<SpecialEntry, 6> specialTable;
};
MissionLeading ParseMissionLeading(std::string_view bytes, int step);
// ParseMissionLeading of the first bytes of a longer file, or nothing when those bytes may end
// before line 19's last item does (the items run out, or the last one reaches their end): only
// more of the file tells what that item holds.
std::optional<MissionLeading> ParseMissionLeadingOfHead(std::string_view head, int step);

// A mission file's bytes in order: the header, then the events one at a time
// as views into the bytes (which must outlive the reader). Every reader of a
// whole mission file walks it this way. Failures are FAIL_PAST_END with `step`.
class MissionFileReader {
 public:
  MissionFileReader(std::string_view bytes, int step) : items_(bytes, step) {}
  // Lines 1 to 24, every item as its text; read first. Fails when the items end first.
  MissionHeader ReadHeader();
  // Whether anything but blanks and line ends follows what was read.
  bool HasEvent() const { return items_.HasData(); }
  // The next event. Fails when no event remains or its day number is missing.
  MissionEventView ReadEvent() { return items_.ReadPairView<MissionEventView>(); }

 private:
  ItemReader items_;
};

// Lines 1 to 24 read from the reader's position, as MissionFileReader::ReadHeader.
MissionHeader ReadMissionHeader(ItemReader& reader);

// A whole mission file: the header's items and every event as texts, nothing
// converted to a number. FAIL_PAST_END when the header is short or the events
// end in the middle of one (an odd number of items).
struct MissionFile {
  MissionHeader header;
  std::vector<MissionEventText> events;
};
MissionFile ParseMissionFile(std::string_view bytes, int step);

// Damage that would make a reading of a mission file show wrong events: the line (from 1) and
// what is wrong there, in capitals ("THE LAST LINE HAS NO LINE END").
struct MissionDamage {
  std::size_t line = 0;
  std::string what;
  bool operator==(const MissionDamage&) const = default;
};

// The items of lines 1 to 24.
inline constexpr std::size_t MISSION_HEADER_ITEMS = 57;

// Checks a mission file a line at a time, as the item reader would read it, for what the item
// reader takes without a word but reads wrong: a quote that is not closed on its line (the
// reader would run the text on into the next event), a quote inside an unquoted item or text
// after a closing quote, an event's day number that is not a plain decimal number, and a last line
// without its line end (a file cut short, perhaps inside a number). It counts the items of each
// line as the item reader does, so it knows which item is which, and hands each event on as it is
// met.
class MissionLineCheck {
 public:
  // An event: its name and day-number text as the item reader gives them, the day number's
  // value, and the line the day number stands on. The views last for the call only.
  using EventSink = std::function<void(std::string_view name, std::string_view dayNumberText,
                                       double dayNumber, std::size_t line)>;
  explicit MissionLineCheck(EventSink onEvent = {}) : onEvent_(std::move(onEvent)) {}
  // Called once, as the first item after the header is met (or at the end of a line that ends
  // the header), before any event is handed on.
  std::function<void()> onHeaderEnd;

  // The next line, without its line end. False (and nothing more is looked at) once damage is
  // found.
  bool TakeLine(std::string_view line);
  // Every line of `bytes` that ends with a line end, as TakeLine each; returns what follows the
  // last line end (nothing once damage is found).
  std::string_view TakeLines(std::string_view bytes);
  // The end of the file: `rest` is what follows the last line end (end-of-file marks removed);
  // anything but blanks there is a last line without its line end.
  void Finish(std::string_view rest);

  const std::optional<MissionDamage>& damage() const { return damage_; }
  // The items read so far.
  std::size_t items() const { return items_; }
  std::size_t lines() const { return line_; }

 private:
  bool Damage(std::string what);
  // An event line in the converter's form (quoted name, comma, day number, line end) read at
  // `p` in one pass; false, with nothing taken, for any other line, which TakeLine then reads.
  bool TakeEventLine(const char*& p, const char* end);
  bool TakeItem(std::string_view item);
  void EndHeader();

  EventSink onEvent_;
  std::optional<MissionDamage> damage_;
  std::size_t line_ = 0;
  std::size_t items_ = 0;
  // An event's name whose day number is still to come, kept in pendingStore_ when that is on
  // a later line.
  std::string_view pendingName_;
  std::string pendingStore_;
  bool headerEnded_ = false;
};

// The first damage of a whole mission file (see MissionLineCheck), or nothing.
std::optional<MissionDamage> FindMissionDamage(std::string_view bytes);

// A mission file read a piece at a time, never holding more than the piece and the line it
// ends inside: the header as ReadHeader gives it, each event handed on as it is met, and the
// damage of MissionLineCheck. For a file without damage the header and the events are those of
// ParseMissionFile.
class MissionStream {
 public:
  // `onHeader` is called once, when lines 1 to 24 have been read; `onEvent` then for each event.
  MissionStream(std::function<void(const MissionHeader&)> onHeader,
                MissionLineCheck::EventSink onEvent, int step);
  // The check calls back into the stream that holds it, so a stream stays where it was made.
  MissionStream(const MissionStream&) = delete;
  MissionStream& operator=(const MissionStream&) = delete;
  // The next bytes of the file. False once damage is found.
  bool Feed(std::string_view piece);
  // The end of the file. FAIL_PAST_END (with `step`) when there was no damage but the header is
  // short or the last event has no day number.
  void Finish();
  const std::optional<MissionDamage>& damage() const { return check_.damage(); }

 private:
  bool TakeLine(std::string_view line);

  std::function<void(const MissionHeader&)> onHeader_;
  MissionLineCheck check_;
  std::string carry_;  // the start of a line the last piece ended inside
  std::string head_;   // lines 1 to 24 until the header is read
  bool headerDone_ = false;
  bool lineFeedOwed_ = false;  // the last piece ended with CR
  int step_;
};

}  // namespace formats
