// The TV schedule breaker on a schedule of a million lines (about 50 MB), run
// whole on the script console and in-memory files, against its floor in the
// same run: the schedule read into a reused buffer and the breaker's output
// list copied through a reused buffer into its file. The breaker runs in one
// tools program throughout, as the floor keeps its buffers, so both read into
// memory kept from the iteration before. Target: the breaker at most twice
// its floor. The listing of the same schedule is measured too; it shows the
// screen only at its key wait.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "against_floor.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "tools/schedule_breaker.h"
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

// In-memory files whose size is looked up as the disk's is, by a stat: the
// plain form reads the whole file to learn its size, which would time a copy
// of the schedule that no real run makes. A file replaced again keeps its
// memory, as a disk keeps its pages cached: otherwise every write of the floor
// and of the breaker alike would time a fresh allocation of 45 MB and its page
// faults, which hide the breaker's own work.
struct BenchFiles : platform::MemoryFiles {
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int,
                               platform::NameOrigin = platform::NameOrigin::Typed) override {
    files[name].assign(bytes);
    return {};
  }
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int) override {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second.size();
  }
};

BenchFiles& Files() {
  static BenchFiles files = [] {
    BenchFiles f;
    f.files["VTXMAIN.INI"] = SETTINGS;
    f.files["SCHED.ASC"] = ScheduleBytes();
    return f;
  }();
  return files;
}

// Runs the breaker once on the keys, in the one tools program of the
// benchmark; it must return to the tools menu. A destination list written by
// an earlier run is replaced: Y answers the breaker's question, which Escape
// would answer by giving the break up unprocessed. Gives the screen shows and
// key waits of this run.
void RunBreaker(const std::string& keys, int& flushes, int& keysRead) {
  static platform::ScriptConsole console;
  static tools::Tools tools{console, Files(), {}};
  const int flushesBefore = console.flushes, keysBefore = console.keysRead;
  const std::size_t destinationEnd = keys.find("OUT\r") + 4;
  const bool replacing = Files().files.count("OUT.TXT") != 0;
  console.Type(replacing ? keys.substr(0, destinationEnd) + "Y" + keys.substr(destinationEnd)
                         : keys);
  tools::BreakSchedule(tools);
  flushes = console.flushes - flushesBefore;
  keysRead = console.keysRead - keysBefore;
}

const std::string BREAK_KEYS = "SCHED.ASC\rOUT\r\x1b";
const std::string BREAK_AND_LIST_KEYS = "SCHED.ASC\rOUT\r\t\x1b";

// The list the breaker writes for the schedule, made once by the breaker.
const std::string& OutputListBytes() {
  static const std::string bytes = [] {
    int flushes = 0, keysRead = 0;
    RunBreaker(BREAK_KEYS, flushes, keysRead);
    return Files().files.at("OUT.TXT");
  }();
  return bytes;
}

// The floor's buffers, kept from one iteration to the next.
std::string readBuffer, writeBuffer;

// The schedule's bytes read into the reused buffer.
void FloorReadSchedule() {
  Files().ReadInto("SCHED.ASC", readBuffer, 0);
  benchmark::DoNotOptimize(readBuffer.data());
}

// The output list through the reused buffer into a file of the same files,
// written as the breaker writes its list.
void FloorWriteList() {
  writeBuffer.assign(OutputListBytes());
  Files().Replace("FLOOR.TXT", writeBuffer, 0);
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(ScheduleBytes().size()));
}

// The whole breaker: questions, processing, the destination written, the
// closing screen.
void BM_BreakSchedule(benchmark::State& state) {
  int flushes = 0, keysRead = 0;
  bench::RunAgainstFloor(
      state,
      [] {
        FloorReadSchedule();
        FloorWriteList();
      },
      [&] { RunBreaker(BREAK_KEYS, flushes, keysRead); });
  SetBytes(state);
  state.counters["screen_shows"] = flushes;
  state.counters["key_waits"] = keysRead;
}

// The same and then the listing of the million lines, which reads the
// schedule once more.
void BM_BreakAndListSchedule(benchmark::State& state) {
  int flushes = 0, keysRead = 0;
  bench::RunAgainstFloor(
      state,
      [] {
        FloorReadSchedule();
        FloorWriteList();
        FloorReadSchedule();
      },
      [&] { RunBreaker(BREAK_AND_LIST_KEYS, flushes, keysRead); });
  SetBytes(state);
  state.counters["screen_shows"] = flushes;
  state.counters["key_waits"] = keysRead;
}

}  // namespace

BENCHMARK(BM_BreakSchedule)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_BreakAndListSchedule)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

int main(int argc, char** argv) {
  OutputListBytes();  // the schedule and the expected list are made before any clock starts
  std::printf("schedule %zu bytes, output list %zu bytes\n", ScheduleBytes().size(),
              OutputListBytes().size());
  return bench::RunWithRatioSummary(argc, argv, {{"BM_BreakSchedule", 2.0}});
}
