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
  Enlargeable enlargeable;  // the part that may be shown larger (see Placement)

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

// Where a frame stands in the terminal's window. The 80 x 25 cells stand at
// an offset, so that in a larger window the screen is centred; the frame's
// enlargeable part (the count in large digits) may be drawn `scale` times as
// tall and as wide, each of its cells a block of scale x scale cells of the
// same character. Its rows then take scale times their rows, the rows below
// it move down by that much, and it is centred across the window on its own;
// the rest of its rows is blank in the colours of its first cell.
struct Placement {
  int top = 0;   // window rows above screen row 1
  int left = 0;  // window columns left of screen column 1
  int windowColumns = Screen::COLUMNS;
  int scale = 1;     // 1: the enlargeable part is drawn as it is
  int partLeft = 0;  // window columns left of the enlarged part
  Enlargeable part;  // the enlarged part when scale > 1
  bool operator==(const Placement&) const = default;
};

// The placement of a frame in a window of that size: centred, and its
// enlargeable part as large as the window allows, the whole still centred.
// A window of unknown size (0) or no larger than 80 x 25 places it at the
// top left, as it is.
Placement PlaceInWindow(const Enlargeable& part, int windowRows, int windowColumns);

// The window row (1-based) that shows a row of the screen.
int WindowRow(const Placement& place, int row);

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
// pen `pen` into one showing `next`, both placed at `place`, and leaves in
// `pen` the terminal's pen after them. Without a previous frame (nullptr) the terminal's state is
// unknown: auto-wrap is switched off, the pen reset, the terminal cleared and
// all 25 x 80 cells drawn. An unchanged frame appends nothing. The cursor is
// hidden while cells are drawn and shown at the frame's cursor when it is
// visible; it stays shown when the only change is on the cursor's row,
// starting at the cursor or ending just before it (a typed character, a
// Backspace), since the cursor then passes over nothing else. A frame with
// the cursor shown ends with the pen of its typing colours, so that a typed
// character costs only its own bytes.
void WriteFrame(const Frame* previous, const Frame& next, const DrawStyle& style, Pen& pen,
                std::string& out, const Placement& place = {});

// The same on a UTF-8 colour terminal whose pen is unknown.
void WriteFrame(const Frame* previous, const Frame& next, std::string& out);

// The ANSI colour number (0-7, plus 8 when bright) of a PC colour number
// 0-15: the PC order has red and blue swapped against ANSI's.
int AnsiColour(int pcColour);

}  // namespace platform
