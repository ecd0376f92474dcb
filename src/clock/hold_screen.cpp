/*
 * Shows the mission's holds with their times and states, twelve at a time, or a line saying why
 * there are none. NaturalHoldTop proposes the first hold to show and DrawHoldList draws from the
 * start it is given. Both rely on PrepareHolds having sorted the holds and set their times, and on
 * a CountState for the same mission.
 */
#include "clock/hold_screen.h"

#include <algorithm>
#include <string>

#include "clock/countdown.h"
#include "clock/screen_frame.h"
#include "shared/screen_conventions.h"

namespace missionclock {

using platform::Screen;

// With 15 holds, 9 of them done, the natural start is 8, but min(8, 15 - 12) gives 3, so that the
// last page stays full. If all are done the same limit applies.
std::size_t NaturalHoldTop(const std::vector<Hold>& holds, const CountState& count) {
  std::size_t first = 0;
  while (first < holds.size() && ProgressOfHold(holds[first], count) == HoldProgress::Done) ++first;
  std::size_t start = first > 0 ? first - 1 : 0;
  // The size test also keeps the unsigned subtraction from wrapping on a short list.
  return holds.size() > HOLD_ROWS ? std::min(start, holds.size() - HOLD_ROWS) : 0;
}

void DrawHoldList(Screen& screen, const MissionData& mission, const CountState& count,
                  std::size_t start) {
  constexpr int FIRST_ROW = 12;
  constexpr std::size_t ROWS = HOLD_ROWS;
  const std::vector<Hold>& holds = mission.holds;
  // A list that was not found and a list without holds get different messages, though T- equals L-
  // in both cases.
  if (!mission.holdListFound) {
    Put(screen, 9, 3, "NO HOLD LIST " + mission.holdListName + " - T- RUNS WITH L-");
    return;
  }
  Put(screen, 9, 3, "HOLD LIST");
  PutValue(screen, 9, 13, mission.holdListName);
  if (holds.empty()) {
    Put(screen, 10, 3, "THE LIST HOLDS NO HOLDS - T- RUNS WITH L-");
    return;
  }
  Put(screen, 11, 3, "T- OF HOLD");
  Put(screen, 11, 17, "DURATION");
  Put(screen, 11, 31, "STARTS AT L-");
  Put(screen, 11, 45, "ENDS AT L-");
  Put(screen, 11, 59, "STATE");
  int row = FIRST_ROW;
  for (std::size_t i = start; i < holds.size() && row < FIRST_ROW + static_cast<int>(ROWS);
       ++i, ++row) {
    const Hold& hold = holds[i];
    PutValue(screen, row, 3, CountText(hold.countdown));
    PutValue(screen, row, 17, CountText(hold.duration));
    PutValue(screen, row, 31, CountText(hold.startsAt));
    PutValue(screen, row, 45, CountText(hold.endsAt));
    switch (ProgressOfHold(hold, count)) {
      case HoldProgress::ToCome:
        PutValue(screen, row, 59, "TO COME");
        break;
      case HoldProgress::Done:
        Put(screen, row, 59, "DONE");
        break;
      case HoldProgress::Holding:
        shared::AlarmColours(screen);
        Put(screen, row, 59, "HOLDING " + CountText(count.holdLeft));
        shared::NormalColours(screen);
        break;
    }
  }
  if (holds.size() > ROWS) {
    // The range printed assumes a full page, so start must not exceed holds.size() - ROWS, the
    // limit NaturalHoldTop keeps.
    Put(screen, 24, 3,
        "HOLDS " + std::to_string(start + 1) + " TO " + std::to_string(start + ROWS) + " OF " +
            std::to_string(holds.size()));
  }
}

}  // namespace missionclock
