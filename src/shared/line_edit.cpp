// The editing keys of a typed line, as terminal programs take them.

#include "shared/line_edit.h"

namespace shared {
namespace {

// Applies one key at a time to a line being typed and tells the caller whether the line was
// edited, finished, abandoned or left alone. Apply sends keys without a character to
// ApplyExtended, acts on typed control keys itself, and inserts what Refused lets through. Each
// step keeps the cursor between 0 and the text's length, which the erase and insert calls rely on.
constexpr char CTRL_A = 1;
constexpr char CTRL_E = 5;
constexpr char CTRL_U = 21;
constexpr char CTRL_W = 23;
constexpr unsigned char DELETE_BYTE = 127;

// The byte is unsigned so that codes from 128 up pass instead of comparing as negative.
bool Refused(const LineEdit& line, unsigned char c) {
  return c < 32 || c == DELETE_BYTE || c == '"' || (line.refuseComma && c == ',');
}

// Blanks before the cursor go first, then the word: "AB CD  " with the cursor at 7 stops at 5,
// then at 3, leaving "AB ".
EditOutcome DeleteWordBefore(LineEdit& line) {
  std::size_t start = line.cursor;
  while (start > 0 && line.text[start - 1] == ' ') --start;
  while (start > 0 && line.text[start - 1] != ' ') --start;
  line.text.erase(start, line.cursor - start);
  line.cursor = start;
  return EditOutcome::Edited;
}

EditOutcome ApplyExtended(LineEdit& line, unsigned char scan) {
  switch (scan) {
    case platform::SCAN_LEFT:
      if (line.cursor > 0) --line.cursor;
      return EditOutcome::Edited;
    case platform::SCAN_RIGHT:
      if (line.cursor < line.text.size()) ++line.cursor;
      return EditOutcome::Edited;
    case platform::SCAN_HOME:
      line.cursor = 0;
      return EditOutcome::Edited;
    case platform::SCAN_END:
      line.cursor = line.text.size();
      return EditOutcome::Edited;
    case platform::SCAN_DELETE:
      if (line.cursor < line.text.size()) line.text.erase(line.cursor, 1);
      return EditOutcome::Edited;
    case platform::SCAN_UP:
      if (line.recall.empty()) return EditOutcome::Ignored;
      // Cut to the width here, since Apply checks the length only when inserting.
      line.text = line.recall.substr(0, line.width);
      line.cursor = line.text.size();
      return EditOutcome::Edited;
    default:
      return EditOutcome::Ignored;
  }
}

}  // namespace

EditOutcome LineEdit::Apply(platform::Key key) {
  if (key.ch == 0) return ApplyExtended(*this, key.scan);
  // A pasted control byte skips these keys and is dropped by Refused, so a paste cannot finish or
  // abandon the line.
  if (!key.pasted) {
    switch (static_cast<char>(key.ch)) {
      case platform::KEY_ENTER:
        return EditOutcome::Finished;
      case platform::KEY_ESCAPE:
        return EditOutcome::Abandoned;
      case platform::KEY_BACKSPACE:
        if (cursor == 0) return EditOutcome::Ignored;
        text.erase(--cursor, 1);
        return EditOutcome::Edited;
      case CTRL_A:
        return ApplyExtended(*this, platform::SCAN_HOME);
      case CTRL_E:
        return ApplyExtended(*this, platform::SCAN_END);
      case CTRL_U:
        text.clear();
        cursor = 0;
        return EditOutcome::Edited;
      case CTRL_W:
        return DeleteWordBefore(*this);
      default:
        break;
    }
  }
  if (Refused(*this, key.ch) || text.size() >= width) return EditOutcome::Ignored;
  text.insert(cursor++, 1, static_cast<char>(key.ch));
  return EditOutcome::Edited;
}

std::string TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // For an all-blank text, substr would throw on npos.
  if (first == std::string_view::npos) return "";
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace shared
