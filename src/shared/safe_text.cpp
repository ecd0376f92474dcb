// Terminal-safe text: a control sequence needs a control byte (ESC, CSI as
// C1 U+009B, BEL, ...), so replacing every one of them, and every byte a
// terminal could read as part of one, leaves only text that is drawn.

#include "shared/safe_text.h"

namespace shared {
namespace {

// The length of the valid UTF-8 character starting at text[i], or 0.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  // U+0080 to U+009F are the C1 controls, encoded C2 80 to C2 9F.
  if (lead == 0xC2 && byte(i + 1) <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string SafeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      safe += static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t length = c >= 0x80 ? CharacterLength(text, i) : 0;
    if (length == 0) {
      safe += '?';
      ++i;
    } else {
      safe.append(text.substr(i, length));
      i += length;
    }
  }
  return safe;
}

}  // namespace shared
