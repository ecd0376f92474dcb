// List files in memory, each against its floor in the same run: the same
// bytes copied into a reused buffer (as a file is read) and out into a file
// (as a file is written), with no parsing.
// - The editor's open and save of a list of 1000 entries (the most it holds):
//   the file read into a list and the list written back in its place. Target:
//   at most three times its floor.
// - The large case, a list of a million entries (about 40 MB) read as item
//   views and written line by line into a reused buffer, as the converter
//   reads lists and the schedule breaker writes one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "against_floor.h"
#include "formats/event_list_file.h"
#include "formats/item_reader.h"
#include "platform/memory_files.h"

namespace {

constexpr int ENTRY_COUNT = 1'000'000;
constexpr int EDITOR_ENTRY_COUNT = 1000;

// Event names of 21 characters and METs: 40 bytes a line.
std::string MakeListBytes(int count) {
  formats::EventList list;
  list.entries.reserve(count);
  char name[32], met[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "Crew activity %07d", i);
    std::snprintf(met, sizeof met, "+%02d/%02d:%02d:%02d", i / 86400 % 100, i / 3600 % 24,
                  i / 60 % 60, i % 60);
    list.entries.push_back({name, met});
  }
  return formats::EventFileBytes(list);
}

const std::string& ListBytes() {
  static const std::string bytes = MakeListBytes(ENTRY_COUNT);
  return bytes;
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

// The editor's open and save: the file read into a list, the list's bytes
// written over the file. The floor reads the file into a reused buffer and
// writes the same bytes back.
void BM_EditorOpenAndSave(benchmark::State& state) {
  platform::MemoryFiles files;
  files.files["LIST.TXT"] = MakeListBytes(EDITOR_ENTRY_COUNT);
  const std::size_t size = files.files["LIST.TXT"].size();
  bench::RunAgainstFloor(
      state,
      [&] {
        files.ReadInto("LIST.TXT", readBuffer, 1);
        files.Replace("LIST.TXT", readBuffer, 1);
      },
      [&] {
        formats::EventList list;
        formats::ReadEventFile(files, "LIST.TXT", list, 1);
        files.Replace("LIST.TXT", formats::EventFileBytes(list), 1);
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 *
                          static_cast<int64_t>(size));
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

}  // namespace

BENCHMARK(BM_EditorOpenAndSave)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1);
BENCHMARK(BM_ReadAndWriteStreamed)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1);

int main(int argc, char** argv) {
  ListBytes();  // the inputs are made before any clock starts
  return bench::RunWithRatioSummary(argc, argv, {{"BM_EditorOpenAndSave", 3.0}});
}
