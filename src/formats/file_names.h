#pragma once
// The names of the files the suite makes and looks for, and the rules a name
// must follow. A name is made here and nowhere else.
//
// Names still made beside their own code: the standard lists LAUNCH.TXT, ON-ORBIT.TXT and
// LANDING.TXT
// (launcher/converter.cpp, converter_questions.cpp, demo_setup.cpp, start_up.h), the list a
// schedule is converted into (tools/schedule_lines.cpp) and the disk layer's temporary
// files (platform/disk_files.cpp).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace formats {

// The settings that carry between the programs.
inline constexpr const char* SETTINGS_FILE_NAME = "VTXMAIN.INI";
// The tracking table the converter copies into every mission file's header.
inline constexpr char TRACKING_FILE_NAME[] = "TRACKING.TXT";
// The journal of a mission set being put in place.
inline constexpr const char* MISSION_SET_JOURNAL = "MISSION.JNL";
// The name a new file of a mission set has before the set is put in place: the target, then
// ".NEW".
std::string StagedName(const std::string& target);

// The list file as it stood before the tools' synchronize put it into time order.
inline constexpr const char* OLD_LIST_FILE_NAME = "OLD.TXT";
// The rescue file beside a list file: "LAUNCH.TXT" -> "LAUNCH.SAV" for an event list,
// "DEMO.BIH" -> "DEMO.SAH" for a hold list, so that the two lists of one name never share a
// rescue.
std::string RescueFileName(std::string_view listFileName);

// The demonstration: its notes, which mark a directory whose first run is still due, renamed
// once the first run is over; its mission name; the hold list the first run writes.
inline constexpr const char* DEMO_NOTES_FILE_NAME = "DEMO.DOC";
inline constexpr const char* SHOWN_NOTES_FILE_NAME = "VTXSHOW.DOC";
inline constexpr const char* DEMO_MISSION_NAME = "DEMO";
inline constexpr const char* DEMO_HOLD_LIST_FILE_NAME = "DEMO.BIH";

// A mission name is at most this many characters.
inline constexpr std::size_t MAX_MISSION_NAME_LENGTH = 8;

// Whether a mission name as the converter writes it: 1 to 8 characters without a dot, and
// nothing that could lead out of the working directory (no '/', '\', ':' or control byte).
bool IsMissionName(std::string_view name);

// The mission file of a mission: the name, then ".JDF".
std::string MissionFileName(std::string_view missionName);
// A long mission is split into at most this many pieces, lettered A to Z.
inline constexpr int MAX_PIECES = 26;
// Piece `index` (0 for A, up to MAX_PIECES - 1 for Z) of a long mission: the mission's
// name and the piece's letter, then ".JDF".
std::string PieceFileName(std::string_view missionName, int index);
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
// the web server's control key, ".KEY" (".key" when the name ends in a lower-case letter);
std::string KeyFileName(std::string_view missionFileName);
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
