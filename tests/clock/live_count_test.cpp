// The live count on the scripted platform: hold, go, recycle, a new launch
// and the way back to the plan, each confirmed on the key line and kept in
// DEMO.LIV for a clock started again.

#include "clock/live_state.h"
#include "clock_fixture.h"
#include "shared/screen_conventions.h"

namespace missionclock {
namespace {

constexpr int BLINKING_YELLOW = shared::YELLOW + shared::BLINK;

// RunSteps plays a script of keys, answers, waits and snapshots in one run. Snapped(n, row) then
// reads a row of the nth snapshot, counted from 0, so a test can compare moments of the same run.
class LiveCountTest : public ClockFixture {};

// At L- 25:00 the count stands between the built-in holds at T-20 and T-9:
// T- 15:00. The planned launch is 06/30/1996 11:03:30 local.
constexpr Seconds BETWEEN_HOLDS = -1500;

TEST_F(LiveCountTest, HoldStopsTheCountAndGoResumesIt) {
  RunSteps(BETWEEN_HOLDS,
           Script(Press('h'), Snap(), Wait(70), Snap(), Press('G'), Snap(), Wait(10), Snap()));
  // The hold: T- stands, the time held so far counts up, the launch moves later.
  EXPECT_EQ(Snapped(0, 25),
            Padded("            HOLD - THE COUNT STANDS AT T-00/00:15:00 - G RESUMES IT"));
  EXPECT_EQ(Snapped(1, 12), Padded("  L-               00/00:25:00"));
  EXPECT_EQ(Snapped(1, 13),
            Padded("  T-               00/00:15:00   HOLDING  00/00:01:10  HELD SO FAR"));
  EXPECT_EQ(console.snapshots[1].At(13, 34).fg, BLINKING_YELLOW);
  EXPECT_EQ(Snapped(1, 14), Padded("  LAUNCH           06/30/1996  11:04:40  LIVE  PLANNED "
                                   "06/30/1996  11:03:30"));
  EXPECT_EQ(console.snapshots[1].At(14, 42).bg, shared::RED);
  // Go: the count runs on from where it stood; the launch keeps its slip.
  EXPECT_EQ(Snapped(2, 25), Padded("                    GO - THE COUNT RESUMES AT T-00/00:15:00"));
  EXPECT_EQ(Snapped(3, 12), Padded("  L-               00/00:24:50"));
  EXPECT_EQ(Snapped(3, 13), Padded("  T-               00/00:14:50"));
  EXPECT_EQ(Snapped(3, 14).substr(0, 40), "  LAUNCH           06/30/1996  11:04:40 ");
  EXPECT_EQ(files.files["DEMO.LIV"],
            "VANTORIX LIVE COUNT\r\n"
            "PLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\n"
            "LAUNCH 06/30/1996 16:04:40 GMT\r\n"
            "COUNTING\r\n");
  EXPECT_EQ(files.origins["DEMO.LIV"], platform::NameOrigin::Picked);
}

// The count stands at T-15:00, so T-10:00 is refused and the question stays open for another
// answer. The second answer leaves out the days, which is accepted as well.
TEST_F(LiveCountTest, RecycleRefusesANearerCountThenHoldsAtTheOneGiven) {
  RunSteps(BETWEEN_HOLDS, Script(Press('c'), Answer("0/00:10:00"), Snap(), Answer("00:20:00"),
                                 Snap(), Wait(30), Snap(), Press('g'), Wait(5), Snap()));
  EXPECT_EQ(Snapped(0, 24),
            Padded("        A RECYCLE GOES BACK UP THE COUNT: NO NEARER THAN T-00/00:15:00"));
  EXPECT_EQ(console.snapshots[0].At(24, 10).fg, BLINKING_YELLOW);
  EXPECT_EQ(Snapped(0, 25), Padded("RECYCLE TO T- (D/HH:MM:SS)? "));
  EXPECT_EQ(Snapped(1, 25),
            Padded("                  RECYCLED TO T-00/00:20:00 - HOLDING UNTIL G"));
  // Held at T-20:00 with the 10 minutes of the hold at T-9 still to come.
  EXPECT_EQ(Snapped(2, 12), Padded("  L-               00/00:30:00"));
  // L- is 20:00 plus the 10 minutes at T-9 min. The built-in hold at T-20 min is not added again,
  // although the count now stands at that very mark.
  EXPECT_EQ(Snapped(2, 13),
            Padded("  T-               00/00:20:00   HOLDING  00/00:00:30  HELD SO FAR"));
  EXPECT_EQ(Snapped(3, 12), Padded("  L-               00/00:29:55"));
  EXPECT_EQ(Snapped(3, 13), Padded("  T-               00/00:19:55"));
}

// L- becomes 3 days and 25 minutes. That is before the first hold, so all 26 h 7 min of holds are
// ahead again: 72:25 less 26:07 gives 46:18, shown as T- 01/22:18:00. Each wrong answer repeats
// its own question without losing the date already given.
TEST_F(LiveCountTest, ANewLaunchMovesTheWholeMission) {
  // Now is 10:38:30 local; three days later the count stands as it does at
  // L- 3 days on the plan.
  RunSteps(BETWEEN_HOLDS, Script(Press('N'), Answer("13/01/1996"), Snap(), Answer("07/03/1996"),
                                 Snap(), Answer("25:00:00"), Snap(), Answer(""), Snap(),
                                 Press(F(3)), Snap(), Press(F(5)), Snap()));
  EXPECT_EQ(Snapped(0, 24), Padded("                              ERROR ON DATE INPUT"));
  EXPECT_EQ(Snapped(0, 25), Padded("NEW LAUNCH DATE, LOCAL (MM/DD/YYYY) [06/30/1996]? "));
  EXPECT_EQ(Snapped(1, 25), Padded("NEW LAUNCH TIME, LOCAL (HH:MM:SS) [11:03:30]? "));
  EXPECT_EQ(Snapped(2, 24), Padded("                              ERROR ON TIME INPUT"));
  // An empty answer takes the time shown: 11:03:30.
  EXPECT_EQ(Snapped(3, 25),
            Padded("       NEW LAUNCH 07/03/1996  11:03:30 LOCAL - THE MISSION MOVED WITH IT"));
  EXPECT_EQ(Snapped(3, 12), Padded("  L-               03/00:25:00"));
  EXPECT_EQ(Snapped(3, 14), Padded("  LAUNCH           07/03/1996  11:03:30  LIVE  PLANNED "
                                   "06/30/1996  11:03:30"));
  // Crew ingress is two hours before the launch. On the plan it has already passed at L-25:00;
  // with the new launch it is a coming event again.
  EXPECT_EQ(
      Snapped(3, 19),
      Padded("  CREW INGRESS                             -00/02:00:00  07/03/1996  09:03:30"));
  // The events and the holds moved with the launch.
  EXPECT_EQ(Snapped(4, 7).substr(0, 48), "  L- 03/00:25:00   T- 01/22:18:00           LIVE");
  EXPECT_EQ(Snapped(4, 10).substr(0, 80), Padded("  CREW INGRESS                    -00/02:00:00  "
                                                 "07/03/1996  09:03:30 02/22:25:00"));
  // On the plan this first hold would read DONE at L-25:00.
  EXPECT_EQ(Snapped(5, 12).substr(58, 7), "TO COME");
}

// Files whose every save is in place but whose directory flush then fails.
struct UnflushedFiles : platform::MemoryFiles {
  platform::SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                               platform::NameOrigin origin) override {
    platform::SaveResult saved = MemoryFiles::Replace(name, bytes, step, origin);
    saved.directoryFlushed = false;
    return saved;
  }
};

// The change is in DEMO.LIV although the disk reported an error after: the
// key line says so, and does not say that a restart forgets the change.
TEST_F(LiveCountTest, AChangeSavedWithADiskErrorSaysItIsSaved) {
  UnflushedFiles unflushed;
  unflushed.files = files.files;
  ClockOptions unflushedOptions{"", [] {}};
  console = TimedConsole{};
  SetClock(BETWEEN_HOLDS);
  const std::vector<Step> steps = Script(Press('h'), Snap(), Press(platform::KEY_ESCAPE));
  console.steps.assign(steps.begin(), steps.end());
  console.timed = true;
  ASSERT_EQ(RunClock(console, unflushed, unflushedOptions), 0);
  EXPECT_EQ(Snapped(0, 25),
            Padded("           DEMO.LIV SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT"));
  EXPECT_EQ(unflushed.files.count("DEMO.LIV"), 1u);
}

// The empty answer takes today's date, so 10:00:00 is before the present 10:38:30. The refusal
// keeps the question open, and Escape then leaves without a change and without writing a file.
TEST_F(LiveCountTest, ANewLaunchInThePastIsRefused) {
  RunSteps(BETWEEN_HOLDS, Script(Press('n'), Answer(""), Answer("10:00:00"), Snap(),
                                 Press(platform::KEY_ESCAPE), Snap()));
  EXPECT_EQ(Snapped(0, 24), Padded("                    THE NEW LAUNCH HAS TO BE LATER THAN NOW"));
  EXPECT_EQ(Snapped(1, 25), Padded("                                NOTHING CHANGED"));
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0u);
}

