#pragma once
// The console for tests and benchmarks: keys come from a list, pauses advance
// a fake clock at once, a program start is recorded instead of performed.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown when the program waits for a key that the script does not hold, so
// that a test fails at once instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waited for a key the script does not hold") {}
};

class ScriptConsole : public Console {
 public:
  // Keys to deliver, in order. Text is taken character by character; use
  // Press() or PressExtended() for extended keys.
  void Type(const std::string& text);
  void Press(Key key);
  void PressExtended(unsigned char scanCode) { Press(ExtendedKey(scanCode)); }
  // After the keys so far, the next wait throws EndRequested(signal), as a closed terminal
  // (SIGHUP) or SIGTERM does on the real terminal.
  void EndWithSignal(int signal) { endSignals_.push_back({keysTaken_ + keys_.size(), signal}); }

  Key ReadKey() override;
  void PauseSeconds(int seconds) override;
  bool WaitForKey(int milliseconds) override;
  DateTime LocalNow() override;
  DateTime UniversalNow() override;
  void StartProgram(const std::string& name, int step) override;
  void Flush() override { ++flushes; }
  void Bell() override { ++bells; }

  // What happens between two keys: another program changing a file, a look at the screen, keys
  // arriving or time passing while the program waits. Called at every ReadKey and every
  // WaitForKey, before the keys of the script are looked at, with the longest the program waits
  // (WAITS_FOR_A_KEY for ReadKey). It may press keys and move the clock on (elapsedMilliseconds):
  // a WaitForKey that then finds no key ends after the time the hook moved the clock on, or after
  // its whole wait when the hook left the clock alone.
  static constexpr int WAITS_FOR_A_KEY = -1;
  std::function<void(int milliseconds)> betweenKeys;

  // The clock: a set local time; universal time is local minus the offset.
  DateTime clockTime;
  int universalOffsetMinutes = 0;  // local minus universal, in minutes
  long long elapsedMilliseconds = 0;
  // A start that should fail, to test the failure path (code; 0 succeeds).
  int startFailureCode = 0;

  // What happened.
  std::vector<std::string> startedPrograms;
  std::vector<int> pauses;
  int keysRead = 0;
  int flushes = 0;
  int bells = 0;
  std::size_t KeysLeft() const { return keys_.size(); }

  // The screen as 25 lines of text, and one row's colours as "fg/bg" pairs.
  std::string ScreenText() const;
  std::string Row(int row) const { return screen_.RowText(row); }

 private:
  // Throws EndRequested when an EndWithSignal() point is reached.
  void EndIfSignalled();
  std::deque<Key> keys_;
  // Each signal with the number of keys read in all before it comes.
  struct EndSignal {
    std::size_t keysBefore;
    int signal;
  };
  std::deque<EndSignal> endSignals_;
  std::size_t keysTaken_ = 0;
};

// The date and time `milliseconds` after `start`, on the Gregorian calendar.
// The programs' whole-second civil calendar is shared::SecondsFromDateTime and
// DateTimeFromSeconds; this layer sits below shared, and the fake clock keeps
// the milliseconds that calendar drops, so it steps with std::chrono here.
DateTime AddMilliseconds(const DateTime& start, long long milliseconds);

}  // namespace platform
