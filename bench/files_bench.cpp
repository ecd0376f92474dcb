// The disk files against the floor of the same system calls made by hand: a mission file of
// 40 MB streamed in pieces of 1 MB through BeginReplace and CommitAll, against write() of the
// same pieces into a file and one fsync; and the file read back into a reused buffer with
// ReadInto, against read() into a reused buffer. The work and its floor alternate in each
// repetition, and the ratio of the two is printed as a counter of the work.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace {

constexpr std::size_t FILE_BYTES = 40 << 20;
constexpr std::size_t PIECE_BYTES = 1 << 20;

const std::string& Content() {
  static const std::string bytes = [] {
    std::string text(FILE_BYTES, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(' ' + i % 95);
    return text;
  }();
  return bytes;
}

// The benchmarks run in a directory of their own beside the system's temporary files, removed at
// the end (the name is never destroyed, so that the removal can still read it).
const std::string& Directory() {
  static const std::string* directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vtx-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    auto* name = new std::string(pattern + "/");
    std::atexit([] { std::filesystem::remove_all(Directory()); });
    return name;
  }();
  return *directory;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StreamedReplace(platform::Files& files, const std::string& name) {
  auto stream = files.BeginReplace(name, 1);
  std::string_view rest = Content();
  for (; !rest.empty(); rest.remove_prefix(std::min(rest.size(), PIECE_BYTES))) {
    stream->Write(rest.substr(0, PIECE_BYTES));
  }
  platform::ReplaceStream* const streams[] = {stream.get()};
  files.CommitAll(streams, 1);
}

void FloorWrite(const std::string& name) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::string_view rest = Content();
  while (!rest.empty()) {
    ssize_t written = write(fd, rest.data(), std::min(rest.size(), PIECE_BYTES));
    if (written <= 0) std::abort();
    rest.remove_prefix(written);
  }
  if (fsync(fd) != 0 || close(fd) != 0) std::abort();
}

void FloorRead(const std::string& name, std::string& buffer) {
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  buffer.resize(FILE_BYTES);
  std::size_t got = 0;
  for (ssize_t n; (n = read(fd, buffer.data() + got, buffer.size() - got)) > 0;) got += n;
  close(fd);
  buffer.resize(got);
}

void BM_StreamedReplace(benchmark::State& state) {
  auto files = platform::MakeDiskFiles();
  const std::string name = Directory() + "MISSION.JDF";
  const std::string floorName = Directory() + "FLOOR.JDF";
  double work = 0, floor = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    StreamedReplace(*files, name);
    work += Seconds(start);
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    FloorWrite(floorName);
    floor += Seconds(start);
    state.ResumeTiming();
  }
  state.counters["ratio"] = work / floor;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_StreamedReplace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ReadInto(benchmark::State& state) {
  auto files = platform::MakeDiskFiles();
  const std::string name = Directory() + "LIST.TXT";
  FloorWrite(name);
  std::string buffer, floorBuffer;
  double work = 0, floor = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    files->ReadInto(name, buffer, 1);
    work += Seconds(start);
    state.PauseTiming();
    start = std::chrono::steady_clock::now();
    FloorRead(name, floorBuffer);
    floor += Seconds(start);
    state.ResumeTiming();
  }
  state.counters["ratio"] = work / floor;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_ReadInto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
