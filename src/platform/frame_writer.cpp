#include "platform/frame_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr int PC_BLACK = 0;
constexpr int PC_BLUE = 1;
constexpr int PC_WHITE = 15;

// The pen a cell is drawn with, in colour or by the attributes that stand for
// colour (the rule is in the header).
Pen PenOf(const Cell& cell, const DrawStyle& style) {
  Pen pen;
  pen.known = true;
  pen.blink = (cell.fg & 16) != 0;
  int foreground = cell.fg & 15;
  int background = cell.bg & 15;
  if (style.colour) {
    pen.foreground = foreground;
    pen.background = background;
  } else {
    pen.bold = foreground >= 8 && foreground != PC_WHITE;
    pen.reverse = background != PC_BLACK && background != PC_BLUE;
  }
  return pen;
}

// The pen after SGR 0.
Pen ResetPen() {
  Pen pen;
  pen.known = true;
  return pen;
}

// The SGR code of a colour: 30-37 and 90-97 for foregrounds, 40-47 and
// 100-107 for backgrounds, 39 and 49 for the terminal's default.
std::string ColourCode(int colour, int normalBase, int brightBase) {
  if (colour == DEFAULT_COLOUR) return std::to_string(normalBase + 9);
  int ansi = AnsiColour(colour);
  return std::to_string(ansi < 8 ? normalBase + ansi : brightBase + ansi - 8);
}

std::string CursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  std::string move = "\x1b[" + std::to_string(row);
  if (column != 1) move += ";" + std::to_string(column);
  return move + "H";
}

std::string CursorSideways(int columns) {
  if (columns == 1) return "\x1b[C";
  if (columns == -1) return "\x1b[D";
  return "\x1b[" + std::to_string(columns > 0 ? columns : -columns) + (columns > 0 ? "C" : "D");
}

// Whether a row is the same in both frames, compared as bytes: most rows of
// most frames are, and this is the writer's largest cost.
static_assert(sizeof(Cell) == 3, "a cell is its three bytes, without padding");
bool SameRow(const Frame& a, const Frame& b, int row) {
  return std::memcmp(&a.At(row, 1), &b.At(row, 1), Screen::COLUMNS * sizeof(Cell)) == 0;
}

// Whether every changed cell is on the cursor's row and the changes start at
// the cursor or end just before it, with the cursor shown before and after.
bool OnlyChangeAtCursor(const Frame& previous, const Frame& next) {
  if (!previous.cursorVisible || !next.cursorVisible) return false;
  int first = 0;
  int last = 0;
  for (int row = 1; row <= Screen::ROWS; ++row) {
    if (row != previous.cursorRow && !SameRow(previous, next, row)) return false;
  }
  const int row = previous.cursorRow;
  for (int column = 1; column <= Screen::COLUMNS; ++column) {
    if (previous.At(row, column) == next.At(row, column)) continue;
    if (first == 0) first = column;
    last = column;
  }
  return first == previous.cursorColumn || last == previous.cursorColumn - 1;
}

// The writing of one frame: the terminal's cursor (row 0: unknown), in window
// coordinates, and pen.
struct Writer {
  const Frame& next;
  const DrawStyle& style;
  const Placement& place;
  Pen& pen;
  std::string& out;
  int row = 0;
  int column = 0;
  bool cursorShown = false;

  std::string_view Glyph(std::uint8_t byte) const {
    return style.utf8 ? Cp437Glyph(byte) : Cp437AsciiGlyph(byte);
  }

  void SetPen(const Pen& wanted) {
    if (pen == wanted) return;
    out += "\x1b[";
    bool first = true;
    auto parameter = [&](std::string_view code) {
      if (!first) out += ';';
      first = false;
      out += code;
    };
    if (!pen.known) {
      parameter("0");
      pen = ResetPen();
    }
    if (pen.bold != wanted.bold) parameter(wanted.bold ? "1" : "22");
    if (pen.blink != wanted.blink) parameter(wanted.blink ? "5" : "25");
    if (pen.reverse != wanted.reverse) parameter(wanted.reverse ? "7" : "27");
    if (pen.foreground != wanted.foreground) parameter(ColourCode(wanted.foreground, 30, 90));
    if (pen.background != wanted.background) parameter(ColourCode(wanted.background, 40, 100));
    out += 'm';
    pen = wanted;
  }

