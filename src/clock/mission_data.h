#pragma once
// Loading what the clock shows: the settings file, the mission file it names
// and the mission's hold list, into one MissionData. Every way these files
// can be missing or wrong becomes a message for the clock's screen.

#include <string>
#include <vector>

#include "clock/clock_state.h"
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
// number of events) and, when it exists, missionFileName + ".BIH". Never
// throws for a missing, short, malformed or unreadable file.
MissionLoad LoadMissionData(platform::Files& files);

}  // namespace missionclock
