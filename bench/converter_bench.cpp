// The converter on generated lists of 10,000 to 1,000,000 events, run on the
// scripted console, side by side with its floor in the same run: the
// repetitions alternate between the two, and the figures are medians.
//
// The floor does the file work a conversion cannot avoid, through the same
// Files interface and the same number of flushes: it reads the lists into one
// reused buffer and writes files of the sizes of the mission file and its
// pieces from one reused buffer, a megabyte at a time, put in place by one
// commit. What the conversion costs beyond that is its own work.
//
// Each pair runs in memory (MemoryFiles) and on the disk in a temporary
// directory, with and without an earlier mission file of the same name (which
// the converter reads for its tables). Counters: work_ms and floor_ms
// (medians), ratio (work over floor), and peak_heap_MB, the most heap a
// conversion took beyond what was allocated before it, beside goal_MB, the
// largest list plus 8 MB. In memory the files are heap as well, so there the
// peak includes the bytes of the new files.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "formats/settings_file.h"
#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"

// Heap accounting for the memory figure: bytes in use now and the peak.
// A conversion reads its lists on a second thread, so the counters are atomic.
namespace {
std::atomic<long long> heapInUse = 0;
std::atomic<long long> heapPeak = 0;

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const long long inUse = heapInUse += static_cast<long long>(malloc_usable_size(p));
  long long peak = heapPeak.load();
  while (inUse > peak && !heapPeak.compare_exchange_weak(peak, inUse)) {
  }
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  heapInUse -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

const char* const LIST_NAMES[] = {"LAUNCH.TXT", "ON-ORBIT.TXT", "LANDING.TXT"};
const char* const MISSION_NAME = "BENCH.JDF";
constexpr std::size_t WRITE_BYTES = std::size_t{1} << 20;

// A third of the events in each standard list; every fourth one in the
// date-and-time form, the rest METs of growing size.
void WriteLists(platform::Files& files, long long events) {
  files.Replace("VTXMAIN.INI", formats::DefaultSettingsBytes(), 0);
  for (int list = 0; list < 3; ++list) {
    std::string bytes;
    const long long count = events / 3 + (list < events % 3 ? 1 : 0);
    bytes.reserve(static_cast<std::size_t>(count) * 48);
    for (long long i = 0; i < count; ++i) {
      const int minute = static_cast<int>(i % 60), hour = static_cast<int>(i / 60 % 24);
      const std::string mm = (minute < 10 ? "0" : "") + std::to_string(minute);
      const std::string hh = (hour < 10 ? "0" : "") + std::to_string(hour);
      std::string time = i % 4 == 3
                             ? "05/1" + std::to_string(i % 10) + "/1996  " + hh + ":" + mm + ":30"
                             : "+" + std::to_string(i / 1440) + "/" + hh + ":" + mm + ":15";
      bytes += "\"GENERATED EVENT NUMBER " + std::to_string(i) + "\",\"" + time + "\"\r\n";
    }
    files.Replace(LIST_NAMES[list], bytes, 0);
  }
}

void Convert(platform::Files& files) {
  platform::ScriptConsole console;
  console.Type(
      "1LAUNCH.TXT\rBENCH MISSION\r-5\r05/10/1996\r07:00:00\r05/20/1996\r12:00:00\rBENCH\r");
  try {
    launcher::RunLauncher(console, files);
  } catch (const platform::ScriptExhausted&) {
    // The conversion ended at its key wait.
  }
}

// The mission file and its pieces: what a conversion writes.
std::vector<std::string> OutputNames() {
  std::vector<std::string> names{MISSION_NAME};
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    names.push_back(std::string("BENCH") + letter + ".JDF");
  return names;
}

// The conversion's files, or the floor's files of the same sizes.
void RemoveOutput(platform::Files& files, const std::string& prefix = "") {
  for (const std::string& name : OutputNames()) {
    if (files.Exists(prefix + name)) files.Remove(prefix + name, 0);
  }
}

// What the floor reads and writes, taken from a conversion.
struct Shape {
  std::uint64_t largestList = 0;
  std::vector<std::pair<std::string, std::uint64_t>> outputs;
};

Shape ShapeOf(platform::Files& files) {
  Shape shape;
  for (const char* name : LIST_NAMES)
    shape.largestList = std::max(shape.largestList, *files.SizeIfPresent(name, 0));
  for (const std::string& name : OutputNames()) {
    if (auto size = files.SizeIfPresent(name, 0)) shape.outputs.emplace_back(name, *size);
  }
  return shape;
}

// The floor's buffers, kept from one repetition to the next.
struct FloorBuffers {
  std::string list;
  std::string filler = std::string(WRITE_BYTES, ' ');
};

void Floor(platform::Files& files, const Shape& shape, FloorBuffers& buffers) {
  for (const char* name : LIST_NAMES) {
    files.ReadInto(name, buffers.list, 0);
    benchmark::DoNotOptimize(buffers.list.data());
  }
  std::vector<std::unique_ptr<platform::ReplaceStream>> streams;
  std::vector<platform::ReplaceStream*> pointers;
  for (const auto& [name, size] : shape.outputs) {
    streams.push_back(files.BeginReplace("FLOOR" + name, 0));
    for (std::uint64_t left = size; left > 0;) {
      const std::size_t piece =
          static_cast<std::size_t>(std::min<std::uint64_t>(left, WRITE_BYTES));
      streams.back()->Write(std::string_view(buffers.filler).substr(0, piece));
      left -= piece;
    }
    pointers.push_back(streams.back().get());
  }
  files.CommitAll(pointers, 0);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Alternates the floor and the conversion, the floor first in every other
// repetition, and times the conversion for the benchmark's own figure.
void RunPair(benchmark::State& state, platform::Files& files, bool earlierFile) {
  const long long events = state.range(0);
  WriteLists(files, events);
  RemoveOutput(files);
  Convert(files);  // also warms every cache the conversion touches
  const Shape shape = ShapeOf(files);
  FloorBuffers buffers;
  std::vector<double> work, floor;
  long long peak = 0;
  bool floorFirst = true;
  for (auto _ : state) {
    if (!earlierFile) {
      RemoveOutput(files);
      RemoveOutput(files, "FLOOR");
    }
    if (floorFirst) {
      auto start = std::chrono::steady_clock::now();
      Floor(files, shape, buffers);
      floor.push_back(Seconds(start));
    }
    const long long before = heapInUse;
    heapPeak = before;
    auto start = std::chrono::steady_clock::now();
    Convert(files);
    const double seconds = Seconds(start);
    work.push_back(seconds);
    peak = std::max(peak, heapPeak - before);
    if (!floorFirst) {
      auto floorStart = std::chrono::steady_clock::now();
      Floor(files, shape, buffers);
      floor.push_back(Seconds(floorStart));
    }
    floorFirst = !floorFirst;
    state.SetIterationTime(seconds);
  }
  RemoveOutput(files);
  RemoveOutput(files, "FLOOR");
  state.counters["work_ms"] = Median(work) * 1e3;
  state.counters["floor_ms"] = Median(floor) * 1e3;
  state.counters["ratio"] = Median(work) / Median(floor);
  state.counters["peak_heap_MB"] = peak / 1e6;
  state.counters["goal_MB"] = (shape.largestList + 8e6) / 1e6;
  state.SetItemsProcessed(state.iterations() * events);
}

void BM_ConversionInMemory(benchmark::State& state) {
  platform::MemoryFiles files;
  RunPair(state, files, state.range(1) != 0);
}

// On the disk the lists are read from files and the mission file and its
// pieces are put in place atomically (written, flushed, renamed).
void BM_ConversionOnDisk(benchmark::State& state) {
  static bool entered = false;
  if (!entered) {
    char name[] = "/tmp/vtx-converter-bench.XXXXXX";
    if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
    entered = true;
  }
  auto files = platform::MakeDiskFiles();
  RunPair(state, *files, state.range(1) != 0);
}

// Each size with and without an earlier mission file, with enough
// repetitions for a median.
void Register(const char* name, void (*run)(benchmark::State&)) {
  for (auto [events, repetitions] : {std::pair{10000LL, 40}, {100000LL, 15}, {1000000LL, 5}}) {
    for (long long earlier : {0, 1}) {
      benchmark::RegisterBenchmark(name, run)
          ->Args({events, earlier})
          ->ArgNames({"events", "earlier"})
          ->Iterations(repetitions)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register("BM_ConversionOnDisk", BM_ConversionOnDisk);
  Register("BM_ConversionInMemory", BM_ConversionInMemory);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
