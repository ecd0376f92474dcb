#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "platform/failure.h"

namespace platform {
namespace {

// Set by the signal handlers, taken by the waiting calls.
volatile std::sig_atomic_t g_terminateSignal = 0;
volatile std::sig_atomic_t g_stopRequested = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_resized = 0;
// What the crash handler needs to restore the terminal without the console.
volatile std::sig_atomic_t g_rawActive = 0;
volatile std::sig_atomic_t g_cursorRow = 1;
termios g_savedTermios{};

TerminalConsole* g_open = nullptr;

// The signals acted on by the waiting calls. They are blocked except while
// ppoll() waits, so none can slip in between the check of the flags and the
// wait, and none interrupts a write.
constexpr int FLAG_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t HANDLED_SIGNALS = std::size(FLAG_SIGNALS) + std::size(CRASH_SIGNALS);
struct sigaction g_previousActions[HANDLED_SIGNALS];
sigset_t g_previousMask;
sigset_t g_waitMask;  // the mask while ppoll() waits: the flag signals let through
// A stack for the crash handler, so that a stack overflow is restored too.
alignas(16) char g_alternateStack[64 * 1024];

void OnFlagSignal(int signal) {
  switch (signal) {
    case SIGTSTP:
      g_stopRequested = 1;
      break;
    case SIGCONT:
      g_continued = 1;
      break;
    case SIGWINCH:
      g_resized = 1;
      break;
    default:
      g_terminateSignal = signal;
      break;
  }
}

// Async-signal-safe: only write(), tcsetattr() and raise().
void OnCrashSignal(int signal) {
  if (g_rawActive) {
    g_rawActive = 0;
    char bytes[48] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[";
    std::size_t length = sizeof "\x1b[0m\x1b[?7h\x1b[?25h\x1b[" - 1;
    int row = g_cursorRow;
    if (row >= 10) bytes[length++] = static_cast<char>('0' + row / 10 % 10);
    bytes[length++] = static_cast<char>('0' + row % 10);
    bytes[length++] = 'H';
    bytes[length++] = '\r';
    bytes[length++] = '\n';
    if (write(STDOUT_FILENO, bytes, length) < 0) {
      // Nothing more can be done for the terminal.
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
  }
  raise(signal);  // the handler was reset on entry: the default action follows
}

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

DateTime DateTimeFrom(const std::tm& tm, long nanoseconds) {
  return DateTime{tm.tm_year + 1900,
                  tm.tm_mon + 1,
                  tm.tm_mday,
                  tm.tm_hour,
                  tm.tm_min,
                  tm.tm_sec,
                  static_cast<int>(nanoseconds / 1000000)};
}

std::string ExecutableDirectory() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string directory(path, static_cast<std::size_t>(length));
  std::size_t slash = directory.rfind('/');
  return slash == std::string::npos ? std::string() : directory.substr(0, slash);
}

bool IsExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// Waits combine: the shorter of two timeouts, -1 meaning none.
int ShorterTimeout(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(std::string& error) {
  const char* term = std::getenv("TERM");
  if (g_open != nullptr) {
    error = "the terminal is already in use";
  } else if (!isatty(STDIN_FILENO)) {
    error = "standard input is not a terminal";
  } else if (!isatty(STDOUT_FILENO)) {
    error = "standard output is not a terminal";
  } else if (term == nullptr || *term == '\0') {
    error = "TERM is not set";
  } else if (std::string(term) == "dumb") {
    error = "the terminal (TERM=dumb) cannot position the cursor";
  } else {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) {
      error = "the terminal modes cannot be read";
      return nullptr;
    }
    std::unique_ptr<TerminalConsole> console(new TerminalConsole());
    console->saved_ = saved;
    g_savedTermios = saved;
    tzset();
    console->InstallSignalHandlers();
    console->SetRawMode();
    console->QuerySize();
    g_open = console.get();
    return console;
  }
  return nullptr;
}

TerminalConsole::~TerminalConsole() {
  Restore();
  RemoveSignalHandlers();
  g_open = nullptr;
}

void TerminalConsole::SetRawMode() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start are kept.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  raw_ = true;
  g_rawActive = 1;
  shown_.reset();
  sizeNoticeShown_ = false;
}

void TerminalConsole::Restore() {
  if (!raw_) return;
  std::string bytes = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[" + std::to_string(screen_.CursorRow()) + "H";
  // A report ended on row 25 owes a scroll: take it, so the shell's prompt
  // comes below the report instead of over it.
  if (screen_.ScrollPending()) bytes += "\r\n";
  Write(bytes);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  raw_ = false;
  g_rawActive = 0;
  shown_.reset();
}

void TerminalConsole::InstallSignalHandlers() {
  if (handlersInstalled_) return;
  stack_t alternate{};
  alternate.ss_sp = g_alternateStack;
  alternate.ss_size = sizeof g_alternateStack;
  sigaltstack(&alternate, nullptr);

  sigset_t flagSet;
  sigemptyset(&flagSet);
  int i = 0;
  for (int signal : FLAG_SIGNALS) {
    struct sigaction action {};
    action.sa_handler = OnFlagSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &g_previousActions[i++]);
    sigaddset(&flagSet, signal);
  }
  for (int signal : CRASH_SIGNALS) {
    struct sigaction action {};
    action.sa_handler = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(signal, &action, &g_previousActions[i++]);
  }
  sigprocmask(SIG_BLOCK, &flagSet, &g_previousMask);
  g_waitMask = g_previousMask;
  for (int signal : FLAG_SIGNALS) sigdelset(&g_waitMask, signal);
  handlersInstalled_ = true;
}

void TerminalConsole::RemoveSignalHandlers() {
  if (!handlersInstalled_) return;
  int i = 0;
  for (int signal : FLAG_SIGNALS) sigaction(signal, &g_previousActions[i++], nullptr);
  for (int signal : CRASH_SIGNALS) sigaction(signal, &g_previousActions[i++], nullptr);
  // A signal that came in while blocked now meets the previous disposition.
  sigprocmask(SIG_SETMASK, &g_previousMask, nullptr);
  handlersInstalled_ = false;
}

void TerminalConsole::QuerySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
    terminalRows_ = size.ws_row;
    terminalColumns_ = size.ws_col;
  } else {
    terminalRows_ = terminalColumns_ = 0;
  }
}

