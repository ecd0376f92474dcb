/*
 * Keeps a grid of character cells and a cursor, and turns printed text into changes of both.
 * Printing goes byte by byte through PutChar, which first carries out a scroll still due from an
 * earlier line end. Locate and Clear cancel that scroll instead.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {

void Screen::Clear() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  row_ = 1;
  column_ = 1;
  scrollPending_ = false;
  enlargeable = {};
}

void Screen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, ROWS);
  column_ = std::clamp(column, 1, COLUMNS);
  scrollPending_ = false;
}

void Screen::LocateRow(int row) { Locate(row, column_); }

void Screen::SetColumn(int column) { column_ = std::clamp(column, 1, COLUMNS); }

void Screen::SetColour(int foreground, int background) {
  // Keeps the low bits and does not clamp: foreground 33 becomes 1.
  fg_ = foreground & 31;
  bg_ = background & 15;
}

void Screen::ScrollUp() {
  // Must come before the copy, which overwrites the top row.
  if (rowKeeper != nullptr) rowKeeper->Keep(cells_.data());
  std::copy(cells_.begin() + COLUMNS, cells_.end(), cells_.begin());
  std::fill(cells_.end() - COLUMNS, cells_.end(),
            Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
}

void Screen::DoPendingScroll() {
  if (scrollPending_) {
    scrollPending_ = false;
    ScrollUp();
  }
}

void Screen::PutChar(std::uint8_t ch) {
  DoPendingScroll();
  cells_[Index(row_, column_)] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  // A character at row 25, column 80 leaves the cursor at row 25, column 1 with a scroll due, so a
  // full screen stays whole until more is printed.
  if (++column_ > COLUMNS) {
    column_ = 1;
    if (++row_ > ROWS) {
      row_ = ROWS;
      scrollPending_ = true;
    }
  }
}

void Screen::Print(std::string_view text) {
  for (char c : text) PutChar(static_cast<std::uint8_t>(c));
}

void Screen::LineBreak() {
  DoPendingScroll();
  column_ = 1;
  if (++row_ > ROWS) {
    row_ = ROWS;
    scrollPending_ = true;
  }
}

void Screen::MoveToColumn(int column) {
  column = std::clamp(column, 1, COLUMNS);
  // A cursor already at the column stays on its row; going from 30 to 20 takes the next row.
  if (column_ > column) LineBreak();
  column_ = column;
}

void Screen::PrintAtColumn(int column, std::string_view text) {
  MoveToColumn(column);
  Print(text);
}

void Screen::PrintAt(int row, int column, std::string_view text) {
  Locate(row, column);
  Print(text);
}

std::string Screen::RowText(int row) const {
  std::string text(COLUMNS, ' ');
  for (int c = 1; c <= COLUMNS; ++c) text[c - 1] = static_cast<char>(At(row, c).ch);
  return text;
}

}  // namespace platform
