/*
 * Pins the width of big text and the cells it draws, including text that runs past the right and
 * bottom edges.
 */
#include "clock/big_digits.h"

#include <gtest/gtest.h>

namespace missionclock {
namespace {

TEST(BigDigitsTest, WidthsAndGlyphs) {
  EXPECT_EQ(BigTextWidth(""), 0);
  EXPECT_EQ(BigTextWidth("8"), 5);
  // Eight digits and the slash take 5 columns each, the two colons 1 each, and the 10 gaps between
  // 11 characters 1 each: 57.
  EXPECT_EQ(BigTextWidth("00/00:04:57"), 8 * 5 + 5 + 2 * 1 + 10);
  platform::Screen screen;
  screen.SetColour(14, 1);
  screen.Clear();
  DrawBigText(screen, 1, 1, "10");
  EXPECT_EQ(screen.RowText(1).substr(0, 11), "  \xDB   \xDB\xDB\xDB\xDB\xDB");
  EXPECT_EQ(screen.RowText(5).substr(0, 11), " \xDB\xDB\xDB  \xDB\xDB\xDB\xDB\xDB");
  EXPECT_EQ(screen.At(1, 3).fg, 14);
}

TEST(BigDigitsTest, NothingWrapsOrScrollsAtTheEdges) {
  platform::Screen screen;
  screen.Clear();
  screen.PrintAt(1, 1, "TOP");
  // From row 22, column 75: two rows and most columns lie off the screen.
  DrawBigText(screen, 22, 75, "88888");
  // The first 8 fills columns 75 to 79 and its gap is column 80; the next would start at 81.
  EXPECT_EQ(screen.RowText(22).substr(74), "\xDB\xDB\xDB\xDB\xDB ");
  EXPECT_EQ(screen.RowText(25).substr(74), "\xDB   \xDB ");
  for (int row = 22; row <= 25; ++row) {
    EXPECT_EQ(screen.RowText(row).substr(0, 74), std::string(74, ' ')) << row;
  }
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "TOP");
  screen.PrintAt(1, 4, "!");  // a later print does not scroll either
  EXPECT_EQ(screen.RowText(1).substr(0, 4), "TOP!");
}

}  // namespace
}  // namespace missionclock
