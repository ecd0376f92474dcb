// Property of the key decoder: the same bytes give the same keys however the
// reads split them and whatever the timing between the reads, as long as each
// gap stays below the escape quiet. The first byte of the input chooses the
// reads: bit i of a running pattern says whether a read ends after byte i, and
// the gaps come from it too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace {

std::vector<platform::Key> DecodeWhole(std::string_view bytes) {
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  decoder.Feed(bytes, 0, keys);
  decoder.Advance(platform::PASTE_ABANDON_MS, keys);
  return keys;
}

std::vector<platform::Key> DecodeSplit(std::string_view bytes, std::uint8_t seed) {
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  long long now = 0;
  std::uint32_t pattern = seed * 2654435761u + 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    pattern = pattern * 1103515245u + 12345u;
    bool endsRead = (pattern >> 16) & 1;
    if (endsRead || i + 1 == bytes.size()) {
      decoder.Feed(bytes.substr(start, i + 1 - start), now, keys);
      start = i + 1;
      now += (pattern >> 20) % platform::ESCAPE_QUIET_MS;
    }
  }
  decoder.Advance(now + platform::PASTE_ABANDON_MS, keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (DecodeWhole(bytes) != DecodeSplit(bytes, data[0])) std::abort();
  // A read of one byte at a time, the way the terminal console reads.
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    decoder.Feed(bytes.substr(i, 1), static_cast<long long>(i), keys);
  }
  decoder.Advance(static_cast<long long>(bytes.size()) + platform::PASTE_ABANDON_MS, keys);
  if (keys != DecodeWhole(bytes)) std::abort();
  return 0;
}
