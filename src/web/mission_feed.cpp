/*
 * Holds one snapshot of the mission and its live state, and publishes each change of it as a
 * numbered version. Load comes first: it fills the snapshot and makes the first JSON body, which
 * StateBody dereferences. After that Follow picks up changes made to the files from outside, and
 * Control applies changes asked for here. All three end in NewVersion, and the stored file stamps
 * let Follow tell whether there is anything to read.
 */
#include "web/mission_feed.h"

#include <utility>

#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "platform/failure.h"

namespace web {

using missionclock::LiveCommand;
using missionclock::Seconds;

std::optional<ControlAction> ControlActionNamed(std::string_view name) {
  if (name == "hold") return ControlAction::Hold;
  if (name == "go") return ControlAction::Go;
  if (name == "recycle") return ControlAction::Recycle;
  if (name == "launch") return ControlAction::Launch;
  if (name == "plan") return ControlAction::Plan;
  return std::nullopt;
}

// NewVersion counts up before it serialises, so starting one below makes the first Load publish
// exactly `firstVersion`: 100 is held as 99 until then.
MissionFeed::MissionFeed(platform::Files& files, std::string chosen, long long firstVersion)
    : files_(files), chosen_(std::move(chosen)) {
  snapshot_.version = firstVersion - 1;
}

std::string MissionFeed::LiveName() const {
  return missionclock::LiveFileName(snapshot_.mission.missionFileName);
}

std::vector<std::optional<platform::FileStamp>> MissionFeed::CurrentStamps() {
  const missionclock::MissionData& mission = snapshot_.mission;
  std::vector<std::optional<platform::FileStamp>> stamps;
  // Follow relies on this order by index. The names come from the current mission, so another
  // mission can mean other files.
  for (const std::string& name : {mission.missionFileName, mission.holdListName, LiveName()}) {
    try {
      stamps.push_back(files_.StampIfPresent(name, missionclock::STEP_WATCH_FILES));
    } catch (const platform::Failure&) {
      // A file that cannot be looked at counts as not there: its coming back is a change.
      stamps.push_back(std::nullopt);
    }
  }
  return stamps;
}

void MissionFeed::NewVersion() {
  // Before a mission has loaded, the problem list is the one Load put there and must stay;
  // afterwards it is rebuilt from the two separate texts, so one can clear without the other.
  if (snapshot_.loaded) {
    snapshot_.problem.clear();
    if (!missionProblem_.empty()) snapshot_.problem.push_back(missionProblem_);
    if (!liveProblem_.empty()) snapshot_.problem.push_back(liveProblem_);
  }
  ++snapshot_.version;
  // A new string is made each time, so a holder of an earlier SharedStateBody keeps its body
  // unchanged.
  stateBody_ = std::make_shared<const std::string>(StateJson(snapshot_).dump());
}

// A failed reading is published as a version too, so its problem can be shown; Follow then does
// nothing until a later Load succeeds.
bool MissionFeed::Load() {
  missionclock::MissionLoad load = missionclock::ReadMissionData(files_, chosen_);
  snapshot_.loaded = load.loaded;
  snapshot_.problem = load.problem;
  if (load.loaded) {
    snapshot_.mission = std::move(load.mission);
    missionclock::LiveLoad live = missionclock::ReadLiveState(files_, snapshot_.mission);
    snapshot_.live = live.live;
    liveProblem_ = live.problem;
    stamps_ = CurrentStamps();
  }
  NewVersion();
  return load.loaded;
}

bool MissionFeed::Follow() {
  if (!snapshot_.loaded) return false;
  std::vector<std::optional<platform::FileStamp>> stamps = CurrentStamps();
  if (stamps == stamps_) return false;
  // Slots 0 and 1 are the mission file and the hold list. When only slot 2 differs, the mission is
  // kept and just the live state is read again.
  const bool missionChanged = stamps[0] != stamps_[0] || stamps[1] != stamps_[1];
  // Stored before the reading, so a mission file that fails to read is reported once and not tried
  // again until a stamp changes.
  stamps_ = stamps;
  if (missionChanged) {
    missionclock::MissionLoad load = missionclock::ReadMissionData(files_, chosen_);
    if (!load.loaded) {
      // As the terminal clock does: the last mission stays on show.
      missionProblem_ = load.problem.front() + " - STILL SHOWING THE LAST ONE";
      NewVersion();
      return true;
    }
    snapshot_.mission = std::move(load.mission);
    missionProblem_.clear();
    // The mission just read may name a different hold list, so the stamps are taken again under
    // the new names.
    stamps_ = CurrentStamps();
  }
  missionclock::LiveLoad live = missionclock::ReadLiveState(files_, snapshot_.mission);
  snapshot_.live = live.live;
  liveProblem_ = live.problem;
  NewVersion();
  return true;
}

// The clock's command functions only work out the next state; it is put into the snapshot here
// once accepted. A refusal returns early, with no new version and no write.
ControlOutcome MissionFeed::Control(ControlAction action, const ControlInput& input, Seconds now) {
  const missionclock::MissionData& mission = snapshot_.mission;
  const missionclock::LiveState& live = snapshot_.live;
  LiveCommand command;
  switch (action) {
    case ControlAction::Hold:
      command = missionclock::HoldCommand(mission, live, now);
      break;
    case ControlAction::Go:
      command = missionclock::GoCommand(mission, live, now);
      break;
    case ControlAction::Recycle:
      command = missionclock::RecycleCommand(mission, live, input.countdown, now);
      break;
    case ControlAction::Launch:
      command = missionclock::NewLaunchCommand(mission, live, input.date, input.time, now);
      break;
    case ControlAction::Plan:
      command = missionclock::BackToPlanCommand(live);
      break;
  }
  // `written` starts true and turns false only when a write is tried and fails, so a refusal
  // carries true as well.
  ControlOutcome outcome{command.accepted, true, command.message};
  if (!command.accepted) return outcome;
  // As the clock's session keeps a change: made against this planned launch.
  snapshot_.live = command.next;
  snapshot_.live.plannedLaunchAt = mission.launchAt;
  liveProblem_.clear();
  try {
    missionclock::WriteLiveState(files_, mission, snapshot_.live);
  } catch (const platform::Failure& failure) {
    // The change stays in force in memory and `changed` stays true; the problem text also reaches
    // viewers through the snapshot.
    outcome.written = false;
    liveProblem_ = LiveName() + " CANNOT BE WRITTEN (ERROR " + std::to_string(failure.code) +
                   ") - A RESTART FORGETS THIS CHANGE";
    outcome.message += " - " + liveProblem_;
  }
  // Takes in the stamp of the file just written, so the next Follow does not see this write as an
  // outside change and publish a second version.
  stamps_ = CurrentStamps();
  NewVersion();
  return outcome;
}

}  // namespace web
