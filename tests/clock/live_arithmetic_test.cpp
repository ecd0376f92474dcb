// The live-count arithmetic on its own: where a recycle, a hold and a slip
// put the count, with built-in holds at T-20:00 and T-9:00 of ten minutes each.

#include <gtest/gtest.h>

#include "clock/countdown.h"
#include "clock/live_state.h"

namespace missionclock {
namespace {

MissionData MissionLaunchingAt(Seconds launchAt) {
  MissionData mission;
  mission.missionFileName = "DEMO.JDF";
  mission.launchAt = launchAt;
  mission.landingAt = launchAt + 3 * SECONDS_PER_DAY;
  mission.holds = {Hold{1200, 600, 0, 0}, Hold{540, 600, 0, 0}};
  PrepareHolds(mission.holds);
  return mission;
}

const Seconds LAUNCH = SecondsFromUniversal({1996, 6, 30, 16, 3, 30, 0});

TEST(LiveArithmetic, TheTimeToLaunchOfACountdownAddsTheHoldsNearerTheLaunch) {
  const MissionData mission = MissionLaunchingAt(LAUNCH);
  struct Case {
    Seconds countdown, toLaunch;
  };
  // A hold standing at exactly that T- counts as passed.
  const Case cases[] = {{0, 0},       {539, 539},   {540, 540},   {541, 1141},
                        {1199, 1799}, {1200, 1800}, {1201, 2401}, {5000, 6200}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToLaunchAtCountdown(mission, c.countdown), c.toLaunch) << c.countdown;
  }
  // At that time to launch the running count shows the countdown, never a built-in hold.
  for (Seconds countdown = 0; countdown <= 3000; ++countdown) {
    const CountState count =
        ComputeCount(mission, LAUNCH - ToLaunchAtCountdown(mission, countdown));
    ASSERT_EQ(count.countdown, countdown);
    ASSERT_FALSE(count.holding) << countdown;
  }
}

TEST(LiveArithmetic, ARecycleToABuiltInHoldHoldsThereAndThenRunsPastIt) {
  const MissionData mission = MissionLaunchingAt(LAUNCH);
  // At L-10:00 the count stands in the built-in hold at T-9:00.
  const Seconds now = LAUNCH - 600;
  ASSERT_TRUE(ComputeCount(mission, now).holding);
  const LiveState recycled = RecycleTo(mission, {LAUNCH, 0, false, 0}, 1200, now);
  EXPECT_EQ(recycled, (LiveState{LAUNCH, 1200, true, now}));

  const ShownCount held = ComputeShownCount(mission, recycled, now + 100);
  EXPECT_EQ(held.count.countdown, 1200);
  EXPECT_EQ(held.count.toLaunch, 1800);
  EXPECT_TRUE(held.unplannedHold);
  EXPECT_EQ(held.heldSoFar, 100);
  EXPECT_EQ(held.shift, 1300);

  // Resumed, the count runs on from T-20:00: that built-in hold counts as passed, the one at
  // T-9:00 is still to come.
  const LiveState resumed = Resume(recycled, now + 100);
  EXPECT_EQ(resumed, (LiveState{LAUNCH, 1300, false, 0}));
  const ShownCount running = ComputeShownCount(mission, resumed, now + 101);
  EXPECT_EQ(running.count.countdown, 1199);
  EXPECT_FALSE(running.count.holding);
  const CountState beforeHold = ComputeShownCount(mission, resumed, now + 100 + 1800 - 1141).count;
  EXPECT_EQ(beforeHold.countdown, 541);
  EXPECT_FALSE(beforeHold.holding);
  const CountState inHold = ComputeShownCount(mission, resumed, now + 100 + 1800 - 1140).count;
  EXPECT_EQ(inHold.countdown, 540);
  EXPECT_TRUE(inHold.holding);
}

TEST(LiveArithmetic, AHoldAcrossThePlannedLaunchKeepsTheCountBeforeIt) {
  const MissionData mission = MissionLaunchingAt(LAUNCH);
  const LiveState holding = HoldNow({LAUNCH, 0, false, 0}, LAUNCH - 10);
  EXPECT_EQ(HoldNow(holding, LAUNCH + 5), holding);  // a second hold changes nothing
  const ShownCount shown = ComputeShownCount(mission, holding, LAUNCH + 50);
  EXPECT_EQ(shown.count.phase, Phase::BeforeLaunch);
  EXPECT_EQ(shown.count.countdown, 10);
  EXPECT_EQ(shown.missionNow, LAUNCH - 10);
  EXPECT_EQ(shown.shift, 60);
  EXPECT_EQ(shown.heldSoFar, 60);
  EXPECT_TRUE(shown.unplannedHold);

  const LiveState resumed = Resume(holding, LAUNCH + 50);
  EXPECT_EQ(ComputeShownCount(mission, resumed, LAUNCH + 59).count.countdown, 1);
  const ShownCount launched = ComputeShownCount(mission, resumed, LAUNCH + 60);
  EXPECT_EQ(launched.count.phase, Phase::InFlight);
  EXPECT_EQ(launched.count.met, 0);
  EXPECT_FALSE(launched.unplannedHold);
  EXPECT_TRUE(launched.live);
}

TEST(LiveArithmetic, TheShiftGrowsWithEverySecondHeld) {
  struct Case {
    LiveState live;
    Seconds now, shift, missionNow;
  };
  const Case cases[] = {
      {{LAUNCH, 0, false, 0}, LAUNCH - 100, 0, LAUNCH - 100},
      {{LAUNCH, -300, false, 0}, LAUNCH - 100, -300, LAUNCH + 200},
      {{LAUNCH, 70, true, LAUNCH - 100}, LAUNCH - 100, 70, LAUNCH - 170},
      {{LAUNCH, 70, true, LAUNCH - 100}, LAUNCH + 900, 1070, LAUNCH - 170},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftAt(c.live, c.now), c.shift);
    EXPECT_EQ(MissionNow(c.live, c.now), c.missionNow);
  }
}

TEST(LiveArithmetic, ASlipAcrossTheYearEnd) {
  const Seconds newYear = SecondsFromUniversal({1997, 1, 1, 0, 0, 0, 0});
  const MissionData mission = MissionLaunchingAt(newYear - 60);
  // A new launch two minutes later falls in the next year.
  const LiveState slipped = NewLaunch(mission, newYear + 60);
  EXPECT_EQ(slipped, (LiveState{newYear - 60, 120, false, 0}));
  EXPECT_EQ(DateTimeText(slipped.plannedLaunchAt + slipped.shift, 0), "01/01/1997  00:01:00");
  EXPECT_EQ(ComputeShownCount(mission, slipped, newYear - 30).count.toLaunch, 90);
  EXPECT_NE(LiveStateBytes(slipped).find("LAUNCH 01/01/1997 00:01:00 GMT"), std::string::npos);
  EXPECT_EQ(ParseLiveState(LiveStateBytes(slipped)), slipped);
  // Held from before midnight to after it, the launch moves on by the seconds held.
  const LiveState held = HoldNow(slipped, newYear - 10);
  EXPECT_EQ(ShiftAt(held, newYear + 10), 140);
  const LiveState resumed = Resume(held, newYear + 10);
  EXPECT_EQ(DateTimeText(resumed.plannedLaunchAt + resumed.shift, 0), "01/01/1997  00:01:20");
  // Back to the plan: a new launch at the planned instant leaves no change in force.
  EXPECT_FALSE(NewLaunch(mission, newYear - 60).InForce());
}

}  // namespace
}  // namespace missionclock
