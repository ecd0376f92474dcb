#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char ESC = 27;
// No sequence of the table is this long; anything longer is swallowed.
constexpr std::size_t MAX_SEQUENCE = 16;
// The marks a terminal in bracketed-paste mode puts around pasted text.
constexpr std::string_view PASTE_START = "\x1b[200~";
constexpr std::string_view PASTE_END = "\x1b[201~";

struct SequenceKey {
  std::string_view sequence;  // after the ESC, in its plain (unmodified) form
  unsigned char scan;
  char ch;  // for the few sequences that stand for a character key
};

// What xterm, VTE, tmux, screen, rxvt and the Linux console send. "[x" is CSI,
// "Ox" is SS3; rxvt's shifted arrows are lower case.
constexpr SequenceKey SEQUENCES[] = {
    {"[A", SCAN_UP, 0},       {"OA", SCAN_UP, 0},         {"[a", SCAN_UP, 0},
    {"Oa", SCAN_UP, 0},       {"[B", SCAN_DOWN, 0},       {"OB", SCAN_DOWN, 0},
    {"[b", SCAN_DOWN, 0},     {"Ob", SCAN_DOWN, 0},       {"[C", SCAN_RIGHT, 0},
    {"OC", SCAN_RIGHT, 0},    {"[c", SCAN_RIGHT, 0},      {"Oc", SCAN_RIGHT, 0},
    {"[D", SCAN_LEFT, 0},     {"OD", SCAN_LEFT, 0},       {"[d", SCAN_LEFT, 0},
    {"Od", SCAN_LEFT, 0},     {"[H", SCAN_HOME, 0},       {"OH", SCAN_HOME, 0},
    {"[1~", SCAN_HOME, 0},    {"[7~", SCAN_HOME, 0},      {"[F", SCAN_END, 0},
    {"OF", SCAN_END, 0},      {"[4~", SCAN_END, 0},       {"[8~", SCAN_END, 0},
    {"[5~", SCAN_PAGE_UP, 0}, {"[6~", SCAN_PAGE_DOWN, 0}, {"[2~", SCAN_INSERT, 0},
    {"[3~", SCAN_DELETE, 0},  {"OP", SCAN_F1, 0},         {"[P", SCAN_F1, 0},
    {"[11~", SCAN_F1, 0},     {"[[A", SCAN_F1, 0},        {"OQ", SCAN_F1 + 1, 0},
    {"[Q", SCAN_F1 + 1, 0},   {"[12~", SCAN_F1 + 1, 0},   {"[[B", SCAN_F1 + 1, 0},
    {"OR", SCAN_F1 + 2, 0},   {"[R", SCAN_F1 + 2, 0},     {"[13~", SCAN_F1 + 2, 0},
    {"[[C", SCAN_F1 + 2, 0},  {"OS", SCAN_F1 + 3, 0},     {"[S", SCAN_F1 + 3, 0},
    {"[14~", SCAN_F1 + 3, 0}, {"[[D", SCAN_F1 + 3, 0},    {"[15~", SCAN_F1 + 4, 0},
    {"[[E", SCAN_F1 + 4, 0},  {"[17~", SCAN_F1 + 5, 0},   {"[18~", SCAN_F1 + 6, 0},
    {"[19~", SCAN_F1 + 7, 0}, {"[20~", SCAN_F1 + 8, 0},   {"[21~", SCAN_F1 + 9, 0},
    {"OM", 0, KEY_ENTER},  // keypad Enter in application mode
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

Key KeyFromSequence(std::string_view sequence) {
  if (sequence.size() < 3 || sequence[0] != ESC) return {};
  char intro = sequence[1];
  std::string_view body = sequence.substr(2);
  char final = body.back();
  std::string_view parameters = body.substr(0, body.size() - 1);
  std::string plain(1, intro);
  if (intro == '[' && !parameters.empty() && parameters[0] == '[') {
    plain += body;  // the Linux console's function keys, ESC [ [ A to E
  } else {
    // Modifiers follow the first parameter after ';'; SS3 carries only modifiers;
    // a letter key's first parameter is 1; rxvt marks modifiers by the final.
    parameters = parameters.substr(0, parameters.find(';'));
    if (intro == 'O' || (IsLetter(final) && parameters == "1")) parameters = {};
    if (intro == '[' && (final == '^' || final == '@' || final == '$')) final = '~';
    plain += parameters;
    plain += final;
  }
  for (const SequenceKey& entry : SEQUENCES) {
    if (entry.sequence == plain) return entry.ch != 0 ? CharKey(entry.ch) : ExtendedKey(entry.scan);
  }
  return {};
}

void KeyDecoder::Feed(std::string_view bytes, long long nowMs, std::vector<Key>& keys) {
  if (bytes.empty()) return;
  Advance(nowMs, keys);
  for (char c : bytes) FeedByte(static_cast<unsigned char>(c), keys);
  lastByteMs_ = nowMs;
}

void KeyDecoder::Advance(long long nowMs, std::vector<Key>& keys) {
  long long quiet = nowMs - lastByteMs_;
  if (sequence_.size() == 1 && quiet >= ESCAPE_QUIET_MS) {
    sequence_.clear();
    keys.push_back(CharKey(KEY_ESCAPE));
  } else if (pasting_) {
    if (quiet >= PASTE_ABANDON_MS) {
      pasting_ = false;
      endMatched_ = 0;
      utf8Left_ = 0;
    }
  } else if (Pending() && quiet >= SEQUENCE_ABANDON_MS) {
    sequence_.clear();
    overlong_ = false;
    utf8Left_ = 0;
  }
}

int KeyDecoder::MillisecondsToDecision(long long nowMs) const {
  if (!Pending()) return -1;
  int quiet = pasting_                ? PASTE_ABANDON_MS
              : sequence_.size() == 1 ? ESCAPE_QUIET_MS
                                      : SEQUENCE_ABANDON_MS;
  long long due = lastByteMs_ + quiet;
  return due <= nowMs ? 0 : static_cast<int>(due - nowMs);
}

void KeyDecoder::FeedByte(unsigned char byte, std::vector<Key>& keys) {
  bool afterCr = afterCr_;
  afterCr_ = false;
  if (utf8Left_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
      if (--utf8Left_ == 0) {
        int cp437 = Cp437FromCodePoint(utf8Value_);
        if (cp437 >= 0) keys.push_back(Key{static_cast<unsigned char>(cp437), 0, pasting_});
      }
      return;
    }
    utf8Left_ = 0;  // a broken character is dropped; the byte starts afresh
  }
  if (pasting_) {
    FeedPasted(byte, keys);
    return;
  }
  if (!sequence_.empty() && ContinueSequence(byte, keys)) return;
  FeedGround(byte, afterCr, keys);
}

