#pragma once
// The live count: the changes made to the planned count while the mission is
// followed (an unplanned hold, a recycle, a slip of the launch), kept in a
// small text file beside the mission file so that a clock started again goes
// on with the same count.

#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_state.h"
#include "clock/countdown.h"
#include "formats/file_names.h"
#include "platform/files.h"

namespace missionclock {

// The whole mission (launch, landing, events, built-in holds) stands `shift`
// seconds later than planned; while `holding`, the count has stood still
// since the real instant `holdSince` and the mission moves later with every
// second held. `plannedLaunchAt` is the planned launch the changes were made
// against, so that a changed mission file is not given another's changes.
struct LiveState {
  Seconds plannedLaunchAt = 0;
  Seconds shift = 0;
  bool holding = false;
  Seconds holdSince = 0;
  bool InForce() const { return shift != 0 || holding; }
  bool operator==(const LiveState&) const = default;
};

// The instant of the plan that the real instant `now` stands for: the count
// of the plan at that instant is the count shown.
Seconds MissionNow(const LiveState& live, Seconds now);
// How much later than planned the mission stands at the real instant `now`.
Seconds ShiftAt(const LiveState& live, Seconds now);

// The count as the screens and the status line show it at the real instant
// `now`, live changes included.
struct ShownCount {
  CountState count;
  Seconds missionNow = 0;  // the instant of the plan (see MissionNow)
  Seconds shift = 0;       // see ShiftAt
  bool live = false;       // a live change is in force
  bool unplannedHold = false;
  Seconds heldSoFar = 0;  // of the unplanned hold
};
ShownCount ComputeShownCount(const MissionData& mission, const LiveState& live, Seconds now);

// The real time to launch at which the count, running, shows T- `countdown`:
// the countdown plus the built-in holds still to be passed nearer the launch.
// A built-in hold standing at exactly that T- counts as passed.
Seconds ToLaunchAtCountdown(const MissionData& mission, Seconds countdown);

// The changes that each key makes, at the real instant `now`.
LiveState HoldNow(const LiveState& live, Seconds now);
LiveState Resume(const LiveState& live, Seconds now);
// Sets the count back to T- `countdown` and holds there.
LiveState RecycleTo(const MissionData& mission, const LiveState& live, Seconds countdown,
                    Seconds now);
// The launch at `launchAt` (GMT), the count running.
LiveState NewLaunch(const MissionData& mission, Seconds launchAt);

// The live-state file of a mission file (formats/file_names.h).
using formats::LiveFileName;

// The file's text (formats/live_state_file.h): the planned launch, the launch moved by
// `shift`, and the start of the hold or that the count runs.
std::string LiveStateBytes(const LiveState& live);
// Reads that text back (CRLF, LF or CR line ends); nothing when it is damaged
// in any way.
std::optional<LiveState> ParseLiveState(std::string_view bytes);

// The live state of the loaded mission read from its file: none when there is
// no file; a problem (a one-line message) when it is damaged or belongs to
// another planned launch, and then no change is in force.
struct LiveLoad {
  LiveState live;
  std::string problem;
};
LiveLoad ReadLiveState(platform::Files& files, const MissionData& mission);

// Writes the live state atomically; with no change in force the file is
// removed instead. Throws platform::Failure as the file layer does, the file
// as it was. False when the file is in place but the disk reported an error
// after (its directory could not be flushed).
bool WriteLiveState(platform::Files& files, const MissionData& mission, const LiveState& live);

}  // namespace missionclock
