// The web server's mission: its JSON state, the control changes made with the
// clock's own rules, and the files followed as the terminal clock follows them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "clock/clock_outside.h"
#include "clock/live_state.h"
#include "web/state_json.h"
#include "web_fixture.h"

namespace web {
namespace {

using missionclock::Seconds;
using nlohmann::json;

// Drives a mission feed over files held in memory and checks what it publishes: the state body,
// the snapshot and the version. The fixture has already loaded the mission at version 100, so the
// first accepted change gives 101 and a refused one leaves 100. Changes come two ways: through
// Control with the instant passed in, or by altering a file and calling Follow. The body is read
// back through this helper, whose parse throws on malformed JSON and so fails the test.
json State(const MissionFeed& feed) { return json::parse(feed.StateBody()); }

TEST_F(WebFixture, StateGivesInstantsInUnixSecondsAndTheRulesNumbers) {
  const json state = State(feed);
  EXPECT_EQ(state["version"], 100);
  EXPECT_TRUE(state["loaded"]);
  EXPECT_EQ(state["problem"], json::array());
  const json& mission = state["mission"];
  EXPECT_EQ(mission["name"], "DEMO");
  EXPECT_EQ(mission["file"], "DEMO.JDF");
  // 06/30/1996 16:03:30 GMT.
  EXPECT_EQ(mission["launchAt"], 836150610);
  // The clock counts its seconds from another epoch than Unix, so only the difference of two
  // instants can be compared without converting.
  EXPECT_EQ(mission["landingAt"].get<long long>() - mission["launchAt"].get<long long>(),
            landing - launch);
  EXPECT_EQ(mission["gmtOffset"], -5 * 3600);
  // In time order, as the clock holds them.
  ASSERT_EQ(mission["events"].size(), events.size());
  EXPECT_EQ(mission["events"][0]["name"], "CREW INGRESS");
  EXPECT_EQ(mission["events"][0]["at"], 836150610 - 7200);
  EXPECT_EQ(mission["events"][1]["name"], "APU START");
  // Largest T- first, with the real times to launch they stand between.
  const json& holds = mission["holds"];
  // Indexing a const json array checks no bounds, so a wrong size has to end the test before
  // entries 5 and 6 are read.
  ASSERT_EQ(holds.size(), 7U);
  EXPECT_EQ(holds[6],
            json({{"countdown", 540}, {"duration", 600}, {"startsAt", 1140}, {"endsAt", 540}}));
  // This hold stands at T-1200. Its start in real time adds its own 600 seconds and the 600 of the
  // hold after it, giving 2400 before launch.
  EXPECT_EQ(holds[5]["startsAt"], 1200 + 600 + 600);
  ASSERT_EQ(mission["special"].size(), 6U);
  EXPECT_TRUE(mission["special"][0]["counted"]);
  EXPECT_EQ(mission["special"][0]["caption"], "Launch Window Closes");
  EXPECT_TRUE(mission["special"][1]["at"].is_null());
  // The whole object is compared, so an added or missing key fails too. With no hold running,
  // holdSince is null and not 0, which would be a real instant.
  EXPECT_EQ(state["live"],
            json({{"inForce", false}, {"shift", 0}, {"holding", false}, {"holdSince", nullptr}}));
  EXPECT_EQ(state["rules"], json({{"bannerSeconds", 10}, {"alarmSeconds", 600}}));
}

TEST_F(WebFixture, FileTextsComeOutAsJsonStringsOfUtf8) {
  formats::MissionHeader header = Header();
  header.missionName = "</script><script>alert('1')</script> \x81";
  // The trailing backslash would swallow the closing quote of the JSON string if it were written
  // unescaped.
  events = {{"<img src=x onerror=alert(1)>\\", launch - 60}};
  WriteMission(header);
  ASSERT_TRUE(feed.Follow());
  const std::string body = feed.StateBody();
  EXPECT_EQ(body.find('\n'), std::string::npos);  // one line, as an SSE data line needs
  const json state = json::parse(body);
  // Byte 0x81 of the mission file has to come out as C3 BC, the UTF-8 form of a u with umlaut; the
  // markup comes back from the parse unchanged.
  EXPECT_EQ(state["mission"]["name"], "</script><script>alert('1')</script> \xC3\xBC");
  EXPECT_EQ(state["mission"]["events"][0]["name"], "<img src=x onerror=alert(1)>\\");
  header.missionName = "M\x81NCHEN";
  WriteMission(header);
  ASSERT_TRUE(feed.Follow());
  EXPECT_EQ(State(feed)["mission"]["name"],
            "M\xC3\xBC"
            "NCHEN");
}

// Each control route against the key of the terminal clock: the same live
// state, file and message as the model's functions give.
TEST_F(WebFixture, ControlsChangeTheLiveStateAsTheClocksKeysDo) {
  const Seconds now = At(-4000);
  ControlOutcome hold = feed.Control(ControlAction::Hold, {}, now);
  ASSERT_TRUE(hold.changed);
  EXPECT_EQ(hold.message, "HOLD - THE COUNT STANDS AT T-00/00:46:40 - G RESUMES IT");
  missionclock::LiveState expected = missionclock::HoldNow({}, now);
  // HoldNow leaves the planned launch to its caller. The feed records it, so the expected state
  // needs it before the snapshot and the file bytes can match.
  expected.plannedLaunchAt = launch;
  EXPECT_EQ(feed.Snapshot().live, expected);
  EXPECT_EQ(files.files["DEMO.LIV"], missionclock::LiveStateBytes(expected));
  EXPECT_EQ(feed.Version(), 101);
  EXPECT_EQ(State(feed)["live"]["holdSince"], now - missionclock::UNIX_EPOCH_AT);

  ControlOutcome again = feed.Control(ControlAction::Hold, {}, now + 5);
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.message, "THE COUNT IS HOLDING ALREADY - G RESUMES IT");
  EXPECT_EQ(feed.Version(), 101);

