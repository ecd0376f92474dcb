#pragma once
// The GMT difference a mission was converted with, kept beside its mission
// file (`DEMO.JDF` -> `DEMO.GMT`), so that the clock shows the local times
// typed at the conversion whatever the defaults say later. One CRLF line:
// the difference in hours as the settings file holds it ("-5", "5.5").

#include <optional>
#include <string>
#include <string_view>

#include "formats/file_names.h"  // MissionZoneFileName

namespace formats {

// The file's bytes for the difference text.
std::string MissionZoneBytes(std::string_view gmtDifferenceText);

// The difference text of a zone file, or nothing when the bytes are not one
// line of a number (any line end, or none, is taken).
std::optional<std::string> ParseMissionZone(std::string_view bytes);

}  // namespace formats
