#include "launcher/launcher.h"

namespace launcher {

Next ConvertEventLists(Launcher&) { return Next::MainMenu; }

}  // namespace launcher
