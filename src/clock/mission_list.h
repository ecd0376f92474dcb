#pragma once
// The mission files of the working directory as the F6 list shows them.

#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/mission_directory.h"
#include "platform/files.h"

namespace missionclock {

struct MissionListing {
  std::string fileName;     // as found, with its ".JDF"
  std::string missionName;  // empty when the header cannot be read
  bool readable = false;    // the header and its launch day number read
  Seconds launchAt = 0;
  // When not readable, what the list shows in its place: "CANNOT BE OPENED",
  // "DAMAGED IN LINE 31" or "CANNOT BE READ"; Enter on it says why in full.
  std::string mark;
};

// Every file whose name ends in ".JDF" (in any case), sorted by name, with
// its mission name and launch read from the file's header. Never throws for
// a file that cannot be read; it is listed as unreadable.
std::vector<MissionListing> ListMissionFiles(Directory& directory, platform::Files& files);

}  // namespace missionclock
