#pragma once
// The tools program's step references: the number shown in a failure report
// for each step that can fail.

namespace tools {

enum Step : int {
  // Start-up and menu
  STEP_LOAD_SETTINGS = 110,
  STEP_CONSUME_LAUNCH_PERMIT = 120,
  STEP_START_LAUNCHER = 130,
  STEP_RECOVER_MISSION_SET = 140,
  // Event editor
  STEP_EDITOR_LOAD_SETTINGS = 210,
  STEP_READ_LIST = 220,
  STEP_INSERT_LIST = 230,
  STEP_WRITE_LIST = 240,
  STEP_CHECK_LIST = 250,  // the list file's stamp, before it is replaced
  STEP_READ_RESCUE = 260,
  STEP_WRITE_RESCUE = 270,
  STEP_REMOVE_RESCUE = 280,
  // Synchronize
  STEP_WRITE_SORTED_LIST = 330,
  STEP_READ_FOR_BACKUP = 340,
  STEP_WRITE_OLD_LIST = 350,
  // TV schedule breaker
  STEP_BREAKER_LOAD_SETTINGS = 410,
  STEP_READ_SCHEDULE = 420,
  STEP_WRITE_DESTINATION = 430,
  STEP_LIST_SCHEDULE = 440,  // the schedule read again for its listing
};

}  // namespace tools
