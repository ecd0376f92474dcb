#pragma once
// Turns the bytes a terminal sends into the keys of the PC keyboard. Pure: it
// is fed bytes with the elapsed milliseconds at which they arrived, and told
// when time passes without input, so it is tested with fake time.
//
// The choices it makes:
// - ESC alone is the Escape key once ESCAPE_QUIET_MS pass without another
//   byte. ESC followed by anything but '[' or 'O' is Escape followed by that
//   key at once, so keys typed ahead during a long computation (which arrive
//   in one read) are never merged into an Alt combination and lost.
// - A begun sequence (ESC [ or ESC O and more) ends only with its final byte;
//   it is dropped after SEQUENCE_ABANDON_MS of quiet, long enough for a
//   sequence split by a slow connection. Sequences not in the table are
//   swallowed whole, never delivered as stray characters. Modifier forms
//   (ESC[1;5A, ESC[5;5~, rxvt's ESC[5^ and ESC[a) give the plain key.
// - Backspace 0x08 and 0x7F are character 8; CR and LF are Enter (13), and a
//   CR LF pair is one Enter. Byte 0 is dropped.
// - Ctrl-C (3) is an ordinary character: the screens ignore it, and ending a
//   program on it could lose a user's unsaved list (only the terminal
//   console's size notice ends the program on it). Ctrl-Z comes out as
//   character 26 (KEY_SUSPEND); the terminal console takes it as the request
//   to suspend the program and never hands it on.
// - Input is UTF-8: a character that has a code page 437 glyph (128-255) is
//   that byte; other characters and malformed bytes are dropped.
// - A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) gives each pasted
//   character as a key marked `pasted`, decoded from UTF-8 as typed keys are;
//   its control bytes are dropped, CR, LF, Tab and ESC included, so that a
//   paste can only type text, never end an entry or give a command. The end
//   mark may come split across reads at any point. A paste whose end mark
//   never comes ends after PASTE_ABANDON_MS of quiet, so the keyboard is not
//   lost to a terminal that cut the paste short.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {

inline constexpr int ESCAPE_QUIET_MS = 40;
inline constexpr int SEQUENCE_ABANDON_MS = 500;
inline constexpr int PASTE_ABANDON_MS = 2000;
inline constexpr char KEY_SUSPEND = 26;

class KeyDecoder {
 public:
  // Decodes bytes that arrived at nowMs and appends the keys they complete.
  void Feed(std::string_view bytes, long long nowMs, std::vector<Key>& keys);
  // Time passed without input: a lone ESC becomes Escape, a stalled sequence
  // is dropped, a paste without its end mark ends, each once its quiet has passed.
  void Advance(long long nowMs, std::vector<Key>& keys);
  // Milliseconds from nowMs until Advance has something to decide (0 when it
  // is due), or -1 when nothing waits for more bytes.
  int MillisecondsToDecision(long long nowMs) const;
  bool Pending() const { return !sequence_.empty() || utf8Left_ > 0 || pasting_; }

 private:
  void FeedByte(unsigned char byte, std::vector<Key>& keys);
  // Returns whether the byte belonged to the sequence under way.
  bool ContinueSequence(unsigned char byte, std::vector<Key>& keys);
  void FinishSequence(std::vector<Key>& keys);
  void FeedGround(unsigned char byte, bool afterCr, std::vector<Key>& keys);
  // A byte inside a bracketed paste: part of the end mark, or pasted text.
  void FeedPasted(unsigned char byte, std::vector<Key>& keys);
  void PasteByte(unsigned char byte, std::vector<Key>& keys);
  // Begins a UTF-8 character at its lead byte; a byte that leads none is dropped.
  void StartUtf8(unsigned char byte);

  std::string sequence_;   // the escape sequence begun, ESC included
  bool overlong_ = false;  // a sequence too long to be one of ours, swallowed to its end
  char32_t utf8Value_ = 0;
  int utf8Left_ = 0;
  bool afterCr_ = false;
  long long lastByteMs_ = 0;
  bool pasting_ = false;        // inside a bracketed paste
  std::size_t endMatched_ = 0;  // bytes of the paste's end mark seen so far
};

// The key a complete escape sequence stands for, or ch 0 and scan 0 when the
// table holds none. Modifier parameters are ignored.
Key KeyFromSequence(std::string_view sequence);

}  // namespace platform
