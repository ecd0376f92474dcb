/*
 * Checks the bytes that WriteFrame sends to a terminal, in two ways. Some tests compare the exact
 * string for a small change; others feed the output to VirtualTerminal, a model that keeps cells,
 * cursor and pen, and compare what it then shows with the frame. Frames are built by BlueScreen,
 * Print and WithCursor, and the Bytes helpers turn a pair of frames into output. A stream has to
 * start with a full frame, since that switches auto-wrap off, and later changes build on the state
 * the model and the Pen have kept. The last tests cover placement in larger windows and the CP437
 * glyph tables.
 */
#include "platform/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

// A small ANSI terminal: it interprets what the frame writer emits and fails
// the test on anything the writer should never send (wrapping, scrolling,
// control bytes, unknown sequences; bytes above 0x7F or colours when the
// terminal is set to refuse them).
class VirtualTerminal {
 public:
  struct Glyph {
    // The starting '?' differs from the blank that a screen clear leaves, so a cell neither
    // cleared nor drawn can be told from a cleared one.
    char32_t codePoint = U'?';
    // After a clear both are -1, a value AnsiColour gives for none of the 16 colours, so with
    // colour on, a cell the writer skipped fails ExpectShows even if it should be blank.
    int fg = -1, bg = -1;  // ANSI 0-15, -1 the terminal's default
    bool blink = false, bold = false, reverse = false;
  };

  explicit VirtualTerminal(DrawStyle style = {}, int rows = 25, int columns = 80)
      : style_(style), rows_(rows), columns_(columns), cells_(rows * columns) {}

  // Consumes one escape sequence or one character per turn. The ASSERTs return only from the
  // function they stand in, so callers that go on for many frames test HasFatalFailure themselves.
  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Sequence(bytes, i);
      } else {
        ASSERT_GE(b, 0x20) << "control byte " << int(b) << " at " << i;
        ASSERT_NE(b, 0x7f);
        ASSERT_TRUE(style_.utf8 || b < 0x80) << "byte " << int(b) << " on an ASCII terminal";
        char32_t c = b;
        int length = 1;
        // The lead byte gives the length and the top bits. Two and three bytes are enough because
        // the CP437 glyphs all lie below U+10000. E2 95 94 gives 0x02, then 0x95, then 0x2554.
        if (b >= 0xE0) {
          c = b & 0x0F, length = 3;
        } else if (b >= 0xC0) {
          c = b & 0x1F, length = 2;
        }
        for (int k = 1; k < length; ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
        i += length;
        Put(c);
      }
    }
  }

  // Rows and columns count from 1, as in the terminal's own sequences: row 2, column 3 of an 80
  // column screen is index 82. The caller keeps both in range.
  Glyph& At(int row, int column) { return cells_[(row - 1) * columns_ + column - 1]; }
  int row = 1, column = 1;
  bool cursorVisible = true;
  // Starts on, as on a real terminal, so a stream that draws before switching it off fails in Put.
  bool autoWrap = true;

 private:
  void Put(char32_t c) {
    ASSERT_FALSE(autoWrap) << "a cell drawn with auto-wrap on";
    ASSERT_TRUE(row >= 1 && row <= rows_ && column >= 1 && column <= columns_);
    At(row, column) = Glyph{c, fg_, bg_, blink_, bold_, reverse_};
    // With auto-wrap off the cursor stays in the last column after a cell is drawn there. This is
    // what lets the bottom right cell be written without a scroll.
    if (column < columns_) ++column;
  }

  void Colour(int& colour, int value) {
    EXPECT_TRUE(style_.colour) << "a colour on a terminal without colour";
    colour = value;
  }

  // Takes the index of the ESC byte and returns the index just past the final letter, where Apply
  // goes on.
  std::size_t Sequence(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes[i + 1], '[');
    std::size_t j = i + 2;
    bool priv = bytes[j] == '?';
    if (priv) ++j;
    // One zero is there from the start, so a sequence without numbers still has a first parameter.
    // ESC[12;40H collects 12 and 40.
    std::vector<int> params{0};
    // Tells an omitted number from a written one, because the default differs by command: ESC[D
    // moves one column and ESC[H goes to row 1, but the parameter list holds 0 in both cases.
    bool given = false;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';') {
        params.push_back(0);
      } else {
        params.back() = params.back() * 10 + (bytes[j] - '0');
        given = true;
      }
      ++j;
    }
    char final = bytes[j];
    if (priv) {
      EXPECT_TRUE(final == 'h' || final == 'l');
      if (params[0] == 25) cursorVisible = final == 'h';
      if (params[0] == 7) autoWrap = final == 'h';
    } else if (final == 'H') {
      row = given ? params[0] : 1;
      column = params.size() > 1 ? params[1] : 1;
    } else if (final == 'C') {
      column += given ? params[0] : 1;
    } else if (final == 'D') {
      column -= given ? params[0] : 1;
    } else if (final == 'J') {
      EXPECT_EQ(params[0], 2);
      // The cleared cells take the default colours, not the pen's, and the cursor stays where it
      // was.
      for (Glyph& g : cells_) g = Glyph{U' '};
    } else if (final == 'm') {
      // Parameters act from left to right, so the 0 in 0;97;44 resets the pen before the colours
      // are set: foreground 97 - 90 + 8 = 15, background 44 - 40 = 4.
      for (int p : params) {
        if (p == 0)
          fg_ = bg_ = -1, blink_ = bold_ = reverse_ = false;
        else if (p == 1 || p == 22)
          bold_ = p == 1;
        else if (p == 5 || p == 25)
          blink_ = p == 5;
        else if (p == 7 || p == 27)
          reverse_ = p == 7;
        else if (p >= 30 && p <= 37)
          Colour(fg_, p - 30);
        else if (p >= 90 && p <= 97)
          Colour(fg_, p - 90 + 8);
        else if (p >= 40 && p <= 47)
          Colour(bg_, p - 40);
        else if (p >= 100 && p <= 107)
          Colour(bg_, p - 100 + 8);
        else
          ADD_FAILURE() << "SGR " << p;
      }
    } else {
      ADD_FAILURE() << "unexpected sequence ending in " << final;
    }
    return j + 1;
  }

  DrawStyle style_;
  int rows_;
  int columns_;
  std::vector<Glyph> cells_;
  // The pen as the sequences so far have left it. It lasts from one Apply to the next, so a writer
  // that relies on its kept Pen is checked against the terminal's real state.
  int fg_ = -1, bg_ = -1;
  bool blink_ = false, bold_ = false, reverse_ = false;
};

