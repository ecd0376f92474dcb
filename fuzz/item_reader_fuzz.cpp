// The item reader and the list-kind rule on any bytes: the first byte picks
// the list name (event or hold list) and whether the editor's entry limit
// applies; the rest is the file. A list that reads must write and read back
// to the same entries; any two texts written as a line read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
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
    formats::ParseEventList(bytes, listName, list, 1, limit);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END && failure.code != platform::FAIL_LIST_FULL) {
      std::abort();
    }
    if (!list.entries.empty() || list.listKind != formats::ListKind::Unknown) std::abort();
    return 0;
  }
  if (limit != formats::NO_ENTRY_LIMIT && list.entryCount() > limit) std::abort();
  if (list.entries.empty() != (list.listKind == formats::ListKind::Unknown)) std::abort();

  // Read, write, read gives the same entries, whatever the texts hold, and a
  // second write the same bytes.
  const std::string written = formats::EventFileBytes(list);
  formats::EventList again;
  formats::ParseEventList(written, listName, again, 1, formats::NO_ENTRY_LIMIT);
  if (again.entries != list.entries || again.listKind != list.listKind) std::abort();
  if (formats::EventFileBytes(again) != written) std::abort();

  // Any two texts, not only those a reading gives, write as one entry that
  // reads back as themselves, or with their quotes as apostrophes where no
  // form holds them; nothing is lost.
  const std::string_view eventText = bytes.substr(0, bytes.size() / 2);
  const std::string_view timeText = bytes.substr(bytes.size() / 2);
  std::string line;
  formats::AppendEventLine(line, eventText, timeText);
  formats::EventList one;
  formats::ParseEventList(line, listName, one, 1);
  auto same = [](std::string_view held, const std::string& read) {
    if (held.size() != read.size()) return false;
    for (std::size_t i = 0; i < held.size(); ++i) {
      if (held[i] != read[i] && !(held[i] == '"' && read[i] == '\'')) return false;
    }
    return true;
  };
  if (one.entries.size() != 1 || !same(eventText, one.entries[0].eventText) ||
      !same(timeText, one.entries[0].timeText)) {
    std::abort();
  }
  return 0;
}
