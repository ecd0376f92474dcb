#pragma once
// What a program needs of the machine besides files: the screen it draws on,
// the keyboard, the clock and the start of a sibling program. Two
// implementations: the real terminal and a script for tests.

#include <exception>
#include <string>

#include "platform/screen.h"

namespace platform {

// A key: one character, or an extended key (character 0 and a scan code).
// A key inside a bracketed paste is `pasted`: it types its character into a line being entered
// and is no command anywhere (IsChar is false for it).
struct Key {
  unsigned char ch = 0;
  unsigned char scan = 0;
  bool pasted = false;
  bool IsChar(char c) const { return ch == static_cast<unsigned char>(c) && ch != 0 && !pasted; }
  bool IsExtended(unsigned char scanCode) const { return ch == 0 && scan == scanCode; }
  bool operator==(const Key&) const = default;
};

inline constexpr char KEY_ESCAPE = 27;
inline constexpr char KEY_ENTER = 13;
inline constexpr char KEY_BACKSPACE = 8;
inline constexpr char KEY_TAB = 9;
// Scan codes of the extended keys.
inline constexpr unsigned char SCAN_F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char SCAN_HOME = 71;
inline constexpr unsigned char SCAN_UP = 72;
inline constexpr unsigned char SCAN_PAGE_UP = 73;
inline constexpr unsigned char SCAN_LEFT = 75;
inline constexpr unsigned char SCAN_RIGHT = 77;
inline constexpr unsigned char SCAN_END = 79;
inline constexpr unsigned char SCAN_DOWN = 80;
inline constexpr unsigned char SCAN_PAGE_DOWN = 81;
inline constexpr unsigned char SCAN_INSERT = 82;
inline constexpr unsigned char SCAN_DELETE = 83;

// Thrown out of ReadKey, PauseSeconds and WaitForKey when the program is told to end: its
// terminal closed (SIGHUP) or it was asked to stop (SIGTERM). The terminal is already restored.
// A program holding unsaved work catches it to rescue that work, then lets it go on to main(),
// which ends with status 128 + signalNumber.
struct EndRequested : std::exception {
  explicit EndRequested(int signal) : signalNumber(signal) {}
  const char* what() const noexcept override { return "the program was told to end"; }
  int signalNumber;
};

inline Key CharKey(char c) { return Key{static_cast<unsigned char>(c), 0}; }
inline Key ExtendedKey(unsigned char scanCode) { return Key{0, scanCode}; }

// A local or universal calendar date and clock time, as the clock reads it.
struct DateTime {
  int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

class Console {
 public:
  virtual ~Console() = default;
  Screen& screen() { return screen_; }

  // Shows the screen and waits for the next key; keys typed ahead come first.
  virtual Key ReadKey() = 0;
  // Shows the screen and waits whole seconds of elapsed time; keys pressed
  // meanwhile stay buffered.
  virtual void PauseSeconds(int seconds) = 0;
  // Shows the screen and waits at most the given milliseconds for a key.
  // Returns whether one is waiting (it is not taken).
  virtual bool WaitForKey(int milliseconds) = 0;
  virtual DateTime LocalNow() = 0;
  virtual DateTime UniversalNow() = 0;
  // Ends this program's use of the terminal and replaces the program by its
  // sibling of that name, found beside the running executable. Returns only
  // when the start failed (throws Failure) or on the script (which records it).
  virtual void StartProgram(const std::string& name, int step) = 0;
  // Shows the screen as it stands; used before a program ends.
  virtual void Flush() = 0;
  // Sounds the terminal's bell (BEL) with the next showing of the screen.
  virtual void Bell() = 0;

 protected:
  Screen screen_;
};

}  // namespace platform
