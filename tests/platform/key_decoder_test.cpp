/*
 * Feeds scripted terminal reads, each stamped in milliseconds, to a KeyDecoder and compares the
 * keys that come out with an expected list. The tables go through Decode, which hands over the
 * reads in order and then advances the clock once, and Describe turns both lists into text so that
 * a mismatch prints readably. Time is nothing but the numbers in the cases, so no test really
 * waits. The last test drives its decoder by hand, because it asks for the remaining wait between
 * reads.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Bytes that arrive together in one read, at a time in milliseconds.
struct Read {
  std::string bytes;
  long long atMs;
};

struct DecoderCase {
  const char* name;
  std::vector<Read> reads;
  // The limit itself counts as elapsed: a lone ESC is a key at ESCAPE_QUIET_MS and still undecided
  // one millisecond sooner.
  long long endMs;  // time of the last Advance
  std::vector<Key> expected;
};

std::vector<Key> Decode(const std::vector<Read>& reads, long long endMs) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  // No Advance runs between reads, so Feed has to settle an overdue ESC from the new read's time
  // before taking its bytes: ESC at 0 and [ at 50 are two keys. ESC at 100 and [ at 120 are one
  // sequence in the last test, so ESCAPE_QUIET_MS has to stay above 20 and at most 50.
  for (const Read& read : reads) decoder.Feed(read.bytes, read.atMs, keys);
  decoder.Advance(endMs, keys);
  return keys;
}

std::string Describe(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (key.pasted) text += "p";
    // C('a') gives "c97 " and P('a') gives "pc97 ". The scan of a character key is not printed and
    // therefore not compared.
    text += key.ch != 0 ? "c" + std::to_string(key.ch) : "x" + std::to_string(key.scan);
    text += ' ';
  }
  return text;
}

const Key ESC = CharKey(KEY_ESCAPE);
const Key ENTER = CharKey(KEY_ENTER);
const Key BACKSPACE = CharKey(KEY_BACKSPACE);
Key C(char c) { return CharKey(c); }
Key X(unsigned char scan) { return ExtendedKey(scan); }

// Modifiers are lost on the way: ESC [ 1;5 A is plain SCAN_UP. Characters above 127 are expected
// in code page 437, so e acute is 0x82, and one without a place there vanishes without taking the
// next key along. A byte that breaks a sequence off still counts: ESC [ 1 CR leaves Enter.
// Literals such as "\xc3" "A" are cut in two because the hex escape would otherwise take the A as
// another digit.
const DecoderCase CASES[] = {
    {"plain letters", {{"a1 ", 0}}, 0, {C('a'), C('1'), C(' ')}},
    {"lone ESC after the quiet", {{"\x1b", 0}}, ESCAPE_QUIET_MS, {ESC}},
    {"lone ESC before the quiet", {{"\x1b", 0}}, ESCAPE_QUIET_MS - 1, {}},
    {"sequence split after ESC", {{"\x1b", 0}, {"[A", 10}}, 1000, {X(SCAN_UP)}},
    {"sequence split in three", {{"\x1b[", 0}, {"1", 5}, {"~", 9}}, 1000, {X(SCAN_HOME)}},
    {"SS3 split after the O", {{"\x1bO", 0}, {"P", 30}}, 1000, {X(SCAN_F1)}},
    {"ESC then a letter after the quiet", {{"\x1b", 0}, {"a", 50}}, 1000, {ESC, C('a')}},
    {"ESC then [ after the quiet", {{"\x1b", 0}, {"[", 50}}, 1000, {ESC, C('[')}},
    {"ESC and a letter typed ahead in one read", {{"\x1bx", 0}}, 0, {ESC, C('x')}},
    {"two ESCs", {{"\x1b\x1b", 0}}, 100, {ESC, ESC}},
    {"ESC then Enter", {{"\x1b\r", 0}}, 0, {ESC, ENTER}},
    {"ESC then a sequence", {{"\x1b\x1b[B", 0}}, 100, {ESC, X(SCAN_DOWN)}},
    {"Backspace both ways", {{"\x7f\x08", 0}}, 0, {BACKSPACE, BACKSPACE}},
    {"CR", {{"\r", 0}}, 0, {ENTER}},
    {"LF", {{"\n", 0}}, 0, {ENTER}},
    {"CR LF is one Enter", {{"\r\n", 0}}, 0, {ENTER}},
    {"CR LF over two reads", {{"\r", 0}, {"\n", 5}}, 0, {ENTER}},
    {"LF CR is two", {{"\n\r", 0}}, 0, {ENTER, ENTER}},
    {"CR CR LF is two", {{"\r\r\n", 0}}, 0, {ENTER, ENTER}},
    {"Ctrl-C, Tab, Ctrl-Z are characters", {{"\x03\t\x1a", 0}}, 0, {C(3), C('\t'), C(26)}},
    {"NUL is dropped", {{std::string("a\0b", 3), 0}}, 0, {C('a'), C('b')}},
    {"unknown CSI swallowed", {{"\x1b[Zx", 0}}, 0, {C('x')}},
    {"unknown numbered CSI swallowed", {{"\x1b[99~a", 0}}, 0, {C('a')}},
    {"unknown SS3 swallowed", {{"\x1bOZb", 0}}, 0, {C('b')}},
    {"mouse report swallowed", {{"\x1b[<0;10;20Md", 0}}, 0, {C('d')}},
    {"overlong CSI swallowed", {{"\x1b[" + std::string(200, '1') + "~c", 0}}, 0, {C('c')}},
    {"CSI broken off by CR", {{"\x1b[1\r", 0}}, 0, {ENTER}},
    {"stalled sequence dropped", {{"\x1b[", 0}, {"A", SEQUENCE_ABANDON_MS}}, 1000, {C('A')}},
    {"xterm Ctrl-Up", {{"\x1b[1;5A", 0}}, 0, {X(SCAN_UP)}},
    {"xterm Ctrl-Home", {{"\x1b[1;5H", 0}}, 0, {X(SCAN_HOME)}},
    {"xterm Ctrl-PgUp", {{"\x1b[5;5~", 0}}, 0, {X(SCAN_PAGE_UP)}},
    {"xterm Shift-F1", {{"\x1b[1;2P", 0}}, 0, {X(SCAN_F1)}},
    {"xterm Shift-F5", {{"\x1b[15;2~", 0}}, 0, {X(SCAN_F1 + 4)}},
    {"old xterm SS3 modifier", {{"\x1bO5D", 0}}, 0, {X(SCAN_LEFT)}},
    {"rxvt Ctrl-PgDn", {{"\x1b[6^", 0}}, 0, {X(SCAN_PAGE_DOWN)}},
    {"rxvt Shift-Ins then a key", {{"\x1b[2$z", 0}}, 0, {X(SCAN_INSERT), C('z')}},
    {"rxvt Shift-Up", {{"\x1b[a", 0}}, 0, {X(SCAN_UP)}},
    {"UTF-8 e acute", {{"\xc3\xa9", 0}}, 0, {C('\x82')}},
    {"UTF-8 box corner", {{"\xe2\x95\x94", 0}}, 0, {C('\xc9')}},
    {"UTF-8 split over reads", {{"\xc3", 0}, {"\xa9", 3}}, 0, {C('\x82')}},
    {"UTF-8 without a glyph dropped", {{"\xe2\x82\xac!", 0}}, 0, {C('!')}},
    {"UTF-8 four bytes dropped", {{"\xf0\x9f\x98\x80!", 0}}, 0, {C('!')}},
    {"smiley is not Ctrl-A", {{"\xe2\x98\xba", 0}}, 0, {}},
    {"broken UTF-8 keeps the next key",
     {{"\xc3"
       "A\xff\x80q",
       0}},
     0,
     {C('A'), C('q')}},
    {"stray C1 byte dropped",
     {{"\x9b"
       "A",
       0}},
     0,
     {C('A')}},
};

TEST(KeyDecoder, DecodesTheCases) {
  for (const DecoderCase& c : CASES) {
    EXPECT_EQ(Describe(Decode(c.reads, c.endMs)), Describe(c.expected)) << c.name;
  }
}

// What each kind of terminal sends for the keys of the PC keyboard.
TEST(KeyDecoder, KnowsEveryTerminalsSequences) {
  const struct {
    const char* sequence;
    Key key;
  } sequences[] = {
      {"\x1b[H", X(SCAN_HOME)},     {"\x1bOH", X(SCAN_HOME)},
      {"\x1b[1~", X(SCAN_HOME)},    {"\x1b[7~", X(SCAN_HOME)},
      {"\x1b[F", X(SCAN_END)},      {"\x1bOF", X(SCAN_END)},
      {"\x1b[4~", X(SCAN_END)},     {"\x1b[8~", X(SCAN_END)},
      {"\x1b[A", X(SCAN_UP)},       {"\x1bOA", X(SCAN_UP)},
      {"\x1b[B", X(SCAN_DOWN)},     {"\x1bOB", X(SCAN_DOWN)},
      {"\x1b[C", X(SCAN_RIGHT)},    {"\x1bOC", X(SCAN_RIGHT)},
      {"\x1b[D", X(SCAN_LEFT)},     {"\x1bOD", X(SCAN_LEFT)},
      {"\x1b[5~", X(SCAN_PAGE_UP)}, {"\x1b[6~", X(SCAN_PAGE_DOWN)},
      {"\x1b[2~", X(SCAN_INSERT)},  {"\x1b[3~", X(SCAN_DELETE)},
      {"\x1bOP", X(SCAN_F1)},       {"\x1bOQ", X(SCAN_F1 + 1)},
      {"\x1bOR", X(SCAN_F1 + 2)},   {"\x1bOS", X(SCAN_F1 + 3)},
      {"\x1b[11~", X(SCAN_F1)},     {"\x1b[12~", X(SCAN_F1 + 1)},
      {"\x1b[13~", X(SCAN_F1 + 2)}, {"\x1b[14~", X(SCAN_F1 + 3)},
      {"\x1b[[A", X(SCAN_F1)},      {"\x1b[[B", X(SCAN_F1 + 1)},
      {"\x1b[[C", X(SCAN_F1 + 2)},  {"\x1b[[D", X(SCAN_F1 + 3)},
      {"\x1b[[E", X(SCAN_F1 + 4)},  {"\x1b[15~", X(SCAN_F1 + 4)},
      {"\x1b[17~", X(SCAN_F1 + 5)}, {"\x1b[18~", X(SCAN_F1 + 6)},
      {"\x1b[19~", X(SCAN_F1 + 7)}, {"\x1b[20~", X(SCAN_F1 + 8)},
      {"\x1b[21~", X(SCAN_F1 + 9)}, {"\x1bOM", ENTER},
  };
  for (const auto& s : sequences) {
    // The clock stays at 0, so the key has to come out of Feed with the last byte, without any
    // wait. The + 1 leaves the ESC out of the failure message.
    EXPECT_EQ(Describe(Decode({{s.sequence, 0}}, 0)), Describe({s.key})) << s.sequence + 1;
    // Sent slowly, a byte at a time within the quiet, it is still the same key.
    std::vector<Read> bytewise;
    for (const char* p = s.sequence; *p != '\0'; ++p) {
      // Byte n arrives at n * (ESCAPE_QUIET_MS - 1), so each gap is one millisecond too short for
      // the leading ESC to be settled as a key of its own.
      bytewise.push_back({std::string(1, *p), (p - s.sequence) * (ESCAPE_QUIET_MS - 1)});
    }
    EXPECT_EQ(Describe(Decode(bytewise, 10000)), Describe({s.key})) << s.sequence + 1;
  }
}

// The cast keeps bytes above 127 positive where char is signed: '\x82' becomes 130.
Key P(char c) { return Key{static_cast<unsigned char>(c), 0, true}; }

// A bracketed paste types its text and nothing else, however the reads split it.
TEST(KeyDecoder, TakesBracketedPastes) {
  // Between ESC [200~ and ESC [201~ the short quiet does not apply: the split end mark is still
  // recognized with 300 ms between its bytes. When the mark fails halfway, as in ESC [20x, only
  // the ESC is lost and [20x is text. After PASTE_ABANDON_MS of silence the paste is over and the
  // next q is a typed key.
  const DecoderCase cases[] = {
      {"text", {{"\x1b[200~ab\x1b[201~c", 0}}, 0, {P('a'), P('b'), C('c')}},
      {"control bytes dropped",
       {{"\x1b[200~a\r\nb\tc\x1b\x03\x7f\x1b[201~", 0}},
       1000,
       {P('a'), P('b'), P('c')}},
      {"ESC [ inside is text after its ESC",
       {{"\x1b[200~\x1b[20x\x1b[201~", 0}},
       0,
       {P('['), P('2'), P('0'), P('x')}},
      {"UTF-8 inside", {{"\x1b[200~\xc3\xa9\x1b[201~", 0}}, 0, {P('\x82')}},
      {"start mark split", {{"\x1b[20", 0}, {"0~q", 10}, {"\x1b[201~", 20}}, 0, {P('q')}},
      {"end mark split in every read",
       {{"\x1b[200~q\x1b", 0}, {"[", 300}, {"2", 600}, {"01", 900}, {"~", 1200}, {"q", 1300}},
       1300,
       {P('q'), C('q')}},
      {"end mark never comes", {{"\x1b[200~q", 0}, {"q", PASTE_ABANDON_MS}}, 0, {P('q'), C('q')}},
      {"stray end mark swallowed", {{"\x1b[201~z", 0}}, 0, {C('z')}},
  };
  for (const DecoderCase& c : cases) {
    EXPECT_EQ(Describe(Decode(c.reads, c.endMs)), Describe(c.expected)) << c.name;
  }
  // A pasted q does not answer to IsChar, so code that asks this way for a command key is not
  // triggered by pasted text.
  EXPECT_FALSE(P('q').IsChar('q'));
}

TEST(KeyDecoder, TellsWhenItNeedsTime) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  EXPECT_EQ(decoder.MillisecondsToDecision(0), -1);
  decoder.Feed("\x1b", 100, keys);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.MillisecondsToDecision(110), ESCAPE_QUIET_MS - 10);
  // An overdue decision gives 0 and not a negative number, as -1 means that nothing is waiting.
  EXPECT_EQ(decoder.MillisecondsToDecision(100 + ESCAPE_QUIET_MS + 5), 0);
  decoder.Feed("[", 120, keys);
  // The [ turns the ESC into a sequence, so the longer wait starts afresh from 120.
  EXPECT_EQ(decoder.MillisecondsToDecision(120), SEQUENCE_ABANDON_MS);
  decoder.Feed("B", 130, keys);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.MillisecondsToDecision(130), -1);
  EXPECT_EQ(Describe(keys), Describe({X(SCAN_DOWN)}));
}

}  // namespace
}  // namespace platform
