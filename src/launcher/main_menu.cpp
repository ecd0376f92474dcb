/*
 * Draws the main menu and turns a key press into the Next value that RunLauncher's loop acts on.
 * ShowMainMenu starts no other screen itself, it only returns where to go. Returning
 * Next::MainMenu makes that loop call it again, which draws the menu afresh.
 */
#include "launcher/main_menu.h"

#include "launcher/launcher_state.h"

namespace launcher {
namespace {

void DrawMainMenu(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 4, "Vantorix Main Menu", 2, launcher.Version());
  shared::NormalColours(screen);
  screen.PrintAt(12, 25, "1. Converter");
  screen.PrintAt(14, 25, "2. Run Vantorix");
  screen.PrintAt(16, 25, "3. Vantorix Tools (Utilities)     ");
  screen.PrintAt(18, 25, "4. Reset DEMO function");
  screen.PrintAt(20, 25, "5. Set Defaults");
  screen.PrintAt(22, 25, "<ESC> Exit Program");
  screen.LineBreak();
}

// True when the reset is wanted, false to show the menu again.
bool AskResetQuestion(Launcher& launcher) {
  platform::Screen& screen = launcher.screen();
  shared::ValueColours(screen);
  screen.LocateRow(22);
  shared::PrintCentred(screen, "Do You Want To Reset DEMO Function (Y/N)");
  shared::NormalColours(screen);
  char answer = shared::WaitForChoice(launcher.console, "YyNn");
  return answer == 'Y' || answer == 'y';
}

}  // namespace

Next ShowMainMenu(Launcher& launcher) {
  DrawMainMenu(launcher);
  // A key without a case below is dropped and the next one read, with no redraw.
  for (;;) {
    platform::Key key = launcher.console.ReadKey();
    if (key.IsChar('1')) return Next::Converter;
    if (key.IsChar('2')) return Next::StartClock;
    if (key.IsChar('3')) return Next::StartTools;
    // A refused reset leaves through RunLauncher instead of staying in this loop: the question was
    // printed over the Escape line on row 22, and a redraw brings it back.
    if (key.IsChar('4')) return AskResetQuestion(launcher) ? Next::DemoReset : Next::MainMenu;
    if (key.IsChar('5')) return Next::DefaultsEditor;
    if (key.IsChar(platform::KEY_ESCAPE)) {
      shared::SystemColours(launcher.screen());
      launcher.screen().Clear();
      return Next::Exit;
    }
  }
}

}  // namespace launcher
