#pragma once
// Loading what the clock shows: the settings file, the mission file it names
// and the mission's hold list, into one MissionData. Every way these files
// can be missing or wrong becomes a message for the clock's screen.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock_state.h"
#include "formats/file_names.h"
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
// mission file read a piece of `pieceBytes` at a time and never held or sorted whole: of its events
// only the first at or after the instant `planNow` gives (called once, when the header is
// read) is kept, as `events`' only entry (none when no event is left).
MissionLoad ReadMissionHead(platform::Files& files, const std::string& chosenMission,
                            std::size_t pieceBytes, const PlanNow& planNow);

// The rules of the names, made in formats/file_names.h, as the clock has long called them.
using formats::ChosenMissionBase;
using formats::HasMissionExtension;
using formats::WithoutExtension;

}  // namespace missionclock
