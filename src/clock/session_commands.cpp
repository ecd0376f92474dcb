#include "clock/session_commands.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "clock/clock_session.h"
#include "clock/countdown.h"
#include "clock/live_commands.h"
#include "clock/mission_data.h"
#include "clock/table_rows.h"
#include "clock/view_keys.h"
#include "clock/view_screen.h"
#include "shared/time_text.h"

namespace missionclock {

ClockCommand CommandOfKey(platform::Key key, Format shown) {
  if (key.pasted) return ClockCommand::None;  // pasted text is no command
  if (key.ch == 0) return ClockCommand::Navigate;
  if (key.IsChar(platform::KEY_ENTER) && shown == Format::MissionFiles) {
    return ClockCommand::ShowChosen;
  }
  switch (shared::UppercaseText(std::string(1, static_cast<char>(key.ch)))[0]) {
    case 'H':
      return ClockCommand::Hold;
    case 'G':
      return ClockCommand::Go;
    case 'C':
      return ClockCommand::Recycle;
    case 'N':
      return ClockCommand::NewLaunch;
    case 'X':
      return ClockCommand::BackToPlan;
    case 'B':
      return ClockCommand::Bell;
    default:
      return ClockCommand::None;
  }
}

bool ChangesTheCount(ClockCommand command) {
  return command == ClockCommand::Hold || command == ClockCommand::Go ||
         command == ClockCommand::Recycle || command == ClockCommand::NewLaunch;
}

void Session::Command(platform::Key key, Seconds now) {
  const ClockCommand command = CommandOfKey(key, view_.format);
  if (command == ClockCommand::Navigate) {
    Navigate(key);
    return;
  }
  if (command == ClockCommand::ShowChosen) {
    ShowChosenMission(now);
    return;
  }
  if (ChangesTheCount(command) && Shown(now).count.phase != Phase::BeforeLaunch) {
    Note(LAUNCHED_MESSAGE, now);
    return;
  }
  switch (command) {
    case ClockCommand::Hold:
      Apply(HoldCommand(mission_, live_, now), now);
      break;
    case ClockCommand::Go:
      Apply(GoCommand(mission_, live_, now), now);
      break;
    case ClockCommand::Recycle:
      Ask(Question::Recycle);
      break;
    case ClockCommand::NewLaunch:
      Ask(Question::LaunchDate);
      break;
    case ClockCommand::BackToPlan:
      if (live_.InForce()) {
        Ask(Question::BackToPlan);
      } else {
        Note("THE COUNT IS THE PLANNED COUNT", now);
      }
      break;
    case ClockCommand::Bell:
      bell_ = !bell_;
      Note(bell_ ? "BELL ON - AT EACH EVENT, AT THE LAUNCH AND AT THE ALARMS" : "BELL OFF", now);
      break;
    case ClockCommand::None:
    case ClockCommand::Navigate:
    case ClockCommand::ShowChosen:
      break;
  }
}

void Session::Navigate(platform::Key key) {
  long long step = 0;
  if (key.IsExtended(platform::SCAN_UP)) step = -1;
  if (key.IsExtended(platform::SCAN_DOWN)) step = 1;
  if (key.IsExtended(platform::SCAN_PAGE_UP)) step = -PageRows();
  if (key.IsExtended(platform::SCAN_PAGE_DOWN)) step = PageRows();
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

long long Session::PageRows() {
  ShownCount shown = Shown(SecondsFromUniversal(console_.UniversalNow()));
  TableRows rows = RowsOfTable(mission_, view_, shown, listings_.size());
  return rows.fit > 0 ? static_cast<long long>(rows.fit) : 1;
}

void Session::Scroll(long long step) {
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

void Session::ListMissions() {
  listings_ = ListMissionFiles(files_);
  view_.selected = 0;
  for (std::size_t i = 0; i < listings_.size(); ++i) {
    if (listings_[i].fileName == mission_.missionFileName) view_.selected = i;
  }
}

void Session::ShowChosenMission(Seconds now) {
  if (view_.selected >= listings_.size()) return;
  const std::string chosen = listings_[view_.selected].fileName;
  MissionLoad load = ReadMissionData(files_, chosen);
  if (!load.loaded) {
    // What is wrong, in as much as the key line holds; the mission shown stays.
    std::string why = load.problem.front();
    if (load.problem.size() > 1) why += " - " + load.problem[1];
    Note(why, now);
    return;
  }
  chosen_ = chosen;
  Take(std::move(load.mission));
  view_ = ClockView{};
  Note("MISSION " + mission_.missionFileName + " - " + mission_.missionName, now);
}

}  // namespace missionclock