// Whether the terminal shows exactly the frame, as the style draws it.
void ExpectShows(VirtualTerminal& terminal, const Frame& frame, DrawStyle style = {}) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& cell = frame.At(row, column);
      const VirtualTerminal::Glyph& glyph = terminal.At(row, column);
      // An ASCII terminal is compared with the look-alike character, which is one byte long for
      // each CP437 byte.
      char32_t expected =
          style.utf8 ? Cp437CodePoint(cell.ch) : static_cast<char32_t>(Cp437AsciiGlyph(cell.ch)[0]);
      ASSERT_EQ(glyph.codePoint, expected) << row << "," << column;
      // A foreground of 16 or more means blinking, with the colour in the low four bits: 30 is
      // colour 14, blinking.
      ASSERT_EQ(glyph.blink, cell.fg >= 16) << row << "," << column;
      int fg = cell.fg & 15, bg = cell.bg & 15;
      if (style.colour) {
        ASSERT_EQ(glyph.fg, AnsiColour(fg)) << row << "," << column;
        ASSERT_EQ(glyph.bg, AnsiColour(bg)) << row << "," << column;
        ASSERT_FALSE(glyph.bold || glyph.reverse) << row << "," << column;
      } else {
        // Without colour, bold stands for the bright foregrounds except 15, which is the normal
        // text, and reverse for any background other than 0 and 1. So 14 on 4 is bold and
        // reversed, 15 on 1 is plain.
        ASSERT_EQ(glyph.bold, fg >= 8 && fg != 15) << row << "," << column;
        ASSERT_EQ(glyph.reverse, bg != 0 && bg != 1) << row << "," << column;
      }
    }
  }
  EXPECT_EQ(terminal.cursorVisible, frame.cursorVisible);
  // A hidden cursor may be left anywhere, so its position counts only when it is shown.
  if (frame.cursorVisible) {
    EXPECT_EQ(terminal.row, frame.cursorRow);
    EXPECT_EQ(terminal.column, frame.cursorColumn);
  }
}

