#pragma once
// Event lists (".TXT") and hold lists (".BIH"): one quoted pair per line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace formats {

inline constexpr int MAX_ENTRIES = 1000;

struct EventEntry {
  std::string eventText;
  std::string timeText;
  bool operator==(const EventEntry&) const = default;
};

// listKind: 0 not yet known, 1 MET list, 2 date-and-time list, 3 hold list.
// Entries are numbered 1 to entryCount() in the design of the screens;
// entries[0] is entry 1.
struct EventList {
  std::vector<EventEntry> entries;
  int listKind = 0;
  int entryCount() const { return static_cast<int>(entries.size()); }
};

// Appends the entries held in the bytes and sets listKind by the kind rule
// (a name ending in ".BIH" makes 3, else the last entry's first time
// character decides). FAIL_PAST_END for an odd number of items, FAIL_LIST_FULL
// for a 1001st entry; on failure the list is left as it was.
void ReadEventBytes(std::string_view bytes, const std::string& listName, EventList& list,
                    int step);
// The same from a file; returns false, list untouched, when the file does not exist.
bool ReadEventFile(platform::Files& files, const std::string& name, EventList& list, int step);

std::string EventFileBytes(const EventList& list);
void WriteEventFile(platform::Files& files, const std::string& name, const EventList& list,
                    int step);

// One line of a list file, appended to `out`: "event","time" CRLF.
void AppendEventLine(std::string& out, std::string_view eventText, std::string_view timeText);

}  // namespace formats