bool TerminalConsole::TooSmall() const {
  // A terminal that reports no size (0) is taken to be large enough.
  return (terminalRows_ > 0 && terminalRows_ < Screen::ROWS) ||
         (terminalColumns_ > 0 && terminalColumns_ < Screen::COLUMNS);
}

void TerminalConsole::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      bytesWritten += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      return;  // the terminal is gone; a hang-up ends the program at the next wait
    }
  }
}

void TerminalConsole::EndOnSignal(int signal) {
  Restore();
  std::exit(128 + signal);
}

void TerminalConsole::TakeSignals() {
  if (g_terminateSignal != 0) EndOnSignal(g_terminateSignal);
  if (g_stopRequested != 0) {
    g_stopRequested = 0;
    Suspend();
  }
  if (g_continued != 0) {
    // Continued after a stop we did not make: the shell may have changed the modes.
    g_continued = 0;
    SetRawMode();
    QuerySize();
  }
  if (g_resized != 0) {
    g_resized = 0;
    QuerySize();
    shown_.reset();
    sizeNoticeShown_ = false;
  }
}

void TerminalConsole::Suspend() {
  Restore();
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  // The whole process group stops, as with a Ctrl-Z under ISIG, so that a
  // shell script that started the program stops with it. Ours stays pending
  // (blocked) until the unblock below, which stops the program. In an
  // orphaned process group the kernel discards it and the program goes on.
  kill(0, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // The SIGCONT that woke us is pending (blocked): take it, the redraw follows anyway.
  sigset_t cont;
  sigemptyset(&cont);
  sigaddset(&cont, SIGCONT);
  timespec none{};
  while (sigtimedwait(&cont, nullptr, &none) == SIGCONT) {
  }
  g_continued = 0;
  SetRawMode();
  QuerySize();
}

void TerminalConsole::Show() {
  TakeSignals();
  if (TooSmall()) {
    if (!sizeNoticeShown_) {
      Write("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2JTerminal is " + std::to_string(terminalColumns_) +
            "x" + std::to_string(terminalRows_) + " - Vantorix needs 80x25");
      sizeNoticeShown_ = true;
      shown_.reset();
    }
    return;
  }
  sizeNoticeShown_ = false;
  Frame frame = Frame::FromScreen(screen_);
  g_cursorRow = frame.cursorRow;
  if (shown_ && *shown_ == frame) return;
  out_.clear();
  WriteFrame(shown_ ? &*shown_ : nullptr, frame, out_);
  Write(out_);
  shown_ = frame;
}

void TerminalConsole::ReadInput(int timeoutMs) {
  long long now = MonotonicMs();
  int wait = ShorterTimeout(timeoutMs, decoder_.MillisecondsToDecision(now));
  timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = ppoll(&input, 1, wait < 0 ? nullptr : &timeout, &g_waitMask);
  std::vector<Key> decoded;
  if (ready > 0) {
    if ((input.revents & POLLIN) != 0) {
      // One byte at a time, and only while a key is wanted: keys typed ahead
      // stay in the terminal's own queue, so they also reach the program
      // that replaces this one (the launcher's "3" followed by the tools'
      // "1" typed in one burst).
      char bytes[1];
      ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
      if (n > 0) {
        decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), MonotonicMs(), decoded);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        EndOnSignal(SIGHUP);  // end of input: the terminal is gone
      }
    } else {
      EndOnSignal(SIGHUP);
    }
  } else if (ready < 0 && errno != EINTR) {
    EndOnSignal(SIGHUP);  // no way to wait for keys: ending beats spinning
  }
  decoder_.Advance(MonotonicMs(), decoded);
  Decode(decoded);
}

