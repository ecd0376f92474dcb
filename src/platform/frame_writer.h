#pragma once
// Turns screen frames into the bytes that draw them on an ANSI terminal. Pure:
// the previous and the new frame and the terminal's pen in, bytes out. Only
// the cells that changed go out, the cursor is moved only where the next
// changed cell is not already under it, and SGR goes out only where the
// attributes differ from the pen the terminal holds, which is kept from one
// frame to the next.
//
// Two choices of the terminal shape the bytes (DrawStyle):
// - UTF-8 or not. On a UTF-8 terminal every cell is the UTF-8 glyph of its
//   code page 437 byte; on any other, its ASCII look-alike (Cp437Ascii), so
//   that no byte above 0x7F is ever sent.
// - Colour or not (NO_COLOR). Without colour no colour SGR is sent and every
//   cell is drawn in the terminal's own colours, with these attributes:
//   * reverse video where the background is neither black nor blue. Blue and
//     black are the page colours (the suite's text stands on blue, the
//     system's on black); every other background marks a block that must
//     stand out: the red title blocks, the white edit bar and its prompts.
//   * bold where the foreground is bright and not white: the yellow values
//     and alarms. White is the suite's normal text colour: bold for it would
//     make the whole screen bold and leave nothing standing out.
//   * blink where the cell blinks, as in colour.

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
  // The screen's colours in force: what is typed at a visible cursor is
  // echoed in them, so a frame with the cursor shown leaves them as the pen.
  std::uint8_t typingForeground = 7;
  std::uint8_t typingBackground = 0;

  static Frame FromScreen(const Screen& screen);
  const Cell& At(int row, int column) const {
    return cells[(row - 1) * Screen::COLUMNS + (column - 1)];
  }
  Cell& At(int row, int column) { return cells[(row - 1) * Screen::COLUMNS + (column - 1)]; }
  bool operator==(const Frame&) const = default;
};

// What the terminal can show.
struct DrawStyle {
  bool utf8 = true;    // false: ASCII only
  bool colour = true;  // false: no colour (NO_COLOR), attributes only
};

// The terminal's default colour, in a Pen: what SGR 0 leaves.
inline constexpr int DEFAULT_COLOUR = -1;

// The attributes the terminal writes its next character with.
struct Pen {
  bool known = false;               // false: unknown, the next cell sets every attribute
  int foreground = DEFAULT_COLOUR;  // PC colour 0-15 or DEFAULT_COLOUR
  int background = DEFAULT_COLOUR;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// Appends to `out` the bytes that turn a terminal showing `previous` with the
// pen `pen` into one showing `next`, and leaves in `pen` the terminal's pen
// after them. Without a previous frame (nullptr) the terminal's state is
// unknown: auto-wrap is switched off, the pen reset, the terminal cleared and
// all 25 x 80 cells drawn. An unchanged frame appends nothing. The cursor is
// hidden while cells are drawn and shown at the frame's cursor when it is
// visible; it stays shown when the only change is on the cursor's row,
// starting at the cursor or ending just before it (a typed character, a
// Backspace), since the cursor then passes over nothing else. A frame with
// the cursor shown ends with the pen of its typing colours, so that a typed
// character costs only its own bytes.
void WriteFrame(const Frame* previous, const Frame& next, const DrawStyle& style, Pen& pen,
                std::string& out);

// The same on a UTF-8 colour terminal whose pen is unknown.
void WriteFrame(const Frame* previous, const Frame& next, std::string& out);

// The ANSI colour number (0-7, plus 8 when bright) of a PC colour number
// 0-15: the PC order has red and blue swapped against ANSI's.
int AnsiColour(int pcColour);

}  // namespace platform
