#pragma once
// A piece of work timed against its floor (what it is held against: the
// copying of its bytes, or another library doing the same) within one run. Every iteration
// runs both, in turns, so that a busy machine or a drifting clock slows both
// alike; each repetition reports the ratio of their sums, and the summary at
// the end gives the median ratio of the repetitions with the lowest and the
// highest as the noise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Runs `floor` and `work` once each per iteration, the floor first on even
// iterations and last on odd ones. The time reported is the work's (manual
// time); the counters are floor_ms, work_ms and ratio (work over floor).
template <class Floor, class Work>
void RunAgainstFloor(benchmark::State& state, Floor floor, Work work) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](auto&& step) {
    const Clock::time_point start = Clock::now();
    step();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  double floorSeconds = 0, workSeconds = 0;
  bool floorFirst = true;
  for (auto _ : state) {
    if (floorFirst) floorSeconds += seconds(floor);
    const double workTime = seconds(work);
    if (!floorFirst) floorSeconds += seconds(floor);
    floorFirst = !floorFirst;
    workSeconds += workTime;
    state.SetIterationTime(workTime);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floorSeconds * 1000 / iterations;
  state.counters["work_ms"] = workSeconds * 1000 / iterations;
  state.counters["ratio"] = workSeconds / floorSeconds;
}

// The console report, then for every benchmark that timed a ratio: the
// median over its repetitions, the lowest and highest, and its target.
class RatioSummary : public benchmark::ConsoleReporter {
 public:
  // Targets by benchmark function name; a benchmark without one is shown
  // for information.
  explicit RatioSummary(std::map<std::string, double> targets) : targets_(std::move(targets)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const auto ratio = run.counters.find("ratio");
      if (ratio == run.counters.end()) continue;
      const std::string name = run.run_name.function_name;
      if (ratios_.count(name) == 0) order_.push_back(name);
      ratios_[name].push_back(ratio->second.value);
      workMs_[name].push_back(run.counters.at("work_ms").value);
      floorMs_[name].push_back(run.counters.at("floor_ms").value);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nwork against its floor, median of %zu repetitions (lowest - highest):\n",
                order_.empty() ? 0 : ratios_[order_[0]].size());
    for (const std::string& name : order_) {
      std::vector<double>& ratios = ratios_[name];
      std::sort(ratios.begin(), ratios.end());
      const auto target = targets_.find(name);
      std::printf("  %-28s work %9.3f ms  floor %9.3f ms  ratio %5.2f (%.2f - %.2f)", name.c_str(),
                  Median(workMs_[name]), Median(floorMs_[name]), Median(ratios), ratios.front(),
                  ratios.back());
      if (target != targets_.end()) {
        std::printf("  target at most %.1f: %s", target->second,
                    Median(ratios) <= target->second ? "met" : "NOT MET");
      }
      std::printf("\n");
    }
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }

  std::map<std::string, double> targets_;
  std::vector<std::string> order_;
  std::map<std::string, std::vector<double>> ratios_, workMs_, floorMs_;
};

// Benchmark's main with repetitions unless the command line says otherwise,
// reporting through RatioSummary.
inline int RunWithRatioSummary(int argc, char** argv, std::map<std::string, double> targets,
                               const char* repetitions = "--benchmark_repetitions=5") {
  std::vector<char*> arguments{argv[0]};
  std::string repetitionArgument = repetitions;
  arguments.push_back(repetitionArgument.data());
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  RatioSummary reporter(std::move(targets));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