Frame BlueScreen() {
  Frame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', 15, 1};
  // The typing colours are what the writer leaves the pen in when it shows the cursor, so they
  // affect the expected bytes as well as the cells do.
  frame.typingForeground = 15;
  frame.typingBackground = 1;
  return frame;
}

// Nothing here wraps, so the text must fit between the column and the end of the row. The casts
// keep bytes above 0x7F in 0 to 255 where char is signed.
void Print(Frame& frame, int row, int column, std::string_view text, int fg = 15, int bg = 1) {
  for (char c : text)
    frame.At(row, column++) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg),
                                   static_cast<std::uint8_t>(bg)};
}

std::string Bytes(const Frame* previous, const Frame& next) {
  std::string out;
  WriteFrame(previous, next, out);
  return out;
}

// The bytes of a frame written with the terminal's pen as the last frame left it.
std::string Bytes(const Frame* previous, const Frame& next, Pen& pen, DrawStyle style = {}) {
  std::string out;
  WriteFrame(previous, next, style, pen, out);
  return out;
}

// Works on its own copy, so the frame passed in can still serve as the previous one.
Frame WithCursor(Frame frame, int row, int column) {
  frame.cursorVisible = true;
  frame.cursorRow = row;
  frame.cursorColumn = column;
  return frame;
}

