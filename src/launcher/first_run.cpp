#include "launcher/launcher.h"

namespace launcher {

// The first run keeps the welcome text on the screen until Escape.
Next RunFirstRun(Launcher& launcher) {
  while (!launcher.console.ReadKey().IsChar(platform::KEY_ESCAPE)) {
  }
  return Next::MainMenu;
}

}  // namespace launcher