// The first X finds nothing to drop and asks no question. Once there is a live hold X asks first,
// and N leaves that hold running.
TEST_F(LiveCountTest, BackToThePlanAsksAndDropsEveryChange) {
  RunSteps(BETWEEN_HOLDS, Script(Press('X'), Snap(), Press('H'), Wait(20), Press('x'), Snap(),
                                 Press('n'), Snap(), Press('X'), Press('y'), Snap()));
  EXPECT_EQ(Snapped(0, 25), Padded("                        THE COUNT IS THE PLANNED COUNT"));
  EXPECT_EQ(Snapped(1, 25), Padded("BACK TO THE PLANNED COUNT (Y/N)? "));
  EXPECT_EQ(Snapped(2, 25), Padded("                             THE LIVE COUNT STAYS"));
  EXPECT_EQ(Snapped(2, 13).substr(33, 7), "HOLDING");
  // Back on the plan 20 seconds later: L- 24:40, no LIVE row, no file.
  EXPECT_EQ(Snapped(3, 25), Padded("                           BACK TO THE PLANNED COUNT"));
  // The 20 seconds spent holding count as elapsed on the plan: 25:00 less 20 seconds.
  EXPECT_EQ(Snapped(3, 12), Padded("  L-               00/00:24:40"));
  EXPECT_EQ(Snapped(3, 14), Padded(""));
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0u);
}

