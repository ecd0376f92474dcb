#pragma once
// The clock's step references: the number shown in a failure report for each
// step that can fail. Fixed numbers, so a report names one place in the code.

namespace missionclock {

enum Step : int {
  STEP_LOAD_SETTINGS = 710,
  STEP_READ_MISSION = 720,
  STEP_READ_HOLD_LIST = 730,
  STEP_START_LAUNCHER = 740,
};

}  // namespace missionclock
