#include "clock/live_state.h"

#include <vector>

#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "platform/failure.h"
#include "shared/civil_time.h"

namespace missionclock {
namespace {

constexpr std::string_view FIRST_LINE = "VANTORIX LIVE COUNT";

// "MM/DD/YYYY HH:MM:SS GMT" of an instant.
std::string GmtText(Seconds at) {
  const platform::DateTime civil = CivilAt(at, 0);
  return shared::CivilDateText(civil) + " " + shared::CivilTimeText(civil) + " GMT";
}

bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// The instant of a text written by GmtText; nothing for any other text or
// an impossible date or time.
std::optional<Seconds> ParseGmtText(std::string_view text) {
  if (text.size() != 23 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text.substr(19) != " GMT") {
    return std::nullopt;
  }
  platform::DateTime at;
  if (!Digits(text, 0, 2, at.month) || !Digits(text, 3, 2, at.day) ||
      !Digits(text, 6, 4, at.year) || !Digits(text, 11, 2, at.hour) ||
      !Digits(text, 14, 2, at.minute) || !Digits(text, 17, 2, at.second)) {
    return std::nullopt;
  }
  // A day or time beyond its range (31 April, 24:00:00) carries into the next
  // field, so it comes back from the calendar as another text.
  if (at.month < 1 || at.month > 12) return std::nullopt;
  const Seconds seconds = SecondsFromUniversal(at);
  if (GmtText(seconds) != text) return std::nullopt;
  return seconds;
}

// The lines of a text, whatever its line ends; a last line without an end
// counts as a line.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The text after a fixed start of a line, or nothing when the line has another start.
std::optional<std::string_view> After(std::string_view line, std::string_view start) {
  if (line.substr(0, start.size()) != start) return std::nullopt;
  return line.substr(start.size());
}

}  // namespace

Seconds MissionNow(const LiveState& live, Seconds now) {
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
    if (hold.countdown < countdown) toLaunch += hold.duration;
  }
  return toLaunch;
}

LiveState HoldNow(const LiveState& live, Seconds now) {
  if (live.holding) return live;
  LiveState next = live;
  next.holding = true;
  next.holdSince = now;
  return next;
}

LiveState Resume(const LiveState& live, Seconds now) {
  LiveState next = live;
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
  std::string bytes(FIRST_LINE);
  bytes += "\r\nPLANNED LAUNCH " + GmtText(live.plannedLaunchAt) + "\r\n";
  bytes += "LAUNCH " + GmtText(live.plannedLaunchAt + live.shift) + "\r\n";
  if (live.holding) {
    bytes += "HOLDING SINCE " + GmtText(live.holdSince) + "\r\n";
  } else {
    bytes += "COUNTING\r\n";
  }
  return bytes;
}

std::optional<LiveState> ParseLiveState(std::string_view bytes) {
  std::vector<std::string_view> lines = Lines(bytes);
  if (lines.size() != 4 || lines[0] != FIRST_LINE) return std::nullopt;
  auto planned = After(lines[1], "PLANNED LAUNCH ");
  auto launch = After(lines[2], "LAUNCH ");
  if (!planned || !launch) return std::nullopt;
  auto plannedAt = ParseGmtText(*planned);
  auto launchAt = ParseGmtText(*launch);
  if (!plannedAt || !launchAt) return std::nullopt;
  LiveState live;
  live.plannedLaunchAt = *plannedAt;
  live.shift = *launchAt - *plannedAt;
  if (lines[3] != "COUNTING") {
    auto since = After(lines[3], "HOLDING SINCE ");
    if (!since) return std::nullopt;
    auto holdSince = ParseGmtText(*since);
    if (!holdSince) return std::nullopt;
    live.holding = true;
    live.holdSince = *holdSince;
  }
  return live;
}

LiveLoad ReadLiveState(platform::Files& files, const MissionData& mission) {
  LiveLoad load;
  load.live.plannedLaunchAt = mission.launchAt;
  const std::string name = LiveFileName(mission.missionFileName);
  std::optional<std::string> bytes;
  try {
    // A live-state file is a few lines; anything large is no live state.
    bytes = platform::ReadIfPresentWithin(files, name, 4096, STEP_READ_LIVE_STATE);
  } catch (const platform::Failure& failure) {
    load.problem = "LIVE STATE " + name + " CANNOT BE READ (ERROR " + std::to_string(failure.code) +
                   ") - IGNORED";
    return load;
  }
  if (!bytes) return load;
  std::optional<LiveState> live = ParseLiveState(*bytes);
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
    saved.plannedLaunchAt = mission.launchAt;
    return files
        .Replace(name, LiveStateBytes(saved), STEP_WRITE_LIVE_STATE, platform::NameOrigin::Picked)
        .directoryFlushed;
  }
  platform::RemoveIfPresent(files, name, STEP_WRITE_LIVE_STATE, platform::NameOrigin::Picked);
  return true;
}

}  // namespace missionclock
