// The mission's own GMT difference from the zone file beside its mission
// file, and the viewer's own time zone on the count screen.

#include <cstdlib>
#include <ctime>

#include "clock/command_line.h"
#include "clock_fixture.h"

namespace missionclock {
namespace {

// TZ belongs to the whole process, not to one test, so a zone set by SetZone stays in force until
// something sets or removes the variable.
class MissionZoneClockTest : public ClockFixture {
 protected:
  void TearDown() override {
    if (tzBefore_) {
      setenv("TZ", tzBefore_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library need not look at TZ again by itself; tzset makes it take up the change.
    tzset();
  }
  void SetZone(const char* zone) {
    if (!tzBefore_ && std::getenv("TZ") != nullptr) tzBefore_ = std::getenv("TZ");
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  // A copy of the text, since a later setenv may overwrite what getenv points to. While it is
  // empty, TearDown removes the variable.
  std::optional<std::string> tzBefore_;
};

// L- 25:00: 10:38:30 local at GMT -5 on 06/30/1996.
constexpr Seconds BEFORE = -1500;

TEST_F(MissionZoneClockTest, TheZoneFileGivesTheLocalTimes) {
  files.files["DEMO.GMT"] = "-4\r\n";
  RunAt(BEFORE);
  // One hour later than the 10:38:30 that the settings' -5 gives.
  EXPECT_EQ(Row(10), Padded("  LOCAL TIME       06/30/1996  11:38:30    GMT DIFFERENCE -4"));
  EXPECT_EQ(Row(19).substr(57, 20), "06/30/1996  11:58:30");
}

TEST_F(MissionZoneClockTest, ADamagedZoneFileIsReportedAndTheSettingsUsed) {
  // Not a number, two lines, and a number out of range. The -4 that starts the first two must not
  // be used: it would show 11:38:30.
  for (const char* bytes : {"-4.x\r\n", "-4\r\n-5\r\n", "99\r\n"}) {
    files.files["DEMO.GMT"] = bytes;
    RunSteps(BEFORE, Script(Snap()));
    EXPECT_EQ(Snapped(0, 10),
              Padded("  LOCAL TIME       06/30/1996  10:38:30    GMT DIFFERENCE -5"))
        << bytes;
    EXPECT_EQ(Snapped(0, 25),
              Padded("    ZONE FILE DEMO.GMT IS DAMAGED - GMT DIFFERENCE -5 OF THE SETTINGS USED"))
        << bytes;
    CommandResult status = RunStatusCommand(files, "", launch + BEFORE);
    // Damage is only a message on the error output; the command still succeeds.
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.err,
              "CLOCK: ZONE FILE DEMO.GMT IS DAMAGED - GMT DIFFERENCE -5 OF THE SETTINGS USED\n");
  }
}

TEST_F(MissionZoneClockTest, AChangedZoneFileIsFollowed) {
  // Each Wait(1) moves the count one second, so the snaps stand at :30, :31 and :32. At -7 the
  // hour is 08, and without the file it is 10 again.
  RunSteps(BEFORE, Script(Snap(), Do([&] { files.files["DEMO.GMT"] = "-7\r\n"; }), Wait(1), Snap(),
                          Do([&] { files.files.erase("DEMO.GMT"); }), Wait(1), Snap()));
  EXPECT_EQ(Snapped(0, 10).substr(0, 40), "  LOCAL TIME       06/30/1996  10:38:30 ");
  EXPECT_EQ(Snapped(1, 10).substr(0, 40), "  LOCAL TIME       06/30/1996  08:38:31 ");
  EXPECT_EQ(Snapped(2, 10).substr(0, 40), "  LOCAL TIME       06/30/1996  10:38:32 ");
}

TEST_F(MissionZoneClockTest, TheViewersOwnZoneStandsBelowTheMissionsLocalTime) {
  // The instant is 15:38:30 GMT in each case: Berlin's summer time adds two hours, New York's
  // takes off four.
  struct Case {
    const char* zone;
    const char* row11;
  } cases[] = {
      // Summer time in June.
      {"Europe/Berlin", "  YOUR TIME        06/30/1996  17:38:30 CEST"},
      {"America/New_York", "  YOUR TIME        06/30/1996  11:38:30 EDT"},
      {"UTC", "  YOUR TIME        06/30/1996  15:38:30 UTC"},
  };
  for (const Case& c : cases) {
    SetZone(c.zone);
    console.startedPrograms.clear();
    RunAt(BEFORE);
    EXPECT_EQ(Row(11), Padded(c.row11)) << c.zone;
  }
}

}  // namespace
}  // namespace missionclock
