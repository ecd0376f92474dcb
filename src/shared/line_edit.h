#pragma once
// The editing of one typed line, apart from the screen: the text, the cursor
// within it and what each key does to them. Line entry draws it on the screen;
// the clock's key line draws it on row 25.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace shared {

// The answers accepted so far in this run, by question, for Up to recall.
struct Answers {
  std::map<std::string, std::string, std::less<>> previous;
};

// What a key did to the line.
enum class EditOutcome {
  Edited,     // the text or the cursor may have changed
  Ignored,    // the key has no meaning here (or was refused)
  Finished,   // Enter: the answer is the text
  Abandoned,  // Escape: the question is given up
};

// A line being typed: at most `width` characters, never a double quotation mark (every file
// of the suite ends a text at one) nor a control character, nor a comma when refused.
struct LineEdit {
  std::string text;
  std::size_t cursor = 0;  // 0 .. text.size()
  std::size_t width = 80;
  bool refuseComma = false;
  std::string recall;  // what Up brings back (the previous answer to this question)

  // Backspace, Delete, Left, Right, Home, End, Ctrl-A, Ctrl-E, Ctrl-U (clear), Ctrl-W (the word
  // before the cursor), Up (recall), a typed or pasted character, Enter and Escape.
  EditOutcome Apply(platform::Key key);
};

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

}  // namespace shared