  // Moves the terminal cursor to a cell of the screen, by the shortest of:
  // writing again the unchanged cells in between (when they need no pen
  // change), a move sideways, or an absolute position.
  void MoveTo(int toRow, int toColumn) {
    const int windowRow = WindowRow(place, toRow);
    const int windowColumn = place.left + toColumn;
    if (row == windowRow && column > place.left && column < windowColumn) {
      std::string rewrite;
      const std::size_t limit = Move(windowRow, windowColumn).size();
      for (int c = column; c < windowColumn && rewrite.size() <= limit; ++c) {
        const Cell& cell = next.At(toRow, c - place.left);
        if (PenOf(cell, style) != pen) {
          rewrite.assign(limit + 1, ' ');
          break;
        }
        rewrite += Glyph(cell.ch);
      }
      if (rewrite.size() < limit) {
        out += rewrite;
        column = windowColumn;
        return;
      }
    }
    MoveToWindow(windowRow, windowColumn);
  }

  // The shorter of an absolute position and a move sideways to a window cell.
  std::string Move(int toRow, int toColumn) const {
    std::string move = CursorPosition(toRow, toColumn);
    if (row == toRow && column > 0) {
      std::string sideways = CursorSideways(toColumn - column);
      if (sideways.size() < move.size()) move = sideways;
    }
    return move;
  }

  void MoveToWindow(int toRow, int toColumn) {
    if (row == toRow && column == toColumn) return;
    out += Move(toRow, toColumn);
    row = toRow;
    column = toColumn;
  }

  // Writes a cell at the window cell where the cursor stands.
  void Put(const Cell& cell) {
    SetPen(PenOf(cell, style));
    out += Glyph(cell.ch);
    // With auto-wrap off the cursor stays on the window's last column after writing it.
    if (column < place.windowColumns) {
      ++column;
    } else {
      row = column = 0;
    }
  }

  void Draw(int atRow, int atColumn) {
    MoveTo(atRow, atColumn);
    Put(next.At(atRow, atColumn));
  }

  // Draws the enlarged part whole: each of its rows `scale` times, each cell
  // `scale` times, centred across the window, the rest of the screen's width
  // blank in the colours of the part's first cell.
  void DrawEnlarged() {
    const Enlargeable& part = place.part;
    const int scale = place.scale;
    const int from = std::min(place.left, place.partLeft) + 1;
    const int to = std::max(place.left + Screen::COLUMNS, place.partLeft + part.columns * scale);
    for (int r = 0; r < part.rows; ++r) {
      const int screenRow = part.firstRow + r;
      Cell blank = next.At(screenRow, part.firstColumn);
      blank.ch = ' ';
      for (int k = 0; k < scale; ++k) {
        MoveToWindow(WindowRow(place, part.firstRow) + r * scale + k, from);
        for (int x = from; x <= to; ++x) {
          const int inPart = x - place.partLeft - 1;
          if (inPart >= 0 && inPart < part.columns * scale) {
            Put(next.At(screenRow, part.firstColumn + inPart / scale));
          } else {
            Put(blank);
          }
          if (row == 0) break;
        }
      }
    }
  }
};

bool InEnlargedPart(const Placement& place, int row) {
  return place.scale > 1 && row >= place.part.firstRow &&
         row < place.part.firstRow + place.part.rows;
}

bool EnlargedPartChanged(const Frame& previous, const Frame& next, const Placement& place) {
  for (int row = place.part.firstRow; row < place.part.firstRow + place.part.rows; ++row) {
    if (!SameRow(previous, next, row)) return true;
  }
  return false;
}

}  // namespace

