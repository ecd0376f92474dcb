#pragma once
// The names of the files the suite makes and looks for, and the rules a name
// must follow. A name is made here and nowhere else.
//
// Names still made beside their own code: the settings file (formats/settings_file.h),
// the pieces of a split mission (launcher/mission_split.cpp), the converter's tracking
// table TRACKING.TXT (launcher/conversion.cpp), the tools' rescue file and OLD.TXT.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace formats {

// A mission name is at most this many characters.
inline constexpr std::size_t MAX_MISSION_NAME_LENGTH = 8;

// Whether a mission name as the converter writes it: 1 to 8 characters without a dot, and
// nothing that could lead out of the working directory (no '/', '\', ':' or control byte).
bool IsMissionName(std::string_view name);

// The mission file of a mission: the name, then ".JDF".
std::string MissionFileName(std::string_view missionName);
// The hold list of a mission: the name, then ".BIH".
std::string HoldListFileName(std::string_view missionName);

// Whether a file name is a mission file's: a name, then ".JDF" in any case.
bool HasMissionExtension(std::string_view fileName);
// A file name without its extension of three characters (".JDF" of "DEMO.JDF"); a name
// without one is left as it is.
std::string WithoutExtension(std::string_view fileName);

// The base name (without ".JDF") of a mission file named by the user, or nothing when the
// name could lead out of the working directory, is empty or longer than 64 characters.
std::optional<std::string> ChosenMissionBase(std::string_view chosenMission);
// The mission file named by the user: as typed when it ends in ".JDF" (in any case), else the
// name with ".JDF"; nothing when ChosenMissionBase refuses it.
std::optional<std::string> ChosenMissionFileName(std::string_view chosenMission);

// The files kept beside a mission file (its name with ".JDF"), each named after it with its
// own extension in place of ".JDF":
// the live state, ".LIV" (".liv" when the name ends in a lower-case letter);
std::string LiveFileName(std::string_view missionFileName);
// the calendar, ".ICS";
std::string CalendarFileName(std::string_view missionFileName);
// the GMT difference it was converted with, ".GMT" (".gmt" when the name ends in a lower-case
// letter); here whatever follows the last dot after the last '/' or '\' is the extension.
std::string MissionZoneFileName(std::string_view missionFileName);

// The name of the file the user means by `typed`: the name as typed when that file exists,
// else the name upper-cased when that file exists (the converter writes names as typed, the
// editor upper-cased), else nothing.
std::optional<std::string> FindAsTypedOrUpper(platform::Files& files, const std::string& typed);

}  // namespace formats
