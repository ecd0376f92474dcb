#include "launcher/first_run.h"

#include "launcher/converter.h"
#include "launcher/demo_setup.h"
#include "launcher/launcher_state.h"

namespace launcher {

// The welcome text stays on the screen while the demonstration data are made
// and converted; the converter's key wait then leads on. Keys typed
// meanwhile wait their turn in the keyboard buffer.
//
// "DEMO.DOC" keeps marking the first run as due until the demonstration's
// files are all written and the key wait is over: a first run that fails or
// is ended before then is a first run again at the next start, instead of
// leaving the directory without its demonstration.
Next RunFirstRun(Launcher& launcher) {
  SetUpFirstRun(launcher);
  const Next next = ConvertDemonstration(launcher);
  FinishFirstRun(launcher);
  return next;
}

}  // namespace launcher
