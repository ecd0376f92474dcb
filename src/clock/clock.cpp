#include "clock/clock.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "clock/broadcast.h"
#include "clock/clock_screens.h"
#include "clock/countdown.h"
#include "clock/live_state.h"
#include "clock/mission_data.h"
#include "clock/mission_list.h"
#include "clock/step_references.h"
#include "platform/failure.h"
#include "shared/civil_time.h"
#include "shared/day_numbers.h"
#include "shared/number_text.h"
#include "shared/time_text.h"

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

// How long a confirmation or a problem stands on the key line.
constexpr Seconds NOTE_SECONDS = 5;
// The longest answer typed on the key line.
constexpr std::size_t ANSWER_LENGTH = 20;

// The clock's report of an unexpected failure, from the numeric print forms
// of its code and step reference (" 48 ").
std::string ReportWording(const std::string& codeText, const std::string& stepText) {
  return "PROGRAM CLOCK HAS AN UNEXPECTED ERROR" + codeText + "IN LINE" + stepText;
}

bool IsEscape(Key key) { return key.IsChar(platform::KEY_ESCAPE); }

// Without a directory of its own, the clock lists nothing and stamps a file
// through the file layer (its size and checksum), which tests use.
class FilesDirectory : public Directory {
 public:
  explicit FilesDirectory(platform::Files& files) : files_(files) {}
  std::vector<std::string> FileNames() override { return {}; }
  std::optional<ChangeStamp> Stamp(const std::string& name) override {
    try {
      auto stamp = files_.StampIfPresent(name, STEP_WATCH_FILES);
      if (!stamp) return std::nullopt;
      return ChangeStamp{stamp->size, static_cast<std::int64_t>(stamp->checksum)};
    } catch (const platform::Failure&) {
      return std::nullopt;
    }
  }

 private:
  platform::Files& files_;
};

// The message screen waits for Escape alone.
void ShowProblem(platform::Console& console, const MissionLoad& load) {
  DrawProblemScreen(console.screen(), load);
  while (!IsEscape(console.ReadKey())) {
  }
}

enum class Question { None, Recycle, LaunchDate, LaunchTime, BackToPlan };

// One run of the clock on a loaded mission: what is shown, the live state,
// the question being asked, and the stamps of the files it watches.
class Session {
 public:
  Session(platform::Console& console, platform::Files& files, Directory& directory,
          const ClockOptions& options, MissionData mission)
      : console_(console), files_(files), directory_(directory), options_(options) {
    chosen_ = options.mission;
    Take(std::move(mission));
  }

  // The clock's key loop: draws each second and waits, without using the
  // processor, until the next second begins or a key arrives. Returns at Escape.
  void RunKeyLoop() {
    std::optional<Seconds> checked;
    for (;;) {
      platform::DateTime universal = console_.UniversalNow();
      const Seconds now = SecondsFromUniversal(universal);
      if (checked != now) {
        ReloadChangedFiles(now);
        RingAtMoments(now);
        checked = now;
      }
      Draw(now);
      // Waking at the boundary itself (never sleeping a fixed second, which
      // drifts) keeps the shown second within a few milliseconds of the real one.
      int toNextSecond = std::clamp(1000 - universal.millisecond, 1, 1000);
      if (!console_.WaitForKey(toNextSecond)) continue;
      Key key = console_.ReadKey();
      if (question_ != Question::None) {
        Answer(key, now);
      } else if (IsEscape(key)) {
        return;
      } else {
        Command(key, now);
      }
    }
  }

 private:
  // A newly loaded mission with its live state; the stamps start from its files.
  void Take(MissionData mission) {
    mission_ = std::move(mission);
    LiveLoad live = ReadLiveState(files_, mission_);
    live_ = live.live;
    if (!live.problem.empty()) pendingNote_ = live.problem;
    stamps_ = CurrentStamps();
    lastMoment_.reset();
  }

  std::vector<std::string> WatchedNames() const {
    return {mission_.missionFileName, mission_.holdListName,
            LiveFileName(mission_.missionFileName)};
  }