  ASSERT_TRUE(feed.Control(ControlAction::Go, {}, now + 30).changed);
  // The hold ran from now to now + 30, so the launch moves by 30 seconds. At now + 30 the clock
  // therefore shows what it showed at now: 4000 seconds to launch, less two holds of 600 still
  // ahead, is 2800, or T-00:46:40.
  EXPECT_EQ(feed.Snapshot().live.shift, 30);
  EXPECT_EQ(missionclock::StatusLine(feed.Snapshot().mission, feed.Snapshot().live, now + 30),
            "DEMO T-00:46:40 L-01:06:40 LIVE NEXT APU START 01:01:40");

  // Ten seconds after the count resumed it stands at 2790, or T-00:46:30. A recycle to five
  // minutes would jump forward, so it is refused, and the message names the nearest count allowed.
  ControlOutcome nearer = feed.Control(ControlAction::Recycle, {"00:05:00", "", ""}, now + 40);
  EXPECT_FALSE(nearer.changed);
  EXPECT_EQ(nearer.message, "A RECYCLE GOES BACK UP THE COUNT: NO NEARER THAN T-00/00:46:30");
  EXPECT_FALSE(feed.Control(ControlAction::Recycle, {"soon", "", ""}, now + 40).changed);
  ControlOutcome recycle = feed.Control(ControlAction::Recycle, {"0/01:00:00", "", ""}, now + 40);
  ASSERT_TRUE(recycle.changed);
  EXPECT_EQ(recycle.message, "RECYCLED TO T-00/01:00:00 - HOLDING UNTIL G");
  // A recycle also holds, so a minute later the count still stands at 3600.
  EXPECT_EQ(
      missionclock::ComputeShownCount(feed.Snapshot().mission, feed.Snapshot().live, now + 100)
          .count.countdown,
      3600);

  // 06/30/1996 at 09:00:00 local is before `now` (09:56:50 local).
  ControlOutcome past = feed.Control(ControlAction::Launch, {"", "06/30/1996", "09:00:00"}, now);
  EXPECT_EQ(past.message, "THE NEW LAUNCH HAS TO BE LATER THAN NOW");
  EXPECT_FALSE(feed.Control(ControlAction::Launch, {"", "13/45/1996", "12:00:00"}, now).changed);
  ControlOutcome later = feed.Control(ControlAction::Launch, {"", "07/01/1996", "11:03:30"}, now);
  ASSERT_TRUE(later.changed);
  // The shift is measured from the planned launch and replaces the earlier 30 seconds: the same
  // local time one day later is exactly 86400. A new launch also ends the hold left by the
  // recycle.
  EXPECT_EQ(feed.Snapshot().live.shift, missionclock::SECONDS_PER_DAY);
  EXPECT_FALSE(feed.Snapshot().live.holding);

