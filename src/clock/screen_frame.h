#pragma once
// The frame every format of the clock screen stands in, and the pieces it is
// drawn with: the title block, row 7's status line, the rows of a table and
// the tail below it, and texts put at a place without wrapping, in the
// colours of times to go.

#include <cstddef>
#include <string>
#include <string_view>

#include "clock/clock_state.h"
#include "clock/live_state.h"
#include "platform/screen.h"

namespace missionclock {

inline constexpr const char* CLOCK_TITLE = "Vantorix Mission Clock";

// Prints at a place, cut at column 80 (and, when given, to `longest`
// characters), so that no text of a file ever wraps onto the next row.
void Put(platform::Screen& screen, int row, int column, std::string_view text,
         std::size_t longest = platform::Screen::COLUMNS);
// The same in the value colours (yellow), then back to the normal ones.
void PutValue(platform::Screen& screen, int row, int column, std::string_view text,
              std::size_t longest = platform::Screen::COLUMNS);
// Yellow, or blinking when the instant is close (IsAlarm).
void ToGoColours(platform::Screen& screen, Seconds toGo);
// A time to go in its colours.
void PutToGo(platform::Screen& screen, int row, int column, std::string_view text, Seconds toGo,
             std::size_t longest = platform::Screen::COLUMNS);
// Centred about column 40 like PrintCentred, but without its line break, so
// that the last row can be written without scrolling.
void PutCentred(platform::Screen& screen, int row, std::string_view text);
// An event's text: only the next event blinks, and only in its last minutes.
void PutEventText(platform::Screen& screen, int row, int column, std::string_view text,
                  Seconds toGo, bool isNext, std::size_t longest = platform::Screen::COLUMNS);
// A banner in the bright white on red of the title blocks, centred; nothing
// for an empty text.
void PutBanner(platform::Screen& screen, int row, const std::string& text);
// "LIVE" in the title colours.
void PutLive(platform::Screen& screen, int row, int column);

// Clears the screen and draws the title block, with the version texts of the
// settings cut so that the version line stays inside the frame whatever the
// file holds.
void DrawFrame(platform::Screen& screen, const MissionData& mission);
// Row 7: the count in one line above the tables of the other formats.
void DrawStatusLine(platform::Screen& screen, const MissionData& mission, const ShownCount& shown,
                    Seconds now);

// The rows of the event tables and of the mission files' list.
inline constexpr int TABLE_FIRST_ROW = 10, TABLE_LAST_ROW = 23;
inline constexpr std::size_t TABLE_ROWS = TABLE_LAST_ROW - TABLE_FIRST_ROW + 1;
// Row 24 under a table longer than the screen: what lies beyond it ("... AND
// 5 MORE" at the top, else "EVENTS 3 TO 16 OF 21").
void DrawTableTail(platform::Screen& screen, const char* what, std::size_t top, std::size_t shown,
                   std::size_t total);

}  // namespace missionclock
