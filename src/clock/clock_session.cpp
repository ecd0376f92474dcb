/*
 * Runs the clock as a loop of one pass per second or per key: look for changed files, ring the
 * bell, draw, then wait. A key goes to the open question if there is one, otherwise to the
 * commands. The mission, its live state, the file stamps and the last moment seen belong together,
 * so code that replaces one has to bring the others into line. A problem with a file becomes a
 * note on the key line and the loop carries on.
 */
#include "clock/clock_session.h"

#include <algorithm>
#include <utility>

#include "clock/broadcast.h"
#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "clock/view_screen.h"
#include "platform/failure.h"

namespace missionclock {
namespace {

// How long a confirmation or a problem stands on the key line.
constexpr Seconds NOTE_SECONDS = 5;

}  // namespace

Session::Session(platform::Console& console, platform::Files& files, const ClockOptions& options,
                 MissionData mission)
    : console_(console), files_(files), options_(options) {
  chosen_ = options.mission;
  Take(std::move(mission));
}

SessionEnd Session::RunKeyLoop() {
  std::optional<Seconds> checked;
  for (;;) {
    platform::DateTime universal = console_.UniversalNow();
    const Seconds now = SecondsFromUniversal(universal);
    // Several keys can arrive within one second, so the file check and the bell run once for it,
    // while the drawing below runs on each pass and shows a key's effect at once.
    if (checked != now) {
      ReloadChangedFiles(now);
      RingAtMoments(now);
      checked = now;
    }
    Draw(now);
    // Waking at the boundary itself (never sleeping a fixed second, which
    // drifts) keeps the shown second within a few milliseconds of the real one.
    int toNextSecond = std::clamp(1000 - universal.millisecond, 1, 1000);
    // With 250 ms of the second gone the wait is at most 750 ms. A wait that ends without a key
    // goes round to draw the new second.
    if (!console_.WaitForKey(toNextSecond)) continue;
    platform::Key key = console_.ReadKey();
    // Tested before the question, so Ctrl-C ends the clock even while an answer is being typed.
    if (IsInterrupt(key)) return SessionEnd::Interrupt;
    if (question_ != Question::None) {
      Answer(key, now);
    } else if (key.IsChar(platform::KEY_ESCAPE)) {
      return SessionEnd::Escape;
    } else {
      Command(key, now);
    }
  }
}

// The mission must be in place first, because the live state is read for it and the watched names
// come from it.
void Session::Take(MissionData mission) {
  mission_ = std::move(mission);
  LiveLoad live = ReadLiveState(files_, mission_);
  live_ = live.live;
  // No instant is at hand here to time a note, so the problems wait in pendingNote_ for a caller
  // that has one.
  pendingNote_ = mission_.zoneProblem;
  if (!live.problem.empty()) {
    pendingNote_ = pendingNote_.empty() ? live.problem : pendingNote_ + " - " + live.problem;
  }
  stamps_ = CurrentStamps();
  // Without a previous moment the bell cannot ring for the jump from one mission's time to
  // another's.
  lastMoment_.reset();
}

std::vector<std::string> Session::WatchedNames() const {
  // ReloadChangedFiles relies on the live-state file being last.
  return {mission_.missionFileName, mission_.holdListName, mission_.zoneFileName,
          LiveFileName(mission_.missionFileName)};
}

std::vector<std::optional<platform::FileStamp>> Session::CurrentStamps() {
  std::vector<std::optional<platform::FileStamp>> stamps;
  for (const std::string& name : WatchedNames()) {
    try {
      stamps.push_back(files_.StampIfPresent(name, STEP_WATCH_FILES));
    } catch (const platform::Failure&) {
      // A file that cannot be looked at counts as not there: its coming back is a change.
      stamps.push_back(std::nullopt);
    }
  }
  return stamps;
}

void Session::Note(std::string text, Seconds now) {
  note_ = std::move(text);
  noteUntil_ = now + NOTE_SECONDS;
}

void Session::ReloadChangedFiles(Seconds now) {
  // Problems still pending from a load stay up for 2 * 5 = 10 seconds, twice as long as an
  // ordinary note.
  if (!pendingNote_.empty()) {
    Note(pendingNote_, now);
    noteUntil_ = now + 2 * NOTE_SECONDS;
    pendingNote_.clear();
  }
  std::vector<std::optional<platform::FileStamp>> stamps = CurrentStamps();
  if (stamps == stamps_) return;
  // Every file but the live state's is part of the mission.
  const bool missionChanged = !std::equal(stamps.begin(), stamps.end() - 1, stamps_.begin());
  // Stored before anything is read, so a file that fails to load is reported once and tried again
  // only when a stamp changes, not every second.
  stamps_ = stamps;
  if (missionChanged) {
    MissionLoad load = ReadMissionData(files_, chosen_);
    if (!load.loaded) {
      Note(load.problem.front() + " - STILL SHOWING THE LAST ONE", now);
      return;
    }
    Take(std::move(load.mission));
    if (!pendingNote_.empty()) Note(pendingNote_, now);
    pendingNote_.clear();
    return;
  }
  LiveLoad live = ReadLiveState(files_, mission_);
  live_ = live.live;
  lastMoment_.reset();
  if (!live.problem.empty()) Note(live.problem, now);
}

void Session::RingAtMoments(Seconds now) {
  const Seconds moment = MissionNow(live_, now);
  // The first pass after a reset only records the moment. It is recorded with the bell off too, so
  // switching the bell on does not ring for what has already gone by.
  if (bell_ && lastMoment_ && options_.ringBell && MomentCame(mission_, *lastMoment_, moment)) {
    options_.ringBell();
  }
  lastMoment_ = moment;
}

void Session::Draw(Seconds now) {
  ScreenExtras extras;
  extras.live = live_;
  extras.bell = bell_;
  extras.escapeEnds = !options_.startedByLauncher;
  // A note made at second 100 has noteUntil_ 105 and is drawn for seconds 100 to 104.
  if (now < noteUntil_) extras.note = note_;
  extras.asking = question_ != Question::None;
  extras.question = QuestionText(question_, LaunchLocal());
  extras.typed = typed_.text;
  extras.cursor = typed_.cursor;
  extras.rejection = rejection_;
  extras.missionFiles = &listings_;
  DrawClockScreen(console_.screen(), mission_, view_, now, extras);
}

ShownCount Session::Shown(Seconds now) const { return ComputeShownCount(mission_, live_, now); }

void Session::Change(const LiveState& next, const std::string& confirmation, Seconds now) {
  // The change takes effect in memory before it is written, so a failed write costs only its
  // survival over a restart. A failure's note replaces the confirmation.
  live_ = next;
  live_.plannedLaunchAt = mission_.launchAt;
  lastMoment_.reset();
  Note(confirmation, now);
  try {
    // In place either way; an error after the rename does not lose the change.
    if (!WriteLiveState(files_, mission_, live_)) {
      Note(LiveFileName(mission_.missionFileName) +
               " SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT",
           now);
    }
  } catch (const platform::Failure& failure) {
    Note(LiveFileName(mission_.missionFileName) + " CANNOT BE WRITTEN (ERROR " +
             std::to_string(failure.code) + ") - A RESTART FORGETS THIS CHANGE",
         now);
  }
  // Taken after the write, so that the next check does not mistake the clock's own change for
  // another program's.
  stamps_ = CurrentStamps();
}

void Session::Apply(const LiveCommand& command, Seconds now) {
  if (command.accepted) {
    Change(command.next, command.message, now);
  } else {
    Note(command.message, now);
  }
}

}  // namespace missionclock
