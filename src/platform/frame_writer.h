#pragma once
// Turns screen frames into the bytes that draw them on an ANSI terminal. Pure:
// the previous and the new frame in, bytes out. Only the cells that changed go
// out, the cursor is moved only where the next changed cell is not already
// under it, and SGR goes out only where the attributes change. Every cell is
// written as the UTF-8 glyph of its code page 437 byte.

#include <array>
#include <string>

#include "platform/screen.h"

namespace platform {

// What the terminal shows: the cells and the cursor.
struct Frame {
  std::array<Cell, Screen::ROWS * Screen::COLUMNS> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;

  static Frame FromScreen(const Screen& screen);
  const Cell& At(int row, int column) const {
    return cells[(row - 1) * Screen::COLUMNS + (column - 1)];
  }
  Cell& At(int row, int column) { return cells[(row - 1) * Screen::COLUMNS + (column - 1)]; }
  bool operator==(const Frame&) const = default;
};

// Appends to `out` the bytes that turn a terminal showing `previous` into one
// showing `next`. Without a previous frame (nullptr) the terminal's state is
// unknown: auto-wrap is switched off, the terminal cleared and all 25 x 80
// cells drawn. An unchanged frame appends nothing. The cursor is hidden while
// cells are drawn and shown at the frame's cursor when it is visible.
void WriteFrame(const Frame* previous, const Frame& next, std::string& out);

// The ANSI colour number (0-7, plus 8 when bright) of a PC colour number
// 0-15: the PC order has red and blue swapped against ANSI's.
int AnsiColour(int pcColour);

}  // namespace platform
