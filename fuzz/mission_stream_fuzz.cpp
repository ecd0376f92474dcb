// The mission file read a piece at a time (as CLOCK --status reads it) against
// the whole-file reading, on any bytes: the same damage, and for a file without
// damage the same failure or the same header and events. The first byte of the
// input chooses the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "asan_options.h"
#include "formats/mission_file.h"
#include "platform/failure.h"

namespace {

bool SameHeader(const formats::MissionHeader& a, const formats::MissionHeader& b) {
  return a.missionName == b.missionName && a.trackingTable == b.trackingTable &&
         a.specialTable == b.specialTable && a.intervalTexts == b.intervalTexts &&
         a.reservedTexts == b.reservedTexts && a.launchText == b.launchText &&
         a.landingText == b.landingText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t pieceSize = 1 + data[0] % 64;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<formats::MissionDamage> damage = formats::FindMissionDamage(bytes);
  std::optional<formats::MissionFile> whole;
  if (!damage) {
    try {
      whole = formats::ParseMissionFile(bytes, 1);
    } catch (const platform::Failure& failure) {
      if (failure.code != platform::FAIL_PAST_END) std::abort();
    }
  }

  std::optional<formats::MissionHeader> header;
  std::vector<std::pair<std::string, std::string>> events;
  formats::MissionStream stream(
      [&](const formats::MissionHeader& read) {
        if (header) std::abort();  // the header comes once
        header = read;
      },
      [&](std::string_view name, std::string_view text, double, std::size_t) {
        if (!header) std::abort();  // never an event before the header
        events.emplace_back(name, text);
      },
      1);
  bool failed = false;
  try {
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
      stream.Feed(bytes.substr(at, pieceSize));
    }
    stream.Finish();
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) std::abort();
    failed = true;
  }

  if (stream.damage() != damage) std::abort();
  if (damage) return 0;
  if (failed != !whole.has_value()) std::abort();
  if (!whole) return 0;
  if (!header || !SameHeader(*header, whole->header)) std::abort();
  if (events.size() != whole->events.size()) std::abort();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].first != whole->events[i].name ||
        events[i].second != whole->events[i].dayNumberText) {
      std::abort();
    }
  }
  return 0;
}
