#include "clock/countdown.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace missionclock {
namespace {

// The demonstration's holds: T- of the hold and its duration, in minutes.
std::vector<Hold> DemoHolds() {
  const int holds[][2] = {{9, 10},    {20, 10},    {180, 120}, {360, 60},
                          {660, 887}, {1140, 240}, {1620, 240}};
  std::vector<Hold> list;
  for (const auto& hold : holds) {
    list.push_back(Hold{hold[0] * 60LL, hold[1] * 60LL, 0, 0});
  }
  PrepareHolds(list);
  return list;
}

MissionData Mission(std::vector<Hold> holds) {
  MissionData mission;
  mission.launchAt = 1000000;
  mission.landingAt = mission.launchAt + 11 * SECONDS_PER_DAY;
  mission.holds = std::move(holds);
  return mission;
}

TEST(SecondsTest, UniversalDateTimesAreWholeSecondsOfTheJulianDate) {
  // 1 January 2000 12:00 GMT is Julian Date 2451545; milliseconds are dropped.
  EXPECT_EQ(SecondsFromUniversal({2000, 1, 1, 12, 0, 0, 999}), 2451545LL * SECONDS_PER_DAY);
  EXPECT_EQ(SecondsFromUniversal({1969, 7, 20, 20, 17, 40, 0}),
            SecondsFromDayNumber(2440423.3456019));
  // The converter's 16 digits of a whole second come back as that second.
  Seconds at = SecondsFromUniversal({1981, 4, 12, 12, 0, 3, 0});
  EXPECT_EQ(SecondsFromDayNumber(2444707.000034722), at);
  EXPECT_EQ(SecondsFromDayNumber(DayNumberFromSeconds(at)), at);
}

TEST(SecondsTest, TextsOfInstantsAndSpans) {
  Seconds at = SecondsFromUniversal({1996, 12, 31, 23, 57, 10, 0});
  EXPECT_EQ(DateTimeText(at, 0), "12/31/1996  23:57:10");
  EXPECT_EQ(DateTimeText(at, -5), "12/31/1996  18:57:10");
  EXPECT_EQ(DateTimeText(at, 2), "01/01/1997  01:57:10");
  EXPECT_EQ(DateTimeText(at, 5.5f), "01/01/1997  05:27:10");
  EXPECT_EQ(DayOfYearText(at), "366/23:57:10");  // 1996 is a leap year
  EXPECT_EQ(DayOfYearText(SecondsFromUniversal({1997, 1, 1, 0, 0, 0, 0})), "001/00:00:00");
  EXPECT_EQ(ClockTimeText(at, -5), "18:57:10");

  EXPECT_EQ(CountText(0), "00/00:00:00");
  EXPECT_EQ(CountText(299), "00/00:04:59");
  EXPECT_EQ(CountText(-(2 * SECONDS_PER_DAY + 3723)), "02/01:02:03");
  EXPECT_EQ(CountText(123 * SECONDS_PER_DAY + 59), "123/00:00:59");
  EXPECT_EQ(SignedCountText(0), "+00/00:00:00");
  EXPECT_EQ(SignedCountText(-300), "-00/00:05:00");
}

TEST(ParseTest, HoldTexts) {
  struct Case {
    const char* text;
    std::optional<Seconds> value;
  } cases[] = {
      {"0/00:09:00", 540},
      {" 1/03:00:00 ", SECONDS_PER_DAY + 3 * 3600},
      {"12/00:00:01", 12 * SECONDS_PER_DAY + 1},
      {"0/25:61:61", 25 * 3600 + 61 * 60 + 61},  // fields are not range-checked
      {"/00:09:00", std::nullopt},
      {"0/0:09:00", std::nullopt},
      {"0/00-09-00", std::nullopt},
      {"+0/00:09:00", std::nullopt},
      {"x/00:09:00", std::nullopt},
      {"1234567/00:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHoldText(c.text), c.value) << '"' << c.text << '"';
}

TEST(HoldsTest, WindowsSeenFromTheLaunch) {
  std::vector<Hold> holds = DemoHolds();
  ASSERT_EQ(holds.size(), 7u);
  // Met in countdown order: the hold at T-27 h first, the one at T-9 min last.
  EXPECT_EQ(holds.front().countdown, 1620 * 60);
  EXPECT_EQ(holds.back().countdown, 9 * 60);
  // T-9 min lasts 10 min: it begins at L-19 min and ends at L-9 min.
  EXPECT_EQ(holds[6].startsAt, 19 * 60);
  EXPECT_EQ(holds[6].endsAt, 9 * 60);
  // T-20 min is met 10 minutes of holding further out.
  EXPECT_EQ(holds[5].endsAt, 30 * 60);
  EXPECT_EQ(holds[5].startsAt, 40 * 60);
  // The first hold is met after every other hold's duration on top of its T-.
  EXPECT_EQ(holds[0].endsAt, (1620 + 10 + 10 + 120 + 60 + 887 + 240) * 60);
}

TEST(CountTest, BeforeLaunchWithHolds) {
  MissionData mission = Mission(DemoHolds());
  struct Case {
    Seconds toLaunch;
    Seconds countdown;
    bool holding;
    Seconds holdLeft;
  } cases[] = {
      {1, 1, false, 0},        // the last seconds before T-0
      {300, 300, false, 0},    // after the last hold
      {540, 540, false, 0},    // the count resumes at T-9 min
      {541, 540, true, 1},     // the last second of the hold
      {1140, 540, true, 600},  // the hold has just begun
      {1141, 541, false, 0},   // the count runs towards the hold
      {1800, 1200, false, 0},  // T-20 min reached again after its hold
      {1801, 1200, true, 1},
      {2400, 1200, true, 600},
      {2401, 1201, false, 0},  // between the holds at T-20 min and T-3 h
      {4 * 3600, 3 * 3600, true, 4 * 3600 - 3 * 3600 - 20 * 60},  // inside the T-3 h hold
      {20000, 20000 - 20 * 60 - 2 * 3600, false, 0},
  };
  for (const Case& c : cases) {
    CountState count = ComputeCount(mission, mission.launchAt - c.toLaunch);
    EXPECT_EQ(count.phase, Phase::BeforeLaunch);
    EXPECT_EQ(count.toLaunch, c.toLaunch);
    EXPECT_EQ(count.countdown, c.countdown) << "L- " << c.toLaunch;
    EXPECT_EQ(count.holding, c.holding) << "L- " << c.toLaunch;
    if (c.holding) {
      EXPECT_EQ(count.holdLeft, c.holdLeft) << "L- " << c.toLaunch;
    }
  }
}

TEST(CountTest, AgreesWithACountRunForwardSecondBySecond) {
  // A countdown run the way a launch team runs it: each second the count
  // drops by one, unless it stands at a hold whose time is not used up.
  MissionData mission = Mission(DemoHolds());
  Seconds totalHeld = 0;
  std::map<Seconds, Seconds> holdAt;  // T- to the time to hold there
  for (const Hold& hold : mission.holds) {
    holdAt[hold.countdown] += hold.duration;
    totalHeld += hold.duration;
  }
  Seconds start = mission.holds.front().startsAt + 100;
  Seconds countdown = start - totalHeld;
  Seconds left = 0;
  for (Seconds l = start; l >= 1; --l) {
    if (l < start) {
      if (left > 0) {
        --left;
      } else {
        --countdown;
        auto hold = holdAt.find(countdown);
        if (hold != holdAt.end()) left = std::exchange(hold->second, 0);
      }
    }
    CountState count = ComputeCount(mission, mission.launchAt - l);
    ASSERT_EQ(count.countdown, countdown) << "L- " << l;
    ASSERT_EQ(count.holding, left > 0) << "L- " << l;
    if (left > 0) {
      ASSERT_EQ(count.holdLeft, left) << "L- " << l;
    }
  }
  EXPECT_EQ(countdown, 1);  // the count and the real time meet at the launch
}

TEST(CountTest, HoldsAtTheSameCountAddUpAndEmptyHoldsNeverHold) {
  std::vector<Hold> holds{{600, 60, 0, 0}, {600, 120, 0, 0}, {300, 0, 0, 0}};
  PrepareHolds(holds);
  MissionData mission = Mission(holds);
  EXPECT_FALSE(ComputeCount(mission, mission.launchAt - 300).holding);
  EXPECT_EQ(ComputeCount(mission, mission.launchAt - 301).countdown, 301);
  CountState inSecond = ComputeCount(mission, mission.launchAt - 720);
  EXPECT_TRUE(inSecond.holding);
  EXPECT_EQ(inSecond.holdLeft, 120);
  CountState inFirst = ComputeCount(mission, mission.launchAt - 721);
  EXPECT_TRUE(inFirst.holding);
  EXPECT_EQ(inFirst.holdLeft, 1);
  EXPECT_NE(inFirst.holdIndex, inSecond.holdIndex);
  EXPECT_EQ(ComputeCount(mission, mission.launchAt - 781).countdown, 601);
}

TEST(CountTest, WithoutHoldsTheCountIsTheTimeToLaunch) {
  MissionData mission = Mission({});
  for (Seconds l : {1LL, 59LL, 86401LL}) {
    CountState count = ComputeCount(mission, mission.launchAt - l);
    EXPECT_EQ(count.countdown, l);
    EXPECT_FALSE(count.holding);
  }
}

TEST(CountTest, LaunchFlightAndLanding) {
  MissionData mission = Mission(DemoHolds());
  CountState atLaunch = ComputeCount(mission, mission.launchAt);
  EXPECT_EQ(atLaunch.phase, Phase::InFlight);
  EXPECT_EQ(atLaunch.met, 0);
  EXPECT_EQ(atLaunch.toLanding, 11 * SECONDS_PER_DAY);

  CountState inFlight = ComputeCount(mission, mission.launchAt + 3723);
  EXPECT_EQ(inFlight.phase, Phase::InFlight);
  EXPECT_EQ(inFlight.met, 3723);
  EXPECT_EQ(inFlight.toLanding, 11 * SECONDS_PER_DAY - 3723);

  EXPECT_EQ(ComputeCount(mission, mission.landingAt - 1).phase, Phase::InFlight);
  CountState landed = ComputeCount(mission, mission.landingAt + 60);
  EXPECT_EQ(landed.phase, Phase::Landed);
  EXPECT_EQ(landed.sinceLanding, 60);
  EXPECT_EQ(landed.missionLength, 11 * SECONDS_PER_DAY);
}

TEST(CountTest, ProgressOfEachHold) {
  MissionData mission = Mission(DemoHolds());
  CountState count = ComputeCount(mission, mission.launchAt - 1000);  // inside T-9 min
  EXPECT_EQ(ProgressOfHold(mission.holds[6], count), HoldProgress::Holding);
  EXPECT_EQ(ProgressOfHold(mission.holds[5], count), HoldProgress::Done);
  count = ComputeCount(mission, mission.launchAt - 1200);  // between the two
  EXPECT_EQ(ProgressOfHold(mission.holds[6], count), HoldProgress::ToCome);
  count = ComputeCount(mission, mission.launchAt + 1);
  EXPECT_EQ(ProgressOfHold(mission.holds[0], count), HoldProgress::Done);
}

TEST(EventsTest, ComingEventsAndAlarm) {
  std::vector<ClockEvent> events{{"A", 100}, {"B", 200}, {"C", 200}, {"D", 900}};
  EXPECT_EQ(FirstComingEvent(events, 0), 0u);
  EXPECT_EQ(FirstComingEvent(events, 100), 0u);  // through its own second
  EXPECT_EQ(FirstComingEvent(events, 101), 1u);
  EXPECT_EQ(FirstComingEvent(events, 201), 3u);
  EXPECT_EQ(FirstComingEvent(events, 901), 4u);
  EXPECT_TRUE(IsAlarm(0));
  EXPECT_TRUE(IsAlarm(599));
  EXPECT_FALSE(IsAlarm(600));
  EXPECT_FALSE(IsAlarm(-1));
}

}  // namespace
}  // namespace missionclock
