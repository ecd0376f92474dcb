#pragma once
// Mission files (".JDF"): a 24-line header and one line per event, every
// instant a Julian Date in GMT.

#include <array>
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

}  // namespace formats
