#pragma once
// The launcher's step references: the number shown in a failure report for
// each step that can fail. Fixed numbers, so a report read on a user's screen
// names one place in the code.

namespace launcher {

enum Step : int {
  // Start-up
  STEP_WRITE_DEFAULT_SETTINGS = 110,
  STEP_LOAD_SETTINGS = 120,
  STEP_SET_UP_READ_DATA = 130,
  STEP_SET_UP_COPY_DATA = 140,
  STEP_RECOVER_MISSION_SET = 150,
  // Program switching
  STEP_RELOAD_SETTINGS = 210,
  STEP_SAVE_SETTINGS = 220,
  STEP_START_PROGRAM = 230,
  // Demonstration set-up and reset
  STEP_WRITE_HOLD_LIST = 310,
  STEP_RENAME_DEMO_NOTES = 320,
  STEP_RESET_RENAME_NOTES = 330,
  STEP_RESET_DEFAULT_SETTINGS = 340,
  STEP_WRITE_DEMO_NOTES = 350,
  STEP_RESET_DELETE_NOTES = 360,
  // Converter
  STEP_READ_TRACKING = 410,
  STEP_READ_EARLIER_MISSION = 420,
  STEP_READ_LIST = 430,
  STEP_CONVERT_ENTRY = 440,
  STEP_WRITE_MISSION = 450,
  // Mission file splitting
  STEP_READ_SPLIT_SOURCE = 510,
  STEP_WRITE_PIECE = 520,
  // Defaults editor
  STEP_SAVE_DEFAULTS = 610,
};

}  // namespace launcher
