#pragma once
// The 80 x 25 text screen of the PC the programs were written for: cells of a
// code page 437 character with a foreground (0-31, 16 and up blink) and a
// background (0-15), a cursor and the current colours. Pure model: drawing it
// on a terminal is the console's business.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

// Takes the rows that scroll away at the top of a screen, each just before
// it leaves (the converter keeps its time table this way, to page through it).
class RowKeeper {
 public:
  virtual void Keep(const Cell* row) = 0;  // COLUMNS cells
  // Whether it takes no more rows: a writer may then leave out drawing rows
  // that would only scroll away unseen.
  virtual bool Full() const = 0;

 protected:
  ~RowKeeper() = default;
};

// A part of the screen that the console may show larger in a window larger than
// 80 x 25: `rows` rows from `firstRow`, `columns` columns from `firstColumn`
// (the count in large digits). The screen stays 80 x 25; only its showing
// grows. rows 0: the screen has none.
struct Enlargeable {
  int firstRow = 0;
  int rows = 0;
  int firstColumn = 0;
  int columns = 0;
  bool operator==(const Enlargeable&) const = default;
};

class Screen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLUMNS = 80;

  // Fills every cell with a blank in the current colours; cursor to 1, 1; no
  // part is enlargeable.
  void Clear();
  // Moves the cursor (1-based). Out-of-range values are clamped to the screen.
  void Locate(int row, int column);
  // Moves the cursor to a row, keeping its column.
  void LocateRow(int row);
  // Moves the cursor to a column of its row. A scroll that is due stays due,
  // so text placed by column below a line ended on row 25 lands on a new row.
  void SetColumn(int column);
  void SetColour(int foreground, int background);
  // Prints at the cursor. Text past column 80 continues on the next row;
  // output past row 25 scrolls the screen up.
  void Print(std::string_view text);
  // Cursor to column 1 of the next row (scrolling at the bottom).
  void LineBreak();
  // The tab rule: moves right to the column, or to that column of the next
  // row when the cursor already stands beyond it.
  void MoveToColumn(int column);
  void PrintAtColumn(int column, std::string_view text);
  // Prints the text at a place without moving the current colours.
  void PrintAt(int row, int column, std::string_view text);

  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // The 80 characters of a row, as bytes.
  std::string RowText(int row) const;
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  // Whether a line ended on row 25 still owes its scroll.
  bool ScrollPending() const { return scrollPending_; }
  // Whether the console shows the cursor (during line entry).
  bool cursorVisible = false;
  // Where the rows that scroll away go, when set.
  RowKeeper* rowKeeper = nullptr;
  // The part the console may show larger; set after the drawing of that part.
  Enlargeable enlargeable;

 private:
  static int Index(int row, int column) { return (row - 1) * COLUMNS + (column - 1); }
  void PutChar(std::uint8_t ch);
  void DoPendingScroll();
  void ScrollUp();

  std::array<Cell, ROWS * COLUMNS> cells_{};
  int row_ = 1;
  int column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  // A line ended on row 25 scrolls only when more output follows, so that a
  // line printed on the last row and followed by a Locate leaves the screen still.
  bool scrollPending_ = false;
};

}  // namespace platform
