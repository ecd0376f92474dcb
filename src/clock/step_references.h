#pragma once
// The clock's step references: the number shown in a failure report for each
// step that can fail. Fixed numbers, so a report names one place in the code.

namespace missionclock {

enum Step : int {
  STEP_LOAD_SETTINGS = 710,
  STEP_READ_MISSION = 720,
  STEP_READ_HOLD_LIST = 730,
  STEP_START_LAUNCHER = 740,
  STEP_READ_LIVE_STATE = 750,
  STEP_WRITE_LIVE_STATE = 760,
  STEP_WRITE_CALENDAR = 770,
  STEP_LIST_MISSIONS = 780,
  STEP_WATCH_FILES = 790,
  STEP_RECOVER_MISSION_SET = 795,
};

}  // namespace missionclock
