// The clock's cost over a simulated minute of ticks: processor time for the
// 60 redraws (with the loading of the files, and without), and the bytes per
// second the terminal would receive, from the frame writer that the terminal
// console uses. The waits between ticks are the console's (poll), so no
// processor time goes there; the figures here are all the clock spends.
// Then the costs of following a mission: reading a mission file of 100,000
// events again, the check for changed files made each second, and the
// --status line for the demonstration and for 100,000 events, on real files
// in a temporary directory, and the whole program --status at 100,000 events.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "clock/clock.h"
#include "clock/clock_screens.h"
#include "clock/command_line.h"
#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/mission_directory.h"
#include "formats/mission_file.h"
#include "formats/settings_file.h"
#include "platform/frame_writer.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"

namespace {

using missionclock::Seconds;

const platform::DateTime LAUNCH_GMT{1996, 6, 30, 16, 3, 30, 0};

// The demonstration's files, with `events` events one a minute from two
// hours before the launch.
platform::MemoryFiles DemoFiles(int events) {
  platform::MemoryFiles files;
  files.files["VTXMAIN.INI"] = formats::DefaultSettingsBytes();
  files.files["DEMO.BIH"] =
      "\"0/00:09:00\",\"0/00:10:00\"\r\n\"0/00:20:00\",\"0/00:10:00\"\r\n"
      "\"0/03:00:00\",\"0/02:00:00\"\r\n\"0/06:00:00\",\"0/01:00:00\"\r\n"
      "\"0/11:00:00\",\"0/14:47:00\"\r\n\"0/19:00:00\",\"0/04:00:00\"\r\n"
      "\"1/03:00:00\",\"0/04:00:00\"\r\n";
  Seconds launch = missionclock::SecondsFromUniversal(LAUNCH_GMT);
  formats::MissionHeader header;
  header.missionName = "DEMO";
  header.specialTable[0] = {"Launch Window Closes", "", "", " 2450265.179097222"};
  formats::SetMissionDayNumbers(header, missionclock::DayNumberFromSeconds(launch),
                                missionclock::DayNumberFromSeconds(launch + 11 * 86400));
  std::string bytes;
  formats::WriteMissionHeader(bytes, header);
  for (int i = 0; i < events; ++i) {
    formats::AppendMissionEvent(bytes, "EVENT " + std::to_string(i + 1),
                                missionclock::DayNumberFromSeconds(launch - 7200 + 60LL * i));
  }
  files.files["DEMO.JDF"] = bytes;
  return files;
}

// The in-memory files stamped by their size, as cheap as the stat of the
// disk's directory (measured on its own in BM_ChangeCheck).
class SizeDirectory : public missionclock::Directory {
 public:
  explicit SizeDirectory(platform::MemoryFiles& files) : files_(files) {}
  std::vector<std::string> FileNames() override { return {}; }
  std::optional<missionclock::ChangeStamp> Stamp(const std::string& name) override {
    auto file = files_.files.find(name);
    if (file == files_.files.end()) return std::nullopt;
    return missionclock::ChangeStamp{file->second.size(), 0};
  }

 private:
  platform::MemoryFiles& files_;
};

// A console on which each wait lets the time run to the next second, and
// which after 60 ticks presses the keys that end the run. Each wait turns
// the screen into the bytes the terminal would be sent.
class MinuteConsole : public platform::ScriptConsole {
 public:
  long long bytes = 0;
  int ticks = 0;
  bool WaitForKey(int milliseconds) override {
    platform::Frame next = platform::Frame::FromScreen(screen());
    out_.clear();
    platform::WriteFrame(ticks == 0 ? nullptr : &previous_, next, out_);
    if (ticks > 0) bytes += static_cast<long long>(out_.size());  // the first frame is the start
    previous_ = next;
    if (++ticks > 60) {
      Press(platform::CharKey(platform::KEY_ESCAPE));
      return true;
    }
    elapsedMilliseconds += milliseconds;
    return false;
  }

