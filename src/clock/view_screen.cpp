/*
 * Draws a complete screen, either a view of the mission or the list of problems that stopped it
 * loading. For a view, the count is computed once and handed both to the table sizing and to the
 * format's own drawing, so they agree on the same instant. The key line comes last because it may
 * turn the cursor back on. The problem screen uses only the frame and the load's messages.
 */
#include "clock/view_screen.h"

#include <algorithm>

#include "clock/count_screens.h"
#include "clock/event_screens.h"
#include "clock/help_screen.h"
#include "clock/hold_screen.h"
#include "clock/mission_files_screen.h"
#include "clock/mission_screens.h"
#include "clock/screen_frame.h"
#include "clock/table_rows.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

namespace {

// Row 25: the question being asked, a note, or the keys with the bell's state.
void DrawKeyLine(Screen& screen, const ScreenExtras& extras) {
  // A question hides any note, and a note hides the keys.
  if (extras.asking) {
    if (!extras.rejection.empty()) {
      shared::AlarmColours(screen);
      PutCentred(screen, 24, extras.rejection);
    }
    shared::ValueColours(screen);
    const std::string prompt = extras.question + "? ";
    Put(screen, 25, 1, prompt + extras.typed);
    shared::NormalColours(screen);
    // The cursor shows where the next key edits, as in every line entry of the suite.
    const std::size_t column = prompt.size() + std::min(extras.cursor, extras.typed.size()) + 1;
    // Columns count from 1: the question "Name" makes a prompt of 6 characters, so cursor 2 in a
    // typed "DEMO" stands at column 9. A cursor beyond the typed text is held at its end, and a
    // long answer leaves it on the last column.
    screen.Locate(25, static_cast<int>(std::min<std::size_t>(column, Screen::COLUMNS)));
    screen.cursorVisible = true;
    return;
  }
  if (!extras.note.empty()) {
    shared::ValueColours(screen);
    PutCentred(screen, 25, extras.note);
    shared::NormalColours(screen);
    return;
  }
  // "ON " is padded to the length of "OFF", so the centred line does not shift when the bell
  // changes.
  PutCentred(screen, 25,
             std::string("F1 Help F2 Count F3 Events F4 Mission F5 Holds F6 Files  BELL ") +
                 (extras.bell ? "ON " : "OFF") +
                 (extras.escapeEnds ? "  <ESC> END" : "  <ESC> VTXMAIN"));
}

}  // namespace

void DrawClockScreen(Screen& screen, const MissionData& mission, const ClockView& view, Seconds now,
                     const ScreenExtras& extras) {
  DrawFrame(screen, mission);
  // Hidden before the key line is drawn, which shows it again only while a question is asked.
  screen.cursorVisible = false;
  const ShownCount shown = ComputeShownCount(mission, extras.live, now);
  // Without a file list the table counts as empty, matching the empty list drawn below.
  const std::size_t files = extras.missionFiles ? extras.missionFiles->size() : 0;
  const TableRows rows = RowsOfTable(mission, view, shown, files);
  const std::size_t top = TopRow(rows, view.scroll);
  switch (view.format) {
    case Format::Countdown:
      DrawCountdown(screen, mission, shown, now);
      break;
    case Format::BigCount:
      DrawBigCount(screen, mission, shown, now);
      break;
    case Format::ComingEvents:
      DrawStatusLine(screen, mission, shown, now);
      DrawComingEvents(screen, mission, shown, rows, top);
      break;
    case Format::PastEvents:
      DrawStatusLine(screen, mission, shown, now);
      DrawPastEvents(screen, mission, shown, rows, top);
      break;
    case Format::MissionData:
      DrawStatusLine(screen, mission, shown, now);
      DrawMissionData(screen, mission, shown);
      break;
    case Format::TrackingTable:
      DrawStatusLine(screen, mission, shown, now);
      DrawTrackingTable(screen, mission);
      break;
    case Format::HoldList:
      DrawStatusLine(screen, mission, shown, now);
      DrawHoldList(screen, mission, shown.count, top);
      break;
    case Format::MissionFiles: {
      // Being an lvalue of the same type as the real list, this lets the conditional pick either
      // one without copying it.
      static const std::vector<MissionListing> none;
      DrawMissionFiles(screen, mission, extras.missionFiles ? *extras.missionFiles : none, view,
                       top);
      break;
    }
    case Format::Help:
      DrawHelp(screen);
      break;
  }
  DrawKeyLine(screen, extras);
}

void DrawProblemScreen(Screen& screen, const MissionLoad& load) {
  DrawFrame(screen, load.mission);
  int row = 10;
  // Messages take every second row from 10, the first in alarm colours; six of them end at row 20,
  // above the way back on row 22.
  for (std::size_t i = 0; i < load.problem.size(); ++i, row += 2) {
    if (i == 0) {
      shared::AlarmColours(screen);
    } else {
      shared::ValueColours(screen);
    }
    PutCentred(screen, row, load.problem[i]);
  }
  shared::NormalColours(screen);
  PutCentred(screen, 22, "Press <ESC> To Return To VTXMAIN");
}

}  // namespace missionclock
