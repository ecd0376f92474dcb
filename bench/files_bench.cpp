// The disk files against the floor of the same system calls made by hand. A mission file of
// 40 MB streamed in pieces of 1 MB through BeginReplace and CommitAll, against write() of the
// same pieces into a file and one fsync. A converter's save: a mission file and 26 pieces, 40 MB
// in all, each over an earlier file of its name, committed together, against writing the same
// bytes over an earlier file of 40 MB in place (truncated, written, one fsync): the least that
// putting the bytes on the disk costs, as `dd` with fsync does.
// And a file read back into a reused buffer with ReadInto, against read() into a reused buffer.
// The work and its floor alternate in each repetition; the summary prints their ratio.
// Last, a small file saved over a large one, the time the caller waits: before, with the old
// file let go at the rename (which then frees its blocks), and after, with the old file held
// across the rename and closed by the layer's own thread.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "against_floor.h"
#include "platform/disk_files.h"
#include "platform/files.h"

namespace {

constexpr std::size_t FILE_BYTES = 40 << 20;
constexpr std::size_t PIECE_BYTES = 1 << 20;

// The converter's save: half the bytes in the mission file, the rest shared by the pieces.
constexpr int PIECE_FILES = 26;
constexpr std::size_t MISSION_BYTES = FILE_BYTES / 2;
constexpr std::size_t PIECE_FILE_BYTES = (FILE_BYTES - MISSION_BYTES) / PIECE_FILES;
// The pieces are fed a record at a time, as the converter splits the events.
constexpr std::size_t RECORD_BYTES = 4 << 10;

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

// Writes `bytes` in pieces of `piece` bytes.
void StreamOut(platform::ReplaceStream& stream, std::string_view bytes, std::size_t piece) {
  for (; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), piece))) {
    stream.Write(bytes.substr(0, piece));
  }
}

void StreamedReplace(platform::Files& files, const std::string& name) {
  auto stream = files.BeginReplace(name, 1);
  StreamOut(*stream, Content(), PIECE_BYTES);
  platform::ReplaceStream* const streams[] = {stream.get()};
  files.CommitAll(streams, 1);
}

// The names and the sizes of a converter's save under `prefix`: the mission file first.
struct SaveFile {
  std::string name;
  std::size_t bytes;
};

std::vector<SaveFile> SaveFiles(const std::string& prefix) {
  std::vector<SaveFile> save = {{Directory() + prefix + "MISSION.JDF", MISSION_BYTES}};
  for (int n = 0; n < PIECE_FILES; ++n) {
    save.push_back({Directory() + prefix + "PIECE" + std::to_string(n) + ".JDF", PIECE_FILE_BYTES});
  }
  return save;
}

void ConversionSave(platform::Files& files, const std::vector<SaveFile>& save) {
  std::vector<std::unique_ptr<platform::ReplaceStream>> streams;
  std::vector<platform::ReplaceStream*> all;
  for (const SaveFile& file : save) {
    streams.push_back(files.BeginReplace(file.name, 1));
    all.push_back(streams.back().get());
  }
  StreamOut(*streams[0], std::string_view(Content()).substr(0, save[0].bytes), PIECE_BYTES);
  for (std::size_t n = 1; n < save.size(); ++n) {
    StreamOut(*streams[n], std::string_view(Content()).substr(0, save[n].bytes), RECORD_BYTES);
  }
  files.CommitAll(all, 1);
}

void FloorWrite(const std::string& name, std::string_view rest) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  bench::RunAgainstFloor(
      state, [&] { FloorWrite(floorName, Content()); }, [&] { StreamedReplace(*files, name); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_StreamedReplace)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ConversionSave(benchmark::State& state) {
  auto files = platform::MakeDiskFiles();
  const std::vector<SaveFile> save = SaveFiles("S-");
  const std::string floorName = Directory() + "FLOOR.JDF";
  // Every file has an earlier one of its name from the first repetition on.
  for (const SaveFile& file : save) {
    FloorWrite(file.name, std::string_view(Content()).substr(0, file.bytes));
  }
  FloorWrite(floorName, Content());
  bench::RunAgainstFloor(
      state, [&] { FloorWrite(floorName, Content()); }, [&] { ConversionSave(*files, save); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_ConversionSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_ReadInto(benchmark::State& state) {
  auto files = platform::MakeDiskFiles();
  const std::string name = Directory() + "LIST.TXT";
  FloorWrite(name, Content());
  std::string buffer, floorBuffer;
  bench::RunAgainstFloor(
      state, [&] { FloorRead(name, floorBuffer); }, [&] { files->ReadInto(name, buffer, 1); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FILE_BYTES));
}
BENCHMARK(BM_ReadInto)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The large file a small save replaces: written afresh, on the disk, before each timed save.
constexpr std::size_t OLD_FILE_BYTES = std::size_t{256} << 20;

void WriteOldFile(const std::string& name) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (std::size_t done = 0; done < OLD_FILE_BYTES; done += FILE_BYTES) {
    for (std::string_view rest = Content(); !rest.empty();) {
      ssize_t written = write(fd, rest.data(), rest.size());
      if (written <= 0) std::abort();
      rest.remove_prefix(written);
    }
  }
  if (fsync(fd) != 0 || close(fd) != 0) std::abort();
}

double SecondsToReplace(platform::Files& files, const std::string& name) {
  WriteOldFile(name);
  const auto start = std::chrono::steady_clock::now();
  files.Replace(name, "small\r\n", 1);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReplaceOverALargeFile(benchmark::State& state) {
  auto before = platform::MakeDiskFilesFailingAt({.releaseOldFileAtRename = true});
  auto after = platform::MakeDiskFiles();
  const std::string name = Directory() + "OLD.JDF";
  double beforeSeconds = 0, afterSeconds = 0;
  for (auto _ : state) {
    beforeSeconds += SecondsToReplace(*before, name);
    const double seconds = SecondsToReplace(*after, name);
    afterSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  // In the summary, the floor is the save before (the old file let go at the rename).
  state.counters["floor_ms"] = beforeSeconds * 1000 / iterations;
  state.counters["work_ms"] = afterSeconds * 1000 / iterations;
  state.counters["ratio"] = afterSeconds / beforeSeconds;
}
BENCHMARK(BM_ReplaceOverALargeFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithRatioSummary(argc, argv, {}); }
