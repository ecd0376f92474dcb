#include "tools/tools.h"

namespace tools {

void BreakSchedule(Tools&) {}

}  // namespace tools
