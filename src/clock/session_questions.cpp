// The questions of the key line: a recycle to an earlier T-, a new launch
// date and time, and the way back to the planned count.

#include <string>

#include "clock/clock_session.h"
#include "clock/countdown.h"
#include "clock/live_commands.h"
#include "shared/civil_time.h"
#include "shared/day_numbers.h"
#include "shared/time_text.h"

namespace missionclock {
namespace {

// The longest answer typed on the key line.
constexpr std::size_t ANSWER_LENGTH = 20;

}  // namespace

std::string Session::QuestionText() const {
  switch (question_) {
    case Question::Recycle:
      return "RECYCLE TO T- (D/HH:MM:SS)";
    case Question::LaunchDate:
      return "NEW LAUNCH DATE, LOCAL (MM/DD/YYYY) [" + shared::CivilDateText(LaunchLocal()) + "]";
    case Question::LaunchTime:
      return "NEW LAUNCH TIME, LOCAL (HH:MM:SS) [" + shared::CivilTimeText(LaunchLocal()) + "]";
    case Question::BackToPlan:
      return "BACK TO THE PLANNED COUNT (Y/N)";
    case Question::None:
      break;
  }
  return "";
}

std::string_view Session::QuestionName() const {
  switch (question_) {
    case Question::Recycle:
      return "RECYCLE";
    case Question::LaunchDate:
      return "LAUNCH DATE";
    case Question::LaunchTime:
      return "LAUNCH TIME";
    case Question::BackToPlan:
    case Question::None:
      break;
  }
  return "";
}

// The launch as it now stands, the planned one plus the live shift. It gives both the default in
// the question's brackets and the value an empty answer stands for, so the two agree.
platform::DateTime Session::LaunchLocal() const {
  return CivilAt(mission_.launchAt + live_.shift, mission_.gmtDifferenceHours);
}

// Opens a question with a fresh line and no rejection. question_ has to be set first, because
// QuestionName reads it to find the previous answer.
void Session::Ask(Question question) {
  question_ = question;
  typed_ = shared::LineEdit{};
  typed_.width = ANSWER_LENGTH;
  auto previous = answers_.previous.find(QuestionName());
  if (previous != answers_.previous.end()) typed_.recall = previous->second;
  rejection_.clear();
}

// Takes one key of an open question. Escape drops the question, BackToPlan is settled by a single
// letter, and the others collect keys in typed_ until Apply reports Finished; then Settle judges
// the line.
void Session::Answer(platform::Key key, Seconds now) {
  if (key.IsChar(platform::KEY_ESCAPE)) {
    question_ = Question::None;
    Note("NOTHING CHANGED", now);
    return;
  }
  if (question_ == Question::BackToPlan) {
    // A pasted key counts as no letter, so a paste cannot answer. Keys other than Y, N and Escape
    // leave the question open.
    char c = key.pasted ? '\0' : static_cast<char>(key.ch);
    if (c == 'Y' || c == 'y') {
      question_ = Question::None;
      Apply(BackToPlanCommand(live_), now);
    } else if (c == 'N' || c == 'n') {
      question_ = Question::None;
      Note("THE LIVE COUNT STAYS", now);
    }
    return;
  }
  if (typed_.Apply(key) != shared::EditOutcome::Finished) return;
  typed_.text = shared::TrimBlanks(typed_.text);
  // Stored before Settle, which may move on to another question and so change QuestionName. A
  // rejected answer is therefore kept for recall too.
  if (!typed_.text.empty()) answers_.previous[std::string(QuestionName())] = typed_.text;
  Settle(now);
}

// Leaves question_ alone, so the same question stays open for another try; the width and recall
// set by Ask stay as well.
void Session::Reject(const std::string& message) {
  rejection_ = message;
  typed_.text.clear();
  typed_.cursor = 0;
}

void Session::Settle(Seconds now) {
  const ShownCount shown = Shown(now);
  // The count may have reached the launch while the answer was typed, so the phase is looked at
  // again before anything changes.
  if (shown.count.phase != Phase::BeforeLaunch) {
    question_ = Question::None;
    Note("THE MISSION HAS LAUNCHED - THE COUNT STAYS AS IT IS", now);
    return;
  }
  switch (question_) {
    case Question::Recycle: {
      // The command is worked out first, and its next state reaches Change only if it was
      // accepted.
      const LiveCommand recycle = RecycleCommand(mission_, live_, typed_.text, now);
      if (!recycle.accepted) {
        Reject(recycle.message);
      } else {
        question_ = Question::None;
        Change(recycle.next, recycle.message, now);
      }
      break;
    }
    case Question::LaunchDate: {
      // An empty answer takes the date shown in the brackets and passes the same validation as a
      // typed one.
      std::string text = typed_.text.empty() ? shared::CivilDateText(LaunchLocal()) : typed_.text;
      shared::Validation date = shared::ValidateDateText(text);
      if (!date.accepted) {
        Reject(date.message);
      } else {
        // The date alone changes nothing in the count. It waits here for the time, so Escape at
        // the next question leaves the count as it was.
        launchDate_ = date.text;
        Ask(Question::LaunchTime);
      }
      break;
    }
    case Question::LaunchTime: {
      std::string text = typed_.text.empty() ? shared::CivilTimeText(LaunchLocal()) : typed_.text;
      const LiveCommand launch = NewLaunchCommand(mission_, live_, launchDate_, text, now);
      if (!launch.accepted) {
        Reject(launch.message);
        // Only the time is asked again; the date accepted before stays in launchDate_.
        break;
      }
      question_ = Question::None;
      Change(launch.next, launch.message, now);
      break;
    }
    case Question::BackToPlan:
    case Question::None:
      break;
  }
}

}  // namespace missionclock
