#pragma once
// The console on a real terminal: raw keyboard input decoded into PC keys,
// the 80 x 25 screen drawn at the top left of the terminal, the system clock
// and the start of a sibling program by exec.
//
// How it uses the terminal:
// - Raw mode, auto-wrap off, the cursor hidden except where the screen shows
//   it. No alternate screen: as on the PC, the last screen and any report
//   stay visible after the program ends.
// - The terminal is written only in ReadKey, WaitForKey, PauseSeconds and
//   Flush, with one write() of the cells changed since the last frame.
// - Input is read only while a key is wanted, one byte at a time: keys typed
//   ahead wait in the terminal's own queue, so they also reach the program
//   started next, as the PC's keyboard buffer did.
// - A terminal smaller than 80 x 25 shows its size and the size needed in
//   place of the screen; the screen comes back as soon as the terminal is
//   large enough. Keys typed meanwhile stay buffered.
// - Every way out restores the terminal: the destructor, Restore(), SIGINT,
//   SIGTERM and SIGHUP (restored, then exit status 128 + signal, from the
//   waiting call: the handlers only set flags), and the crash signals (an
//   async-signal-safe restore, then the signal is raised again).
// - Ctrl-Z (and SIGTSTP) suspends the program with the terminal restored; on
//   continuing, raw mode is set again and the screen redrawn whole, as after
//   SIGWINCH. Ctrl-C is an ordinary key (see key_decoder.h).

#include <termios.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/frame_writer.h"
#include "platform/key_decoder.h"

namespace platform {

class TerminalConsole : public Console {
 public:
  // Takes over the terminal. Refuses (nullptr and a message in `error`) when
  // standard input or output is not a terminal, TERM is unset or "dumb", or
  // another TerminalConsole is open.
  static std::unique_ptr<TerminalConsole> Open(std::string& error);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  Key ReadKey() override;
  void PauseSeconds(int seconds) override;
  bool WaitForKey(int milliseconds) override;
  DateTime LocalNow() override;
  DateTime UniversalNow() override;
  // Starts the sibling executable of that name from the directory of the
  // running executable (never the current directory or PATH), without
  // arguments, after restoring the terminal. A name ending in ".EXE" falls
  // back to the name without it. On failure raw mode is set again and
  // Failure(FAIL_PROGRAM_START, step) thrown.
  void StartProgram(const std::string& name, int step) override;
  void Flush() override;

  // Returns the terminal to the state found at Open: colours reset, auto-wrap
  // on, the cursor shown at column 1 of the screen's cursor row, the saved
  // terminal modes. Does nothing when already restored.
  void Restore();

  // Bytes written to the terminal since Open, for measurements.
  long long bytesWritten = 0;

 private:
  TerminalConsole() = default;
  void SetRawMode();
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  // Acts on the signals that arrived and draws what changed.
  void Show();
  void TakeSignals();
  void Suspend();
  // Waits at most timeoutMs (-1: no limit) for input and decodes it into keys_.
  void ReadInput(int timeoutMs);
  void Decode(std::vector<Key>& decoded);
  void QuerySize();
  bool TooSmall() const;
  void Write(const std::string& bytes);
  [[noreturn]] void EndOnSignal(int signal);

  termios saved_{};
  bool raw_ = false;
  bool handlersInstalled_ = false;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  std::optional<Frame> shown_;  // what the terminal shows; empty when unknown
  bool sizeNoticeShown_ = false;
  int terminalRows_ = 0;  // 0: unknown, taken as large enough
  int terminalColumns_ = 0;
  std::string out_;
};

}  // namespace platform
