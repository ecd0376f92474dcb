// The converter on generated lists of 10,000 to 1,000,000 events, on the
// scripted console and in-memory files, beside the floor: reading the same
// list bytes and writing a file of the mission file's size, with no
// conversion. Also reports the heap's peak during a conversion against the
// size of the lists and of the mission file.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "formats/settings_file.h"
#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"

// Heap accounting for the memory figure: bytes in use now and the peak.
// The benchmark runs on one thread, so plain counters do.
namespace {
long long heapInUse = 0;
long long heapPeak = 0;

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  heapInUse += static_cast<long long>(malloc_usable_size(p));
  if (heapInUse > heapPeak) heapPeak = heapInUse;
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

// A third of the events in each standard list; every fourth one in the
// date-and-time form, the rest METs of growing size.
platform::MemoryFiles MakeFiles(long long events) {
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  for (int list = 0; list < 3; ++list) {
    std::string& bytes = files.files[LIST_NAMES[list]];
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
  }
  return files;
}

void TypeAnswers(platform::ScriptConsole& console) {
  console.Type(
      "1LAUNCH.TXT\rBENCH MISSION\r-5\r05/10/1996\r07:00:00\r05/20/1996\r12:00:00\rBENCH\r");
}

long long ListBytes(platform::MemoryFiles& files) {
  long long total = 0;
  for (const char* name : LIST_NAMES) total += static_cast<long long>(files.files[name].size());
  return total;
}

void Convert(platform::MemoryFiles& files) {
  platform::ScriptConsole console;
  TypeAnswers(console);
  try {
    launcher::RunLauncher(console, files);
  } catch (const platform::ScriptExhausted&) {
    // The conversion ended at its key wait.
  }
}

void BM_Conversion(benchmark::State& state) {
  const long long events = state.range(0);
  platform::MemoryFiles prepared = MakeFiles(events);
  const long long listBytes = ListBytes(prepared);
  long long missionBytes = 0;
  long long peakAbove = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::MemoryFiles files = prepared;
    const long long before = heapInUse;
    heapPeak = before;
    state.ResumeTiming();
    Convert(files);
    state.PauseTiming();
    peakAbove = heapPeak - before;
    missionBytes = static_cast<long long>(files.files["BENCH.JDF"].size());
    state.ResumeTiming();
  }
  state.counters["events"] = static_cast<double>(events);
  state.counters["lists_MB"] = listBytes / 1e6;
  state.counters["mission_MB"] = missionBytes / 1e6;
  // Heap taken during the conversion, beyond the files already in memory.
  state.counters["peak_heap_MB"] = peakAbove / 1e6;
  state.SetItemsProcessed(state.iterations() * events);
}

// The floor: the lists read whole and a file of the mission file's size
// written, with nothing converted.
void BM_Floor(benchmark::State& state) {
  const long long events = state.range(0);
  platform::MemoryFiles prepared = MakeFiles(events);
  platform::MemoryFiles converted = prepared;
  Convert(converted);
  const std::size_t missionSize = converted.files["BENCH.JDF"].size();
  for (auto _ : state) {
    state.PauseTiming();
    platform::MemoryFiles files = prepared;
    state.ResumeTiming();
    std::string out;
    for (const char* name : LIST_NAMES) out += files.ReadAll(name, 0);
    out.resize(missionSize, ' ');
    files.Replace("BENCH.JDF", out, 0);
    benchmark::DoNotOptimize(files.files["BENCH.JDF"].data());
  }
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * events);
}

// The same pair on the real disk in a temporary directory, as a user's
// conversion runs: the lists read from files and the mission file replaced
// atomically (written, flushed to the disk, renamed).
void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char name[] = "/tmp/vtx-converter-bench.XXXXXX";
  if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
  entered = true;
}

void WriteToDisk(platform::Files& disk, platform::MemoryFiles& files) {
  for (auto& [name, bytes] : files.files) disk.Replace(name, bytes, 0);
}

void BM_ConversionOnDisk(benchmark::State& state) {
  EnterScratchDirectory();
  const long long events = state.range(0);
  platform::MemoryFiles prepared = MakeFiles(events);
  auto disk = platform::MakeDiskFiles();
  WriteToDisk(*disk, prepared);
  for (auto _ : state) {
    platform::ScriptConsole console;
    TypeAnswers(console);
    try {
      launcher::RunLauncher(console, *disk);
    } catch (const platform::ScriptExhausted&) {
    }
  }
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * events);
}

void BM_FloorOnDisk(benchmark::State& state) {
  EnterScratchDirectory();
  const long long events = state.range(0);
  platform::MemoryFiles prepared = MakeFiles(events);
  platform::MemoryFiles converted = prepared;
  Convert(converted);
  const std::size_t missionSize = converted.files["BENCH.JDF"].size();
  auto disk = platform::MakeDiskFiles();
  WriteToDisk(*disk, prepared);
  for (auto _ : state) {
    std::string out;
    for (const char* name : LIST_NAMES) out += disk->ReadAll(name, 0);
    out.resize(missionSize, ' ');
    disk->Replace("BENCH.JDF", out, 0);
  }
  state.counters["events"] = static_cast<double>(events);
  state.SetItemsProcessed(state.iterations() * events);
}

BENCHMARK(BM_ConversionOnDisk)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorOnDisk)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Conversion)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
