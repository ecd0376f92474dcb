#pragma once
// The live-state file (<NAME>.LIV beside <NAME>.JDF): the changes made to a
// mission's planned count while it is followed, as the clock keeps them.
// Four CRLF lines:
//   VANTORIX LIVE COUNT
//   PLANNED LAUNCH MM/DD/YYYY HH:MM:SS GMT
//   LAUNCH MM/DD/YYYY HH:MM:SS GMT            (the launch as it now stands)
//   HOLDING SINCE MM/DD/YYYY HH:MM:SS GMT     or   COUNTING
// Instants are whole seconds counted from Julian Date 0, as the clock counts them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

struct LiveStateRecord {
  std::int64_t plannedLaunchAt = 0;
  std::int64_t launchAt = 0;
  std::optional<std::int64_t> holdingSince;  // nothing while counting
  bool operator==(const LiveStateRecord&) const = default;
};

// The file's bytes.
std::string LiveStateFileBytes(const LiveStateRecord& record);
// Reads the bytes back (CRLF, LF or CR line ends, the last line's end optional); nothing when
// they are damaged in any way: another first line, another number of lines, or a date or time
// that is not one the calendar has (31 April, 24:00:00).
std::optional<LiveStateRecord> ParseLiveStateFile(std::string_view bytes);

}  // namespace formats
