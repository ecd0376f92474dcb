/*
 * Holds the drawing helpers the formats share, from a text cut to its row up to the title frame,
 * the status line and the table tail. The screen's colours are shared state: the Put functions
 * that set colours go back to the normal ones when done, while ToGoColours and NextColours leave
 * that to their caller. DrawFrame clears the screen, so it has to come before the other drawing.
 */
#include "clock/screen_frame.h"

#include <algorithm>

#include "clock/countdown.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

namespace {

// Event colours: only the next event blinks, and only in its last minutes.
void NextColours(Screen& screen, Seconds toGo, bool isNext) {
  if (isNext) {
    ToGoColours(screen, toGo);
  } else {
    shared::ValueColours(screen);
  }
}

}  // namespace

void Put(Screen& screen, int row, int column, std::string_view text, std::size_t longest) {
  // Columns count from 1: column 56 has room for 25 characters, column 80 for 1. The column must
  // not pass COLUMNS + 1, since a negative room would become a huge unsigned number.
  std::size_t room = static_cast<std::size_t>(Screen::COLUMNS - column + 1);
  screen.PrintAt(row, column, text.substr(0, std::min(room, longest)));
}

void PutValue(Screen& screen, int row, int column, std::string_view text, std::size_t longest) {
  shared::ValueColours(screen);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

void ToGoColours(Screen& screen, Seconds toGo) {
  if (IsAlarm(toGo)) {
    shared::AlarmColours(screen);
  } else {
    shared::ValueColours(screen);
  }
}

void PutToGo(Screen& screen, int row, int column, std::string_view text, Seconds toGo,
             std::size_t longest) {
  ToGoColours(screen, toGo);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

void PutCentred(Screen& screen, int row, std::string_view text) {
  text = text.substr(0, std::min<std::size_t>(text.size(), Screen::COLUMNS));
  // A text of 10 characters starts at column 35. One of 80 would start at 0, which max lifts to 1.
  int column = std::max(1, 40 - static_cast<int>(text.size()) / 2);
  Put(screen, row, column, text);
}

void DrawFrame(Screen& screen, const MissionData& mission) {
  // A centred line of up to 77 characters starts at column 2 or later.
  constexpr std::size_t VERSION_ROOM =
      77 - std::string_view("Version ").size() - 2 - std::string_view(shared::RIGHTS_NOTICE).size();
  // The version gets at most half the room and the years get all it leaves. If the room were 40, a
  // version of 6 characters would leave 34. The version is never longer than the room, so the
  // subtraction cannot wrap.
  std::string version = mission.versionText.substr(0, VERSION_ROOM / 2);
  std::string years = mission.noticeYears.substr(0, VERSION_ROOM - version.size());
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 1, CLOCK_TITLE, 2, {version, years});
  shared::NormalColours(screen);
}

void PutEventText(Screen& screen, int row, int column, std::string_view text, Seconds toGo,
                  bool isNext, std::size_t longest) {
  NextColours(screen, toGo, isNext);
  Put(screen, row, column, text, longest);
  shared::NormalColours(screen);
}

void PutBanner(Screen& screen, int row, const std::string& text) {
  // Without this an empty text would still draw four coloured blanks.
  if (text.empty()) return;
  shared::TitleColours(screen);
  // 70 characters and the four blanks make 74, which fits the row.
  PutCentred(screen, row, "  " + text.substr(0, 70) + "  ");
  shared::NormalColours(screen);
}

void PutLive(Screen& screen, int row, int column) {
  shared::TitleColours(screen);
  Put(screen, row, column, "LIVE");
  shared::NormalColours(screen);
}

void DrawStatusLine(Screen& screen, const MissionData& mission, const ShownCount& shown,
                    Seconds now) {
  const CountState& count = shown.count;
  switch (count.phase) {
    case Phase::BeforeLaunch:
      Put(screen, 7, 3, "L-");
      PutValue(screen, 7, 6, CountText(count.toLaunch));
      Put(screen, 7, 20, "T-");
      PutValue(screen, 7, 23, CountText(count.countdown));
      if (count.holding) {
        shared::AlarmColours(screen);
        Put(screen, 7, 36, "HOLDING");
        shared::NormalColours(screen);
      }
      break;
    case Phase::InFlight:
      Put(screen, 7, 3, "MET");
      PutValue(screen, 7, 7, CountText(count.met));
      Put(screen, 7, 20, "TO LANDING");
      PutValue(screen, 7, 31, CountText(count.toLanding));
      break;
    case Phase::Landed:
      Put(screen, 7, 3, "SINCE LANDING");
      PutValue(screen, 7, 17, CountText(count.sinceLanding));
      break;
  }
  // From here the row is the same in each phase, so the texts above have to end before column 45;
  // HOLDING ends at 42. LIVE takes 45 to 48, just before GMT at 50.
  if (shown.live) PutLive(screen, 7, 45);
  Put(screen, 7, 50, "GMT");
  PutValue(screen, 7, 54, DayOfYearText(now));
  Put(screen, 7, 67, "LT");
  PutValue(screen, 7, 70, ClockTimeText(now, mission.gmtDifferenceHours));
}

void DrawTableTail(Screen& screen, const char* what, std::size_t top, std::size_t shown,
                   std::size_t total) {
  // A table that fits gets no line, but once top is above 0 there are rows hidden above, and the
  // line is drawn even if the rest fits.
  if (total <= shown && top == 0) return;
  if (top == 0) {
    // The return above leaves only total > shown here, so the unsigned difference cannot wrap: 19
    // rows with 14 shown give 5.
    Put(screen, 24, 3, "... AND " + std::to_string(total - shown) + " MORE");
  } else {
    // top counts from 0 and the line from 1: top 2 with 14 rows shown of 21 reads 3 TO 16 OF 21.
    Put(screen, 24, 3,
        std::string(what) + " " + std::to_string(top + 1) + " TO " + std::to_string(top + shown) +
            " OF " + std::to_string(total));
  }
}

}  // namespace missionclock
