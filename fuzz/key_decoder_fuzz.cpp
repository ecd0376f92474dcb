// Feeds the key decoder arbitrary bytes in reads of arbitrary sizes and
// timing. Checks that it never crashes, never yields a key the programs
// cannot receive, and never stays waiting once enough quiet has passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::KeyDecoder decoder;
  std::vector<platform::Key> keys;
  long long now = 0;
  // Each read is a control byte (low 4 bits: length; high 4 bits: the time
  // since the last read, in steps of 10 ms) and that many bytes.
  std::size_t i = 0;
  while (i < size) {
    std::uint8_t control = data[i++];
    std::size_t length = control & 15;
    if (length > size - i) length = size - i;
    now += (control >> 4) * 10;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), length), now, keys);
    i += length;
    if (decoder.MillisecondsToDecision(now) == 0) decoder.Advance(now, keys);
  }
  decoder.Advance(now + platform::PASTE_ABANDON_MS, keys);
  if (decoder.Pending()) std::abort();
  for (const platform::Key& key : keys) {
    bool extended = key.ch == 0;
    if (extended ? key.scan < platform::SCAN_F1 || key.scan > platform::SCAN_DELETE
                 : key.scan != 0 || key.ch == 0x7F || key.ch == '\n') {
      std::abort();
    }
  }
  return 0;
}
