#include "clock/view_keys.h"

namespace missionclock {
namespace {

using platform::Key;

// The formats of each function key F2 to F6, in the order a second press
// of the key moves through them.
struct KeyFormats {
  unsigned char scan;
  Format first;
  Format second;
};
constexpr KeyFormats KEY_FORMATS[] = {
    {platform::SCAN_F1 + 1, Format::Countdown, Format::BigCount},
    {platform::SCAN_F1 + 2, Format::ComingEvents, Format::PastEvents},
    {platform::SCAN_F1 + 3, Format::MissionData, Format::TrackingTable},
    {platform::SCAN_F1 + 4, Format::HoldList, Format::HoldList},
    {platform::SCAN_F1 + 5, Format::MissionFiles, Format::MissionFiles},
};

}  // namespace

ClockView ViewAfterKey(const ClockView& view, Key key) {
  ClockView next = view;
  if (key.IsExtended(platform::SCAN_F1)) {
    if (view.format == Format::Help) {
      next.format = view.beforeHelp;
    } else {
      next.beforeHelp = view.format;
      next.format = Format::Help;
    }
    return next;
  }
  for (const KeyFormats& formats : KEY_FORMATS) {
    if (!key.IsExtended(formats.scan)) continue;
    next.format = view.format == formats.first ? formats.second : formats.first;
    return next;
  }
  return next;
}

}  // namespace missionclock
