#include "launcher/launcher.h"

namespace launcher {

// The welcome text stays on the screen while the demonstration data are made
// and converted; the converter's key wait then leads on. Keys typed
// meanwhile wait their turn in the keyboard buffer.
Next RunFirstRun(Launcher& launcher) {
  SetUpFirstRun(launcher);
  return ConvertDemonstration(launcher);
}

}  // namespace launcher
