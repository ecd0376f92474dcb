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
// control bytes, unknown sequences).
class VirtualTerminal {
 public:
  struct Glyph {
    char32_t codePoint = U'?';
    int fg = -1, bg = -1;  // ANSI 0-15
    bool blink = false;
  };

  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Sequence(bytes, i);
      } else {
        ASSERT_GE(b, 0x20) << "control byte " << int(b) << " at " << i;
        ASSERT_NE(b, 0x7f);
        char32_t c = b;
        int length = 1;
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

  Glyph& At(int row, int column) { return cells_[(row - 1) * 80 + column - 1]; }
  int row = 1, column = 1;
  bool cursorVisible = true;
  bool autoWrap = true;

 private:
  void Put(char32_t c) {
    ASSERT_FALSE(autoWrap) << "a cell drawn with auto-wrap on";
    ASSERT_TRUE(row >= 1 && row <= 25 && column >= 1 && column <= 80);
    At(row, column) = Glyph{c, fg_, bg_, blink_};
    if (column < 80) ++column;
  }

  std::size_t Sequence(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes[i + 1], '[');
    std::size_t j = i + 2;
    bool priv = bytes[j] == '?';
    if (priv) ++j;
    std::vector<int> params{0};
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
    } else if (final == 'J') {
      EXPECT_EQ(params[0], 2);
      for (Glyph& g : cells_) g = Glyph{U' ', -1, -1, false};
    } else if (final == 'm') {
      for (int p : params) {
        if (p == 0)
          fg_ = bg_ = -1, blink_ = false;
        else if (p == 5)
          blink_ = true;
        else if (p == 25)
          blink_ = false;
        else if (p >= 30 && p <= 37)
          fg_ = p - 30;
        else if (p >= 90 && p <= 97)
          fg_ = p - 90 + 8;
        else if (p >= 40 && p <= 47)
          bg_ = p - 40;
        else if (p >= 100 && p <= 107)
          bg_ = p - 100 + 8;
        else
          ADD_FAILURE() << "SGR " << p;
      }
    } else {
      ADD_FAILURE() << "unexpected sequence ending in " << final;
    }
    return j + 1;
  }

  Glyph cells_[25 * 80];
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
};

// Whether the terminal shows exactly the frame.
void ExpectShows(VirtualTerminal& terminal, const Frame& frame) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const Cell& cell = frame.At(row, column);
      const VirtualTerminal::Glyph& glyph = terminal.At(row, column);
      ASSERT_EQ(glyph.codePoint, Cp437CodePoint(cell.ch)) << row << "," << column;
      ASSERT_EQ(glyph.fg, AnsiColour(cell.fg & 15)) << row << "," << column;
      ASSERT_EQ(glyph.bg, AnsiColour(cell.bg & 15)) << row << "," << column;
      ASSERT_EQ(glyph.blink, cell.fg >= 16) << row << "," << column;
    }
  }
  EXPECT_EQ(terminal.cursorVisible, frame.cursorVisible);
  if (frame.cursorVisible) {
    EXPECT_EQ(terminal.row, frame.cursorRow);
    EXPECT_EQ(terminal.column, frame.cursorColumn);
  }
}

Frame BlueScreen() {
  Frame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', 15, 1};
  return frame;
}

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

TEST(FrameWriter, FullFrameClearsAndDrawsEveryCell) {
  Frame frame = BlueScreen();
  Print(frame, 1, 1, "\x01\x1b\x7f\xc9\xcd\xbb");  // control bytes become glyphs
  Print(frame, 25, 75, "corner", 30, 4);
  std::string bytes = Bytes(nullptr, frame);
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
  Print(third, 12, 40, "AB", 15);
  Print(third, 12, 41, "B", 14);
  EXPECT_EQ(Bytes(&before, third), "\x1b[12;40H\x1b[0;97;44mA\x1b[93mB");
}

