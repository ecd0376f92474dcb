// Reading and writing a list file of a million entries (about 40 MB) in
// memory, each against its floor in the same run: the same bytes copied into
// a reused buffer (as a file is read) and out into another (as a file is
// written), with no parsing. Target: the read and write pair at most three
// times its floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "against_floor.h"
#include "formats/event_list_file.h"
#include "formats/item_reader.h"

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

const formats::EventList& List() {
  static const formats::EventList list = [] {
    formats::EventList read;
    formats::ParseEventList(ListBytes(), "LAUNCH.TXT", read, 1, formats::NO_ENTRY_LIMIT);
    return read;
  }();
  return list;
}

// The floors' buffers, kept from one iteration to the next as a program
// that reads and writes many files keeps its buffers.
std::string readBuffer, writeBuffer;

void FloorRead() {
  readBuffer.assign(ListBytes());
  benchmark::DoNotOptimize(readBuffer.data());
}

void FloorWrite(const std::string& bytes) {
  writeBuffer.assign(bytes);
  benchmark::DoNotOptimize(writeBuffer.data());
}

void SetBytes(benchmark::State& state, int passes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * passes *
                          static_cast<int64_t>(ListBytes().size()));
}

// The list read from its bytes into a new list and written back into new
// bytes, as the editor loads and saves a file.
void BM_ReadAndWrite(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  bench::RunAgainstFloor(
      state,
      [&] {
        FloorRead();
        FloorWrite(readBuffer);
      },
      [&] {
        formats::EventList list;
        formats::ParseEventList(bytes, "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
        std::string written = formats::EventFileBytes(list);
        benchmark::DoNotOptimize(written.data());
      });
  SetBytes(state, 2);
}

// The same bytes read as item views and written line by line into a reused
// buffer, with no list in between: how the converter reads lists and the
// schedule breaker writes one.
void BM_ReadAndWriteStreamed(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  std::string written;
  bench::RunAgainstFloor(
      state,
      [&] {
        FloorRead();
        FloorWrite(readBuffer);
      },
      [&] {
        written.clear();
        formats::EventEntryReader reader(bytes, 1);
        while (reader.HasEntry()) {
          const formats::EventEntryView entry = reader.ReadEntry();
          formats::AppendEventLine(written, entry.eventText, entry.timeText);
        }
        benchmark::DoNotOptimize(written.data());
      });
  SetBytes(state, 2);
}

// The two halves on their own, each against its half of the floor.
void BM_Read(benchmark::State& state) {
  const std::string& bytes = ListBytes();
  bench::RunAgainstFloor(state, FloorRead, [&] {
    formats::EventList list;
    formats::ParseEventList(bytes, "LAUNCH.TXT", list, 1, formats::NO_ENTRY_LIMIT);
    benchmark::DoNotOptimize(list.entries.data());
  });
  SetBytes(state, 1);
}

void BM_Write(benchmark::State& state) {
  const formats::EventList& list = List();
  bench::RunAgainstFloor(
      state, [] { FloorWrite(ListBytes()); },
      [&] {
        std::string written = formats::EventFileBytes(list);
        benchmark::DoNotOptimize(written.data());
      });
  SetBytes(state, 1);
}

}  // namespace

BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_ReadAndWriteStreamed)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

int main(int argc, char** argv) {
  ListBytes();
  List();  // the inputs are made before any clock starts
  return bench::RunWithRatioSummary(argc, argv, {{"BM_ReadAndWrite", 3.0}});
}
