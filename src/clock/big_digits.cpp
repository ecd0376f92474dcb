/*
 * Draws short texts from a fixed table of glyphs, each looked up by its character. Measuring and
 * drawing share that lookup and the same gap of one cell, so a measured width can be used to place
 * a text. Drawing builds one screen row at a time across the whole text.
 */
#include "clock/big_digits.h"

#include <array>
#include <string>

namespace missionclock {
namespace {

constexpr char FULL_BLOCK = '\xDB';

struct Glyph {
  char ch;
  std::array<const char*, BIG_ROWS> rows;  // '#' is a block; all rows equally wide
};

// The blank must stay last, because GlyphOf falls back to the last entry for a character it does
// not find.
constexpr std::array<Glyph, 15> GLYPHS{{
    {'0', {"#####", "#   #", "#   #", "#   #", "#####"}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", " ### "}},
    {'2', {"#####", "    #", "#####", "#    ", "#####"}},
    {'3', {"#####", "    #", " ####", "    #", "#####"}},
    {'4', {"#   #", "#   #", "#####", "    #", "    #"}},
    {'5', {"#####", "#    ", "#####", "    #", "#####"}},
    {'6', {"#####", "#    ", "#####", "#   #", "#####"}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  "}},
    {'8', {"#####", "#   #", "#####", "#   #", "#####"}},
    {'9', {"#####", "#   #", "#####", "    #", "#####"}},
    {'/', {"    #", "   # ", "  #  ", " #   ", "#    "}},
    {':', {" ", "#", " ", "#", " "}},
    {'-', {"    ", "    ", "####", "    ", "    "}},
    {'+', {"   ", " # ", "###", " # ", "   "}},
    {' ', {"  ", "  ", "  ", "  ", "  "}},
}};

const Glyph& GlyphOf(char ch) {
  for (const Glyph& glyph : GLYPHS) {
    if (glyph.ch == ch) return glyph;
  }
  return GLYPHS.back();
}

int GlyphWidth(const Glyph& glyph) {
  return static_cast<int>(std::string_view(glyph.rows[0]).size());
}

}  // namespace

int BigTextWidth(std::string_view text) {
  int width = 0;
  for (char ch : text) width += GlyphWidth(GlyphOf(ch)) + 1;
  // No gap follows the last glyph: "1:2" takes 6 + 2 + 6 - 1 = 13 columns.
  return width > 0 ? width - 1 : 0;
}

void DrawBigText(platform::Screen& screen, int row, int column, std::string_view text) {
  for (int line = 0; line < BIG_ROWS && row + line <= platform::Screen::ROWS; ++line) {
    std::string cells;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i > 0) cells += ' ';
      for (const char* p = GlyphOf(text[i]).rows[line]; *p; ++p) {
        cells += *p == '#' ? FULL_BLOCK : ' ';
      }
    }
    // The cells from this column to the right edge, both included: column 78 of 80 leaves 3.
    int room = platform::Screen::COLUMNS - column + 1;
    if (room <= 0) return;
    if (static_cast<int>(cells.size()) > room) cells.resize(room);
    screen.PrintAt(row + line, column, cells);
  }
}

}  // namespace missionclock
