#include "tools/tools.h"

namespace tools {

void RunEventEditor(Tools&) {}

}  // namespace tools
