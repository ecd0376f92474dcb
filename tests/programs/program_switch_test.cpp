// The hand-over between the launcher and the tools program, both ways, through
// the launch permit of the settings file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "tools/tools.h"

namespace {

using platform::ScriptExhausted;

TEST(ProgramSwitch, TheLauncherAndTheToolsHandOverBothWays) {
  platform::MemoryFiles files;
  platform::ScriptConsole launcherConsole;
  launcherConsole.Type("3");
  EXPECT_EQ(launcher::RunLauncher(launcherConsole, files), 0);
  EXPECT_EQ(launcherConsole.startedPrograms, std::vector<std::string>{"VTXUTILS"});

  platform::ScriptConsole toolsConsole;
  toolsConsole.Press(platform::CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(tools::RunTools(toolsConsole, files), 0);
  EXPECT_EQ(toolsConsole.startedPrograms, std::vector<std::string>{"VTXMAIN"});
  const std::string afterTools = files.files["VTXMAIN.INI"];
  EXPECT_NE(afterTools.find("3,21,22,0,0, 0 ,1,N\r\n"), std::string::npos);

  // Started directly again, the tools program refuses: the flag was used up.
  platform::ScriptConsole again;
  EXPECT_EQ(tools::RunTools(again, files), 1);

  platform::ScriptConsole secondLauncher;
  EXPECT_THROW(launcher::RunLauncher(secondLauncher, files), ScriptExhausted);
  EXPECT_EQ(secondLauncher.Row(5).substr(30, 18), "Vantorix Main Menu");
  EXPECT_EQ(files.files["VTXMAIN.INI"], afterTools);  // the launcher writes only when it hands over
}

}  // namespace
