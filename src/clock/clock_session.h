#pragma once
// One run of the clock on a loaded mission: its key loop, which redraws the
// screen each second, notices files changed by other programs and rings the
// bell; the commands of its keys; and the questions it asks on the key line.
// The three parts are clock_session.cpp, session_commands.cpp and
// session_questions.cpp.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/clock.h"
#include "clock/clock_state.h"
#include "clock/live_commands.h"
#include "clock/live_state.h"
#include "clock/mission_directory.h"
#include "clock/mission_list.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shared/line_edit.h"

namespace missionclock {

// The question asked on the key line, if any.
enum class Question { None, Recycle, LaunchDate, LaunchTime, BackToPlan };

// How the key loop ended: Escape on the clock screen, or Ctrl-C anywhere.
enum class SessionEnd { Escape, Interrupt };

// Ctrl-C typed (not pasted): the clock ends, as an interrupt would end it.
inline bool IsInterrupt(platform::Key key) { return key.IsChar(3); }

// What is shown, the live state, the question being asked, and the stamps of
// the files watched.
class Session {
 public:
  Session(platform::Console& console, platform::Files& files, Directory& directory,
          const ClockOptions& options, MissionData mission);

  // The clock's key loop: draws each second and waits, without using the
  // processor, until the next second begins or a key arrives. Returns at
  // Escape on a clock screen (a question takes it to abandon itself) or Ctrl-C.
  SessionEnd RunKeyLoop();

 private:
  // A newly loaded mission with its live state; the stamps start from its files.
  void Take(MissionData mission);
  // The mission file, the hold list, the zone file and, last, the live-state file.
  std::vector<std::string> WatchedNames() const;
  std::vector<std::optional<ChangeStamp>> CurrentStamps();
  // A note on the key line for a few seconds from now.
  void Note(std::string text, Seconds now);
  // Another window converted again, edited the holds or changed the live
  // count: the files are read again and the format shown stays.
  void ReloadChangedFiles(Seconds now);
  // The bell at the launch, at an event's time and as an event starts to
  // blink; moments skipped by a live change do not ring.
  void RingAtMoments(Seconds now);
  void Draw(Seconds now);
  ShownCount Shown(Seconds now) const;
  // A live change in force from now on, kept in its file.
  void Change(const LiveState& next, const std::string& confirmation, Seconds now);
  // A live change made when accepted; its message on the key line either way.
  void Apply(const LiveCommand& command, Seconds now);

  // The commands (session_commands.cpp).
  // A key on a clock screen with no question asked.
  void Command(platform::Key key, Seconds now);
  // Function keys change the format; arrows and pages scroll the table shown
  // or move the bar of the mission list.
  void Navigate(platform::Key key);
  // The rows a Page Up or Page Down moves by: as many as the table shown holds on the
  // screen, so that paging through it shows every row once.
  long long PageRows();
  // Moves the table shown, or the bar of the mission list, by `step` rows.
  void Scroll(long long step);
  // F6: the mission files listed afresh, the bar on the mission shown.
  void ListMissions();
  // Enter on F6: the mission under the bar is read and shown from its count.
  void ShowChosenMission(Seconds now);

  // The questions (session_questions.cpp).
  void Ask(Question question);
  std::string QuestionText() const;
  // The name under which Up finds the previous answer to the question asked.
  std::string_view QuestionName() const;
  // The live launch in the mission's local time.
  platform::DateTime LaunchLocal() const;
  // A key while a question is asked on the key line.
  void Answer(platform::Key key, Seconds now);
  // The typed answer is cleared (Up brings it back) and the message blinks above the question.
  void Reject(const std::string& message);
  // The answer given with Enter: accepted and carried out, or refused and
  // asked again.
  void Settle(Seconds now);

  platform::Console& console_;
  platform::Files& files_;
  Directory& directory_;
  const ClockOptions& options_;
  std::string chosen_;
  MissionData mission_;
  LiveState live_;
  ClockView view_;
  bool bell_ = false;
  std::string note_;
  Seconds noteUntil_ = 0;
  std::string pendingNote_;
  Question question_ = Question::None;
  shared::LineEdit typed_;
  shared::Answers answers_;
  std::string rejection_;
  std::string launchDate_;
  std::vector<MissionListing> listings_;
  std::vector<std::optional<ChangeStamp>> stamps_;
  std::optional<Seconds> lastMoment_;
};

}  // namespace missionclock
