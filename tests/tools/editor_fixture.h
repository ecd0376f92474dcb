#pragma once
// A visit to the event editor on the scripted console and in-memory files:
// settings with the launch 04/12/1981 07:00:03 and the landing 04/14/1981
// 10:20:57 at GMT -5 as defaults, keys typed ahead, then the editor run.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "settings_builder.h"
#include "shared/screen_conventions.h"
#include "tools/editor_keys.h"
#include "tools/editor_session.h"
#include "tools/event_editor.h"
#include "tools/tools.h"

namespace tools::testing {

inline const std::string EDITOR_SETTINGS = vtx_testing::SettingsBytes({
    .defaultLaunchDate = "04/12/1981",
    .defaultLaunchTime = "07:00:03",
    .defaultLandingDate = "04/14/1981",
    .defaultLandingTime = "10:20:57",
    .toolsNumbers = true,
});

// The bytes of a list file: one quoted pair per line.
inline std::string ListBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string bytes;
  for (const auto& [event, time] : entries) bytes += "\"" + event + "\",\"" + time + "\"\r\n";
  return bytes;
}

// A row holding the text as PrintCentred places it: from column 40 - L/2.
inline std::string Centred(const std::string& text) {
  return Row({{40 - static_cast<int>(text.size()) / 2, text}});
}

// The scripted console that can also do something between two keys: another
// program writing a file, or a look at the screen half-way.
class HookedConsole : public platform::ScriptConsole {
 public:
  HookedConsole() {
    betweenKeys = [this](int milliseconds) {
      if (milliseconds != WAITS_FOR_A_KEY) return;
      while (!actions_.empty() && actions_.front().first == static_cast<std::size_t>(keysRead)) {
        auto action = std::move(actions_.front().second);
        actions_.pop_front();
        action();
      }
    };
  }
  HookedConsole(const HookedConsole&) = delete;
  HookedConsole& operator=(const HookedConsole&) = delete;

  // Runs the action when the program asks for the key typed next.
  void ThenDo(std::function<void()> action) {
    actions_.push_back({static_cast<std::size_t>(keysRead) + KeysLeft(), std::move(action)});
  }

 private:
  std::deque<std::pair<std::size_t, std::function<void()>>> actions_;
};

struct EditorVisit {
  HookedConsole console;
  platform::MemoryFiles files;
  Tools tools{console, files, {}};

  EditorVisit() { files.files["VTXMAIN.INI"] = EDITOR_SETTINGS; }

  void Type(const std::string& text) { console.Type(text); }
  void Press(unsigned char scanCode) { console.PressExtended(scanCode); }
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) Press(platform::SCAN_DOWN);
  }
  void Up(int times = 1) {
    for (int i = 0; i < times; ++i) Press(platform::SCAN_UP);
  }
  void Escape() { console.Type(std::string(1, platform::KEY_ESCAPE)); }
  // The set-up answers for a list: its name, then Enter for the GMT
  // difference and each date and time, which take the defaults.
  void Open(const std::string& name, int defaultAnswers = 3) {
    Type(name + "\r");
    for (int i = 0; i < defaultAnswers; ++i) Type("\r");
  }
  void ThenDo(std::function<void()> action) { console.ThenDo(std::move(action)); }
  // Runs the editor until it returns to the tools menu.
  void Run() { RunEventEditor(tools); }
  // Runs the editor until the script runs out, to look at a screen on the way.
  void RunUntilKeysRunOut() { EXPECT_THROW(RunEventEditor(tools), platform::ScriptExhausted); }

  std::string ScreenRow(int row) const { return console.Row(row); }
  const platform::Cell& At(int row, int column) { return console.screen().At(row, column); }
  // The page rows (1-15) that show the edit bar: blue on white at column 1.
  std::vector<int> BarRows() {
    std::vector<int> rows;
    for (int r = 1; r <= 15; ++r) {
      const platform::Cell& cell = At(7 + r, 1);
      if (cell.fg == shared::BLUE && cell.bg == shared::WHITE) rows.push_back(r);
    }
    return rows;
  }
};

// A visit whose file layer fails its Nth operation with a full disk (0:
// none), to count the operations of a script or to fail each in turn.
struct FailingVisit : EditorVisit {
  platform::FailingFiles failing;
  Tools failingTools{console, failing, {}};
  explicit FailingVisit(int failAt) : failing(files, failAt) {}
  void Run() { RunEventEditor(failingTools); }
  void RunUntilKeysRunOut() {
    EXPECT_THROW(RunEventEditor(failingTools), platform::ScriptExhausted);
  }
};

}  // namespace tools::testing
