#include "tools/event_editor.h"

#include "platform/console.h"
#include "tools/editor_setup.h"
#include "tools/list_file.h"
#include "tools/list_screen.h"
#include "tools/tools.h"

namespace tools {

void RunEventEditor(Tools& tools) {
  // The editor's failures are reported in the tools program's wording, and
  // the policy stays in force after the editor returns to the menu.
  tools.policy = ErrorPolicy::Tools;
  Editor editor{tools};
  try {
    if (!SetUpEditor(editor)) return;
    RunListScreen(editor);
  } catch (const platform::EndRequested&) {
    // The terminal closed or the program was told to stop: unsaved changes
    // go to the rescue file before the program ends.
    RescueUnsavedList(editor);
    throw;
  }
}

}  // namespace tools
