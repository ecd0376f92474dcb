/*
 * Turns a GMT difference text into the one line of a zone file and back, with the reading stricter
 * than the writing: MissionZoneBytes appends CRLF to whatever text it is given, while
 * ParseMissionZone accepts only a short signed or unsigned number.
 */
#include "formats/mission_zone.h"

namespace formats {

std::string MissionZoneBytes(std::string_view gmtDifferenceText) {
  return std::string(gmtDifferenceText) + "\r\n";
}

std::optional<std::string> ParseMissionZone(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  std::string_view line = bytes.substr(0, end);
  if (end != std::string_view::npos) {
    std::string_view rest = bytes.substr(end);
    if (rest.starts_with("\r\n")) {
      rest.remove_prefix(2);
    } else {
      rest.remove_prefix(1);
    }
    if (!rest.empty()) return std::nullopt;
  }
  // A sign, digits and at most one decimal point, with a digit among them.
  bool digit = false, point = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!((c == '-' || c == '+') && i == 0)) {
      return std::nullopt;
    }
  }
  // Turns away "", "-" and ".", which pass the loop without a digit.
  if (!digit || line.size() > 8) return std::nullopt;
  return std::string(line);
}

}  // namespace formats