  ASSERT_TRUE(feed.Control(ControlAction::Plan, {}, now).changed);
  // Going back to the plan removes the live file instead of writing an empty state into it.
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0U);
  ControlOutcome planned = feed.Control(ControlAction::Plan, {}, now);
  EXPECT_EQ(planned.message, "THE COUNT IS THE PLANNED COUNT");
}

TEST_F(WebFixture, NoControlButPlanChangesTheCountAfterTheLaunch) {
  for (ControlAction action : {ControlAction::Hold, ControlAction::Go, ControlAction::Recycle}) {
    ControlOutcome outcome = feed.Control(action, {"01:00:00", "", ""}, At(5));
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(outcome.message, missionclock::LAUNCHED_MESSAGE);
  }
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0U);
  EXPECT_EQ(feed.Version(), 100);
}

TEST_F(WebFixture, FollowsTheFilesOtherProgramsChange) {
  // Nothing has changed since the load in SetUp, so there is nothing to report.
  EXPECT_FALSE(feed.Follow());
  // A terminal clock holds the count.
  missionclock::LiveState held = missionclock::HoldNow({}, At(-600));
  held.plannedLaunchAt = launch;
  files.files["DEMO.LIV"] = missionclock::LiveStateBytes(held);
  ASSERT_TRUE(feed.Follow());
  EXPECT_EQ(feed.Snapshot().live, held);
  EXPECT_EQ(feed.Version(), 101);
  EXPECT_FALSE(feed.Follow());

  files.files["DEMO.LIV"] = "VANTORIX LIVE COUNT\r\ndamaged\r\n";
  // A damaged live file still counts as a change: the count falls back to the plan, and the one
  // problem reported names the file.
  ASSERT_TRUE(feed.Follow());
  EXPECT_FALSE(feed.Snapshot().live.InForce());
  ASSERT_EQ(feed.Snapshot().problem.size(), 1U);
  EXPECT_NE(feed.Snapshot().problem[0].find("DEMO.LIV"), std::string::npos);

  // A mission file that no longer reads: the last one stays on show.
  files.files["DEMO.JDF"] = "\"short\"\r\n";
  ASSERT_TRUE(feed.Follow());
  EXPECT_TRUE(feed.Snapshot().loaded);
  EXPECT_EQ(feed.Snapshot().mission.missionName, "DEMO");
  EXPECT_NE(State(feed)["problem"][0].get<std::string>().find("STILL SHOWING THE LAST ONE"),
            std::string::npos);
  WriteMission();
  files.files.erase("DEMO.LIV");
  ASSERT_TRUE(feed.Follow());
  EXPECT_EQ(feed.Snapshot().problem, std::vector<std::string>{});
}

TEST_F(WebFixture, AFileThatCannotBeLookedAtCountsAsGoneAndItsReturnAsAChange) {
  // The operations of a first reading, counted on files that never fail.
  platform::FailingFiles counting{files, 0};
  MissionFeed counted{counting, "", 1};
  ASSERT_TRUE(counted.Load());
  // The next one, the mission file's stamp at the first look, fails.
  platform::FailingFiles failing{files, counting.operations + 1};
  MissionFeed watched{failing, "", 1};
  ASSERT_TRUE(watched.Load());
  // One failed look is enough to make Follow read again. That reading succeeds, so the version
  // rises once, from 1 to 2, with no problem left, and the next Follow finds nothing new.
  ASSERT_TRUE(watched.Follow());
  EXPECT_TRUE(watched.Snapshot().loaded);
  EXPECT_EQ(watched.Snapshot().problem, std::vector<std::string>{});
  EXPECT_EQ(watched.Version(), 2);
  EXPECT_FALSE(watched.Follow());
}

TEST_F(WebFixture, AMissionThatCannotBeReadIsTold) {
  files.files.erase("DEMO.JDF");
  MissionFeed missing{files, "", 7};
  EXPECT_FALSE(missing.Load());
  const json state = State(missing);
  EXPECT_FALSE(state["loaded"]);
  EXPECT_FALSE(state["problem"].empty());
  // With no earlier mission to keep on show, the key is left out altogether, so a reader has to
  // test loaded first.
  EXPECT_FALSE(state.contains("mission"));
}

}  // namespace
}  // namespace web
