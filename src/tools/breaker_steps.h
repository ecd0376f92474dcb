#pragma once
// Step references of the TV schedule breaker beyond those of step_references.h,
// within the breaker's range 400-499.

namespace tools {

enum BreakerStep : int {
  STEP_LIST_SCHEDULE = 440,  // the schedule read again for its listing
};

}  // namespace tools
