// The clock's reader of live-state files (".LIV") on any bytes. A state it
// accepts must be written back to the same bytes' meaning (read again, the
// same state), and the count, the status line and every screen drawn from it
// must stay inside the screen. Reading never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "asan_options.h"
#include "clock/clock_outside.h"
#include "clock/live_state.h"
#include "clock/view_screen.h"

namespace {

// A small mission around a fixed launch: two events and one built-in hold.
missionclock::MissionData Mission() {
  missionclock::MissionData mission;
  mission.missionName = "FUZZ";
  mission.missionFileName = "FUZZ.JDF";
  mission.launchAt = missionclock::SecondsFromUniversal({1996, 6, 30, 16, 3, 30, 0});
  mission.landingAt = mission.launchAt + 11 * missionclock::SECONDS_PER_DAY;
  mission.events = {{"BEFORE", mission.launchAt - 300}, {"AFTER", mission.launchAt + 600}};
  mission.holds = {{540, 600, 0, 0}};
  missionclock::PrepareHolds(mission.holds);
  return mission;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const missionclock::MissionData mission = Mission();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<missionclock::LiveState> live = missionclock::ParseLiveState(bytes);
  if (!live) return 0;
  if (missionclock::ParseLiveState(missionclock::LiveStateBytes(*live)) != live) std::abort();
  // Seen at the launch the state was made against, and at its hold's start.
  live->plannedLaunchAt = mission.launchAt;
  platform::Screen screen;
  for (missionclock::Seconds now : {mission.launchAt - 1000, live->holdSince}) {
    missionclock::ShownCount shown = missionclock::ComputeShownCount(mission, *live, now);
    if (shown.live != live->InForce()) std::abort();
    if (missionclock::StatusLine(mission, *live, now).find('\n') != std::string::npos) std::abort();
    missionclock::ScreenExtras extras;
    extras.live = *live;
    for (missionclock::Format format :
         {missionclock::Format::Countdown, missionclock::Format::BigCount,
          missionclock::Format::ComingEvents, missionclock::Format::HoldList}) {
      missionclock::ClockView view;
      view.format = format;
      missionclock::DrawClockScreen(screen, mission, view, now, extras);
      if (screen.RowText(25).find("F1 Help") == std::string::npos) std::abort();
      if (screen.RowText(2).find("Vantorix Mission Clock") == std::string::npos) std::abort();
    }
  }
  return 0;
}
