// F6: the mission files of the working directory, the chosen one under a bar.

#include <string>

#include "clock/countdown.h"
#include "clock/format_screens.h"
#include "clock/screen_parts.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

// Draws one page of the listings from top on. The bar appears only if view.selected is among the
// rows drawn; nothing here moves top to reach it.
void DrawMissionFiles(Screen& screen, const MissionData& mission,
                      const std::vector<MissionListing>& listings, const ClockView& view,
                      std::size_t top) {
  Put(screen, 7, 3, "MISSION FILES OF THIS DIRECTORY");
  Put(screen, 9, 3, "FILE");
  Put(screen, 9, 19, "MISSION");
  Put(screen, 9, 56, "LAUNCH, LOCAL TIME");
  if (listings.empty()) {
    PutValue(screen, TABLE_FIRST_ROW, 3, "NO MISSION FILES (.JDF) IN THIS DIRECTORY");
    return;
  }
  int row = TABLE_FIRST_ROW;
  // Rows 10 to 23 hold 14 listings, so a top of 3 shows indexes 3 to 16 at most.
  for (std::size_t i = top; i < listings.size() && row <= TABLE_LAST_ROW; ++i, ++row) {
    const MissionListing& listing = listings[i];
    if (i == view.selected) {
      shared::TitleColours(screen);
      // 78 blanks from column 2 lay the bar through column 79; the texts are then printed over it.
      Put(screen, row, 2, std::string(78, ' '));
    } else {
      shared::ValueColours(screen);
    }
    // Put and not PutValue, which would change to the value colours and break the bar.
    Put(screen, row, 3, listing.fileName, 15);
    if (listing.readable) {
      Put(screen, row, 19, listing.missionName, 36);
      Put(screen, row, 56, DateTimeText(listing.launchAt, mission.gmtDifferenceHours));
    } else {
      Put(screen, row, 19, listing.mark + " - ENTER SAYS WHY", 36);
    }
    shared::NormalColours(screen);
  }
  Put(screen, 24, 3, "ENTER SHOWS THE MISSION UNDER THE BAR");
}

}  // namespace missionclock
