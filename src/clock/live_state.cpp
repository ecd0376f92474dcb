/*
 * Keeps the live count as a shift against the plan plus an optional running hold, and turns a real
 * instant into an instant of the plan. The key functions return a changed copy and leave their
 * input alone; ComputeShownCount feeds the translated instant to the planned count. On disk the
 * shift is kept as two launch instants, and reading derives it again from their difference.
 */
#include "clock/live_state.h"

#include <cstdint>

#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "formats/file_limits.h"
#include "formats/live_state_file.h"
#include "platform/failure.h"

namespace missionclock {

Seconds MissionNow(const LiveState& live, Seconds now) {
  // While holding, `now` drops out, so the result stays the same however long the hold lasts.
  return (live.holding ? live.holdSince : now) - live.shift;
}

Seconds ShiftAt(const LiveState& live, Seconds now) {
  return live.shift + (live.holding ? now - live.holdSince : 0);
}

ShownCount ComputeShownCount(const MissionData& mission, const LiveState& live, Seconds now) {
  ShownCount shown;
  shown.missionNow = MissionNow(live, now);
  shown.shift = ShiftAt(live, now);
  shown.live = live.InForce();
  shown.count = ComputeCount(mission, shown.missionNow);
  // The phase comes from the frozen instant, so waiting past the planned launch time does not end
  // the hold shown here.
  if (live.holding && shown.count.phase == Phase::BeforeLaunch) {
    shown.unplannedHold = true;
    shown.count.holding = true;
    shown.heldSoFar = now - live.holdSince;
  }
  return shown;
}

Seconds ToLaunchAtCountdown(const MissionData& mission, Seconds countdown) {
  Seconds toLaunch = countdown;
  for (const Hold& hold : mission.holds) {
    // With holds of 300 s at T-600 and 1200 s at T-3600, a countdown of 1800 gives 2100: only the
    // nearer hold is still to come.
    if (hold.countdown < countdown) toLaunch += hold.duration;
  }
  return toLaunch;
}

LiveState HoldNow(const LiveState& live, Seconds now) {
  // A second hold must keep the first `holdSince`, or the seconds already held would drop out of
  // the shift.
  if (live.holding) return live;
  LiveState next = live;
  next.holding = true;
  next.holdSince = now;
  return next;
}

LiveState Resume(const LiveState& live, Seconds now) {
  LiveState next = live;
  // Folding the held time into the shift keeps the count from jumping: shift 60, held from 1000 to
  // 1030, gives shift 90, and the plan instant is 940 before and after.
  next.shift = ShiftAt(live, now);
  next.holding = false;
  next.holdSince = 0;
  return next;
}

LiveState RecycleTo(const MissionData& mission, const LiveState& live, Seconds countdown,
                    Seconds now) {
  // The mission moves so that the real time to launch now is the one at
  // which the running count shows that T-; the hold keeps it there.
  LiveState next = live;
  // This replaces the old shift, not adds to it. With launch at 10000, now 9900 and 2100 to go,
  // the shift is 2000 and the plan instant 7900.
  next.shift = now + ToLaunchAtCountdown(mission, countdown) - mission.launchAt;
  next.holding = true;
  next.holdSince = now;
  return next;
}

LiveState NewLaunch(const MissionData& mission, Seconds launchAt) {
  LiveState next;
  next.plannedLaunchAt = mission.launchAt;
  next.shift = launchAt - mission.launchAt;
  return next;
}

std::string LiveStateBytes(const LiveState& live) {
  std::optional<std::int64_t> holdingSince;
  if (live.holding) holdingSince = live.holdSince;
  return formats::LiveStateFileBytes(
      {live.plannedLaunchAt, live.plannedLaunchAt + live.shift, holdingSince});
}

std::optional<LiveState> ParseLiveState(std::string_view bytes) {
  std::optional<formats::LiveStateRecord> record = formats::ParseLiveStateFile(bytes);
  if (!record) return std::nullopt;
  LiveState live;
  live.plannedLaunchAt = record->plannedLaunchAt;
  live.shift = record->launchAt - record->plannedLaunchAt;
  live.holding = record->holdingSince.has_value();
  live.holdSince = record->holdingSince.value_or(0);
  return live;
}

LiveLoad ReadLiveState(platform::Files& files, const MissionData& mission) {
  LiveLoad load;
  // Every early return below hands back this state, with no shift and no hold.
  load.live.plannedLaunchAt = mission.launchAt;
  const std::string name = LiveFileName(mission.missionFileName);
  // A live-state file is a few lines; anything large is no live state.
  std::string bytes;
  try {
    const platform::ReadResult read =
        platform::ReadFile(files, name, formats::LIVE_STATE_LIMIT, bytes, STEP_READ_LIVE_STATE);
    if (read.IsMissing()) return load;
    if (!read.IsRead()) {
      load.problem = "LIVE STATE " + name + " " + platform::RefusalWords(read) + " - IGNORED";
      return load;
    }
  } catch (const platform::Failure& failure) {
    load.problem = "LIVE STATE " + name + " CANNOT BE READ (ERROR " + std::to_string(failure.code) +
                   ") - IGNORED";
    return load;
  }
  std::optional<LiveState> live = ParseLiveState(bytes);
  if (!live) {
    load.problem = "LIVE STATE " + name + " IS DAMAGED - IGNORED";
    return load;
  }
  if (live->plannedLaunchAt != mission.launchAt) {
    load.problem = "LIVE STATE " + name + " IS FOR ANOTHER LAUNCH - IGNORED";
    return load;
  }
  load.live = *live;
  return load;
}

bool WriteLiveState(platform::Files& files, const MissionData& mission, const LiveState& live) {
  const std::string name = LiveFileName(mission.missionFileName);
  if (live.InForce()) {
    LiveState saved = live;
    // ReadLiveState refuses a file whose planned launch differs from the mission's, so the
    // mission's own is written.
    saved.plannedLaunchAt = mission.launchAt;
    return files
        .Replace(name, LiveStateBytes(saved), STEP_WRITE_LIVE_STATE, platform::NameOrigin::Picked)
        .directoryFlushed;
  }
  platform::RemoveIfPresent(files, name, STEP_WRITE_LIVE_STATE, platform::NameOrigin::Picked);
  return true;
}

}  // namespace missionclock