TEST(FrameWriter, SgrOnlyWhereAttributesChange) {
  Frame frame = BlueScreen();
  std::string bytes = Bytes(nullptr, frame);
  // The reset before the clear and one pen for all 2000 cells.
  std::size_t sgr = 0;
  for (std::size_t at = bytes.find('m'); at != std::string::npos; at = bytes.find('m', at + 1))
    ++sgr;
  EXPECT_EQ(sgr, 2u);
  EXPECT_LT(bytes.size(), 2000u + 25 * 5 + 40);
}

TEST(FrameWriter, MapsPcColoursToAnsi) {
  // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey, +8 bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << pc;
  const struct {
    int fg, bg;
    const char* sgr;
  } pens[] = {
      {15, 1, "\x1b[0;97;44m"},   {15, 4, "\x1b[0;97;41m"}, {14, 1, "\x1b[0;93;44m"},
      {30, 1, "\x1b[0;5;93;44m"}, {7, 0, "\x1b[0;37;40m"},  {1, 12, "\x1b[0;34;101m"},
  };
  for (const auto& pen : pens) {
    Frame before = BlueScreen();
    Frame after = before;
    Print(after, 1, 1, "Z", pen.fg, pen.bg);
    EXPECT_EQ(Bytes(&before, after), std::string("\x1b[H") + pen.sgr + "Z")
        << pen.fg << "/" << pen.bg;
  }
}

TEST(FrameWriter, BlinkIsSwitchedOffAgain) {
  Frame before = BlueScreen();
  Frame after = before;
  Print(after, 5, 1, "!", 30);
  Print(after, 5, 2, "?", 14);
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
  Print(typed, 10, 30, "7", 14);
  typed.cursorColumn = 31;
  // Hidden while drawing; the cell written leaves the cursor where it belongs.
  EXPECT_EQ(Bytes(&after, typed), "\x1b[?25l\x1b[0;93;44m7\x1b[?25h");
  Frame hidden = typed;
  hidden.cursorVisible = false;
  EXPECT_EQ(Bytes(&typed, hidden), "\x1b[?25l");
}

TEST(FrameWriter, RandomChangesReachTheTerminal) {
  std::mt19937 random(437);
  VirtualTerminal terminal;
  Frame shown = BlueScreen();
  terminal.Apply(Bytes(nullptr, shown));
  for (int round = 0; round < 200; ++round) {
    Frame next = shown;
    int changes = static_cast<int>(random() % 40);
    for (int k = 0; k < changes; ++k) {
      int row = 1 + static_cast<int>(random() % 25);
      int column = 1 + static_cast<int>(random() % 80);
      int run = 1 + static_cast<int>(random() % 6);
      for (int c = column; c < column + run && c <= 80; ++c) {
        next.At(row, c) = Cell{static_cast<std::uint8_t>(random() % 256),
                               static_cast<std::uint8_t>(random() % 32),
                               static_cast<std::uint8_t>(random() % 16)};
      }
    }
    next.cursorVisible = random() % 2 == 0;
    next.cursorRow = 1 + static_cast<int>(random() % 25);
    next.cursorColumn = 1 + static_cast<int>(random() % 80);
    terminal.Apply(Bytes(&shown, next));
    ExpectShows(terminal, next);
    if (HasFatalFailure()) return;
    shown = next;
  }
}

TEST(Cp437, EveryByteIsAVisibleGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string_view glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
    ASSERT_FALSE(glyph.empty());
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

TEST(Cp437, UpperHalfRoundTrips) {
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437FromCodePoint(Cp437CodePoint(static_cast<std::uint8_t>(byte))), byte);
  }
  EXPECT_EQ(Cp437FromCodePoint(U'\u263a'), -1);  // the glyph of Ctrl-A is no key
  EXPECT_EQ(Cp437FromCodePoint(U'A'), -1);
  EXPECT_EQ(Cp437FromCodePoint(U'\u20ac'), -1);
}

}  // namespace
}  // namespace platform
