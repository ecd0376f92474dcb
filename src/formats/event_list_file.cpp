#include "formats/event_list_file.h"

#include <cstddef>

#include "formats/item_reader.h"
#include "platform/failure.h"

namespace formats {
namespace {

bool EndsInHoldExtension(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view extension = name.substr(name.size() - 4);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return extension[0] == '.' && upper(extension[1]) == 'B' && upper(extension[2]) == 'I' &&
         upper(extension[3]) == 'H';
}

}  // namespace

int ListKindAfterEntry(std::string_view listName, std::string_view timeText) {
  if (EndsInHoldExtension(listName)) return 3;
  if (!timeText.empty() && (timeText[0] == '0' || timeText[0] == '1')) return 2;
  return 1;
}

void ReadEventBytes(std::string_view bytes, const std::string& listName, EventList& list, int step,
                    int maxEntries) {
  ItemReader reader(bytes, step);
  std::vector<EventEntry> read;
  const std::size_t room = maxEntries == NO_ENTRY_LIMIT
                               ? read.max_size()
                               : (list.entries.size() >= static_cast<std::size_t>(maxEntries)
                                      ? 0
                                      : static_cast<std::size_t>(maxEntries) - list.entries.size());
  while (reader.HasData()) {
    if (read.size() == room) throw platform::Failure(platform::FAIL_LIST_FULL, step);
    EventEntry entry;
    entry.eventText = reader.ReadItem();
    entry.timeText = reader.ReadItem();
    read.push_back(std::move(entry));
  }
  if (read.empty()) return;
  list.listKind = ListKindAfterEntry(listName, read.back().timeText);
  if (list.entries.empty()) {
    list.entries = std::move(read);
  } else {
    list.entries.insert(list.entries.end(), std::make_move_iterator(read.begin()),
                        std::make_move_iterator(read.end()));
  }
}

bool ReadEventFile(platform::Files& files, const std::string& fileName, const std::string& listName,
                   EventList& list, int step) {
  std::string bytes;
  try {
    bytes = files.ReadAll(fileName, step);
  } catch (const platform::Failure& failure) {
    if (failure.code == platform::FAIL_NOT_FOUND) return false;
    throw;
  }
  ReadEventBytes(bytes, listName, list, step);
  return true;
}

bool ReadEventFile(platform::Files& files, const std::string& name, EventList& list, int step) {
  return ReadEventFile(files, name, name, list, step);
}

void AppendEventLine(std::string& out, std::string_view eventText, std::string_view timeText) {
  out += '"';
  out += eventText;
  out += "\",\"";
  out += timeText;
  out += "\"\r\n";
}

std::string EventFileBytes(const EventList& list) {
  std::size_t size = 0;
  for (const EventEntry& entry : list.entries) {
    size += entry.eventText.size() + entry.timeText.size() + 8;
  }
  std::string out;
  out.reserve(size);
  for (const EventEntry& entry : list.entries)
    AppendEventLine(out, entry.eventText, entry.timeText);
  return out;
}

void WriteEventFile(platform::Files& files, const std::string& name, const EventList& list,
                    int step) {
  files.Replace(name, EventFileBytes(list), step);
}

}  // namespace formats
