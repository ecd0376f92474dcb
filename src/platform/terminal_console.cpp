#include "platform/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// What the fatal-signal handler needs to restore the terminal without the console.
volatile std::sig_atomic_t g_rawActive = 0;
volatile std::sig_atomic_t g_cursorRow = 1;
termios g_savedTermios{};
// The request back to the size before the growth, made when the terminal
// still has the grown size; length 0 when none is owed.
char g_askBack[32];
volatile std::sig_atomic_t g_askBackLength = 0;
volatile std::sig_atomic_t g_grownRows = 0;
volatile std::sig_atomic_t g_grownColumns = 0;

TerminalConsole* g_open = nullptr;

// The size before a request to grow, handed to a sibling program as
// "rows;columns", so that only the last program asks the terminal back.
constexpr const char* SIZE_BEFORE_VARIABLE = "VTX_TERMINAL_SIZE_BEFORE";
// How long a write at the end may wait for a terminal that does not read.
constexpr int ENDING_WRITE_WAIT_MS = 200;

// The signals acted on by the waiting calls. They are blocked except while
// ppoll() waits, so none can slip in between the check of the flags and the
// wait, and none interrupts a write. Besides these, every other signal whose
// default action ends the program and that another program may send ends it
// the same way (ENDING_SIGNALS, and the real-time signals), so that unsaved
// work is rescued whichever of them comes.
constexpr int FLAG_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int ENDING_SIGNALS[] = {
    SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// The crash signals: they may come at any moment, in the middle of anything,
// so their handler restores the terminal itself, then lets the default action
// follow.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Room for every signal number, each handled at most once.
constexpr std::size_t MAX_SIGNALS = 128;
int g_waitedSignals[MAX_SIGNALS];  // the flag signals, the ending ones and the real-time ones
std::size_t g_waitedCount = 0;
struct sigaction g_previousWaited[MAX_SIGNALS];
struct sigaction g_previousFatal[std::size(FATAL_SIGNALS)];
// A file-size limit must fail a write (EFBIG, a failed save) instead of ending the program.
struct sigaction g_previousFileSize;
sigset_t g_previousMask;
sigset_t g_waitMask;  // the mask while ppoll() waits: the waited signals let through
// A stack for the fatal-signal handler, so that a stack overflow is restored too.
alignas(16) char g_alternateStack[64 * 1024];

// The signals the waiting calls act on, in the order they are installed.
void ListWaitedSignals() {
  g_waitedCount = 0;
  for (int signal : FLAG_SIGNALS) g_waitedSignals[g_waitedCount++] = signal;
  for (int signal : ENDING_SIGNALS) g_waitedSignals[g_waitedCount++] = signal;
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX && g_waitedCount < MAX_SIGNALS; ++signal) {
    g_waitedSignals[g_waitedCount++] = signal;
  }
#endif
}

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

std::size_t AppendNumber(char* bytes, std::size_t length, int n) {
  if (n >= 100) bytes[length++] = static_cast<char>('0' + n / 100 % 10);
  if (n >= 10) bytes[length++] = static_cast<char>('0' + n / 10 % 10);
  bytes[length++] = static_cast<char>('0' + n % 10);
  return length;
}

// Async-signal-safe: only write(), ioctl(), tcsetattr() and raise().
void OnFatalSignal(int signal) {
  if (g_rawActive) {
    g_rawActive = 0;
    // CAN first: it ends an escape sequence that the signal cut in two.
    const char reset[] = "\x18\x1b[0m\x1b[?7h\x1b[?25h\x1b[?2004l\x1b[";
    char bytes[96];
    std::size_t length = sizeof reset - 1;
    std::memcpy(bytes, reset, length);
    length = AppendNumber(bytes, length, g_cursorRow);
    bytes[length++] = 'H';
    bytes[length++] = '\r';
    bytes[length++] = '\n';
    winsize size{};
    if (g_askBackLength > 0 && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_row == g_grownRows && size.ws_col == g_grownColumns) {
      std::memcpy(bytes + length, g_askBack, static_cast<std::size_t>(g_askBackLength));
      length += static_cast<std::size_t>(g_askBackLength);
    }
    if (write(STDOUT_FILENO, bytes, length) < 0) {
      // Nothing more can be done for the terminal.
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTermios);
  }
  raise(signal);  // the handler was reset on entry: the default action follows
}

