/*
 * Runs the shared screen helpers against an in-memory screen and checks the characters, colours
 * and cursor they leave. The drawing tests print straight to a Screen. The entry tests queue all
 * their keys on a ScriptConsole first and then call LineEntry or WaitForChoice, which take keys
 * from that queue until an answer is complete. Screen rows and columns count from 1 but the row
 * strings from 0, so a substr offset is one less than its column.
 */
#include "shared/screen_conventions.h"

#include <gtest/gtest.h>

#include "platform/script_console.h"

namespace shared {
namespace {

// The start column is 40 less half the length, halves dropped: 40 characters give 20, 3 give 39
// and 79 give 1. For 90 characters the sum is -5, and the start is held at 1.
TEST(PrintCentred, CentresAboutColumn40) {
  struct Case {
    std::string text;
    int startColumn;
  } cases[] = {
      {"Do You Want To Reset DEMO Function (Y/N)", 20},  // 40 characters
      {std::string(79, 'x'), 1},
      {"abc", 39},
      {std::string(90, 'x'), 1},
  };
  for (const Case& c : cases) {
    platform::Screen screen;
    screen.Locate(7, 1);
    PrintCentred(screen, c.text);
    EXPECT_EQ(screen.At(7, c.startColumn).ch, c.text[0]) << c.text;
    // The blank to the left proves the text does not begin earlier; column 1 has no left neighbour
    // to look at.
    if (c.startColumn > 1) {
      EXPECT_EQ(screen.At(7, c.startColumn - 1).ch, ' ') << c.text;
    }
  }
}

TEST(DrawTitleBlock, DrawsTheRedFrameWithItsThreeLines) {
  platform::Screen screen;
  NormalColours(screen);
  screen.Clear();
  DrawTitleBlock(screen, 4, "Vantorix Main Menu", 2, {"9509", "1993-1995"});
  EXPECT_EQ(screen.RowText(3), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(4), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(screen.RowText(8), "\xC8" + std::string(78, '\xCD') + "\xBC");
  // Offset 30 is column 31, which is 40 less half of the 18 characters.
  EXPECT_EQ(screen.RowText(5).substr(30, 18), "Vantorix Main Menu");
  EXPECT_EQ(screen.RowText(6).substr(33, 13), "By Tarrowmere");
  std::string version = std::string("Version 9509  ") + RIGHTS_NOTICE + "1993-1995";
  EXPECT_NE(screen.RowText(7).find(version), std::string::npos);
  for (int row = 4; row <= 8; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(screen.At(row, column).fg, WHITE);
      ASSERT_EQ(screen.At(row, column).bg, RED);
    }
  }
  // The row below the frame keeps the blue of the earlier Clear, so the block colours only its own
  // five rows.
  EXPECT_EQ(screen.At(9, 1).bg, BLUE);
}

// The backspace takes back the b and the quote mark is dropped. Typed blanks at either end are
// echoed on the row but cut from the answer.
TEST(LineEntry, EchoesEditsAndTrimsTheTypedLine) {
  platform::ScriptConsole console;
  console.screen().Locate(10, 2);
  console.Type("  ab\x08x\"y  \r");
  std::optional<std::string> answer = LineEntry(console, "Enter Mission Name ");
  EXPECT_EQ(answer, "axy");
  EXPECT_EQ(console.Row(10).substr(0, 30), " Enter Mission Name ?   axy   ");
  EXPECT_EQ(console.screen().CursorRow(), 11);
  EXPECT_EQ(console.screen().CursorColumn(), 1);
}

TEST(LineEntry, RefusesACommaWhenAskedAndNeverWrapsTheRow) {
  platform::ScriptConsole console;
  // The empty question still prints "? " in columns 70 and 71. From column 72 eight characters
  // fit, column 80 stays free, and further ones are ignored until Enter.
  console.screen().Locate(5, 70);
  console.Type("1,2345678901234\r");
  std::optional<std::string> answer =
      LineEntry(console, "", {.refuseComma = true, .width = 0, .answers = nullptr, .question = {}});
  EXPECT_EQ(answer, "12345678");  // columns 72 to 79 hold the typed text
  EXPECT_EQ(console.Row(6), std::string(80, ' '));
}

TEST(LineEntry, IgnoresExtendedKeysAndBackspaceOnAnEmptyLine) {
  platform::ScriptConsole console;
  console.screen().Locate(1, 1);
  console.Type("\x08");
  console.PressExtended(platform::SCAN_UP);
  console.Type("ok\r");
  EXPECT_EQ(LineEntry(console, "Q"), "ok");
  EXPECT_EQ(console.Row(1).substr(0, 5), "Q? ok");
}

// The rules hold only a pointer, so the Answers object must outlive each LineEntry call that uses
// them.
EntryRules Recalling(Answers& answers) {
  EntryRules rules;
  rules.answers = &answers;
  return rules;
}

// An abandoned entry returns nullopt, which callers can tell from an empty answer, and the cursor
// still moves to the next row.
TEST(LineEntry, EscapeAbandonsAndWritesNoAnswer) {
  platform::ScriptConsole console;
  Answers answers;
  console.Type("abc\x1b");
  EXPECT_EQ(LineEntry(console, "Q", Recalling(answers)), std::nullopt);
  EXPECT_TRUE(answers.previous.empty());
  EXPECT_EQ(console.screen().CursorRow(), 2);
}

// The queue serves three calls, each reading as far as its own Enter. The third asks another
// question, so Up finds nothing to recall and the answer is empty.
TEST(LineEntry, UpRecallsThePreviousAnswerToTheSameQuestion) {
  platform::ScriptConsole console;
  Answers answers;
  console.Type("first\r");
  console.PressExtended(platform::SCAN_UP);
  console.Type("\r");
  console.PressExtended(platform::SCAN_UP);
  console.Type("\r");
  EXPECT_EQ(LineEntry(console, "Name", Recalling(answers)), "first");
  EXPECT_EQ(LineEntry(console, "Name", Recalling(answers)), "first");
  EXPECT_EQ(LineEntry(console, "Other", Recalling(answers)), "");
}

TEST(LineEntry, EditsInsideTheLineAndTakesAPasteAsText) {
  platform::ScriptConsole console;
  console.Type("ad");
  // Left puts the paste between a and d; the later End brings the cursor behind the d again, so
  // that Ctrl-W has the whole word before it.
  console.PressExtended(platform::SCAN_LEFT);
  for (char c : std::string("b,c"))
    console.Press(platform::Key{static_cast<unsigned char>(c), 0, true});
  console.PressExtended(platform::SCAN_END);
  console.Type("\x17x\r");  // Ctrl-W takes the whole word back
  EXPECT_EQ(LineEntry(console, "Q",
                      {.refuseComma = true, .width = 0, .answers = nullptr, .question = {}}),
            "x");
  EXPECT_EQ(console.Row(1).substr(0, 8), "Q? x    ");
}

TEST(WaitForChoice, TakesNoPastedCharacter) {
  platform::ScriptConsole console;
  console.Press(platform::Key{'Y', 0, true});
  console.Type("n");
  EXPECT_EQ(WaitForChoice(console, "YyNn"), 'n');
}

}  // namespace
}  // namespace shared
