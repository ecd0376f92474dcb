#pragma once
// Event lists (".TXT") and hold lists (".BIH"): one quoted pair per line.

#include <string>
#include <string_view>
#include <vector>

#include "formats/item_reader.h"
#include "formats/list_kind.h"
#include "platform/files.h"

namespace formats {

// The most entries the editor's list holds.
inline constexpr int MAX_ENTRIES = 1000;
// A limit for readers that take lists of any size (the converter, benchmarks).
inline constexpr int NO_ENTRY_LIMIT = 0;

struct EventEntry {
  std::string eventText;
  std::string timeText;
  bool operator==(const EventEntry&) const = default;
};

// Entries are numbered 1 to entryCount() on the editor's screens;
// entries[0] is entry 1.
struct EventList {
  std::vector<EventEntry> entries;
  // The kind is Unknown until an entry is read or typed.
  ListKind listKind = ListKind::Unknown;
  int entryCount() const { return static_cast<int>(entries.size()); }
};

// The kind rule for one entry read into the list named `listName` (the list
// being edited): Hold when the name ends in ".BIH" in any case, else DateTime
// when the time text has the date-and-time form, else Met.
ListKind ListKindAfterEntry(std::string_view listName, std::string_view timeText);

// One entry as views into the list's bytes.
struct EventEntryView {
  std::string_view eventText;
  std::string_view timeText;
};

// The entries held in a list's bytes, one at a time: two items each, read with
// the item reader, as views into the bytes (which must outlive the reader).
// Every reader of a list walks it this way.
class EventEntryReader {
 public:
  EventEntryReader(std::string_view bytes, int step) : items_(bytes, step) {}
  // Whether an entry, or the event text of one, remains.
  bool HasEntry() const { return items_.HasData(); }
  // The next entry. FAIL_PAST_END when no entry remains or its time text is missing.
  EventEntryView ReadEntry() { return items_.ReadPairView<EventEntryView>(); }

 private:
  ItemReader items_;
};

// Appends the entries held in the bytes and sets listKind by the kind rule;
// the last entry decides, no entry leaves listKind as it was. FAIL_PAST_END
// for an odd number of items, FAIL_LIST_FULL when the list would hold more
// than `maxEntries` entries in all (NO_ENTRY_LIMIT: no limit),
// FAIL_OUT_OF_MEMORY when memory runs out. On failure the list is left as it
// was.
void ParseEventList(std::string_view bytes, const std::string& listName, EventList& list, int step,
                    int maxEntries = MAX_ENTRIES);
// ParseEventList of a file, by the kind rule of `listName`. Missing when the
// file does not exist; TooLarge when it is larger than a list can be
// (EVENT_LIST_LIMIT), told from its size before it is read; OutOfMemory when
// memory runs out while it is read or the list is built. The list is untouched
// unless the result is Read; the parser's other failures are thrown, naming
// the file.
platform::ReadResult ReadEventListFile(platform::Files& files, const std::string& fileName,
                                       const std::string& listName, EventList& list, int step);
// The same from a file whose name is also the list's name; returns false, list
// untouched, when the file does not exist. A file it cannot read is thrown as
// platform::FailureOf says (FAIL_OUT_OF_MEMORY, with the limit when too large);
// every failure names the file.
bool ReadEventFile(platform::Files& files, const std::string& name, EventList& list, int step);

// Entries 1 to entryCount in list order, each line "event","time" CRLF; an
// empty list gives no bytes. Every text reads back as itself: one that holds a
// double quote is written without quotes where the reader keeps it whole that
// way (no comma, line end, or blank at an end, and no quote first), and
// otherwise in quotes with its quotes made apostrophes.
std::string EventFileBytes(const EventList& list);

// One line of a list file, appended to `out`: "event","time" CRLF, each text in
// the form EventFileBytes gives it.
void AppendEventLine(std::string& out, std::string_view eventText, std::string_view timeText);

}  // namespace formats
