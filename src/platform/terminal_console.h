#pragma once
// The console on a real terminal: raw keyboard input decoded into PC keys,
// the 80 x 25 screen drawn centred in the terminal's window (at the top left
// of an 80 x 25 one), the system clock and the start of a sibling program by
// exec.
//
// How it uses the terminal:
// - Raw mode, auto-wrap off, the cursor hidden except where the screen shows
//   it. No alternate screen: as on the PC, the last screen and any report
//   stay visible after the program ends.
// - Besides the request to grow at the start and the restore, the terminal
//   is written only in ReadKey, WaitForKey, PauseSeconds and Flush, with one
//   write() of the cells changed since the last frame; the terminal's pen
//   and cursor are known from the last frame, except after a redraw whole.
// - In a window larger than 80 x 25 the screen is centred, and a screen's
//   enlargeable part (Screen::enlargeable: the clock's count in large digits)
//   is drawn as large as the window allows, centred too (see Placement in
//   frame_writer.h). The program keeps drawing its 80 x 25 screen and never
//   needs the window's size. A resize (SIGWINCH) draws the screen whole at
//   its new place.
// - The cells are drawn as UTF-8 when the locale's character set is UTF-8
//   and as ASCII look-alikes otherwise; without colour when NO_COLOR is set
//   and not empty (see frame_writer.h).
// - Input is read only while a key is wanted, one byte at a time: keys typed
//   ahead wait in the terminal's own queue, so they also reach the program
//   started next, as the PC's keyboard buffer did.
// - Bracketed-paste mode is on while the program has the terminal (pasted
//   text comes as pasted keys, see key_decoder.h) and off after every way
//   out, a stop (SIGTSTP) and the emergency restore included.
// - A terminal smaller than 80 x 25 shows its size, the size needed, that
//   keys are ignored and that Escape, q or Ctrl-C ends the program, in place
//   of the screen; every other key pressed meanwhile is dropped (none is
//   carried out blind), and the screen comes back as soon as the terminal is
//   large enough. Escape, q and Ctrl-C there end the program as SIGINT does
//   (EndRequested(SIGINT), status 130): nothing is lost, since the notice is
//   shown before any work or a program holding work rescues it. A program that starts in such a
//   terminal asks it once to grow (ESC [ 8 ; rows ; columns t, which many terminals honour and the
//   rest ignore) and at the end asks it back to the size it had, if it still has the size asked
//   for. A sibling started by StartProgram inherits that duty instead of asking again.
// - Every way out restores the terminal: the destructor, Restore(), and
//   every signal that ends a program by default and can be caught.
//   Every signal whose default ends the program and that is not a crash
//   (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
//   SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT, the real-time
//   signals) only sets a flag; the waiting call then restores the terminal
//   and throws EndRequested (ReadKey, WaitForKey and PauseSeconds; Flush
//   leaves it to the next of them, and they throw it again if called after
//   it), so that a program holding unsaved work can rescue it. After them
//   nothing written to the terminal may block. End of input on the terminal
//   is a SIGHUP. The crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
//   SIGTRAP, SIGSYS) get an async-signal-safe restore, then the signal's
//   default action. A signal ignored at the start stays ignored. SIGXFSZ is
//   ignored while the console is open, so that a write past a file-size
//   limit fails (EFBIG) and is reported as a failed save.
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
  void Bell() override { bellPending_ = true; }

  // Returns the terminal to the state found at Open: colours reset, auto-wrap
  // on, the cursor shown at column 1 of the screen's cursor row, the saved
  // terminal modes, and the size asked back when the program asked it to
  // grow. Does nothing when already restored.
  void Restore();

  // Bytes written to the terminal since Open, for measurements.
  long long bytesWritten = 0;

 private:
  TerminalConsole() = default;
  void SetRawMode();
  // Restore() without the size asked back: for a stop or a program start.
  void RestoreModes();
  // At the start: asks a small terminal to grow, or takes over the request of
  // the program that started this one.
  void AskToGrow();
  // The bytes that ask the terminal back to its size before the growth, or
  // nothing; the request counts as made.
  std::string AskBackBytes();
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  // Acts on the signals that arrived and draws what changed.
  // On `mayEnd` false (Flush) an end request is left for the next wait.
  void Show(bool mayEnd);
  void TakeSignals(bool mayEnd);
  // The size notice is to be drawn again, or replaced by the screen.
  void LeaveSizeNotice();
  // Throws EndRequested again when the program was told to end before.
  void ThrowIfEnded() const;
  void Suspend();
  // Waits at most timeoutMs (-1: no limit) for input and decodes it into keys_.
  void ReadInput(int timeoutMs);
  // Queues the decoded keys, or drops them (`drop`); Ctrl-Z suspends either way.
  void Decode(std::vector<Key>& decoded, bool drop);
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
  DrawStyle style_;
  Pen pen_;              // the terminal's pen after the last frame
  Placement placement_;  // where the last frame stands in the window
  bool sizeNoticeShown_ = false;
  bool bellPending_ = false;  // a bell to sound with the next frame
  // The size before the request to grow; rowsBefore_ 0 when none is owed.
  int rowsBefore_ = 0;
  int columnsBefore_ = 0;
  int endSignal_ = 0;          // the signal that ended the program, once taken
  bool terminalGone_ = false;  // a write failed: nothing more is written
  int terminalRows_ = 0;       // 0: unknown, taken as large enough
  int terminalColumns_ = 0;
  std::string out_;
};

}  // namespace platform
