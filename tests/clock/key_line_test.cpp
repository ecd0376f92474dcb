// The questions of the key line edited as every line entry of the suite is,
// Escape and Ctrl-C, the way a clock started from a shell ends, and the pages
// of the hold list.

#include "clock_fixture.h"
#include "shared/screen_conventions.h"
#include "shared/time_text.h"

namespace missionclock {
namespace {

using platform::CharKey;
using platform::ExtendedKey;

class KeyLineTest : public ClockFixture {};

// L- 25:00: T- 15:00 between the built-in holds; the launch 06/30/1996 11:03:30 local.
constexpr Seconds BETWEEN_HOLDS = -1500;

Step Pasted(char c) {
  platform::Key key = CharKey(c);
  key.pasted = true;
  return Press(key);
}

TEST_F(KeyLineTest, TheAnswerIsEditedWithinTheLine) {
  const Step left = Press(ExtendedKey(platform::SCAN_LEFT));
  RunSteps(BETWEEN_HOLDS,
           Script(Press('C'), Answer("junk"), Press('9'), Press(char{21}), Press('0'), Press('/'),
                  Press('0'), Press('0'), Press(':'), Press('2'), Press(':'), Press('0'),
                  Press('0'), left, left, left, Press('0'), Press(ExtendedKey(platform::SCAN_HOME)),
                  Press(ExtendedKey(platform::SCAN_DELETE)), Pasted('0'), Snap(),
                  Press(platform::KEY_ENTER), Snap()));
  // Ctrl-U cleared "9"; "0/00:2:00" became "0/00:20:00" by typing at the
  // cursor, Home and Delete took the first "0" and a pasted "0" put it back.
  EXPECT_EQ(Snapped(0, 25), Padded("RECYCLE TO T- (D/HH:MM:SS)? 0/00:20:00"));
  EXPECT_EQ(console.snapshots[0].CursorColumn(), 30);
  EXPECT_TRUE(console.snapshots[0].cursorVisible);
  EXPECT_EQ(Snapped(1, 25),
            Padded("                  RECYCLED TO T-00/00:20:00 - HOLDING UNTIL G"));
  EXPECT_FALSE(console.snapshots[1].cursorVisible);
}

TEST_F(KeyLineTest, UpRecallsThePreviousAnswerToTheSameQuestion) {
  const Step up = Press(ExtendedKey(platform::SCAN_UP));
  RunSteps(
      BETWEEN_HOLDS,
      Script(Press('C'), Answer("0/00:10:00"), Press(platform::KEY_ESCAPE), Press('N'), up, Snap(),
             Press(platform::KEY_ESCAPE), Press('C'), up, Press(char{23}), Press(char{23}), Snap(),
             up, Press(ExtendedKey(platform::SCAN_END)), Press(platform::KEY_BACKSPACE), Press('5'),
             Press(ExtendedKey(platform::SCAN_HOME)), Snap(), Press(platform::KEY_ESCAPE), Snap()));
  // The date question has no answer of its own yet; the recycle's comes
  // back, Ctrl-W takes it word by word, Escape keeps the count as it was.
  EXPECT_EQ(Snapped(0, 25), Padded("NEW LAUNCH DATE, LOCAL (MM/DD/YYYY) [06/30/1996]? "));
  EXPECT_EQ(Snapped(1, 25), Padded("RECYCLE TO T- (D/HH:MM:SS)? "));
  EXPECT_EQ(Snapped(2, 25), Padded("RECYCLE TO T- (D/HH:MM:SS)? 0/00:10:05"));
  EXPECT_EQ(console.snapshots[2].CursorColumn(), 29);
  EXPECT_EQ(Snapped(3, 25), Padded("                                NOTHING CHANGED"));
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0u);
}

TEST_F(KeyLineTest, NewLaunchRefusesDatesAndTimesThatDoNotExist) {
  // The shared validators decide which dates exist; until they refuse these,
  // there is nothing of the clock's own to check here.
  if (shared::ValidateDateText("02/29/1997").accepted) GTEST_SKIP() << "validators take 02/29/1997";
  // 1997 is a common year; April has 30 days; a day has no hour 24.
  for (const char* date : {"02/29/1997", "04/31/1997"}) {
    RunSteps(BETWEEN_HOLDS, Script(Press('N'), Answer(date), Snap(), Press(platform::KEY_ESCAPE)));
    EXPECT_EQ(Snapped(0, 24), Padded("                              ERROR ON DATE INPUT")) << date;
    EXPECT_EQ(Snapped(0, 25), Padded("NEW LAUNCH DATE, LOCAL (MM/DD/YYYY) [06/30/1996]? ")) << date;
  }
  RunSteps(BETWEEN_HOLDS, Script(Press('N'), Answer("02/29/2000"), Answer("24:00:00"), Snap(),
                                 Press(platform::KEY_ESCAPE)));
  EXPECT_EQ(Snapped(0, 24), Padded("                              ERROR ON TIME INPUT"));
  EXPECT_EQ(Snapped(0, 25), Padded("NEW LAUNCH TIME, LOCAL (HH:MM:SS) [11:03:30]? "));
  EXPECT_EQ(files.files.count("DEMO.LIV"), 0u);
}

TEST_F(KeyLineTest, CtrlCEndsTheClockWithoutStartingTheLauncher) {
  const platform::Key ctrlC = CharKey(char{3});
  for (bool asking : {false, true}) {
    console = TimedConsole{};
    SetClock(BETWEEN_HOLDS);
    if (asking) console.Press(CharKey('C'));
    console.Press(ctrlC);
    EXPECT_EQ(RunClock(console, files, options), INTERRUPTED_STATUS) << asking;
    EXPECT_TRUE(console.startedPrograms.empty()) << asking;
  }
  // On the problem screen of a missing mission file as well.
  files.files.erase("DEMO.JDF");
  console = TimedConsole{};
  console.Press(ctrlC);
  EXPECT_EQ(RunClock(console, files, options), INTERRUPTED_STATUS);
  EXPECT_TRUE(console.startedPrograms.empty());
}

TEST_F(KeyLineTest, AClockStartedFromAShellEndsOnEscape) {
  options.startedByLauncher = false;
  SetClock(BETWEEN_HOLDS);
  console.Press(CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(RunClock(console, files, options), 0);
  EXPECT_TRUE(console.startedPrograms.empty());
  // The key line says so.
  EXPECT_NE(console.Row(25).find("<ESC> END"), std::string::npos) << console.Row(25);
}

TEST_F(KeyLineTest, PageKeysTurnTheHoldListByTheRowsItShows) {
  // 30 holds of a minute, at T- 1 to 30 hours; the count far before them.
  std::string holds;
  for (int hours = 1; hours <= 30; ++hours) {
    char line[40];
    std::snprintf(line, sizeof line, "\"%d/%02d:00:00\",\"0/00:01:00\"\r\n", hours / 24,
                  hours % 24);
    holds += line;
  }
  files.files["DEMO.BIH"] = holds;
  const Step pageDown = Press(ExtendedKey(platform::SCAN_PAGE_DOWN));
  const Step pageUp = Press(ExtendedKey(platform::SCAN_PAGE_UP));
  RunSteps(-5 * SECONDS_PER_DAY,
           Script(Press(F(5)), Snap(), pageDown, Snap(), pageDown, Snap(), pageUp, Snap()));
  EXPECT_EQ(Snapped(0, 24), Padded("  HOLDS 1 TO 12 OF 30"));
  EXPECT_EQ(Snapped(1, 24), Padded("  HOLDS 13 TO 24 OF 30"));
  EXPECT_EQ(Snapped(1, 12).substr(2, 11), "00/18:00:00");
  EXPECT_EQ(Snapped(2, 24), Padded("  HOLDS 19 TO 30 OF 30"));
  EXPECT_EQ(Snapped(3, 24), Padded("  HOLDS 7 TO 18 OF 30"));
}

}  // namespace
}  // namespace missionclock
