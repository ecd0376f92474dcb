#include "formats/live_state_file.h"

#include <vector>

#include "shared/civil_time.h"

namespace formats {
namespace {

constexpr std::string_view FIRST_LINE = "VANTORIX LIVE COUNT";

// 1 January 1970 00:00:00 GMT, where the civil calendar counts its seconds from, is
// Julian Date 2440587.5.
constexpr std::int64_t UNIX_EPOCH_AT = 2440587 * std::int64_t{86400} + 86400 / 2;

// "MM/DD/YYYY HH:MM:SS GMT" of an instant.
std::string GmtText(std::int64_t at) {
  const platform::DateTime civil = shared::DateTimeFromSeconds(at - UNIX_EPOCH_AT);
  return shared::CivilDateText(civil) + " " + shared::CivilTimeText(civil) + " GMT";
}

bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The instant of a text written by GmtText; nothing for any other text or
// an impossible date or time.
std::optional<std::int64_t> ParseGmtText(std::string_view text) {
  if (text.size() != 23 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text.substr(19) != " GMT") {
    return std::nullopt;
  }
  platform::DateTime at;
  if (!Digits(text, 0, 2, at.month) || !Digits(text, 3, 2, at.day) ||
      !Digits(text, 6, 4, at.year) || !Digits(text, 11, 2, at.hour) ||
      !Digits(text, 14, 2, at.minute) || !Digits(text, 17, 2, at.second)) {
    return std::nullopt;
  }
  // A day or time beyond its range (31 April, 24:00:00) carries into the next
  // field, so it comes back from the calendar as another text.
  if (at.month < 1 || at.month > 12) return std::nullopt;
  const std::int64_t seconds = shared::SecondsFromDateTime(at) + UNIX_EPOCH_AT;
  if (GmtText(seconds) != text) return std::nullopt;
  return seconds;
}

// The lines of a text, whatever its line ends; a last line without an end
// counts as a line.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The text after a fixed start of a line, or nothing when the line has another start.
std::optional<std::string_view> After(std::string_view line, std::string_view start) {
  if (line.substr(0, start.size()) != start) return std::nullopt;
  return line.substr(start.size());
}

}  // namespace

std::string LiveStateFileBytes(const LiveStateRecord& record) {
  std::string bytes(FIRST_LINE);
  bytes += "\r\nPLANNED LAUNCH " + GmtText(record.plannedLaunchAt) + "\r\n";
  bytes += "LAUNCH " + GmtText(record.launchAt) + "\r\n";
  if (record.holdingSince) {
    bytes += "HOLDING SINCE " + GmtText(*record.holdingSince) + "\r\n";
  } else {
    bytes += "COUNTING\r\n";
  }
  return bytes;
}

std::optional<LiveStateRecord> ParseLiveStateFile(std::string_view bytes) {
  std::vector<std::string_view> lines = Lines(bytes);
  if (lines.size() != 4 || lines[0] != FIRST_LINE) return std::nullopt;
  auto planned = After(lines[1], "PLANNED LAUNCH ");
  auto launch = After(lines[2], "LAUNCH ");
  if (!planned || !launch) return std::nullopt;
  auto plannedAt = ParseGmtText(*planned);
  auto launchAt = ParseGmtText(*launch);
  if (!plannedAt || !launchAt) return std::nullopt;
  LiveStateRecord record{*plannedAt, *launchAt, std::nullopt};
  if (lines[3] != "COUNTING") {
    auto since = After(lines[3], "HOLDING SINCE ");
    if (!since) return std::nullopt;
    record.holdingSince = ParseGmtText(*since);
    if (!record.holdingSince) return std::nullopt;
  }
  return record;
}

}  // namespace formats