void TerminalConsole::Decode(std::vector<Key>& decoded) {
  for (const Key& key : decoded) {
    if (key == CharKey(KEY_SUSPEND)) {
      Suspend();
    } else {
      keys_.push_back(key);
    }
  }
}

Key TerminalConsole::ReadKey() {
  for (;;) {
    Show();
    if (!keys_.empty() && !TooSmall()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    ReadInput(-1);
  }
}

bool TerminalConsole::WaitForKey(int milliseconds) {
  long long deadline = MonotonicMs() + (milliseconds > 0 ? milliseconds : 0);
  for (bool polled = false;; polled = true) {
    Show();
    if (!keys_.empty() && !TooSmall()) return true;
    long long left = deadline - MonotonicMs();
    if (left <= 0 && polled) return false;
    ReadInput(left > 0 ? static_cast<int>(left) : 0);
  }
}

void TerminalConsole::PauseSeconds(int seconds) {
  long long deadline = MonotonicMs() + 1000LL * (seconds > 0 ? seconds : 0);
  for (;;) {
    Show();
    long long left = deadline - MonotonicMs();
    if (left <= 0) return;
    // Keys pressed meanwhile are not read: they wait in the terminal's queue.
    timespec timeout{left / 1000, (left % 1000) * 1000000L};
    ppoll(nullptr, 0, &timeout, &g_waitMask);
  }
}

void TerminalConsole::Flush() { Show(); }

DateTime TerminalConsole::LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  return DateTimeFrom(tm, now.tv_nsec);
}

DateTime TerminalConsole::UniversalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  gmtime_r(&now.tv_sec, &tm);
  return DateTimeFrom(tm, now.tv_nsec);
}

void TerminalConsole::StartProgram(const std::string& name, int step) {
  std::string directory = ExecutableDirectory();
  if (name.empty() || name.find('/') != std::string::npos || directory.empty()) {
    throw Failure(FAIL_PROGRAM_START, step);
  }
  std::string file = name;
  if (!IsExecutableFile(directory + "/" + file) && file.size() > 4) {
    std::string suffix = file.substr(file.size() - 4);
    for (char& c : suffix) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (suffix == ".EXE") file.resize(file.size() - 4);
  }
  std::string path = directory + "/" + file;
  if (!IsExecutableFile(path)) throw Failure(FAIL_PROGRAM_START, step);
  Restore();
  RemoveSignalHandlers();
  char* arguments[] = {file.data(), nullptr};
  execv(path.c_str(), arguments);
  InstallSignalHandlers();
  SetRawMode();
  throw Failure(FAIL_PROGRAM_START, step);
}

}  // namespace platform
