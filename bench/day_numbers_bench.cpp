// The round trip of a local date and time through its day number, text to
// text, beside ERFA's calendar-to-Julian-Date round trip on the same dates.
// Prints both figures and their ratio (target: ours at most twice ERFA's).

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shared/day_numbers.h"

namespace {

struct Sample {
  std::string dateText, timeText;
  int year, month, day;
  double dayFraction;
};

// A spread of dates and times from 1900 to 2099, the same for both sides.
const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> list;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % range;
    };
    char date[16], time[16];
    for (int i = 0; i < 4096; ++i) {
      const int year = 1900 + static_cast<int>(next(200));
      const int month = 1 + static_cast<int>(next(12));
      const int day = 1 + static_cast<int>(next(28));
      const int hour = static_cast<int>(next(24)), minute = static_cast<int>(next(60)),
                second = static_cast<int>(next(60));
      std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
      list.push_back(
          {date, time, year, month, day, (hour * 3600 + minute * 60 + second) / 86400.0});
    }
    return list;
  }();
  return samples;
}

void BM_OurRoundTrip(benchmark::State& state) {
  const std::vector<Sample>& samples = Samples();
  std::size_t i = 0;
  std::string text;  // one buffer for every text, as a table of events uses it
  for (auto _ : state) {
    const Sample& s = samples[i++ & 4095];
    const double dayNumber = shared::DayNumberFromLocalDateTime(s.dateText, s.timeText, -5);
    const shared::LocalDateTime local = shared::LocalDateTimeFromDayNumber(dayNumber, -5);
    text.clear();
    shared::AppendDateTimeText(text, local.date, local.time);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_OurRoundTrip);

// The same without the final text, whose 20 characters are one heap
// allocation: the part of the round trip that ERFA's calls also do.
void BM_OurRoundTripToParts(benchmark::State& state) {
  const std::vector<Sample>& samples = Samples();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = samples[i++ & 4095];
    const double dayNumber = shared::DayNumberFromLocalDateTime(s.dateText, s.timeText, -5);
    shared::LocalDateTime local = shared::LocalDateTimeFromDayNumber(dayNumber, -5);
    benchmark::DoNotOptimize(local);
  }
}
BENCHMARK(BM_OurRoundTripToParts);

void BM_ErfaRoundTrip(benchmark::State& state) {
  const std::vector<Sample>& samples = Samples();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sample& s = samples[i++ & 4095];
    double djm0, djm;
    eraCal2jd(s.year, s.month, s.day, &djm0, &djm);
    int year, month, day;
    double fraction;
    eraJd2cal(djm0, djm + s.dayFraction, &year, &month, &day, &fraction);
    benchmark::DoNotOptimize(year);
    benchmark::DoNotOptimize(month);
    benchmark::DoNotOptimize(day);
    benchmark::DoNotOptimize(fraction);
  }
}
BENCHMARK(BM_ErfaRoundTrip);

// Reports each run and, at the end, the ratio of the two. The machine is
// shared and its clock varies, so each side is taken at its fastest
// repetition, the figure least disturbed by other work.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      double& fastest = name.find("ToParts") != std::string::npos ? parts_
                        : name.find("Our") != std::string::npos   ? ours_
                                                                  : erfa_;
      const double perIteration = run.GetAdjustedCPUTime();
      if (fastest == 0 || perIteration < fastest) fastest = perIteration;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (ours_ > 0 && erfa_ > 0) {
      std::printf("fastest runs: ours %.1f ns, ERFA %.1f ns, ratio %.2f (target at most 2)\n",
                  ours_, erfa_, ours_ / erfa_);
    }
    if (parts_ > 0 && erfa_ > 0) {
      std::printf("without the text: ours %.1f ns, ratio %.2f\n", parts_, parts_ / erfa_);
    }
  }

 private:
  double ours_ = 0, parts_ = 0, erfa_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Short repetitions of the two, interleaved, unless the command line says
  // otherwise: the clock of a shared machine drifts between longer runs.
  std::vector<char*> arguments{argv[0]};
  char repetitions[] = "--benchmark_repetitions=12";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char minimumTime[] = "--benchmark_min_time=0.1";
  arguments.insert(arguments.end(), {repetitions, interleaving, minimumTime});
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
