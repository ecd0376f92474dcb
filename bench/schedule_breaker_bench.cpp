// The TV schedule breaker on a schedule of a million lines (about 50 MB), run
// whole on the script console and in-memory files, against the floor: reading
// the same file with no processing. Target: the breaker within three times
// the floor. The listing of the same schedule is measured too; it shows the
// screen only at its key wait.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "tools/schedule_lines.h"
#include "tools/tools.h"

namespace {

constexpr int LINE_COUNT = 1'000'000;

const std::string SETTINGS =
    "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
    "3,21,22,0,0,0,1,Y\r\n,,,\r\n";

// Mostly event lines of five columns; a heading every hundred lines and a
// line of three columns (reported on the screen) every thousand.
const std::string& ScheduleBytes() {
  static const std::string bytes = [] {
    std::string text;
    text.reserve(56u * LINE_COUNT);
    char line[96];
    for (int i = 0; i < LINE_COUNT; ++i) {
      if (i % 100 == 0) {
        std::snprintf(line, sizeof line, "FLIGHT DAY %d  SCHEDULE\r\n", i / 100);
      } else if (i % 1000 == 7) {
        std::snprintf(line, sizeof line, "%d  CREW NEWS CONFERENCE  JSC\r\n", i % 9 + 1);
      } else {
        std::snprintf(
            line, sizeof line, "%d  PAYLOAD OPERATIONS %07d  JSC  %02d/%02d:%02d  %02d:%02d AM\r\n",
            i % 9 + 1, i, i / 14400 % 100, i / 600 % 24, i / 10 % 60, i / 60 % 12 + 1, i % 60);
      }
      text += line;
    }
    return text;
  }();
  return bytes;
}

platform::MemoryFiles& Files() {
  static platform::MemoryFiles files = [] {
    platform::MemoryFiles f;
    f.files["VTXMAIN.INI"] = SETTINGS;
    f.files["SCHED.ASC"] = ScheduleBytes();
    return f;
  }();
  return files;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(ScheduleBytes().size()));
}

// The floor: the schedule read from the files into fresh memory.
void BM_FloorRead(benchmark::State& state) {
  platform::MemoryFiles& files = Files();
  for (auto _ : state) {
    std::string bytes = files.ReadAll("SCHED.ASC", 0);
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state);
}
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// A second floor: the schedule read and cut into its lines, nothing more.
void BM_FloorReadLines(benchmark::State& state) {
  platform::MemoryFiles& files = Files();
  for (auto _ : state) {
    std::string bytes = files.ReadAll("SCHED.ASC", 0);
    tools::ScheduleLines lines(bytes);
    std::string_view line;
    std::size_t count = 0;
    while (lines.Next(line)) ++count;
    benchmark::DoNotOptimize(count);
  }
  SetBytes(state);
}
BENCHMARK(BM_FloorReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the breaker once on the keys; it must return to the tools menu.
void RunBreaker(const std::string& keys, int& flushes, int& keysRead) {
  platform::ScriptConsole console;
  console.Type(keys);
  tools::Tools tools{console, Files(), {}};
  tools::BreakSchedule(tools);
  flushes = console.flushes;
  keysRead = console.keysRead;
}

// The whole breaker: questions, processing, the destination written, the
// closing screen.
void BM_BreakSchedule(benchmark::State& state) {
  Files();  // the schedule is made before the clock starts
  int flushes = 0, keysRead = 0;
  for (auto _ : state) RunBreaker("SCHED.ASC\rOUT\r\x1b", flushes, keysRead);
  SetBytes(state);
  state.counters["screen_shows"] = flushes;
  state.counters["key_waits"] = keysRead;
}
BENCHMARK(BM_BreakSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same and then the listing of the million lines.
void BM_BreakAndListSchedule(benchmark::State& state) {
  Files();
  int flushes = 0, keysRead = 0;
  for (auto _ : state) RunBreaker("SCHED.ASC\rOUT\r\t\x1b", flushes, keysRead);
  SetBytes(state);
  state.counters["screen_shows"] = flushes;
  state.counters["key_waits"] = keysRead;
}
BENCHMARK(BM_BreakAndListSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reports each run and, at the end, the ratios to the floors.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the means; otherwise the single runs.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
      const std::string name = run.run_name.function_name;
      const double time = run.GetAdjustedRealTime();
      if (name == "BM_FloorRead") floor_ = time;
      if (name == "BM_FloorReadLines") floorLines_ = time;
      if (name == "BM_BreakSchedule") break_ = time;
      if (name == "BM_BreakAndListSchedule") list_ = time;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (floor_ > 0 && floorLines_ > 0 && break_ > 0) {
      std::printf(
          "breaker %.1f ms, read %.1f ms (ratio %.2f, target at most 3), "
          "read and cut into lines %.1f ms (ratio %.2f)\n",
          break_, floor_, break_ / floor_, floorLines_, break_ / floorLines_);
    }
    if (list_ > 0 && break_ > 0) std::printf("listing alone %.1f ms\n", list_ - break_);
  }

 private:
  double floor_ = 0, floorLines_ = 0, break_ = 0, list_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