TEST(FrameWriter, FullFrameClearsAndDrawsEveryCell) {
  Frame frame = BlueScreen();
  Print(frame, 1, 1, "\x01\x1b\x7f\xc9\xcd\xbb");  // control bytes become glyphs
  // Ends exactly in row 25, column 80, the cell where a terminal with auto-wrap on could scroll.
  Print(frame, 25, 75, "corner", 30, 4);
  std::string bytes = Bytes(nullptr, frame);
  // Tests that the output starts with this prefix. The reset has to come before the clear, because
  // many terminals fill a cleared screen with the current background colour.
  EXPECT_EQ(bytes.rfind("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  VirtualTerminal terminal;
  terminal.Apply(bytes);
  ExpectShows(terminal, frame);
  EXPECT_EQ(terminal.At(1, 2).codePoint, U'\u2190');
  EXPECT_EQ(terminal.At(1, 3).codePoint, U'\u2302');
}

TEST(FrameWriter, UnchangedFrameWritesNothing) {
  Frame frame = BlueScreen();
  Print(frame, 12, 25, "1. Converter");
  EXPECT_EQ(Bytes(&frame, frame), "");
  // A cursor shown in the same place in both frames needs no bytes either.
  frame.cursorVisible = true;
  frame.cursorRow = 20;
  EXPECT_EQ(Bytes(&frame, frame), "");
}

TEST(FrameWriter, OneChangedCellIsAShortWrite) {
  Frame before = BlueScreen();
  Frame after = before;
  Print(after, 12, 40, "X");
  EXPECT_EQ(Bytes(&before, after), "\x1b[12;40H\x1b[0;97;44mX");
  Print(after, 12, 41, "Y", 14);
  // The second changed cell follows the first: no move, only the colour.
  Frame third = after;
  // Both cells now differ from the blue screen. B goes from white to yellow on the same blue, so
  // only 93 is expected before it.
  Print(third, 12, 40, "AB", 15);
  Print(third, 12, 41, "B", 14);
  EXPECT_EQ(Bytes(&before, third), "\x1b[12;40H\x1b[0;97;44mA\x1b[93mB");
}

TEST(FrameWriter, SgrOnlyWhereAttributesChange) {
  Frame frame = BlueScreen();
  std::string bytes = Bytes(nullptr, frame);
  // The reset before the clear and one pen for all 2000 cells.
  std::size_t sgr = 0;
  // Counting the letter m counts the colour sequences, since a blank screen draws no m of its own.
  for (std::size_t at = bytes.find('m'); at != std::string::npos; at = bytes.find('m', at + 1))
    ++sgr;
  EXPECT_EQ(sgr, 2u);
  // One byte per cell, up to five for a move to each row (ESC[25H has five), and 40 for the start:
  // the prefix takes 22 and the first pen 10.
  EXPECT_LT(bytes.size(), 2000u + 25 * 5 + 40);
}

TEST(FrameWriter, MapsPcColoursToAnsi) {
  // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two orders swap the bits for red and blue and keep green and bright: PC 1 becomes 4, 3
  // becomes 6, and 12 becomes 9.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << pc;
  const struct {
    int fg, bg;
    const char* sgr;
  } pens[] = {
      {15, 1, "\x1b[0;97;44m"},   {15, 4, "\x1b[0;97;41m"}, {14, 1, "\x1b[0;93;44m"},
      {30, 1, "\x1b[0;5;93;44m"}, {7, 0, "\x1b[0;37;40m"},  {1, 12, "\x1b[0;34;101m"},
  };
  // Z differs from the blank it replaces, so even the pen 15 on 1, the page's own colours,
  // produces output. The pen 1 on 12 becomes 34, blue, on 101, bright red.
  for (const auto& pen : pens) {
    Frame before = BlueScreen();
    Frame after = before;
    Print(after, 1, 1, "Z", pen.fg, pen.bg);
    EXPECT_EQ(Bytes(&before, after), std::string("\x1b[H") + pen.sgr + "Z")
        << pen.fg << "/" << pen.bg;
  }
}

TEST(FrameWriter, AsciiTerminalGetsNoByteAboveTheAsciiRange) {
  Frame frame = BlueScreen();
  for (int byte = 0; byte < 256; ++byte) {
    // Lays out all 256 byte values from row 1, column 1 to row 4, column 16.
    frame.At(1 + byte / 80, 1 + byte % 80) = Cell{static_cast<std::uint8_t>(byte), 15, 1};
  }
  Print(frame, 10, 1, "\xc9\xcd\xbb\xba\xdb");
  DrawStyle ascii{false, true};
  Pen pen;
  std::string bytes = Bytes(nullptr, frame, pen, ascii);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // ESC is the one control byte allowed, as it opens the sequences.
    ASSERT_TRUE((b >= 0x20 && b < 0x7f) || b == 0x1b) << "byte " << int(b) << " at " << i;
  }
  EXPECT_NE(bytes.find("+=+|#"), std::string::npos);
  VirtualTerminal terminal(ascii);
  terminal.Apply(bytes);
  ExpectShows(terminal, frame, ascii);
}

TEST(FrameWriter, WithoutColourAttributesCarryTheMeaning) {
  // From an unknown pen: the PC colours and the attributes that stand for them.
  const struct {
    int fg, bg;
    const char* sgr;
  } pens[] = {
      {15, 1, "\x1b[0m"},      // normal text on the page
      {7, 0, "\x1b[0m"},       // system text on the page
      {14, 1, "\x1b[0;1m"},    // a value: bright
      {30, 1, "\x1b[0;1;5m"},  // an alarm: bright and blinking
      {15, 4, "\x1b[0;7m"},    // a title block
      {1, 15, "\x1b[0;7m"},    // the edit bar
      {14, 4, "\x1b[0;1;7m"},
  };
  DrawStyle noColour{true, false};
  for (const auto& p : pens) {
    Frame before = BlueScreen();
    Frame after = before;
    Print(after, 1, 1, "Z", p.fg, p.bg);
    Pen pen;
    EXPECT_EQ(Bytes(&before, after, pen, noColour), std::string("\x1b[H") + p.sgr + "Z")
        << p.fg << "/" << p.bg;
  }
  // Changes of attribute switch only what differs.
  Frame before = BlueScreen();
  Frame after = before;
  Print(after, 1, 1, "A", 14, 1);
  Print(after, 1, 2, "B", 15, 4);
  Print(after, 1, 3, "C", 15, 1);
  Pen pen;
  // The first cell needs a full reset because the pen is unknown. B then drops bold and gains
  // reverse (22;7), and C only drops reverse (27).
  EXPECT_EQ(Bytes(&before, after, pen, noColour), "\x1b[H\x1b[0;1mA\x1b[22;7mB\x1b[27mC");
}

TEST(FrameWriter, BlinkIsSwitchedOffAgain) {
  Frame before = BlueScreen();
  Frame after = before;
  Print(after, 5, 1, "!", 30);
  Print(after, 5, 2, "?", 14);
  // 30 and 14 are the same yellow, so only blinking is switched off. The move leaves out column 1.
  EXPECT_EQ(Bytes(&before, after), "\x1b[5H\x1b[0;5;93;44m!\x1b[25m?");
}

TEST(FrameWriter, ShowsAndHidesTheCursor) {
  Frame before = BlueScreen();
  Frame after = before;
  after.cursorVisible = true;
  after.cursorRow = 10;
  after.cursorColumn = 30;
  EXPECT_EQ(Bytes(&before, after), "\x1b[10;30H\x1b[?25h");
  Frame typed = after;
  Print(typed, 10, 30, "7");
  typed.cursorColumn = 31;
  // A change at the cursor alone is written with the cursor shown; the cell
  // written leaves the cursor where it belongs.
  EXPECT_EQ(Bytes(&after, typed), "\x1b[0;97;44m7");
  // Anywhere else the cursor is hidden while drawing; the pen is left in the
  // typing colours.
  Frame elsewhere = typed;
  Print(elsewhere, 3, 3, "!", 14);
  // The exclamation mark leaves the pen yellow on blue, and the typing colours are white on blue,
  // so 97 alone is sent before the cursor is shown again.
  EXPECT_EQ(Bytes(&typed, elsewhere),
            "\x1b[?25l\x1b[3;3H\x1b[0;93;44m!\x1b[10;31H\x1b[97m\x1b[?25h");
  Frame hidden = typed;
  hidden.cursorVisible = false;
  EXPECT_EQ(Bytes(&typed, hidden), "\x1b[?25l");
}

TEST(FrameWriter, TheKeptPenMakesTypingCheap) {
  // A white prompt; the answer is typed in yellow.
  Frame prompt = WithCursor(BlueScreen(), 10, 30);
  Print(prompt, 10, 12, "Enter Name ?");
  prompt.typingForeground = 14;
  prompt.typingBackground = 1;
  Pen pen;
  std::string first = Bytes(nullptr, prompt, pen);
  // The prompt's frame leaves the typing colours as the pen: no SGR after it.
  EXPECT_TRUE(first.ends_with("\x1b[10;30H\x1b[93m\x1b[?25h"));
  Frame typed = WithCursor(prompt, 10, 31);
  Print(typed, 10, 30, "A", 14);
  // No move and no colour: the cursor already stands on the changed cell, and the pen already has
  // the typing colours.
  EXPECT_EQ(Bytes(&prompt, typed, pen), "A");
  Frame second = WithCursor(typed, 10, 32);
  Print(second, 10, 31, "B", 14);
  EXPECT_EQ(Bytes(&typed, second, pen), "B");
  // Backspace: the cell before the cursor blanked, the cursor back on it.
  Frame erased = WithCursor(second, 10, 31);
  Print(erased, 10, 31, " ", 14);
  // From column 32 one step left reaches 31, the space blanks it and moves on to 32, and the
  // second step returns to 31.
  EXPECT_EQ(Bytes(&second, erased, pen), "\x1b[D \x1b[D");
  VirtualTerminal terminal;
  terminal.Apply(first + "AB\x1b[D \x1b[D");
  ExpectShows(terminal, erased);
}

// Random frames written one after the other with the pen kept between them.
void RandomChanges(DrawStyle style) {
  // A fixed seed gives the same frames on each run, so a failure can be repeated.
  std::mt19937 random(437);
  VirtualTerminal terminal(style);
  Frame shown = BlueScreen();
  Pen pen;
  terminal.Apply(Bytes(nullptr, shown, pen, style));
  for (int round = 0; round < 200; ++round) {
    Frame next = shown;
    int changes = static_cast<int>(random() % 40);
    for (int k = 0; k < changes; ++k) {
      int row = 1 + static_cast<int>(random() % 25);
      int column = 1 + static_cast<int>(random() % 80);
      int run = 1 + static_cast<int>(random() % 6);
      // A run that would pass column 80 is cut there, so changes often reach the right edge.
      for (int c = column; c < column + run && c <= 80; ++c) {
        next.At(row, c) = Cell{static_cast<std::uint8_t>(random() % 256),
                               static_cast<std::uint8_t>(random() % 32),
                               static_cast<std::uint8_t>(random() % 16)};
      }
    }
    next.cursorVisible = random() % 2 == 0;
    next.cursorRow = 1 + static_cast<int>(random() % 25);
    next.cursorColumn = 1 + static_cast<int>(random() % 80);
    terminal.Apply(Bytes(&shown, next, pen, style));
    ExpectShows(terminal, next, style);
    // A fatal failure in ExpectShows ends only that function. Without this check, the remaining
    // rounds would report the same difference again.
    if (testing::Test::HasFatalFailure()) return;
    shown = next;
  }
}

TEST(FrameWriter, RandomChangesReachTheTerminal) {
  for (DrawStyle style : {DrawStyle{true, true}, DrawStyle{false, true}, DrawStyle{true, false},
                          DrawStyle{false, false}}) {
    SCOPED_TRACE(testing::Message() << "utf8 " << style.utf8 << " colour " << style.colour);
    RandomChanges(style);
    if (HasFatalFailure()) return;
  }
}

TEST(FramePlacement, CentresAndEnlargesAsTheWindowAllows) {
  const Enlargeable none;
  // The part begins in row 9 and column 10 and is 5 rows high and 63 columns wide.
  const Enlargeable count{9, 5, 10, 63};
  const struct {
    Enlargeable part;
    int rows, columns;
    int top, left, scale, partLeft;
  } cases[] = {
      {none, 25, 80, 0, 0, 1, 0},      {count, 25, 80, 0, 0, 1, 0},
      {count, 0, 0, 0, 0, 1, 0},       {none, 50, 160, 12, 40, 1, 0},
      {count, 50, 160, 10, 40, 2, 17}, {count, 30, 200, 0, 60, 2, 37},
      {count, 29, 200, 2, 60, 1, 0},   {count, 100, 400, 25, 160, 6, 11},
      {count, 24, 79, 0, 0, 1, 0},  // too small: the size notice shows instead
  };
  // For 50 by 160 the width allows scale 2 (160 / 63). The screen is then 20 + 5 * 2 = 30 rows
  // high, so top is (50 - 30) / 2 = 10, left is (160 - 80) / 2 = 40 and partLeft is (160 - 126) /
  // 2 = 17. With 29 rows the 30 do not fit and the scale stays 1.
  for (const auto& c : cases) {
    Placement place = PlaceInWindow(c.part, c.rows, c.columns);
    EXPECT_EQ(place.top, c.top) << c.rows << "x" << c.columns;
    EXPECT_EQ(place.left, c.left) << c.rows << "x" << c.columns;
    EXPECT_EQ(place.scale, c.scale) << c.rows << "x" << c.columns;
    EXPECT_EQ(place.partLeft, c.partLeft) << c.rows << "x" << c.columns;
  }
  Placement place = PlaceInWindow(count, 50, 160);
  EXPECT_EQ(WindowRow(place, 1), 11);
  EXPECT_EQ(WindowRow(place, 13), 23);  // inside the part: its first window row is 19
  // Rows below the part move down by the rows it gained, here 5: 10 + 14 + 5 = 29.
  EXPECT_EQ(WindowRow(place, 14), 29);
  EXPECT_EQ(WindowRow(place, 25), 40);
}

// A frame placed in a larger window reaches the window where the placement
// says, the enlarged part cell by cell, full frames and changes alike.
TEST(FrameWriter, DrawsAPlacedFrameInALargerWindow) {
  Frame frame = BlueScreen();
  Print(frame, 1, 1, "top left");
  Print(frame, 25, 73, "bottom!");
  Print(frame, 9, 10, "\xdb\xdb \xdb", 14);
  Print(frame, 13, 70, "\xdb\xdb\xdb", 14);
  frame.enlargeable = {9, 5, 10, 63};
  const Placement place = PlaceInWindow(frame.enlargeable, 50, 160);
  VirtualTerminal terminal({}, 50, 160);
  Pen pen;
  std::string out;
  auto expectShown = [&](const Frame& shown) {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& cell = shown.At(row, column);
        if (row >= 9 && row <= 13) {
          // The part spans columns 10 to 72. Frame cells beside it are not compared.
          if (column < 10 || column >= 73) continue;
          // Each cell covers a 2 by 2 block, with k / 2 as the row and k % 2 as the column in it.
          // Cell 9,11 is found in window rows 19 and 20, columns 20 and 21. The 19 and the 2s hold
          // for this window size only.
          for (int k = 0; k < place.scale * place.scale; ++k) {
            const auto& glyph = terminal.At(19 + (row - 9) * 2 + k / 2,
                                            place.partLeft + 1 + (column - 10) * 2 + k % 2);
            ASSERT_EQ(glyph.codePoint, Cp437CodePoint(cell.ch)) << row << "," << column;
            ASSERT_EQ(glyph.fg, AnsiColour(cell.fg)) << row << "," << column;
          }
        } else {
          const auto& glyph = terminal.At(WindowRow(place, row), place.left + column);
          ASSERT_EQ(glyph.codePoint, Cp437CodePoint(cell.ch)) << row << "," << column;
          ASSERT_EQ(glyph.bg, AnsiColour(cell.bg)) << row << "," << column;
        }
      }
    }
  };
  WriteFrame(nullptr, frame, {}, pen, out, place);
  terminal.Apply(out);
  expectShown(frame);
  // The screen starts in window column 41, so column 40 is the last one outside it.
  EXPECT_EQ(terminal.At(11, 40).codePoint, U' ');  // nothing left of the screen
  Frame next = frame;
  // Column 11 changes from block to blank and column 12 from blank to block, so the enlarged part
  // is tested for erasing as well as drawing.
  Print(next, 9, 11, " \xdb", 14);
  Print(next, 20, 5, "changed");
  next = WithCursor(next, 20, 12);
  out.clear();
  // The placement is the same as for the full frame and the pen is carried on, since the changes
  // are drawn over what the terminal already shows.
  WriteFrame(&frame, next, {}, pen, out, place);
  terminal.Apply(out);
  expectShown(next);
  EXPECT_EQ(terminal.row, WindowRow(place, 20));
  EXPECT_EQ(terminal.column, place.left + 12);
}

