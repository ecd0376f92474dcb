// Reading and writing a list file of a million entries (about 40 MB) in
// memory, against the floor: copying the same bytes in and out with no parsing.
// The read+write pair should take at most three times the floor pair.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "formats/event_list_file.h"

namespace {

constexpr int ENTRY_COUNT = 1'000'000;

// Event names of 21 characters and METs: 40 bytes a line.
const std::string& ListBytes() {
  static const std::string bytes = [] {
    formats::EventList list;
    list.entries.reserve(ENTRY_COUNT);
    char name[32], met[32];
    for (int i = 0; i < ENTRY_COUNT; ++i) {
      std::snprintf(name, sizeof name, "Crew activity %07d", i);
      std::snprintf(met, sizeof met, "+%02d/%02d:%02d:%02d", i / 86400 % 100, i / 3600 % 24,
                    i / 60 % 60, i % 60);
      list.entries.push_back({name, met});
    }
    return formats::EventFileBytes(list);
  }();
  return bytes;
}

void SetBytes(benchmark::State& state, int passes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * passes *
                          static_cast<int64_t>(ListBytes().size()));
}

// The floor: the bytes copied into fresh memory (as a file is read) and copied
// out again into a fresh buffer (as a file is written).
void BM_FloorReadAndWrite(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  for (auto _ : state) {
    std::string read(bytes);
    benchmark::DoNotOptimize(read.data());
    std::string written;
    written.append(read);
    benchmark::DoNotOptimize(written.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, 2);
}
BENCHMARK(BM_FloorReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndWrite(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  for (auto _ : state) {
    formats::EventList list;
    formats::ReadEventBytes(bytes, "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
    std::string written = formats::EventFileBytes(list);
    benchmark::DoNotOptimize(written.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, 2);
}
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both pairs in turn within each iteration, so that a busy machine slows both
// alike; the time reported is the list's, and `ratio` is list time over floor.
void BM_RatioToFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& bytes = ListBytes();
  double floorSeconds = 0, listSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      std::string read(bytes);
      benchmark::DoNotOptimize(read.data());
      std::string written;
      written.append(read);
      benchmark::DoNotOptimize(written.data());
      benchmark::ClobberMemory();
    }
    Clock::time_point middle = Clock::now();
    {
      formats::EventList list;
      formats::ReadEventBytes(bytes, "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
      std::string written = formats::EventFileBytes(list);
      benchmark::DoNotOptimize(written.data());
      benchmark::ClobberMemory();
    }
    Clock::time_point end = Clock::now();
    double floor = std::chrono::duration<double>(middle - start).count();
    double list = std::chrono::duration<double>(end - middle).count();
    floorSeconds += floor;
    listSeconds += list;
    state.SetIterationTime(list);
  }
  state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000 / state.iterations());
  state.counters["list_ms"] = benchmark::Counter(listSeconds * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(listSeconds / floorSeconds);
}
BENCHMARK(BM_RatioToFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// The two halves on their own.
void BM_FloorRead(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  for (auto _ : state) {
    std::string read(bytes);
    benchmark::DoNotOptimize(read.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, 1);
}
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Read(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  for (auto _ : state) {
    formats::EventList list;
    formats::ReadEventBytes(bytes, "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
    benchmark::DoNotOptimize(list.entries.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, 1);
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Write(benchmark::State& state) {
  formats::EventList list;
  formats::ReadEventBytes(ListBytes(), "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
  for (auto _ : state) {
    std::string written = formats::EventFileBytes(list);
    benchmark::DoNotOptimize(written.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, 1);
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
