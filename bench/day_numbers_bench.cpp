// The round trip of a local date and time through its day number, text to
// text, against ERFA's calendar-to-Julian-Date round trip on the same dates
// in the same run. Target: ours at most twice ERFA's.

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cstdio>
#include <string>
#include <vector>

#include "against_floor.h"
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

// ERFA's round trip of every sample: the floor of both pairs below.
void ErfaRoundTrips() {
  for (const Sample& s : Samples()) {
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

void SetItems(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Samples().size()));
}

// Text to day number to text, for every sample.
void BM_RoundTrip(benchmark::State& state) {
  std::string text;  // one buffer for every text, as a table of events uses it
  bench::RunAgainstFloor(state, ErfaRoundTrips, [&] {
    for (const Sample& s : Samples()) {
      const double dayNumber = shared::DayNumberFromLocalDateTime(s.dateText, s.timeText, -5);
      const shared::LocalDateTime local = shared::LocalDateTimeFromDayNumber(dayNumber, -5);
      text.clear();
      shared::AppendDateTimeText(text, local.date, local.time);
      benchmark::DoNotOptimize(text.data());
    }
  });
  SetItems(state);
}

// The same without the final text: the part of the round trip that ERFA's
// calls also do.
void BM_RoundTripToParts(benchmark::State& state) {
  bench::RunAgainstFloor(state, ErfaRoundTrips, [] {
    for (const Sample& s : Samples()) {
      const double dayNumber = shared::DayNumberFromLocalDateTime(s.dateText, s.timeText, -5);
      shared::LocalDateTime local = shared::LocalDateTimeFromDayNumber(dayNumber, -5);
      benchmark::DoNotOptimize(local);
    }
  });
  SetItems(state);
}

}  // namespace

BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_RoundTripToParts)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.2);

// Each iteration runs all 4096 samples through both sides in turn; the ratio
// is ours over ERFA's.
int main(int argc, char** argv) {
  Samples();
  return bench::RunWithRatioSummary(argc, argv, {{"BM_RoundTrip", 2.0}},
                                    "--benchmark_repetitions=12");
}
