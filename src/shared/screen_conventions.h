#pragma once
// The screen conventions of both programs: colours, the red title block,
// centred lines, line entry and single keys.

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen.h"
#include "shared/line_edit.h"

namespace shared {

// Colour numbers of the PC palette; 16 added to a foreground makes it blink.
inline constexpr int BLACK = 0;
inline constexpr int BLUE = 1;
inline constexpr int RED = 4;
inline constexpr int GREY = 7;
inline constexpr int YELLOW = 14;
inline constexpr int WHITE = 15;
inline constexpr int BLINK = 16;

// The roles of the colours.
inline void NormalColours(platform::Screen& s) { s.SetColour(WHITE, BLUE); }
inline void ValueColours(platform::Screen& s) { s.SetColour(YELLOW, BLUE); }
inline void AlarmColours(platform::Screen& s) { s.SetColour(YELLOW + BLINK, BLUE); }
inline void TitleColours(platform::Screen& s) { s.SetColour(WHITE, RED); }
inline void SystemColours(platform::Screen& s) { s.SetColour(GREY, BLACK); }

// What the title block shows after "Version ".
struct VersionLine {
  std::string versionText;
  std::string noticeYears;
};

// The rights notice of the version line and the welcome text.
inline constexpr const char* RIGHTS_NOTICE = "Copyright (C) Tarrowmere ";

// Prints the text on the current row starting at column 40 - L/2 (an odd
// length starts at the column right of the half, so 79 characters start at
// column 1), then a line break. Nothing else on the row is cleared.
void PrintCentred(platform::Screen& screen, std::string_view text);

// The red double-line frame on rows top..top+4 with the title, the author and
// the version line (with `gap` blanks before the rights notice) centred inside.
void DrawTitleBlock(platform::Screen& screen, int topRow, std::string_view title, int gap,
                    const VersionLine& version);

// How a line entry takes its answer.
struct EntryRules {
  bool refuseComma = false;
  std::size_t width = 0;       // the field's width; 0: up to the last column but one
  Answers* answers = nullptr;  // where Up finds (and Enter keeps) the previous answer
  std::string_view question;   // the name of the question in `answers` (the prompt when empty)
};

// Line entry at the cursor: the prompt, "? ", then one typed line ended by
// Enter, echoed in the colours in force and edited with the keys of LineEdit.
// Typing stops at the field's width and at the end of the row. Returns the
// text without leading and trailing blanks, or nothing when Escape abandons
// the question; either way the cursor ends at column 1 of the next row.
std::optional<std::string> LineEntry(platform::Console& console, std::string_view prompt,
                                     const EntryRules& rules = {});

// Reads keys until one of the characters is typed ("YyNn"); every other
// key, extended keys and pasted characters included, is ignored. Returns the
// character typed.
char WaitForChoice(platform::Console& console, std::string_view choices);

}  // namespace shared