  std::vector<std::optional<ChangeStamp>> CurrentStamps() {
    std::vector<std::optional<ChangeStamp>> stamps;
    for (const std::string& name : WatchedNames()) stamps.push_back(directory_.Stamp(name));
    return stamps;
  }

  void Note(std::string text, Seconds now) {
    note_ = std::move(text);
    noteUntil_ = now + NOTE_SECONDS;
  }

  // Another window converted again, edited the holds or changed the live
  // count: the files are read again and the format shown stays.
  void ReloadChangedFiles(Seconds now) {
    if (!pendingNote_.empty()) {
      Note(pendingNote_, now);
      noteUntil_ = now + 2 * NOTE_SECONDS;
      pendingNote_.clear();
    }
    std::vector<std::optional<ChangeStamp>> stamps = CurrentStamps();
    if (stamps == stamps_) return;
    const bool missionChanged = stamps[0] != stamps_[0] || stamps[1] != stamps_[1];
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

  // The bell at the launch, at an event's time and as an event starts to
  // blink; moments skipped by a live change do not ring.
  void RingAtMoments(Seconds now) {
    const Seconds moment = MissionNow(live_, now);
    if (bell_ && lastMoment_ && options_.ringBell && MomentCame(mission_, *lastMoment_, moment)) {
      options_.ringBell();
    }
    lastMoment_ = moment;
  }

  void Draw(Seconds now) {
    ScreenExtras extras;
    extras.live = live_;
    extras.bell = bell_;
    if (now < noteUntil_) extras.note = note_;
    extras.asking = question_ != Question::None;
    extras.question = QuestionText();
    extras.typed = typed_;
    extras.rejection = rejection_;
    extras.missionFiles = &listings_;
    DrawClockScreen(console_.screen(), mission_, view_, now, extras);
  }

  std::string QuestionText() const {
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

  // The live launch in the mission's local time.
  platform::DateTime LaunchLocal() const {
    return CivilAt(mission_.launchAt + live_.shift, mission_.gmtDifferenceHours);
  }

  ShownCount Shown(Seconds now) const { return ComputeShownCount(mission_, live_, now); }

  // A live change in force from now on, kept in its file.
  void Change(const LiveState& next, const std::string& confirmation, Seconds now) {
    live_ = next;
    live_.plannedLaunchAt = mission_.launchAt;
    lastMoment_.reset();
    Note(confirmation, now);
    try {
      WriteLiveState(files_, mission_, live_);
    } catch (const platform::Failure& failure) {
      Note(LiveFileName(mission_.missionFileName) + " CANNOT BE WRITTEN (ERROR " +
               std::to_string(failure.code) + ") - A RESTART FORGETS THIS CHANGE",
           now);
    }
    stamps_ = CurrentStamps();
  }

  void Ask(Question question) {
    question_ = question;
    typed_.clear();
    rejection_.clear();
  }

  // A key on a clock screen with no question asked.
  void Command(Key key, Seconds now) {
    if (key.ch == 0) {
      Navigate(key);
      return;
    }
    if (key.IsChar(platform::KEY_ENTER) && view_.format == Format::MissionFiles) {
      ShowChosenMission(now);
      return;
    }
    const char letter = shared::UppercaseText(std::string(1, static_cast<char>(key.ch)))[0];
    const ShownCount shown = Shown(now);
    const bool beforeLaunch = shown.count.phase == Phase::BeforeLaunch;
    if (std::string_view("HGCN").find(letter) != std::string_view::npos && !beforeLaunch) {
      Note("THE MISSION HAS LAUNCHED - THE COUNT STAYS AS IT IS", now);
      return;
    }
    switch (letter) {
      case 'H':
        if (live_.holding) {
          Note("THE COUNT IS HOLDING ALREADY - G RESUMES IT", now);
        } else {
          Change(HoldNow(live_, now),
                 "HOLD - THE COUNT STANDS AT T-" + CountText(shown.count.countdown) +
                     " - G RESUMES IT",
                 now);
        }
        break;
      case 'G':
        if (!live_.holding) {
          Note("THE COUNT IS NOT HOLDING - H HOLDS IT", now);
        } else {
          Change(Resume(live_, now),
                 "GO - THE COUNT RESUMES AT T-" + CountText(shown.count.countdown), now);
        }
        break;
      case 'C':
        Ask(Question::Recycle);
        break;
      case 'N':
        Ask(Question::LaunchDate);
        break;
      case 'X':
        if (live_.InForce()) {
          Ask(Question::BackToPlan);
        } else {
          Note("THE COUNT IS THE PLANNED COUNT", now);
        }
        break;
      case 'B':
        bell_ = !bell_;
        Note(bell_ ? "BELL ON - AT EACH EVENT, AT THE LAUNCH AND AT THE ALARMS" : "BELL OFF", now);
        break;
      default:
        break;
    }
  }

  // Function keys change the format; arrows and pages scroll the table shown
  // or move the bar of the mission list.
  void Navigate(Key key) {
    long long step = 0;
    if (key.IsExtended(platform::SCAN_UP)) step = -1;
    if (key.IsExtended(platform::SCAN_DOWN)) step = 1;
    if (key.IsExtended(platform::SCAN_PAGE_UP)) step = -PAGE_STEP;
    if (key.IsExtended(platform::SCAN_PAGE_DOWN)) step = PAGE_STEP;
    if (step != 0) {
      Scroll(step);
      return;
    }
    ClockView next = ViewAfterKey(view_, key);
    if (next.format != view_.format) next.scroll = 0;
    const bool listing = next.format == Format::MissionFiles && view_.format != next.format;
    view_ = next;
    if (listing) ListMissions();
  }

  static constexpr long long PAGE_STEP = 14;

  void Scroll(long long step) {
    if (view_.format == Format::MissionFiles) {
      if (listings_.empty()) return;
      long long last = static_cast<long long>(listings_.size()) - 1;
      view_.selected = static_cast<std::size_t>(
          std::clamp(static_cast<long long>(view_.selected) + step, 0LL, last));
      return;
    }
    // The scroll is kept inside the table as it stands now, so that a key
    // pressed too often is not owed back by the keys that follow.
    platform::DateTime universal = console_.UniversalNow();
    ShownCount shown = Shown(SecondsFromUniversal(universal));
    TableRows rows = RowsOfTable(mission_, view_, shown, listings_.size());
    std::size_t top = TopRow(rows, view_.scroll + step);
    view_.scroll = static_cast<long long>(top) - static_cast<long long>(rows.naturalTop);
  }

  void ListMissions() {
    listings_ = ListMissionFiles(directory_, files_);
    view_.selected = 0;
    for (std::size_t i = 0; i < listings_.size(); ++i) {
      if (listings_[i].fileName == mission_.missionFileName) view_.selected = i;
    }
  }

  void ShowChosenMission(Seconds now) {
    if (view_.selected >= listings_.size()) return;
    const std::string chosen = listings_[view_.selected].fileName;
    MissionLoad load = ReadMissionData(files_, chosen);
    if (!load.loaded) {
      Note(load.problem.front(), now);
      return;
    }
    chosen_ = chosen;
    Take(std::move(load.mission));
    view_ = ClockView{};
    Note("MISSION " + mission_.missionFileName + " - " + mission_.missionName, now);
  }

  // A key while a question is asked on the key line.
  void Answer(Key key, Seconds now) {
    if (IsEscape(key)) {
      question_ = Question::None;
      Note("NOTHING CHANGED", now);
      return;
    }
    if (question_ == Question::BackToPlan) {
      char c = static_cast<char>(key.ch);
      if (c == 'Y' || c == 'y') {
        question_ = Question::None;
        Change(LiveState{}, "BACK TO THE PLANNED COUNT", now);
      } else if (c == 'N' || c == 'n') {
        question_ = Question::None;
        Note("THE LIVE COUNT STAYS", now);
      }
      return;
    }
    if (key.IsChar(platform::KEY_BACKSPACE)) {
      if (!typed_.empty()) typed_.pop_back();
      return;
    }
    if (key.IsChar(platform::KEY_ENTER)) {
      Settle(now);
      return;
    }
    // Printable characters only; a double quote ends a text in every file.
    if (key.ch >= ' ' && key.ch <= '~' && key.ch != '"' && typed_.size() < ANSWER_LENGTH) {
      typed_ += static_cast<char>(key.ch);
    }
  }

  void Reject(const std::string& message) {
    rejection_ = message;
    typed_.clear();
  }

  // The answer given with Enter: accepted and carried out, or refused and
  // asked again.
  void Settle(Seconds now) {
    const ShownCount shown = Shown(now);
    if (shown.count.phase != Phase::BeforeLaunch) {
      question_ = Question::None;
      Note("THE MISSION HAS LAUNCHED - THE COUNT STAYS AS IT IS", now);
      return;
    }
    switch (question_) {
      case Question::Recycle: {
        std::optional<Seconds> countdown = RecycleCountdown(typed_);
        if (!countdown) {
          Reject("ERROR ON TIME INPUT - A T- AS D/HH:MM:SS");
        } else if (*countdown < shown.count.countdown) {
          Reject("A RECYCLE GOES BACK UP THE COUNT: NO NEARER THAN T-" +
                 CountText(shown.count.countdown));
        } else {
          question_ = Question::None;
          Change(RecycleTo(mission_, live_, *countdown, now),
                 "RECYCLED TO T-" + CountText(*countdown) + " - HOLDING UNTIL G", now);
        }
        break;
      }
      case Question::LaunchDate: {
        std::string text = typed_.empty() ? shared::CivilDateText(LaunchLocal()) : typed_;
        shared::Validation date = shared::ValidateDateText(text);
        if (!date.accepted) {
          Reject(date.message);
        } else {
          launchDate_ = date.text;
          Ask(Question::LaunchTime);
        }
        break;
      }
      case Question::LaunchTime: {
        std::string text = typed_.empty() ? shared::CivilTimeText(LaunchLocal()) : typed_;
        shared::Validation time = shared::ValidateTimeText(text);
        if (!time.accepted) {
          Reject(time.message);
          break;
        }
        Seconds launchAt = SecondsFromDayNumber(shared::DayNumberFromLocalDateTime(
            launchDate_, time.text, mission_.gmtDifferenceHours));
        if (launchAt <= now) {
          Reject("THE NEW LAUNCH HAS TO BE LATER THAN NOW");
          break;
        }
        question_ = Question::None;
        Change(NewLaunch(mission_, launchAt),
               "NEW LAUNCH " + DateTimeText(launchAt, mission_.gmtDifferenceHours) +
                   " LOCAL - THE MISSION MOVED WITH IT",
               now);
        break;
      }
      case Question::BackToPlan:
      case Question::None:
        break;
    }
  }

  // "D/HH:MM:SS", or "HH:MM:SS" for less than a day, with hours below 24 and
  // minutes and seconds below 60.
  static std::optional<Seconds> RecycleCountdown(const std::string& typed) {
    std::string text = typed.find('/') == std::string::npos ? "0/" + typed : typed;
    shared::Validation valid = shared::ValidateMetText(text);
    if (!valid.accepted || text[0] == '+' || text[0] == '-') return std::nullopt;
    return ParseHoldText(valid.text);
  }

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
  std::string typed_;
  std::string rejection_;
  std::string launchDate_;
  std::vector<MissionListing> listings_;
  std::vector<std::optional<ChangeStamp>> stamps_;
  std::optional<Seconds> lastMoment_;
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

int RunClock(platform::Console& console, platform::Files& files, const ClockOptions& options) {
  MissionLoad load = ReadMissionData(files, options.mission);
  if (load.loaded) {
    FilesDirectory viaFiles(files);
    Directory& directory = options.directory ? *options.directory : viaFiles;
    Session session(console, files, directory, options, std::move(load.mission));
    session.RunKeyLoop();
  } else {
    ShowProblem(console, load);
  }
  try {
    console.StartProgram("VTXMAIN", STEP_START_LAUNCHER);
  } catch (const platform::Failure& failure) {
    platform::Screen& screen = console.screen();
    screen.Locate(24, 1);
    screen.Print(
        ReportWording(shared::PrintForm(failure.code), shared::PrintForm(failure.stepReference)));
    screen.LineBreak();
    console.Flush();
    return 1;
  }
  return 0;
}

}  // namespace missionclock