 private:
  platform::Frame previous_;
  std::string out_;
};

// One iteration is one minute of the clock, from start to Escape, with the
// format of the function keys given in range(1) (0: the countdown).
void BM_ClockMinute(benchmark::State& state) {
  platform::MemoryFiles files = DemoFiles(static_cast<int>(state.range(0)));
  long long bytes = 0, minutes = 0;
  for (auto _ : state) {
    MinuteConsole console;
    console.clockTime = platform::AddMilliseconds(LAUNCH_GMT, -1000 * 1000 + 300);
    if (state.range(1) > 0) {
      console.Press(platform::ExtendedKey(
          static_cast<unsigned char>(platform::SCAN_F1 - 1 + state.range(1))));
    }
    SizeDirectory directory(files);
    missionclock::ClockOptions options;
    options.directory = &directory;
    missionclock::RunClock(console, files, options);
    bytes += console.bytes;
    ++minutes;
  }
  state.counters["terminal_bytes_per_second"] =
      benchmark::Counter(static_cast<double>(bytes) / (60.0 * static_cast<double>(minutes)));
  state.counters["cpu_per_minute"] = benchmark::Counter(
      static_cast<double>(minutes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClockMinute)
    ->ArgNames({"events", "fkey"})
    ->Args({7, 0})
    ->Args({7, 2})
    ->Args({7, 3})
    ->Args({7, 5})
    ->Args({100000, 0})
    ->Args({100000, 3})
    ->Unit(benchmark::kMicrosecond);

// The ticks alone: 60 redraws of the loaded mission and their frames.
void BM_SixtyTicks(benchmark::State& state) {
  platform::MemoryFiles files = DemoFiles(static_cast<int>(state.range(0)));
  missionclock::MissionLoad load = missionclock::ReadMissionData(files);
  Seconds start = missionclock::SecondsFromUniversal(LAUNCH_GMT) - 1000;
  platform::Screen screen;
  platform::Frame previous;
  std::string out;
  for (auto _ : state) {
    for (Seconds tick = 0; tick < 60; ++tick) {
      missionclock::DrawClockScreen(screen, load.mission, {}, start + tick);
      platform::Frame next = platform::Frame::FromScreen(screen);
      out.clear();
      platform::WriteFrame(&previous, next, out);
      previous = next;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SixtyTicks)->ArgName("events")->Arg(7)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The demonstration (and a mission of 100,000 events) written to a fresh
// temporary directory, which becomes the working directory.
class DiskMission {
 public:
  explicit DiskMission(int events) {
    directory_ = std::filesystem::temp_directory_path() /
                 ("clock_bench_" + std::to_string(::getpid()) + "_" + std::to_string(events));
    std::filesystem::create_directories(directory_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
    platform::MemoryFiles memory = DemoFiles(events);
    auto disk = platform::MakeDiskFiles();
    for (const auto& [name, bytes] : memory.files) disk->Replace(name, bytes, 0);
  }
  ~DiskMission() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

 private:
  std::filesystem::path directory_, previous_;
};

// A mission file changed on disk is read again whole: settings, mission file,
// hold list and live state.
void BM_ReloadFromDisk(benchmark::State& state) {
  DiskMission mission(static_cast<int>(state.range(0)));
  auto files = platform::MakeDiskFiles();
  for (auto _ : state) {
    missionclock::MissionLoad load = missionclock::ReadMissionData(*files);
    if (!load.loaded) state.SkipWithError("the mission did not load");
    benchmark::DoNotOptimize(load.mission.events.data());
  }
}
BENCHMARK(BM_ReloadFromDisk)->ArgName("events")->Arg(7)->Arg(100000)->Unit(benchmark::kMillisecond);

// The check made once a second while nothing changes: the stamps of the
// mission file, the hold list and the live-state file, without reading them.
void BM_ChangeCheck(benchmark::State& state) {
  DiskMission mission(static_cast<int>(state.range(0)));
  auto directory = missionclock::MakeDiskDirectory();
  for (auto _ : state) {
    for (const char* name : {"DEMO.JDF", "DEMO.BIH", "DEMO.LIV"}) {
      benchmark::DoNotOptimize(directory->Stamp(name));
    }
  }
}
BENCHMARK(BM_ChangeCheck)->ArgName("events")->Arg(100000)->Unit(benchmark::kMicrosecond);

// `CLOCK --status` for the demonstration and for a mission of 100,000 events,
// less the start of the process, reading the mission file as the program does.
void BM_StatusLine(benchmark::State& state) {
  DiskMission mission(static_cast<int>(state.range(0)));
  auto files = platform::MakeDiskFiles();
  const missionclock::PieceReader pieces = missionclock::DiskPieceReader();
  missionclock::Seconds now = missionclock::SecondsFromUniversal(LAUNCH_GMT) - 1000;
  for (auto _ : state) {
    missionclock::CommandResult result = missionclock::RunStatusCommand(*files, "", now, pieces);
    if (result.status != 0) state.SkipWithError("no status line");
    benchmark::DoNotOptimize(result.out.data());
  }
}
BENCHMARK(BM_StatusLine)->ArgName("events")->Arg(7)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The whole program: `CLOCK --status` (beside this benchmark in build/bin/)
// started and waited for on a mission of 100,000 events, its time from the
// start to the end of the process and its peak resident memory, beside the
// goals of 3 ms and 4 MiB.
void BM_StatusProgram(benchmark::State& state) {
  const std::filesystem::path clock =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "CLOCK";
  if (!std::filesystem::exists(clock)) {
    state.SkipWithError("CLOCK is not beside the benchmark");
    return;
  }
  DiskMission mission(static_cast<int>(state.range(0)));
  long peakKiB = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
      execl(clock.c_str(), "CLOCK", "--status", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("CLOCK failed");
    peakKiB = std::max(peakKiB, usage.ru_maxrss);
  }
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
  state.SetLabel("goals: 3 ms, 4 MiB");
}
BENCHMARK(BM_StatusProgram)
    ->ArgName("events")
    ->Arg(7)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