std::string SizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

// Whether the character set of the user's locale is UTF-8. The program's own
// locale stays "C": only the question is asked. A locale that is named but
// not installed is judged by its name.
bool LocaleIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    std::string codeset = nl_langinfo(CODESET);
    utf8 = codeset == "UTF-8" || codeset == "utf8";
  } else {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value == nullptr || *value == '\0') continue;
      std::string name = value;
      for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      utf8 = name.find("UTF-8") != std::string::npos || name.find("UTF8") != std::string::npos;
      break;
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

DrawStyle StyleOfTerminal() {
  DrawStyle style;
  style.utf8 = LocaleIsUtf8();
  const char* noColour = std::getenv("NO_COLOR");
  style.colour = noColour == nullptr || *noColour == '\0';
  return style;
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

// The keys that end the program under the size notice: Escape, q and Ctrl-C.
bool IsQuitKey(const Key& key) {
  return key.IsChar(KEY_ESCAPE) || key.IsChar('q') || key.IsChar('Q') || key.IsChar('\x03');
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
    console->style_ = StyleOfTerminal();
    g_savedTermios = saved;
    tzset();
    console->InstallSignalHandlers();
    console->SetRawMode();
    console->QuerySize();
    console->AskToGrow();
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
  // Bracketed paste: pasted text comes marked, so that it types into a line
  // being entered and is taken as no command (see key_decoder.h).
  Write("\x1b[?2004h");
  raw_ = true;
  g_rawActive = 1;
  shown_.reset();
  LeaveSizeNotice();
}

void TerminalConsole::Restore() {
  if (!raw_) return;
  std::string askBack = AskBackBytes();
  RestoreModes();
  Write(askBack);
}

void TerminalConsole::RestoreModes() {
  if (!raw_) return;
  std::string bytes = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?2004l\x1b[" +
                      std::to_string(WindowRow(placement_, screen_.CursorRow())) + "H";
  // A report ended on row 25 owes a scroll: take it, so the shell's prompt
  // comes below the report instead of over it.
  if (screen_.ScrollPending()) bytes += "\r\n";
  Write(bytes);
  // At the end the terminal may not be read any more: no waiting for it to drain.
  tcsetattr(STDIN_FILENO, endSignal_ != 0 ? TCSANOW : TCSADRAIN, &saved_);
  raw_ = false;
  g_rawActive = 0;
  shown_.reset();
}

void TerminalConsole::AskToGrow() {
  const char* before = std::getenv(SIZE_BEFORE_VARIABLE);
  if (before != nullptr) {
    int rows = 0;
    int columns = 0;
    if (std::sscanf(before, "%d;%d", &rows, &columns) == 2 && rows > 0 && columns > 0) {
      rowsBefore_ = rows;
      columnsBefore_ = columns;
    }
    unsetenv(SIZE_BEFORE_VARIABLE);
  } else if (TooSmall()) {
    rowsBefore_ = terminalRows_;
    columnsBefore_ = terminalColumns_;
    Write(SizeRequest(std::max(rowsBefore_, Screen::ROWS),
                      std::max(columnsBefore_, Screen::COLUMNS)));
  }
  if (rowsBefore_ == 0) return;
  std::string askBack = SizeRequest(rowsBefore_, columnsBefore_);
  std::memcpy(g_askBack, askBack.data(), askBack.size());
  g_grownRows = std::max(rowsBefore_, Screen::ROWS);
  g_grownColumns = std::max(columnsBefore_, Screen::COLUMNS);
  g_askBackLength = static_cast<std::sig_atomic_t>(askBack.size());
}

std::string TerminalConsole::AskBackBytes() {
  if (rowsBefore_ == 0) return {};
  g_askBackLength = 0;
  std::string bytes = SizeRequest(rowsBefore_, columnsBefore_);
  rowsBefore_ = columnsBefore_ = 0;
  // A terminal that ignored the request, or that the user has resized since,
  // is left as it is.
  QuerySize();
  if (terminalRows_ != g_grownRows || terminalColumns_ != g_grownColumns) return {};
  return bytes;
}

void TerminalConsole::InstallSignalHandlers() {
  if (handlersInstalled_) return;
  stack_t alternate{};
  alternate.ss_sp = g_alternateStack;
  alternate.ss_size = sizeof g_alternateStack;
  sigaltstack(&alternate, nullptr);

  // A signal that would end the program but was ignored at the start (nohup,
  // a shell's background job) stays ignored.
  auto install = [](int signal, const struct sigaction& action, struct sigaction& previous) {
    sigaction(signal, nullptr, &previous);
    bool ending = signal != SIGTSTP && signal != SIGCONT && signal != SIGWINCH;
    if (!ending || previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  };
  ListWaitedSignals();
  sigset_t waitedSet;
  sigemptyset(&waitedSet);
  for (std::size_t i = 0; i < g_waitedCount; ++i) {
    struct sigaction action {};
    action.sa_handler = OnFlagSignal;
    sigemptyset(&action.sa_mask);
    install(g_waitedSignals[i], action, g_previousWaited[i]);
    sigaddset(&waitedSet, g_waitedSignals[i]);
  }
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    install(FATAL_SIGNALS[i], action, g_previousFatal[i]);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
  sigprocmask(SIG_BLOCK, &waitedSet, &g_previousMask);
  g_waitMask = g_previousMask;
  for (std::size_t i = 0; i < g_waitedCount; ++i) sigdelset(&g_waitMask, g_waitedSignals[i]);
  handlersInstalled_ = true;
}

void TerminalConsole::RemoveSignalHandlers() {
  if (!handlersInstalled_) return;
  for (std::size_t i = 0; i < g_waitedCount; ++i) {
    sigaction(g_waitedSignals[i], &g_previousWaited[i], nullptr);
  }
  for (std::size_t i = 0; i < std::size(FATAL_SIGNALS); ++i) {
    sigaction(FATAL_SIGNALS[i], &g_previousFatal[i], nullptr);
  }
  sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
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
  while (done < bytes.size() && !terminalGone_) {
    if (endSignal_ != 0) {
      // Told to end: the terminal may be gone or no longer read, and the
      // program must still get to rescue its work.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, ENDING_WRITE_WAIT_MS) <= 0 || (out.revents & POLLOUT) == 0) {
        terminalGone_ = true;
        return;
      }
    }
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
      terminalGone_ = true;  // a hang-up ends the program at the next wait
    }
  }
}

void TerminalConsole::EndOnSignal(int signal) {
  endSignal_ = signal;
  Restore();
  throw EndRequested(signal);
}

void TerminalConsole::ThrowIfEnded() const {
  if (endSignal_ != 0) throw EndRequested(endSignal_);
}

void TerminalConsole::TakeSignals(bool mayEnd) {
  if (g_terminateSignal != 0 && mayEnd) EndOnSignal(g_terminateSignal);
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
    LeaveSizeNotice();
  }
}

