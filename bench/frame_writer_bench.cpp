// The bytes the terminal receives, and the time the frame writer takes, for
// the two most frequent frames: a character typed in line entry, and a
// second of the mission clock (the digits that change on the clock screen).
// The pen and the cursor are carried from frame to frame as the terminal
// console carries them, so the figures are what a real terminal is sent.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/view_screen.h"
#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "platform/frame_writer.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "shared/screen_conventions.h"

namespace {

using missionclock::Seconds;

// A console that keeps the screen as it stood at each key wait.
class RecordingConsole : public platform::ScriptConsole {
 public:
  std::vector<platform::Frame> frames;
  platform::Key ReadKey() override {
    frames.push_back(platform::Frame::FromScreen(screen()));
    return ScriptConsole::ReadKey();
  }
};

// The frames of a line entry as "LAUNCH.TXT" is typed: the question, then
// one frame after each character. `onBar`: the question is asked on a bar in
// the edit bar's colours (blue on white) above a hint in the normal colours,
// as the editor asks; otherwise it is the converter's first question.
std::vector<platform::Frame> TypingFrames(bool onBar) {
  RecordingConsole console;
  platform::Screen& screen = console.screen();
  shared::NormalColours(screen);
  screen.Clear();
  shared::DrawTitleBlock(screen, 4, "Vantorix Converter", 2, {"9509", "1993-1995"});
  if (onBar) {
    screen.SetColour(shared::BLUE, shared::WHITE);
    screen.PrintAt(12, 1, std::string(80, ' '));
    shared::NormalColours(screen);
    screen.PrintAt(23, 1, "ENTER THE EVENT");
    screen.SetColour(shared::BLUE, shared::WHITE);
    screen.Locate(12, 2);
  } else {
    shared::NormalColours(screen);
    screen.Locate(10, 2);
  }
  console.Type("LAUNCH.TXT\r");
  shared::LineEntry(console, "Enter Filename To Convert (Include Extension) ");
  return console.frames;
}

// The demonstration's mission: seven holds and a few events around the launch.
platform::MemoryFiles DemoFiles() {
  const platform::DateTime launchGmt{1996, 6, 30, 16, 3, 30, 0};
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["DEMO.BIH"] =
      "\"0/00:09:00\",\"0/00:10:00\"\r\n\"0/00:20:00\",\"0/00:10:00\"\r\n"
      "\"0/03:00:00\",\"0/02:00:00\"\r\n\"0/06:00:00\",\"0/01:00:00\"\r\n"
      "\"0/11:00:00\",\"0/14:47:00\"\r\n\"0/19:00:00\",\"0/04:00:00\"\r\n"
      "\"1/03:00:00\",\"0/04:00:00\"\r\n";
  Seconds launch = missionclock::SecondsFromUniversal(launchGmt);
  formats::MissionHeader header;
  header.missionName = "DEMO";
  formats::SetMissionDayNumbers(header, missionclock::DayNumberFromSeconds(launch),
                                missionclock::DayNumberFromSeconds(launch + 11 * 86400));
  std::string bytes;
  formats::WriteMissionHeader(bytes, header);
  for (int i = 0; i < 7; ++i) {
    formats::AppendMissionEvent(bytes, "EVENT " + std::to_string(i + 1),
                                missionclock::DayNumberFromSeconds(launch - 600 + 300LL * i));
  }
  files.files["DEMO.JDF"] = bytes;
  return files;
}

// A minute of the clock's countdown, one frame a second.
std::vector<platform::Frame> ClockFrames() {
  platform::MemoryFiles files = DemoFiles();
  missionclock::MissionLoad load = missionclock::ReadMissionData(files);
  Seconds start = missionclock::SecondsFromUniversal({1996, 6, 30, 16, 3, 30, 0}) - 1000;
  platform::Screen screen;
  std::vector<platform::Frame> frames;
  for (Seconds tick = 0; tick <= 60; ++tick) {
    missionclock::DrawClockScreen(screen, load.mission, {}, start + tick);
    frames.push_back(platform::Frame::FromScreen(screen));
  }
  return frames;
}

// Writes the frames in turn, the first one whole, as the console does; one
// iteration is all the changes after the first frame. Reports the bytes of
// the average and of the largest change.
void WriteChanges(benchmark::State& state, const std::vector<platform::Frame>& frames) {
  const platform::DrawStyle style;
  std::string out;
  long long total = 0;
  std::size_t largest = 0;
  for (auto _ : state) {
    platform::Pen pen;
    out.clear();
    platform::WriteFrame(nullptr, frames[0], style, pen, out);
    total = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
      out.clear();
      platform::WriteFrame(&frames[i - 1], frames[i], style, pen, out);
      total += static_cast<long long>(out.size());
      largest = std::max(largest, out.size());
    }
    benchmark::DoNotOptimize(out.data());
  }
  double changes = static_cast<double>(frames.size() - 1);
  state.counters["bytes_each"] = benchmark::Counter(static_cast<double>(total) / changes);
  state.counters["bytes_largest"] = benchmark::Counter(static_cast<double>(largest));
  state.counters["frame_time"] =
      benchmark::Counter(changes * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TypedCharacter(benchmark::State& state) {
  WriteChanges(state, TypingFrames(state.range(0) != 0));
}
BENCHMARK(BM_TypedCharacter)->ArgName("on_bar")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ClockSecond(benchmark::State& state) { WriteChanges(state, ClockFrames()); }
BENCHMARK(BM_ClockSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
