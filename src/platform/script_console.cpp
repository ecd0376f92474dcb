/*
 * Replays a scripted session: waits consume queued keys and due signals, while pauses and timeouts
 * only add to elapsedMilliseconds, from which both clock readings are computed. ReadKey,
 * PauseSeconds and WaitForKey count a flush and check for a due signal before their own work, so a
 * signal wins over a waiting key. The running count keysTaken_ ties signals to their place among
 * the keys.
 */
#include "platform/script_console.h"

#include <chrono>

#include "platform/failure.h"

namespace platform {

void ScriptConsole::Type(const std::string& text) {
  for (char c : text) keys_.push_back(CharKey(c));
}

void ScriptConsole::Press(Key key) { keys_.push_back(key); }

void ScriptConsole::EndIfSignalled() {
  // With 2 keys taken and 3 queued, EndWithSignal stores 5, so the signal is due once the fifth
  // key is taken. Looking at the front is enough, as keysBefore never falls along the queue.
  if (endSignals_.empty() || endSignals_.front().keysBefore > keysTaken_) return;
  int signal = endSignals_.front().signal;
  endSignals_.pop_front();
  throw EndRequested(signal);
}

Key ScriptConsole::ReadKey() {
  if (betweenKeys) betweenKeys(WAITS_FOR_A_KEY);
  ++flushes;
  EndIfSignalled();
  if (keys_.empty()) throw ScriptExhausted();
  Key key = keys_.front();
  keys_.pop_front();
  ++keysRead;
  ++keysTaken_;
  return key;
}

void ScriptConsole::PauseSeconds(int seconds) {
  ++flushes;
  EndIfSignalled();
  pauses.push_back(seconds);
  elapsedMilliseconds += 1000LL * seconds;
}

bool ScriptConsole::WaitForKey(int milliseconds) {
  const long long before = elapsedMilliseconds;
  if (betweenKeys) betweenKeys(milliseconds);
  ++flushes;
  EndIfSignalled();
  if (!keys_.empty()) return true;
  // A zero or negative wait is a plain poll and leaves the clock alone.
  if (milliseconds <= 0 || elapsedMilliseconds != before) return false;
  elapsedMilliseconds += milliseconds;
  return false;
}

DateTime ScriptConsole::LocalNow() { return AddMilliseconds(clockTime, elapsedMilliseconds); }

DateTime ScriptConsole::UniversalNow() {
  // With an offset of 120, local 14:00 gives 12:00.
  return AddMilliseconds(clockTime, elapsedMilliseconds - 60000LL * universalOffsetMinutes);
}

void ScriptConsole::StartProgram(const std::string& name, int step) {
  if (startFailureCode != 0) throw Failure(startFailureCode, step);
  startedPrograms.push_back(name);
}

std::string ScriptConsole::ScreenText() const {
  std::string text;
  for (int row = 1; row <= Screen::ROWS; ++row) text += screen_.RowText(row) + "\n";
  return text;
}

DateTime AddMilliseconds(const DateTime& start, long long milliseconds) {
  using namespace std::chrono;
  sys_days day = year_month_day{year{start.year}, month{static_cast<unsigned>(start.month)},
                                std::chrono::day{static_cast<unsigned>(start.day)}};
  auto instant = day + hours{start.hour} + minutes{start.minute} + seconds{start.second} +
                 std::chrono::milliseconds{start.millisecond + milliseconds};
  // Rounding down keeps the time of day from going negative, even before 1970: 00:30 less 60
  // minutes becomes 23:30 on the previous day.
  auto wholeDay = floor<days>(instant);
  year_month_day date{wholeDay};
  hh_mm_ss<std::chrono::milliseconds> time{floor<std::chrono::milliseconds>(instant - wholeDay)};
  return DateTime{static_cast<int>(date.year()),
                  static_cast<int>(static_cast<unsigned>(date.month())),
                  static_cast<int>(static_cast<unsigned>(date.day())),
                  static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<int>(time.subseconds().count())};
}

}  // namespace platform
