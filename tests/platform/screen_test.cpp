/*
 * Checks the 25 by 80 text screen: where printing leaves the cursor, which cells it fills and when
 * the screen scrolls. Each test starts with a new Screen, moves and prints, then reads back cells,
 * rows or the cursor, all counted from 1.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Screen, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
  Screen screen;
  screen.SetColour(15, 1);
  screen.Locate(10, 10);
  screen.Clear();
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 15, 1}));
}

TEST(Screen, TextPastColumn80ContinuesOnTheNextRow) {
  Screen screen;
  // The a goes to column 79, the b to 80 and the c to column 1 of row 4.
  screen.Locate(3, 79);
  screen.Print("abc");
  EXPECT_EQ(screen.At(3, 80).ch, 'b');
  EXPECT_EQ(screen.At(4, 1).ch, 'c');
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

TEST(Screen, ALineEndedOnTheLastRowScrollsOnlyWhenMoreOutputFollows) {
  Screen screen;
  screen.PrintAt(1, 1, "top");
  screen.PrintAt(25, 1, "help line");
  // The line break on row 25 is only remembered; Locate cancels it, while further output makes it
  // scroll.
  screen.LineBreak();
  screen.Locate(10, 1);  // the help line of the editor: no scroll
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(screen.RowText(25).substr(0, 9), "help line");

  screen.PrintAt(25, 1, "table row");
  screen.LineBreak();
  screen.Print("next");  // a growing table: the screen moves up
  EXPECT_EQ(screen.RowText(24).substr(0, 9), "table row");
  EXPECT_EQ(screen.RowText(25).substr(0, 9), "next     ");
  EXPECT_EQ(screen.RowText(1).substr(0, 3), "   ");
}

TEST(Screen, ScrollingFillsTheNewRowWithTheCurrentColours) {
  Screen screen;
  screen.SetColour(15, 1);
  screen.Clear();
  screen.Locate(25, 1);
  screen.SetColour(14, 4);
  // The first break is held back and the second carries it out, so there is one scroll: the old
  // row 25 moves to 24 with its colours.
  screen.LineBreak();
  screen.LineBreak();
  EXPECT_EQ(screen.At(25, 1), (Cell{' ', 14, 4}));
  EXPECT_EQ(screen.At(24, 1), (Cell{' ', 15, 1}));
}

TEST(Screen, PrintAtAColumnMovesRightOrToTheNextRow) {
  Screen screen;
  screen.Locate(5, 10);
  screen.PrintAtColumn(40, "x");
  EXPECT_EQ(screen.At(5, 40).ch, 'x');
  // The x left the cursor on column 41.
  screen.PrintAtColumn(5, "y");  // already beyond column 5
  EXPECT_EQ(screen.At(6, 5).ch, 'y');
  screen.PrintAtColumn(6, "z");  // exactly at the column: stays on the row
  EXPECT_EQ(screen.At(6, 6).ch, 'z');
}

TEST(Screen, LocateRowKeepsTheColumn) {
  Screen screen;
  screen.Locate(23, 1);
  screen.LocateRow(22);
  EXPECT_EQ(screen.CursorRow(), 22);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

}  // namespace
}  // namespace platform
