#pragma once
// The tracking table: twelve rows of a label and a value, kept in
// TRACKING_FILE_NAME, "TRACKING.TXT" (one row a line), and carried in every
// mission file's header.

#include <array>
#include <string>
#include <string_view>

#include "formats/file_names.h"
#include "platform/files.h"

namespace formats {

class ItemReader;

struct TrackingEntry {
  std::string label;
  std::string value;
  bool operator==(const TrackingEntry&) const = default;
};

using TrackingTable = std::array<TrackingEntry, 12>;

// Fills the rows in order from the bytes' items, a label and a value each;
// items after the twelfth row are not read. FAIL_PAST_END (with `step`) when
// the items end first; the rows read until then stay filled, the others as
// they were, as a table carried from one conversion to the next has them.
void ParseTrackingTable(std::string_view bytes, int step, TrackingTable& table);
// The same from the reader's position, as a mission file's header holds the rows.
void ParseTrackingRows(ItemReader& reader, TrackingTable& table);
// Fills the table from TRACKING.TXT, read into `buffer` (its memory reused), as
// ParseTrackingTable does; false, the table as it was, when there is no such
// file. A file over TRACKING_TABLE_LIMIT, or one memory cannot hold, is the
// step's failure with the limit named.
bool ReadTrackingFile(platform::Files& files, std::string& buffer, TrackingTable& table, int step);

}  // namespace formats