TEST(Cp437, EveryByteIsAVisibleGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
    ASSERT_FALSE(glyph.empty());
    // Looks at the single bytes of the UTF-8 text, where a control character would show up as a
    // byte below 0x20 or as 0x7F.
    for (char c : glyph) {
      unsigned char b = static_cast<unsigned char>(c);
      EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "byte " << byte;
    }
  }
  EXPECT_EQ(Cp437Glyph(0), " ");
  EXPECT_EQ(Cp437Glyph(1), "\u263a");
  EXPECT_EQ(Cp437Glyph(127), "\u2302");
  EXPECT_EQ(Cp437Glyph(201), "\u2554");
  EXPECT_EQ(Cp437Glyph(205), "\u2550");
  EXPECT_EQ(Cp437Glyph(255), "\u00a0");
}

TEST(Cp437, AsciiLookAlikesArePrintableAscii) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view glyph = Cp437AsciiGlyph(static_cast<std::uint8_t>(byte));
    ASSERT_EQ(glyph.size(), 1u) << "byte " << byte;
    unsigned char c = static_cast<unsigned char>(glyph[0]);
    EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << byte;
    // Printable ASCII has to stand for itself; only the other bytes get a look-alike.
    if (byte >= 0x20 && byte < 0x7f) {
      EXPECT_EQ(c, byte);
    }
    // The box lines, blocks and shades keep their shape.
    if (byte >= 0xb0 && byte <= 0xdf) {
      EXPECT_NE(std::string_view("+-|=#").find(c), std::string_view::npos) << "byte " << byte;
    }
  }
  const struct {
    int byte;
    char ascii;
  } cases[] = {{0x00, ' '}, {0x01, '?'}, {0x07, '*'}, {0x10, '>'}, {0x18, '^'}, {0x19, 'v'},
               {0x1b, '<'}, {0x7f, '?'}, {0x82, '?'}, {0xb0, '#'}, {0xb3, '|'}, {0xba, '|'},
               {0xc4, '-'}, {0xcd, '='}, {0xc9, '+'}, {0xbb, '+'}, {0xc8, '+'}, {0xbc, '+'},
               {0xce, '+'}, {0xdb, '#'}, {0xdf, '#'}, {0xe0, '?'}, {0xfe, '#'}, {0xff, ' '}};
  for (const auto& c : cases)
    EXPECT_EQ(Cp437AsciiGlyph(static_cast<std::uint8_t>(c.byte))[0], c.ascii) << c.byte;
}

TEST(Cp437, UpperHalfRoundTrips) {
  // The round trip works only while no two bytes of the upper half share a code point.
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437FromCodePoint(Cp437CodePoint(static_cast<std::uint8_t>(byte))), byte);
  }
  EXPECT_EQ(Cp437FromCodePoint(U'\u263a'), -1);  // the glyph of Ctrl-A is no key
  // Only the upper half is looked up, so a caller has to deal with plain ASCII before asking; -1
  // here does not mean that CP437 lacks the character.
  EXPECT_EQ(Cp437FromCodePoint(U'A'), -1);
  EXPECT_EQ(Cp437FromCodePoint(U'\u20ac'), -1);
}

}  // namespace
}  // namespace platform
