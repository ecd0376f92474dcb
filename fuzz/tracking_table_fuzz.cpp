// TRACKING.TXT on any bytes: the table read from it, carried into a mission
// file's header as the converter writes it, reads back from that header row
// for row as it was read (a value written bare may lose blanks at its ends).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "asan_options.h"
#include "formats/mission_file.h"
#include "formats/tracking_table.h"
#include "platform/failure.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  formats::MissionHeader header;
  try {
    formats::ParseTrackingTable(bytes, 1, header.trackingTable);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) std::abort();
    return 0;
  }
  std::string written;
  formats::WriteMissionHeader(written, header);
  formats::MissionFileReader reader(written, 1);
  const formats::MissionHeader again = reader.ReadHeader();
  for (std::size_t row = 0; row < header.trackingTable.size(); ++row) {
    const formats::TrackingEntry& read = header.trackingTable[row];
    const formats::TrackingEntry& back = again.trackingTable[row];
    const bool valueKept = back.value == read.value || back.value == Trimmed(read.value);
    if (back.label != read.label || !valueKept) std::abort();
  }
  return 0;
}
