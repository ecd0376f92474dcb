/*
 * Feeds key sequences to a LineEdit and checks the text, the cursor and the outcome that Apply
 * returns. Small builders make the sequences from typed text, pasted text and single editing keys.
 * The table runs each case on a fresh line of width 5, while the last test keeps one line through
 * recall, Enter and Escape, so its steps depend on their order.
 */
#include "shared/line_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shared {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::Key;

const Key LEFT = ExtendedKey(platform::SCAN_LEFT);
const Key RIGHT = ExtendedKey(platform::SCAN_RIGHT);
const Key HOME = ExtendedKey(platform::SCAN_HOME);
const Key END = ExtendedKey(platform::SCAN_END);
const Key DEL = ExtendedKey(platform::SCAN_DELETE);
const Key UP = ExtendedKey(platform::SCAN_UP);
const Key BS = CharKey(platform::KEY_BACKSPACE);
// A control character's code is its letter's place in the alphabet: A is 1, E is 5, U is 21 (hex
// 15) and W is 23 (hex 17).
const Key CTRL_A = CharKey('\x01');
const Key CTRL_E = CharKey('\x05');
const Key CTRL_U = CharKey('\x15');
const Key CTRL_W = CharKey('\x17');

// Keys from text: each character typed, then the given keys.
std::vector<Key> Typed(const std::string& text, std::vector<Key> then = {}) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(CharKey(c));
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

// The last field marks the key as pasted. Going through unsigned char keeps characters above 127
// from turning negative.
std::vector<Key> Pasted(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key{static_cast<unsigned char>(c), 0, true});
  return keys;
}

std::vector<Key> Join(std::vector<std::vector<Key>> parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

struct EditCase {
  const char* name;
  std::vector<Key> keys;
  std::string text;
  std::size_t cursor;
};

TEST(LineEdit, EditsAsTheKeysSay) {
  // In the row with control characters the literal is split before the b, because a hex escape
  // would otherwise take that letter as another digit. In "Ctrl-W inside a word" the cursor stands
  // before the d, so only the c goes and the d stays.
  const EditCase cases[] = {
      {"typing", Typed("abc"), "abc", 3},
      {"Left then typing inserts", Typed("ac", {LEFT, CharKey('b')}), "abc", 2},
      {"Left stops at the start", Typed("a", {LEFT, LEFT, LEFT}), "a", 0},
      {"Right stops at the end", Typed("ab", {LEFT, RIGHT, RIGHT, RIGHT}), "ab", 2},
      {"Home and End", Typed("abc", {HOME, CharKey('x'), END, CharKey('y')}), "xabcy", 5},
      {"Ctrl-A and Ctrl-E", Typed("abc", {CTRL_A, CharKey('x'), CTRL_E, CharKey('y')}), "xabcy", 5},
      {"Backspace in the middle", Typed("abc", {LEFT, BS}), "ac", 1},
      {"Backspace at the start", Typed("abc", {HOME, BS}), "abc", 0},
      {"Delete under the cursor", Typed("abc", {HOME, DEL}), "bc", 0},
      {"Delete at the end", Typed("abc", {DEL}), "abc", 3},
      {"Ctrl-U clears", Typed("abc", {LEFT, CTRL_U}), "", 0},
      {"Ctrl-W the word and its blanks", Typed("ab cd  ", {CTRL_W}), "ab ", 3},
      {"Ctrl-W inside a word", Typed("ab cd", {LEFT, CTRL_W}), "ab d", 3},
      {"Ctrl-W at the start", Typed("ab", {HOME, CTRL_W}), "ab", 0},
      {"the double quote refused", Typed("a\"b"), "ab", 2},
      {"control characters refused",
       Typed("a\t\x03\x7f"
             "b"),
       "ab", 2},
      {"the width holds", Typed("abcdefgh"), "abcde", 5},
      {"the width holds when inserting", Typed("abcde", {HOME, CharKey('x')}), "abcde", 0},
      {"a paste types its text", Join({Typed("a"), Pasted("b c")}), "ab c", 4},
      {"pasted quote refused", Pasted("x\"y"), "xy", 2},
      {"Up with nothing to recall", Typed("ab", {UP}), "ab", 2},
  };
  for (const EditCase& c : cases) {
    LineEdit line;
    // Five characters fill the line. A further key is then refused even at the start, so inserting
    // pushes nothing out at the end and the cursor stays put.
    line.width = 5;
    for (const Key& key : c.keys) line.Apply(key);
    EXPECT_EQ(line.text, c.text) << c.name;
    EXPECT_EQ(line.cursor, c.cursor) << c.name;
  }
}

TEST(LineEdit, EndsOnEnterAndEscapeAndRecallsWithUp) {
  LineEdit line;
  line.width = 4;
  line.recall = "ABCDEF";
  EXPECT_EQ(line.Apply(CharKey('x')), EditOutcome::Edited);
  // Up replaces the typed x with the recalled answer, cut to the width of 4, and puts the cursor
  // behind it.
  EXPECT_EQ(line.Apply(UP), EditOutcome::Edited);
  EXPECT_EQ(line.text, "ABCD");  // the field's width holds for a recalled answer too
  EXPECT_EQ(line.cursor, 4u);
  EXPECT_EQ(line.Apply(CharKey(platform::KEY_ENTER)), EditOutcome::Finished);
  EXPECT_EQ(line.Apply(CharKey(platform::KEY_ESCAPE)), EditOutcome::Abandoned);
  // Pasted Enter or Escape bytes never end the line (the decoder drops them; a
  // pasted key is still only text here).
  EXPECT_EQ(line.Apply(Key{platform::KEY_ENTER, 0, true}), EditOutcome::Ignored);
  EXPECT_EQ(line.Apply(Key{platform::KEY_ESCAPE, 0, true}), EditOutcome::Ignored);
  line.refuseComma = true;
  // Backspace makes room first. On a full line the comma would be refused for the width, and
  // refuseComma would go untested.
  line.Apply(CharKey(platform::KEY_BACKSPACE));
  EXPECT_EQ(line.Apply(CharKey(',')), EditOutcome::Ignored);
  EXPECT_EQ(line.text, "ABC");
}

}  // namespace
}  // namespace shared
