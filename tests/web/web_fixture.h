#pragma once
// The clock's demonstration-like mission in memory, followed by a mission
// feed as the web server follows it.

#include <string>

#include "clock/clock_fixture.h"
#include "web/mission_feed.h"

namespace web {

class WebFixture : public missionclock::ClockFixture {
 protected:
  MissionFeed feed{files, "", 100};

  void SetUp() override {
    ClockFixture::SetUp();
    ASSERT_TRUE(feed.Load());
  }

  // The real instant `offset` seconds from the planned launch.
  missionclock::Seconds At(missionclock::Seconds offset) const { return launch + offset; }
};

}  // namespace web
