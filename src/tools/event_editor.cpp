#include "tools/editor_session.h"
#include "tools/tools.h"

namespace tools {

void RunEventEditor(Tools& tools) {
  // The editor's failures are reported in the tools program's wording, and
  // the policy stays in force after the editor returns to the menu.
  tools.policy = shared::ErrorPolicy::Tools;
  Editor editor{tools, {}, {}};
  if (!SetUpEditor(editor)) return;
  RunListScreen(editor);
}

}  // namespace tools