void TerminalConsole::Suspend() {
  RestoreModes();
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

void TerminalConsole::LeaveSizeNotice() {
  // A key begun under the notice (an ESC waiting for its quiet) is dropped
  // too, not finished by the keys that follow.
  if (sizeNoticeShown_) decoder_ = KeyDecoder();
  sizeNoticeShown_ = false;
}

void TerminalConsole::Show(bool mayEnd) {
  TakeSignals(mayEnd);
  if (endSignal_ != 0 || !raw_) return;
  if (TooSmall()) {
    if (!sizeNoticeShown_) {
      std::string size = std::to_string(terminalColumns_) + "x" + std::to_string(terminalRows_);
      Write("\x1b[?25l\x1b[?7l\x1b[0m\x1b[H\x1b[2JTerminal is " + size +
            " - Vantorix needs 80x25\x1b[2Hkeys are ignored until the window is at least 80x25" +
            "\x1b[3HEsc, q or Ctrl-C ends the program");
      sizeNoticeShown_ = true;
      shown_.reset();
    }
    return;
  }
  LeaveSizeNotice();
  Frame frame = Frame::FromScreen(screen_);
  // In a larger window the screen is centred; a new placement (a resize, the
  // large count coming or going) draws the screen whole.
  Placement place = PlaceInWindow(frame.enlargeable, terminalRows_, terminalColumns_);
  if (place != placement_) shown_.reset();
  placement_ = place;
  g_cursorRow = WindowRow(placement_, frame.cursorRow);
  if (bellPending_) {
    Write("\a");
    bellPending_ = false;
  }
  if (shown_ && *shown_ == frame) return;
  out_.clear();
  WriteFrame(shown_ ? &*shown_ : nullptr, frame, style_, pen_, out_, placement_);
  Write(out_);
  shown_ = frame;
}

void TerminalConsole::ReadInput(int timeoutMs) {
  long long now = MonotonicMs();
  int wait = ShorterTimeout(timeoutMs, decoder_.MillisecondsToDecision(now));
  timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = ppoll(&input, 1, wait < 0 ? nullptr : &timeout, &g_waitMask);
  // Keys pressed while the size notice is shown are dropped.
  bool drop = sizeNoticeShown_;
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
  Decode(decoded, drop);
}

void TerminalConsole::Decode(std::vector<Key>& decoded, bool drop) {
  for (const Key& key : decoded) {
    if (key == CharKey(KEY_SUSPEND)) {
      Suspend();
    } else if (drop && IsQuitKey(key)) {
      // Nothing is lost: the notice is shown before any work, and a program
      // holding unsaved work rescues it as after Ctrl-C in a shell.
      EndOnSignal(SIGINT);
    } else if (!drop) {
      keys_.push_back(key);
    }
  }
}

Key TerminalConsole::ReadKey() {
  ThrowIfEnded();
  for (;;) {
    Show(true);
    if (!keys_.empty() && !TooSmall()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    ReadInput(-1);
  }
}

bool TerminalConsole::WaitForKey(int milliseconds) {
  ThrowIfEnded();
  long long deadline = MonotonicMs() + (milliseconds > 0 ? milliseconds : 0);
  for (bool polled = false;; polled = true) {
    Show(true);
    if (!keys_.empty() && !TooSmall()) return true;
    long long left = deadline - MonotonicMs();
    if (left <= 0 && polled) return false;
    ReadInput(left > 0 ? static_cast<int>(left) : 0);
  }
}

void TerminalConsole::PauseSeconds(int seconds) {
  ThrowIfEnded();
  long long deadline = MonotonicMs() + 1000LL * (seconds > 0 ? seconds : 0);
  for (;;) {
    Show(true);
    long long left = deadline - MonotonicMs();
    if (left <= 0) return;
    if (sizeNoticeShown_) {
      // Under the size notice keys are read to be dropped, not kept for later.
      ReadInput(static_cast<int>(left));
      continue;
    }
    // Keys pressed meanwhile are not read: they wait in the terminal's queue.
    timespec timeout{left / 1000, (left % 1000) * 1000000L};
    ppoll(nullptr, 0, &timeout, &g_waitMask);
  }
}

void TerminalConsole::Flush() { Show(false); }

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
  RestoreModes();
  RemoveSignalHandlers();
  // The sibling asks the terminal back to its size at the end, if one is owed.
  if (rowsBefore_ != 0) {
    setenv(SIZE_BEFORE_VARIABLE,
           (std::to_string(rowsBefore_) + ";" + std::to_string(columnsBefore_)).c_str(), 1);
  }
  char* arguments[] = {file.data(), nullptr};
  execv(path.c_str(), arguments);
  unsetenv(SIZE_BEFORE_VARIABLE);
  InstallSignalHandlers();
  SetRawMode();
  throw Failure(FAIL_PROGRAM_START, step);
}

}  // namespace platform
