// The number texts the converter writes for every event, and the readers of
// the fields it reads for every event, in nanoseconds per number. A mission
// file holds one day number in print form per event: day numbers around
// 2.4 million with nine decimals. The general form of the standard library
// (std::to_chars with 16 significant digits) runs beside them as a yardstick.
// `number_text_bench --exact N` instead checks the print form of N varied
// doubles byte for byte against an exact reference (tens of millions: a minute).

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "shared/met_text.h"
#include "shared/number_text.h"
#include "shared/time_text.h"

namespace {

constexpr std::size_t SAMPLE_COUNT = 4096;  // a power of two: the index wraps with a mask

unsigned NextRandom(unsigned& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// Day numbers of events a second or so apart through the year 1995, as the
// converter makes them: a day number plus MET days.
const std::vector<double>& DayNumbers() {
  static const std::vector<double> values = [] {
    std::vector<double> list;
    unsigned seed = 2024;
    for (std::size_t i = 0; i < SAMPLE_COUNT; ++i) {
      const double met = (NextRandom(seed) % (365 * 86400)) / 86400.0;
      list.push_back(2449718.5 + met);
    }
    return list;
  }();
  return values;
}

// Values between 0 and 1 and GMT differences: the other numbers the programs show.
const std::vector<double>& SmallValues() {
  static const std::vector<double> values = [] {
    std::vector<double> list;
    unsigned seed = 7;
    for (std::size_t i = 0; i < SAMPLE_COUNT; ++i) {
      list.push_back((NextRandom(seed) % 1000000) / 1048576.0);
    }
    return list;
  }();
  return values;
}

const std::vector<std::string>& MetTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> list;
    unsigned seed = 99;
    char text[32];
    for (std::size_t i = 0; i < SAMPLE_COUNT; ++i) {
      const unsigned s = NextRandom(seed) % (30 * 86400);
      std::snprintf(text, sizeof text, "+%02u/%02u:%02u:%02u", s / 86400, s / 3600 % 24,
                    s / 60 % 60, s % 60);
      list.push_back(text);
    }
    return list;
  }();
  return texts;
}

void BM_DayNumberPrintForm(benchmark::State& state) {
  const std::vector<double>& values = DayNumbers();
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    shared::AppendPrintForm(out, values[i++ & (SAMPLE_COUNT - 1)]);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DayNumberPrintForm);

// The standard library's shortest-exact general form of the same values, 16 digits.
void BM_DayNumberToChars(benchmark::State& state) {
  const std::vector<double>& values = DayNumbers();
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = std::to_chars(text, text + sizeof text, values[i++ & (SAMPLE_COUNT - 1)],
                                std::chars_format::general, 16);
    benchmark::DoNotOptimize(result.ptr);
  }
}
BENCHMARK(BM_DayNumberToChars);

void BM_SmallValuePrintForm(benchmark::State& state) {
  const std::vector<double>& values = SmallValues();
  std::string out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    shared::AppendPrintForm(out, values[i++ & (SAMPLE_COUNT - 1)]);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SmallValuePrintForm);

void BM_SingleNumberText(benchmark::State& state) {
  const std::vector<double>& values = DayNumbers();
  std::size_t i = 0;
  for (auto _ : state) {
    // Day counts of a few tens of thousands with a fraction, in single precision.
    const float value = static_cast<float>(values[i++ & (SAMPLE_COUNT - 1)] - 2415020);
    std::string text = shared::SingleNumberText(value);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SingleNumberText);

void BM_DayNumberFromMet(benchmark::State& state) {
  const std::vector<std::string>& texts = MetTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shared::DayNumberFromMet(2449718.5, texts[i++ & (SAMPLE_COUNT - 1)]));
  }
}
BENCHMARK(BM_DayNumberFromMet);

void BM_SignedMetText(benchmark::State& state) {
  const std::vector<double>& values = DayNumbers();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = shared::SignedMetText(values[i++ & (SAMPLE_COUNT - 1)], 2449718.5);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SignedMetText);

// Reports each run and, at the end, each benchmark's fastest repetition (the
// figure least disturbed by the other work of a shared machine).
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name;
      const double perIteration = run.GetAdjustedCPUTime();
      auto found = fastest_.begin();
      while (found != fastest_.end() && found->first != name) ++found;
      if (found == fastest_.end()) {
        fastest_.emplace_back(name, perIteration);
      } else if (perIteration < found->second) {
        found->second = perIteration;
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The standard library's time on the same machine in the same run: the
    // ratios to it change less than the times when the machine is busy.
    double yardstick = 0;
    for (const auto& [name, time] : fastest_) {
      if (name == "BM_DayNumberToChars") yardstick = time;
    }
    std::printf("fastest repetitions, ns per number (and over std::to_chars of a day number):\n");
    for (const auto& [name, time] : fastest_) {
      std::printf("  %-24s %6.1f  %5.2f\n", name.c_str(), time,
                  yardstick > 0 ? time / yardstick : 0);
    }
  }

 private:
  std::vector<std::pair<std::string, double>> fastest_;
};

// The print form of `count` varied doubles from 1 to 2^53 (random bits in every
// binade, and day numbers of events to the microsecond) against an exact
// reference: printf's "%.*f" rounds the exact binary value, half to even, to the
// places 16 significant digits leave; trailing zeros and a bare point dropped.
// Prints the number of differences, the first few of them, and returns it.
long long CheckAgainstExactReference(long long count) {
  std::uint64_t seed = 88172645463325252ULL;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  long long differences = 0;
  for (long long i = 0; i < count; ++i) {
    double value;
    if (i % 2 == 0) {
      const std::uint64_t exponent = 1023 + next() % 53;  // 2^0 to 2^52
      value = std::bit_cast<double>(exponent << 52 | (next() & ((std::uint64_t{1} << 52) - 1)));
    } else {
      value = 2415020.0 + static_cast<double>(next() % 4000000000000000ULL) / 1e9 / 86400 * 1000;
    }
    const auto whole = static_cast<std::uint64_t>(value);
    const int wholeDigits = static_cast<int>(std::to_string(whole).size());
    char reference[64];
    int n = std::snprintf(reference + 1, sizeof reference - 1, "%.*f", 16 - wholeDigits, value);
    reference[0] = ' ';
    ++n;
    if (std::memchr(reference, '.', n) != nullptr) {
      while (reference[n - 1] == '0') --n;
      if (reference[n - 1] == '.') --n;
    }
    const std::string text = shared::NumberText(value);
    if (text != std::string_view(reference, n)) {
      if (++differences <= 5) {
        std::printf("  %.17g: %s, exact %.*s\n", value, text.c_str(), n, reference);
      }
    }
  }
  std::printf("print form against the exact reference: %lld values, %lld differences (goal 0)\n",
              count, differences);
  return differences;
}

}  // namespace

int main(int argc, char** argv) {
  // --exact N: only the check against the exact reference, over N values.
  if (argc == 3 && std::string_view(argv[1]) == "--exact") {
    return CheckAgainstExactReference(std::atoll(argv[2])) == 0 ? 0 : 1;
  }
  // Short repetitions, interleaved, unless the command line says otherwise:
  // the clock of a shared machine drifts between longer runs.
  std::vector<char*> arguments{argv[0]};
  char repetitions[] = "--benchmark_repetitions=10";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  char minimumTime[] = "--benchmark_min_time=0.1";
  char noAggregates[] = "--benchmark_report_aggregates_only=false";
  arguments.insert(arguments.end(), {repetitions, interleaving, minimumTime, noAggregates});
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  FastestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
