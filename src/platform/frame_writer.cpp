#include "platform/frame_writer.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// The drawing attributes of a cell as the terminal holds them.
struct Pen {
  int foreground = -1;  // -1: unknown, so the next cell sets every attribute
  int background = -1;
  bool blink = false;
  bool operator==(const Pen&) const = default;
};

Pen PenOf(const Cell& cell) { return Pen{cell.fg & 15, cell.bg & 15, (cell.fg & 16) != 0}; }

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendForeground(std::string& out, int colour) {
  int ansi = AnsiColour(colour);
  AppendNumber(out, ansi < 8 ? 30 + ansi : 90 + ansi - 8);
}

void AppendBackground(std::string& out, int colour) {
  int ansi = AnsiColour(colour);
  AppendNumber(out, ansi < 8 ? 40 + ansi : 100 + ansi - 8);
}

void ChangePen(Pen& pen, const Pen& wanted, std::string& out) {
  if (pen == wanted) return;
  out += "\x1b[";
  if (pen.foreground < 0) {
    out += wanted.blink ? "0;5;" : "0;";
    AppendForeground(out, wanted.foreground);
    out += ';';
    AppendBackground(out, wanted.background);
  } else {
    bool first = true;
    auto separate = [&] {
      if (!first) out += ';';
      first = false;
    };
    if (pen.blink != wanted.blink) {
      separate();
      out += wanted.blink ? "5" : "25";
    }
    if (pen.foreground != wanted.foreground) {
      separate();
      AppendForeground(out, wanted.foreground);
    }
    if (pen.background != wanted.background) {
      separate();
      AppendBackground(out, wanted.background);
    }
  }
  out += 'm';
  pen = wanted;
}

std::string CursorPosition(int row, int column) {
  if (row == 1 && column == 1) return "\x1b[H";
  std::string move = "\x1b[" + std::to_string(row);
  if (column != 1) move += ";" + std::to_string(column);
  return move + "H";
}

// The terminal's cursor and pen while a frame is written; row 0 is unknown.
struct TerminalState {
  int row = 0;
  int column = 0;
  Pen pen;
  bool cursorShown = false;
};

// Moves the terminal cursor to a cell, by the shortest of: writing again the
// unchanged cells in between (when they need no pen change), a move right, or
// an absolute position.
void MoveTo(TerminalState& t, const Frame& next, int row, int column, std::string& out) {
  if (t.row == row && t.column == column) return;
  std::string move = CursorPosition(row, column);
  if (t.row == row && t.column > 0 && t.column < column) {
    std::string right =
        column - t.column == 1 ? "\x1b[C" : "\x1b[" + std::to_string(column - t.column) + "C";
    if (right.size() < move.size()) move = right;
    std::string rewrite;
    for (int c = t.column; c < column && rewrite.size() <= move.size(); ++c) {
      const Cell& cell = next.At(row, c);
      if (PenOf(cell) != t.pen) {
        rewrite.assign(move.size() + 1, ' ');
        break;
      }
      rewrite += Cp437Glyph(cell.ch);
    }
    if (rewrite.size() < move.size()) move = rewrite;
  }
  out += move;
  t.row = row;
  t.column = column;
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
  return frame;
}

int AnsiColour(int pcColour) {
  return (pcColour & 8) | (pcColour & 2) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2);
}

void WriteFrame(const Frame* previous, const Frame& next, std::string& out) {
  TerminalState t;
  if (previous == nullptr) {
    // Hide the cursor, auto-wrap off (writing column 80 must never scroll),
    // default colours for the clear, then home.
    out += "\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
    t.row = 1;
    t.column = 1;
  } else if (previous->cursorVisible) {
    t.row = previous->cursorRow;
    t.column = previous->cursorColumn;
    t.cursorShown = true;
  }
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      const Cell& cell = next.At(row, column);
      if (previous != nullptr && previous->At(row, column) == cell) continue;
      if (t.cursorShown) {
        out += "\x1b[?25l";
        t.cursorShown = false;
      }
      MoveTo(t, next, row, column, out);
      ChangePen(t.pen, PenOf(cell), out);
      out += Cp437Glyph(cell.ch);
      // With auto-wrap off the cursor stays on column 80 after writing it.
      t.column = column < Screen::COLUMNS ? column + 1 : 0;
      if (t.column == 0) t.row = 0;
    }
  }
  if (next.cursorVisible) {
    MoveTo(t, next, next.cursorRow, next.cursorColumn, out);
    if (!t.cursorShown) out += "\x1b[?25h";
  } else if (t.cursorShown) {
    out += "\x1b[?25l";
  }
}

}  // namespace platform
