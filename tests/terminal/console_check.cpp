// A tiny program on the terminal console, run by check_console.py to check
// the console and the tmux harness without the suite's programs. It draws a
// blue screen with a title block, shows each key it reads, and logs the bytes
// written to the terminal by each ReadKey to console_check.log. Told to end
// (SIGHUP, SIGTERM, SIGINT) it logs the signal and ends with 128 + signal.
//   q: ends (grey on black, cleared)        n: changes nothing
//   p: pauses a second                      x: starts a missing program
//   l: shows the cursor                     a: aborts (a crash signal)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/failure.h"
#include "platform/terminal_console.h"

using platform::Screen;

namespace {

void TitleBlock(Screen& s, int top) {
  s.SetColour(15, 4);
  std::string line(78, '\xcd');
  s.PrintAt(top, 1, "\xc9" + line + "\xbb");
  for (int r = top + 1; r <= top + 3; ++r) s.PrintAt(r, 1, "\xba" + std::string(78, ' ') + "\xba");
  s.PrintAt(top + 4, 1, "\xc8" + line + "\xbc");
  s.PrintAt(top + 1, 32, "Console Check Menu");
  s.PrintAt(top + 2, 34, "By Tarrowmere");
  s.PrintAt(top + 3, 22, "Version 1.0  Copyright (C) Tarrowmere 2026");
}

void MainScreen(Screen& s) {
  s.SetColour(15, 1);
  s.Clear();
  TitleBlock(s, 4);
  s.SetColour(15, 1);
  s.PrintAt(12, 25, "1. First Choice");
  s.PrintAt(13, 25, "2. Second Choice");
  s.SetColour(14, 1);
  s.PrintAt(20, 20, "Press Q To End");
}

}  // namespace

// The keys until q, shown on the screen and logged.
void ShowKeys(platform::TerminalConsole& console, FILE* log) {
  Screen& s = console.screen();
  MainScreen(s);
  for (int n = 1;; ++n) {
    long long before = console.bytesWritten;
    platform::Key key = console.ReadKey();
    std::fprintf(log, "read %d wrote %lld key %d %d%s\n", n, console.bytesWritten - before, key.ch,
                 key.scan, key.pasted ? " pasted" : "");
    std::fflush(log);
    if (key.IsChar('q')) break;
    if (key.IsChar('n')) continue;
    if (key.IsChar('a')) std::abort();
    if (key.IsChar('p')) console.PauseSeconds(1);
    if (key.IsChar('x')) {
      try {
        console.StartProgram("NO-SUCH-PROGRAM", 7);
      } catch (const platform::Failure& failure) {
        s.PrintAt(18, 1,
                  "Failure " + std::to_string(failure.code) + " at step " +
                      std::to_string(failure.stepReference));
      }
    }
    std::string shown =
        key.ch != 0 ? "char " + std::to_string(key.ch) : "extended " + std::to_string(key.scan);
    s.SetColour(15, 1);
    s.PrintAt(16, 25, "Key: " + shown + "       ");
    if (key.IsChar('l')) {
      s.Locate(22, 10);
      s.cursorVisible = true;
    }
  }
}

int main() {
  // The checks end it by signals that dump core by default: no core files.
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  std::string error;
  auto console = platform::TerminalConsole::Open(error);
  if (!console) {
    std::fprintf(stderr, "console_check: %s\n", error.c_str());
    return 1;
  }
  FILE* log = std::fopen("console_check.log", "w");
  std::fprintf(log, "pid %d\n", static_cast<int>(getpid()));
  std::fflush(log);
  try {
    ShowKeys(*console, log);
  } catch (const platform::EndRequested& end) {
    std::fprintf(log, "ended by %d\n", end.signalNumber);
    std::fclose(log);
    return 128 + end.signalNumber;
  }
  Screen& s = console->screen();
  s.SetColour(7, 0);
  s.Clear();
  console->Flush();
  std::fprintf(log, "total %lld\n", console->bytesWritten);
  std::fclose(log);
  return 0;
}