bool KeyDecoder::ContinueSequence(unsigned char byte, std::vector<Key>& keys) {
  if (sequence_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      sequence_ += static_cast<char>(byte);
      return true;
    }
    sequence_.clear();
    keys.push_back(CharKey(KEY_ESCAPE));
    return false;
  }
  bool linuxKey = sequence_.size() >= 3 && sequence_[2] == '[';
  bool isFinal = byte >= 0x40 && byte <= 0x7E;
  bool isParameter = byte >= 0x20 && byte <= 0x3F;
  if (sequence_ == "\x1b[" && byte == '[') {
    sequence_ += '[';
    return true;
  }
  if (!linuxKey && sequence_[1] == '[' && byte == '$') isFinal = true;  // rxvt's shifted keys
  if (isFinal) {
    if (!overlong_) sequence_ += static_cast<char>(byte);
    FinishSequence(keys);
    return true;
  }
  if (isParameter && !linuxKey) {
    if (sequence_.size() < MAX_SEQUENCE) {
      sequence_ += static_cast<char>(byte);
    } else {
      overlong_ = true;
    }
    return true;
  }
  // A control or non-ASCII byte cannot be part of a sequence: the sequence
  // is broken off (and swallowed), the byte is a key of its own.
  sequence_.clear();
  overlong_ = false;
  return false;
}

void KeyDecoder::FinishSequence(std::vector<Key>& keys) {
  if (sequence_ == PASTE_START) {
    pasting_ = true;
    endMatched_ = 0;
    sequence_.clear();
    return;
  }
  Key key = overlong_ ? Key{} : KeyFromSequence(sequence_);
  if (key.ch != 0 || key.scan != 0) keys.push_back(key);
  sequence_.clear();
  overlong_ = false;
}

void KeyDecoder::FeedGround(unsigned char byte, bool afterCr, std::vector<Key>& keys) {
  if (byte == ESC) {
    sequence_.assign(1, ESC);
  } else if (byte == '\r') {
    keys.push_back(CharKey(KEY_ENTER));
    afterCr_ = true;
  } else if (byte == '\n') {
    if (!afterCr) keys.push_back(CharKey(KEY_ENTER));
  } else if (byte == 0x7F || byte == 0x08) {
    keys.push_back(CharKey(KEY_BACKSPACE));
  } else if (byte == 0) {
    // Ctrl-Space or Ctrl-@: it would read as an extended key with no scan code.
  } else if (byte < 0x80) {
    keys.push_back(CharKey(static_cast<char>(byte)));
  } else {
    StartUtf8(byte);  // other bytes 0x80-0xFF cannot start a UTF-8 character: dropped
  }
}

void KeyDecoder::StartUtf8(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    utf8Value_ = byte & 0x1F;
    utf8Left_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    utf8Value_ = byte & 0x0F;
    utf8Left_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    utf8Value_ = byte & 0x07;
    utf8Left_ = 3;
  }
}

void KeyDecoder::FeedPasted(unsigned char byte, std::vector<Key>& keys) {
  if (byte == static_cast<unsigned char>(PASTE_END[endMatched_])) {
    if (++endMatched_ == PASTE_END.size()) {
      pasting_ = false;
      endMatched_ = 0;
    }
    return;
  }
  if (endMatched_ > 0) {
    // Not the end mark after all: its ESC is a control byte of the paste
    // (dropped), the printable bytes after it are pasted text.
    std::string_view seen = PASTE_END.substr(1, endMatched_ - 1);
    endMatched_ = 0;
    for (char c : seen) PasteByte(static_cast<unsigned char>(c), keys);
    FeedPasted(byte, keys);
    return;
  }
  PasteByte(byte, keys);
}

void KeyDecoder::PasteByte(unsigned char byte, std::vector<Key>& keys) {
  if (byte >= 0x20 && byte < 0x7F) {
    keys.push_back(Key{byte, 0, true});
  } else if (byte >= 0x80) {
    StartUtf8(byte);
  }
  // Control bytes (CR, LF and Tab among them) and DEL are dropped.
}

}  // namespace platform
