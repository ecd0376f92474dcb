#pragma once
// Loading what the clock shows: the settings file, the mission file it names
// and the mission's hold list, into one MissionData. Every way these files
// can be missing or wrong becomes a message for the clock's screen.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_state.h"
#include "clock/mission_directory.h"
#include "platform/files.h"

namespace missionclock {

struct MissionLoad {
  bool loaded = false;
  MissionData mission;  // when not loaded, only the version texts are set
  // When not loaded: what is wrong, naming the file (first line), and what to
  // do or what was found (further lines). No line is longer than 78 columns.
  std::vector<std::string> problem;
};

// Reads "VTXMAIN.INI", then missionFileName + ".JDF" (the whole file, any
// number of events) and, when it exists, missionFileName + ".BIH". A mission
// named by the user (`chosenMission`, not empty) is read in place of the
// settings' one: the name as typed, else upper-cased, ".JDF" added when it
// does not end so. Never throws for a missing, short, malformed or unreadable
// file.
MissionLoad ReadMissionData(platform::Files& files, const std::string& chosenMission = "");

// The instant of the plan at which the next event is looked for, from the mission's header.
using PlanNow = std::function<Seconds(const MissionData& mission)>;

// What the status line needs, read as ReadMissionData reads it and refused alike, but with the
// mission file read a piece at a time by `pieces` and never held or sorted whole: of its events
// only the first at or after the instant `planNow` gives (called once, when the header is
// read) is kept, as `events`' only entry (none when no event is left).
MissionLoad ReadMissionHead(platform::Files& files, const std::string& chosenMission,
                            const PieceReader& pieces, const PlanNow& planNow);

// The base name (without ".JDF") of a mission named by the user, or nothing
// when the name could lead out of the working directory or is empty.
std::optional<std::string> ChosenMissionBase(const std::string& chosenMission);

// Whether a file name is a mission file's: a name, then ".JDF" in any case.
bool HasMissionExtension(std::string_view fileName);
// A file name without its extension of three characters (".JDF" of
// "DEMO.JDF"); a name without one is left as it is.
std::string WithoutExtension(const std::string& fileName);

}  // namespace missionclock
