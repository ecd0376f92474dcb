// The keys of the clock screen when no question is asked: the live changes
// to the count (H, G, C, N, X), the bell (B), the formats and their tables.

#include <algorithm>
#include <string_view>
#include <utility>

#include "clock/clock_screens.h"
#include "clock/clock_session.h"
#include "clock/countdown.h"
#include "clock/live_commands.h"
#include "clock/mission_data.h"
#include "shared/time_text.h"

namespace missionclock {
void Session::Command(platform::Key key, Seconds now) {
  if (key.pasted) return;  // pasted text is no command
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
      Apply(HoldCommand(mission_, live_, now), now);
      break;
    case 'G':
      Apply(GoCommand(mission_, live_, now), now);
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
    // With no rows, last would be -1 and the clamp's bounds would cross.
    if (listings_.empty()) return;
    long long last = static_cast<long long>(listings_.size()) - 1;
    // Signed arithmetic lets Page Up overshoot: row 3 less 14 gives -11, which becomes 0 instead
    // of wrapping round.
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
  // Stored relative to the table's natural top: top row 2 with a natural top of 5 is kept as -3.
  view_.scroll = static_cast<long long>(top) - static_cast<long long>(rows.naturalTop);
}

void Session::ListMissions() {
  listings_ = ListMissionFiles(directory_, files_);
  // The selection starts on the mission now shown, or on the first row when its file is not
  // listed.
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
