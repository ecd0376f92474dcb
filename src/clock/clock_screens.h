#pragma once
// The clock's screens: each format drawn whole for one second, and the
// message shown when the mission cannot be loaded.

#include <cstddef>
#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "clock/mission_data.h"
#include "clock/mission_list.h"
#include "platform/screen.h"

namespace missionclock {

inline constexpr const char* CLOCK_TITLE = "Vantorix Mission Clock";

// What the screen shows besides the mission: the live changes, the bell, and
// the key line's note or question.
struct ScreenExtras {
  LiveState live;
  bool bell = false;
  // Shown on the key line in place of the keys (a confirmation, a problem).
  std::string note;
  // While a question is asked: the question and the answer typed so far on
  // the key line, and the rejection of the last answer blinking above it.
  bool asking = false;
  std::string question;
  std::string typed;
  std::size_t cursor = 0;  // within `typed`, where the terminal's cursor stands
  std::string rejection;
  const std::vector<MissionListing>* missionFiles = nullptr;  // for F6
};

// Clears the screen and draws the view's format as it stands at the real
// instant `now`.
void DrawClockScreen(platform::Screen& screen, const MissionData& mission, const ClockView& view,
                     Seconds now, const ScreenExtras& extras = {});

// Clears the screen and shows what is wrong with the files, with the way back.
void DrawProblemScreen(platform::Screen& screen, const MissionLoad& load);

// The rows of the table the view shows: how many there are, how many fit,
// and the first shown when the table is not scrolled.
struct TableRows {
  std::size_t total = 0;
  std::size_t fit = 0;
  std::size_t naturalTop = 0;
};
TableRows RowsOfTable(const MissionData& mission, const ClockView& view, const ShownCount& shown,
                      std::size_t missionFiles);
// The first row shown with the view's scroll, kept inside the table.
std::size_t TopRow(const TableRows& rows, long long scroll);

}  // namespace missionclock
