#pragma once
// The mission as the web server shows it: read as the terminal clock reads
// it, followed through the changes of its files, changed by the control
// routes with the clock's own rules, and serialised once per version for
// every viewer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/live_commands.h"
#include "platform/files.h"
#include "web/state_json.h"

namespace web {

// The control routes, one for each of the clock's keys H, G, C, N and X.
enum class ControlAction { Hold, Go, Recycle, Launch, Plan };
// The action of a route's last part ("hold", "go", "recycle", "launch",
// "plan"), or nothing.
std::optional<ControlAction> ControlActionNamed(std::string_view name);

// What a control request brought: the T- typed for a recycle, the local date
// and time for a new launch; the other actions take nothing.
struct ControlInput {
  std::string countdown;
  std::string date;
  std::string time;
};

// A control request's outcome: `changed` when the live state changed (and was
// written); otherwise `message` says why not. `written` is false when the
// change is in force but its file could not be written.
struct ControlOutcome {
  bool changed = false;
  bool written = true;
  std::string message;
};

class MissionFeed {
 public:
  // `chosen` names the mission as on the command line (empty: the settings'
  // one). `firstVersion` is the version of the first reading; every change
  // adds one. The files are read and stamped through `files`, which must
  // outlive the feed.
  MissionFeed(platform::Files& files, std::string chosen, long long firstVersion);

  // The first reading. False (with the problem in Snapshot().problem) when the
  // mission cannot be read.
  bool Load();
  // Reads again the files changed since the last look (their stamps only are
  // looked at otherwise). A mission file that no longer reads keeps the last
  // mission shown, with the problem. True when the version changed.
  bool Follow();
  // Makes the change of the key the action stands for, at the real instant
  // `now`, and keeps it in the live-state file. Nothing changes when the
  // clock's checks refuse it.
  ControlOutcome Control(ControlAction action, const ControlInput& input,
                         missionclock::Seconds now);

  const MissionSnapshot& Snapshot() const { return snapshot_; }
  // The /state.json body of the current version.
  const std::string& StateBody() const { return *stateBody_; }
  std::shared_ptr<const std::string> SharedStateBody() const { return stateBody_; }
  long long Version() const { return snapshot_.version; }
  // The live-state file's name.
  std::string LiveName() const;

 private:
  // The stamps of the mission file, the hold list and the live-state file, in
  // that order; nothing for a file that is not there or cannot be looked at.
  std::vector<std::optional<platform::FileStamp>> CurrentStamps();
  void NewVersion();

  platform::Files& files_;
  std::string chosen_;
  MissionSnapshot snapshot_;
  std::shared_ptr<const std::string> stateBody_;
  std::vector<std::optional<platform::FileStamp>> stamps_;
  // What is wrong with the mission file read again, and with the live-state
  // file; together they make the snapshot's problem.
  std::string missionProblem_;
  std::string liveProblem_;
};

}  // namespace web
