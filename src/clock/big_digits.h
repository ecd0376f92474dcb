#pragma once
// The count in large digits, five rows tall, built of code page 437 full
// blocks, for reading the clock across a room.

#include <string_view>

#include "platform/screen.h"

namespace missionclock {

inline constexpr int BIG_ROWS = 5;

// The columns a text takes in large digits (each glyph and one blank after
// every glyph but the last). Digits, "/", ":", "+", "-" and blanks have
// glyphs; any other character counts as a blank.
int BigTextWidth(std::string_view text);

// Draws the text in large digits with its top left corner at (row, column),
// in the current colours; whatever would fall right of column 80 or below
// row 25 is left out, so nothing wraps or scrolls.
void DrawBigText(platform::Screen& screen, int row, int column, std::string_view text);

}  // namespace missionclock
