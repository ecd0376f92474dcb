/*
 * Fills the tracking table two items a row, either from bytes through a reader of its own or from
 * a reader already under way.
 */
#include "formats/tracking_table.h"

#include "formats/item_reader.h"

namespace formats {

void ParseTrackingRows(ItemReader& reader, TrackingTable& table) {
  for (TrackingEntry& entry : table) {
    entry.label = reader.ReadItem();
    entry.value = reader.ReadItem();
  }
}

void ParseTrackingTable(std::string_view bytes, int step, TrackingTable& table) {
  ItemReader reader(bytes, step);
  ParseTrackingRows(reader, table);
}

}  // namespace formats