// While the count is held the file keeps the launch as it was when the hold began, together with
// that moment, and the slip is worked out from the two.
TEST_F(LiveCountTest, AClockStartedAgainGoesOnWithTheLiveCount) {
  RunSteps(BETWEEN_HOLDS, Script(Press('H'), Wait(5)));
  ASSERT_EQ(files.files["DEMO.LIV"],
            "VANTORIX LIVE COUNT\r\n"
            "PLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\n"
            "LAUNCH 06/30/1996 16:03:30 GMT\r\n"
            "HOLDING SINCE 06/30/1996 15:38:30 GMT\r\n");
  // The second run starts 100 seconds after the hold began. The time without a running clock
  // counts as held, so 1:40 is shown and the launch moves from 11:03:30 to 11:05:10.
  RunSteps(BETWEEN_HOLDS + 100, Script(Snap(), Press(F(2)), Snap()));
  EXPECT_EQ(Snapped(0, 13),
            Padded("  T-               00/00:15:00   HOLDING  00/00:01:40  HELD SO FAR"));
  EXPECT_EQ(Snapped(0, 14).substr(0, 46), "  LAUNCH           06/30/1996  11:05:10  LIVE ");
  EXPECT_EQ(Snapped(1, 15).find("HOLDING - 00/00:01:40 HELD SO FAR"), 23u);
  EXPECT_EQ(Snapped(1, 24).substr(6, 4), "LIVE");
}

TEST_F(LiveCountTest, ADamagedOrForeignLiveStateIsReportedAndIgnored) {
  struct Case {
    std::string bytes;
    const char* note;
  } cases[] = {
      {"VANTORIX LIVE COUNT\r\nPLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\nLAUNCH 02/30/1996 "
       "16:04:40 GMT\r\nCOUNTING\r\n",
       "LIVE STATE DEMO.LIV IS DAMAGED - IGNORED"},
      {std::string("\0\xff garbage", 10), "LIVE STATE DEMO.LIV IS DAMAGED - IGNORED"},
      {"VANTORIX LIVE COUNT\nPLANNED LAUNCH 07/30/1996 16:03:30 GMT\nLAUNCH 07/30/1996 "
       "16:04:40 GMT\nCOUNTING\n",
       "LIVE STATE DEMO.LIV IS FOR ANOTHER LAUNCH - IGNORED"},
      {std::string(10000, 'A'), "LIVE STATE DEMO.LIV TOO LARGE - OVER 4 KB - IGNORED"},
  };
  for (const Case& c : cases) {
    files.files["DEMO.LIV"] = c.bytes;
    RunSteps(BETWEEN_HOLDS, Script(Snap()));
    EXPECT_NE(Snapped(0, 25).find(c.note), std::string::npos) << Snapped(0, 25);
    EXPECT_EQ(Snapped(0, 12), Padded("  L-               00/00:25:00"));
    EXPECT_EQ(Snapped(0, 14), Padded(""));
  }
}

// Ten seconds into the flight a hold and a recycle are both refused with the same message. The
// recycle is refused before it asks for a count, and no file is written.
TEST_F(LiveCountTest, AfterTheLaunchTheCountCannotBeChanged) {
  RunSteps(10, Script(Press('H'), Snap(), Press('c'), Snap()));
  EXPECT_EQ(Snapped(0, 25),
            Padded("              THE MISSION HAS LAUNCHED - THE COUNT STAYS AS IT IS"));
  EXPECT_EQ(Snapped(1, 25), Snapped(0, 25));
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0u);
}

}  // namespace
}  // namespace missionclock
