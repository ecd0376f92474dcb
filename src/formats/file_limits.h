#pragma once
// The largest file of each kind the suite reads. A file over its limit is no file a program or a
// person made for that use; it is refused from its size, before it is read, rather than by
// running out of memory, and the refusal says the limit (platform::TooLargeWords).

#include <cstdint>

namespace formats {

inline constexpr std::uint64_t MEGABYTE = std::uint64_t{1} << 20;

// An event or hold list, read whole into a list of at most MAX_ENTRIES entries (the editor's
// list, a list to insert, a rescue file, OLD.TXT, the converter's lists, the clock's hold list).
// Even a thousand entries with texts of 32 KiB each fit; reading takes the bytes and the entries'
// copies of them, about twice the size.
inline constexpr std::uint64_t EVENT_LIST_LIMIT = 64 * MEGABYTE;
// A schedule to break: its bytes and at most a list of about the same size beside them, where a
// mission's schedule is some hundreds of kilobytes.
inline constexpr std::uint64_t SCHEDULE_LIMIT = 256 * MEGABYTE;
// The settings file: five lines of short fields, under 200 bytes as the programs write it.
inline constexpr std::uint64_t SETTINGS_LIMIT = 1 * MEGABYTE;
// The clock's live state: a few short lines.
inline constexpr std::uint64_t LIVE_STATE_LIMIT = 4096;
// The tracking table: twelve rows of a label and a value.
inline constexpr std::uint64_t TRACKING_TABLE_LIMIT = 1 * MEGABYTE;
// A mission file: a converted list of any length, as large as the file layer reads at all.
inline constexpr std::uint64_t MISSION_FILE_LIMIT = 1024 * MEGABYTE;
// A mission's zone file: one line of a number.
inline constexpr std::uint64_t MISSION_ZONE_LIMIT = 64;

}  // namespace formats
