/*
 * Fills the tracking table by item position alone, with one loop serving both a standalone file
 * and a reader already inside a larger one.
 */
#include "formats/tracking_table.h"

#include "formats/file_limits.h"
#include "formats/item_reader.h"

namespace formats {

void ParseTrackingRows(ItemReader& reader, TrackingTable& table) {
  for (TrackingEntry& entry : table) {
    // Nothing marks an item as label or value, so these two reads must keep their order; one
    // missing item shifts all later ones.
    entry.label = reader.ReadItem();
    entry.value = reader.ReadItem();
  }
}

void ParseTrackingTable(std::string_view bytes, int step, TrackingTable& table) {
  ItemReader reader(bytes, step);
  ParseTrackingRows(reader, table);
}

bool ReadTrackingFile(platform::Files& files, std::string& buffer, TrackingTable& table, int step) {
  const platform::ReadResult read =
      platform::ReadFile(files, TRACKING_FILE_NAME, TRACKING_TABLE_LIMIT, buffer, step);
  // Absence is an ordinary outcome, so it is sorted out before the check that throws.
  if (read.IsMissing()) return false;
  if (!read.IsRead()) throw platform::FailureOf(read, step, TRACKING_FILE_NAME);
  ParseTrackingTable(buffer, step, table);
  return true;
}

}  // namespace formats
