/*
 * Writes a fixed page of help on rows 7 to 24: first the keys in the colours already set, then the
 * clock's terms in the value colours. It reads no mission or count, so the wording has to be kept
 * in step with the commands by hand.
 */
#include "clock/help_screen.h"

#include "clock/screen_frame.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

void DrawHelp(Screen& screen) {
  // The blanks inside the strings line up the second key of the first three rows; a longer left
  // text needs fewer of them.
  Put(screen, 7, 2, "F1 This help; F1 again goes back     F2 The count; again: large digits");
  Put(screen, 8, 2, "F3 Coming events; again: past ones   F4 Mission data; again: tracking table");
  Put(screen, 9, 2, "F5 The hold list                     F6 Mission files; Enter shows one");
  Put(screen, 10, 2, "Arrows, Page Up, Page Down scroll a long table     B Bell on or off");
  Put(screen, 11, 2, "Before the launch:  H Hold the count now   G Go: resume the count");
  Put(screen, 12, 2,
      "  C Recycle to an earlier T-   N New launch date and time (the mission moves)");
  Put(screen, 13, 2, "  X Back to the planned count                       <ESC> Back to VTXMAIN");
  shared::ValueColours(screen);
  Put(screen, 15, 2, "L-       The real time left to the launch.");
  Put(screen, 16, 2, "T-       The countdown: it stands still while the count holds, so it");
  Put(screen, 17, 2, "         runs behind L- by the holds still to come.");
  Put(screen, 18, 2, "MET      Mission elapsed time, counted from the launch.");
  Put(screen, 19, 2, "A hold   A pause of the count: built in (the hold list gives its T- and");
  Put(screen, 20, 2, "         duration) or unplanned (H, until G). LIVE: the count was held,");
  Put(screen, 21, 2, "         recycled or moved by hand; X goes back to the plan.");
  Put(screen, 22, 2, "Special  A row of the mission's special table with a date and time, such");
  Put(screen, 23, 2, "row      as the close of the launch window; counted down until it passes.");
  // The ten minutes are plain text that no constant feeds, so a change to the blinking span has to
  // be repeated here.
  Put(screen, 24, 2, "The next event blinks in its last ten minutes; NOW marks an event's time.");
  // Puts the normal colours back for whatever is drawn next.
  shared::NormalColours(screen);
}

}  // namespace missionclock
