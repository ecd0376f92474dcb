// Property of SafeText: whatever the input, the output holds no byte below
// 0x20 nor DEL, is valid UTF-8 (checked here on its own, not by the code under
// test) and holds no C1 control character; text that is already safe passes
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shared/safe_text.h"

namespace {

// Whether the text is valid UTF-8 without control characters, C0, DEL or C1.
bool IsSafe(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return false;
      ++i;
      continue;
    }
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + length > text.size()) return false;
    char32_t code = c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF) return false;  // overlong, too large
    if (code >= 0xD800 && code <= 0xDFFF) return false;            // surrogates
    if (code >= 0x80 && code <= 0x9F) return false;                // C1 controls
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string safe = shared::SafeText(text);
  if (!IsSafe(safe)) std::abort();
  if (IsSafe(text) && safe != text) std::abort();
  return 0;
}
