// The item reader and the list-kind rule on any bytes: the first byte picks
// the list name (event or hold list) and whether the editor's entry limit
// applies; the rest is the file. A list that reads must write and read back
// to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "asan_options.h"
#include "formats/event_list_file.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string listName = (data[0] & 1) ? "DEMO.BIH" : "launch.txt";
  const int limit = (data[0] & 2) ? formats::MAX_ENTRIES : formats::NO_ENTRY_LIMIT;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  formats::EventList list;
  try {
    formats::ReadEventBytes(bytes, listName, list, 1, limit);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END && failure.code != platform::FAIL_LIST_FULL) {
      std::abort();
    }
    if (!list.entries.empty() || list.listKind != 0) std::abort();
    return 0;
  }
  if (limit != formats::NO_ENTRY_LIMIT && list.entryCount() > limit) std::abort();
  if (list.entries.empty() != (list.listKind == 0)) std::abort();

  // Texts without quotes survive a write and a read unchanged.
  for (const formats::EventEntry& entry : list.entries) {
    if (entry.eventText.find('"') != std::string::npos ||
        entry.timeText.find('"') != std::string::npos) {
      return 0;
    }
  }
  const std::string written = formats::EventFileBytes(list);
  formats::EventList again;
  formats::ReadEventBytes(written, listName, again, 1, formats::NO_ENTRY_LIMIT);
  if (again.entries != list.entries || again.listKind != list.listKind) std::abort();
  return 0;
}