Frame Frame::FromScreen(const Screen& screen) {
  Frame frame;
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      frame.At(row, column) = screen.At(row, column);
    }
  }
  frame.cursorRow = screen.CursorRow();
  frame.cursorColumn = screen.CursorColumn();
  frame.cursorVisible = screen.cursorVisible;
  frame.typingForeground = static_cast<std::uint8_t>(screen.Foreground());
  frame.typingBackground = static_cast<std::uint8_t>(screen.Background());
  frame.enlargeable = screen.enlargeable;
  return frame;
}

Placement PlaceInWindow(const Enlargeable& part, int windowRows, int windowColumns) {
  Placement place;
  const int rows = std::max(windowRows, Screen::ROWS);
  const int columns = std::max(windowColumns, Screen::COLUMNS);
  place.windowColumns = columns;
  const bool valid = part.rows > 0 && part.columns > 0 && part.firstRow >= 1 &&
                     part.firstRow + part.rows - 1 <= Screen::ROWS && part.firstColumn >= 1 &&
                     part.firstColumn + part.columns - 1 <= Screen::COLUMNS;
  if (valid) {
    int scale = 1;
    while (Screen::ROWS + part.rows * scale <= rows && part.columns * (scale + 1) <= columns) {
      ++scale;
    }
    if (scale > 1) {
      place.scale = scale;
      place.part = part;
      place.partLeft = (columns - part.columns * scale) / 2;
    }
  }
  const int height = Screen::ROWS + place.part.rows * (place.scale - 1);
  place.top = (rows - height) / 2;
  place.left = (columns - Screen::COLUMNS) / 2;
  return place;
}

int WindowRow(const Placement& place, int row) {
  int windowRow = place.top + row;
  if (place.scale > 1 && row >= place.part.firstRow + place.part.rows) {
    windowRow += place.part.rows * (place.scale - 1);
  }
  return windowRow;
}

int AnsiColour(int pcColour) {
  return (pcColour & 8) | (pcColour & 2) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

void WriteFrame(const Frame* previous, const Frame& next, const DrawStyle& style, Pen& pen,
                std::string& out, const Placement& place) {
  if (previous != nullptr && *previous == next) return;
  Writer w{next, style, place, pen, out};
  bool hideWhileDrawing = true;
  if (previous == nullptr) {
    // Hide the cursor, auto-wrap off (writing the last column must never
    // scroll), default colours for the clear, then home.
    out += "\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
    pen = ResetPen();
    w.row = 1;
    w.column = 1;
  } else if (previous->cursorVisible) {
    w.row = WindowRow(place, previous->cursorRow);
    w.column = place.left + previous->cursorColumn;
    w.cursorShown = true;
    hideWhileDrawing = !OnlyChangeAtCursor(*previous, next);
  }
  auto hideCursor = [&] {
    if (w.cursorShown && hideWhileDrawing) {
      out += "\x1b[?25l";
      w.cursorShown = false;
    }
  };
  for (int row = 1; row <= Screen::ROWS; ++row) {
    if (InEnlargedPart(place, row)) continue;
    if (previous != nullptr && SameRow(*previous, next, row)) continue;
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      if (previous != nullptr && previous->At(row, column) == next.At(row, column)) continue;
      hideCursor();
      w.Draw(row, column);
    }
  }
  if (place.scale > 1 && (previous == nullptr || EnlargedPartChanged(*previous, next, place))) {
    hideWhileDrawing = true;
    hideCursor();
    w.DrawEnlarged();
  }
  if (next.cursorVisible) {
    w.MoveTo(next.cursorRow, next.cursorColumn);
    if (pen.known) w.SetPen(PenOf(Cell{' ', next.typingForeground, next.typingBackground}, style));
    if (!w.cursorShown) out += "\x1b[?25h";
  } else if (w.cursorShown) {
    out += "\x1b[?25l";
  }
}

void WriteFrame(const Frame* previous, const Frame& next, std::string& out) {
  Pen unknown;
  WriteFrame(previous, next, DrawStyle{}, unknown, out);
}

}  // namespace platform
