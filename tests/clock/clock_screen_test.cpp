// The clock run whole on the scripted platform, with the clock set to
// seconds around the demonstration's launch.

#include <map>

#include "clock/big_digits.h"
#include "clock_fixture.h"
#include "platform/failure.h"
#include "shared/screen_conventions.h"

namespace missionclock {
namespace {

using platform::CharKey;
using platform::ExtendedKey;

// Plays the whole clock on a scripted console and then reads the screen it left, row by row, for
// text and colour. A test may first change the fixture's files, then RunAt() sets the time in
// seconds from launch, feeds the keys and runs the clock to its end. Row() gives a row's text,
// indexed from 0 when cut with substr(), while At() counts rows and columns from 1, so column 20
// is index 19. Tests that run the clock several times empty the console's list of started programs
// in between. A second console with a moving clock checks the timing of the waits.
constexpr int YELLOW = shared::YELLOW;
// The blink flag is added to the colour number, so one comparison of fg checks both.
constexpr int BLINKING_YELLOW = shared::YELLOW + shared::BLINK;

class ClockScreenTest : public ClockFixture {};

// At 1000 s before launch the hold at T-9 min has until L- 9:00 to run: 1000 - 540 = 460 s, shown
// as 7:40 left. L- goes on running while T- stands.
TEST_F(ClockScreenTest, InsideAHoldTheCountStandsAndHoldingBlinks) {
  RunAt(-1000);  // L- 16:40, inside the 10 minutes held at T-9 min
  EXPECT_EQ(Row(2).substr(28, 22), "Vantorix Mission Clock");
  EXPECT_EQ(At(2, 30).bg, shared::RED);
  EXPECT_EQ(Row(7), Padded("  MISSION          DEMO"));
  EXPECT_EQ(Row(9), Padded("  GMT              06/30/1996  15:46:50    DAY 182/15:46:50"));
  EXPECT_EQ(Row(10), Padded("  LOCAL TIME       06/30/1996  10:46:50    GMT DIFFERENCE -5"));
  EXPECT_EQ(Row(12), Padded("  L-               00/00:16:40"));
  EXPECT_EQ(Row(13), Padded("  T-               00/00:09:00   HOLDING  00/00:07:40  LEFT IN HOLD"));
  // Columns 3, 20, 34 and 43 are the first characters of the label, the count, HOLDING and the
  // time left. Only the word HOLDING blinks.
  EXPECT_EQ(At(13, 3).fg, shared::WHITE);
  EXPECT_EQ(At(13, 20).fg, YELLOW);
  EXPECT_EQ(At(13, 34).fg, BLINKING_YELLOW);
  EXPECT_EQ(At(13, 34).bg, shared::BLUE);
  EXPECT_EQ(At(13, 43).fg, YELLOW);
  // The coming events in time order, not in the order of the file.
  EXPECT_EQ(Row(18), Padded("  COMING EVENTS                            MET           "
                            "LOCAL DATE AND TIME"));
  EXPECT_EQ(Row(19), Padded("  APU START                                -00/00:05:00  "
                            "06/30/1996  10:58:30"));
  EXPECT_EQ(Row(20).substr(2, 14), "SRB SEPARATION");
  EXPECT_EQ(Row(21).substr(2, 4), "MECO");
  EXPECT_EQ(Row(25),
            "F1 Help F2 Count F3 Events F4 Mission F5 Holds F6 Files  BELL OFF  <ESC> VTXMAIN");
}

// The cases sit on the edges of the holds. At L- 19:00 the full ten minutes are left, and at L-
// 9:00 the hold is over although T- still reads 9:00.
TEST_F(ClockScreenTest, CountBeforeLaunch) {
  struct Case {
    Seconds offset;
    const char* row12;
    const char* row13;
  } cases[] = {
      // Between the holds at T-20 min and T-9 min: ten minutes behind L-.
      {-1500, "  L-               00/00:25:00", "  T-               00/00:15:00"},
      // The first second of the hold at T-9 min, and the first after it.
      {-1140, "  L-               00/00:19:00",
       "  T-               00/00:09:00   HOLDING  00/00:10:00  LEFT IN HOLD"},
      {-540, "  L-               00/00:09:00", "  T-               00/00:09:00"},
      // The last seconds: the count and the real time meet at T-0.
      {-2, "  L-               00/00:00:02", "  T-               00/00:00:02"},
      {-1, "  L-               00/00:00:01", "  T-               00/00:00:01"},
      // Before the first hold, T- is the whole time held short of L-.
      {-3 * SECONDS_PER_DAY, "  L-               03/00:00:00", "  T-               01/21:53:00"},
  };
  for (const Case& c : cases) {
    // A run ends by starting the launcher, which the console records; the record is emptied before
    // the next run.
    console.startedPrograms.clear();
    RunAt(c.offset);
    EXPECT_EQ(Row(12), Padded(c.row12)) << c.offset;
    EXPECT_EQ(Row(13), Padded(c.row13)) << c.offset;
  }
}

// A missing hold list is no error: nothing is held, so T- equals L- at 16:40, and the holds format
// says why.
TEST_F(ClockScreenTest, WithoutAHoldListTheCountRunsWithTheTimeToLaunch) {
  files.files.erase("DEMO.BIH");
  RunAt(-1000, {F(5)});
  EXPECT_EQ(Row(7).substr(0, 35), "  L- 00/00:16:40   T- 00/00:16:40  ");
  EXPECT_EQ(Row(9), Padded("  NO HOLD LIST DEMO.BIH - T- RUNS WITH L-"));
}

// Launch and landing seconds already belong to the phase they open: MET starts at zero at launch,
// and SINCE LANDING at zero on touchdown.
TEST_F(ClockScreenTest, LaunchFlightAndLanding) {
  struct Case {
    Seconds offset;
    const char* row12;
    const char* row13;
    const char* row15;
  } cases[] = {
      {0, "  MET              00/00:00:00", "  TO LANDING       11/01:09:30",
       "  NEXT EVENT       SRB SEPARATION                       IN 00/00:02:05"},
      {3723, "  MET              00/01:02:03", "  TO LANDING       11/00:07:27",
       "  NEXT EVENT       DEORBIT BURN                         IN 10/23:07:27"},
      {landing - launch, "  MISSION LENGTH   11/01:09:30", "  SINCE LANDING    00/00:00:00",
       "  NEXT EVENT       WHEELS STOP                          IN 00/00:01:00"},
      {landing - launch + 300, "  MISSION LENGTH   11/01:09:30", "  SINCE LANDING    00/00:05:00",
       "  NEXT EVENT       NONE"},
  };
  for (const Case& c : cases) {
    console.startedPrograms.clear();
    RunAt(c.offset);
    EXPECT_EQ(Row(12), Padded(c.row12)) << c.offset;
    EXPECT_EQ(Row(13), Padded(c.row13)) << c.offset;
    EXPECT_EQ(Row(15), Padded(c.row15)) << c.offset;
  }
  // Still the screen of the last case, five minutes after landing, when WHEELS STOP has passed as
  // well.
  EXPECT_EQ(Row(19), Padded("  NO EVENTS TO COME"));
}

// The limit is strict: 600 s to go is steady, 599 s blinks. An event stays next through its own
// second, so APU START shows zero at -300, and one second later SRB SEPARATION takes over with 125
// + 299 = 424 s, or 7:04.
TEST_F(ClockScreenTest, NextEventBlinksUnderTenMinutes) {
  struct Case {
    Seconds offset;
    const char* next;
    int colour;
  } cases[] = {
      {-900, "APU START                            IN 00/00:10:00", YELLOW},
      {-899, "APU START                            IN 00/00:09:59", BLINKING_YELLOW},
      {-300, "APU START                            IN 00/00:00:00", BLINKING_YELLOW},
      {-299, "SRB SEPARATION                       IN 00/00:07:04", BLINKING_YELLOW},
  };
  for (const Case& c : cases) {
    console.startedPrograms.clear();
    RunAt(c.offset);
    EXPECT_EQ(Row(15).substr(19, 51), c.next) << c.offset;
    EXPECT_EQ(At(15, 20).fg, c.colour) << c.offset;
    EXPECT_EQ(At(15, 60).fg, c.colour) << c.offset;
    EXPECT_EQ(At(15, 57).fg, shared::WHITE) << c.offset;  // "IN"
  }
  // The special row with a day number is counted down the same way.
  console.startedPrograms.clear();
  // The window closes 864 s after launch, so this is 599 s before it, the first second that
  // blinks.
  RunAt(864 - 599);
  EXPECT_EQ(Row(16),
            Padded("  SPECIAL          Launch Window Closes                 IN 00/00:09:59"));
  EXPECT_EQ(At(16, 60).fg, BLINKING_YELLOW);
  console.startedPrograms.clear();
  // One second after the closing the row is empty; it does not count upwards.
  RunAt(865);
  EXPECT_EQ(Row(16), Padded(""));
}

// Pressing a key again steps through that key's formats and comes round to the first. Coming from
// another key's format starts at the first one, which is why F3 then F2 shows the plain count and
// not the large digits.
TEST_F(ClockScreenTest, EachFunctionKeyCyclesItsOwnFormats) {
  struct Case {
    // Pressed in this order before the row is read.
    std::vector<platform::Key> keys;
    int row;
    const char* text;
  } cases[] = {
      // The clock starts in F2's first format, so F2 moves to its second.
      {{F(2)}, 7, "                                 T- COUNTDOWN"},
      {{F(2), F(2)}, 12, "  L-               00/00:16:40"},
      {{F(3), F(2)}, 12, "  L-               00/00:16:40"},
      {{F(3)},
       9,
       "  COMING EVENTS                   MET           LOCAL DATE AND TIME  TIME TO GO"},
      {{F(3), F(3)},
       9,
       "  PAST EVENTS, LATEST FIRST       MET           LOCAL DATE AND TIME  TIME SINCE"},
      {{F(3), F(3), F(3)},
       9,
       "  COMING EVENTS                   MET           LOCAL DATE AND TIME  TIME TO GO"},
      {{F(4)}, 17, "  SPECIAL TABLE                                        LOCAL DATE AND TIME"},
      {{F(4), F(4)}, 9, "  TRACKING TABLE                            VALUE"},
      {{F(5)}, 9, "  HOLD LIST DEMO.BIH"},
      {{F(5), F(5)}, 9, "  HOLD LIST DEMO.BIH"},
      {{F(1)}, 7, " F1 This help; F1 again goes back     F2 The count; again: large digits"},
      // F1 again goes back to the format shown before the help.
      {{F(3), F(1), F(1)},
       9,
       "  COMING EVENTS                   MET           LOCAL DATE AND TIME  TIME TO GO"},
      {{F(1), F(4)},
       17,
       "  SPECIAL TABLE                                        LOCAL DATE AND TIME"},
      // Keys without a format change nothing.
      {{CharKey('x'), CharKey(platform::KEY_ENTER), ExtendedKey(platform::SCAN_UP), F(7), F(10)},
       12,
       "  L-               00/00:16:40"},
      {{F(3), CharKey('2'), ExtendedKey(platform::SCAN_PAGE_DOWN)},
       9,
       "  COMING EVENTS                   MET           LOCAL DATE AND TIME  TIME TO GO"},
  };
  for (const Case& c : cases) {
    console.startedPrograms.clear();
    RunAt(-1000, c.keys);
    EXPECT_EQ(Row(c.row), Padded(c.text)) << "after " << c.keys.size() << " keys, row " << c.row;
  }
}

// The large digits show T-, not L-, so during the hold they stand at 9:00 while the small line
// below runs on.
TEST_F(ClockScreenTest, BigDigitsShowTheCountCentred) {
  RunAt(-1000, {F(2)});
  const std::string count = CountText(540);  // T- stands at 9 minutes
  int width = BigTextWidth(count);
  // Centres the text on 80 columns, counted from 1. A width of 50 would start at 16 and end at 65,
  // leaving 15 columns on either side.
  int first = 41 - (width + 1) / 2;
  for (int row = 9; row < 9 + BIG_ROWS; ++row) {
    std::string text = Row(row);
    // The string counts from 0 and the columns from 1, hence first - 1. The leading zero must
    // touch the left edge in every row.
    EXPECT_EQ(text.find_first_not_of(' '), static_cast<std::size_t>(first - 1)) << row;
    EXPECT_LT(text.find_last_not_of(' '), static_cast<std::size_t>(first - 1 + width)) << row;
  }
  // 0xDB is the solid block of the PC character set, from which the digits are drawn.
  EXPECT_EQ(At(9, first).ch, 0xDB);
  EXPECT_EQ(At(9, first).fg, YELLOW);
  // The rows just above and below the digits must stay empty, which catches digits drawn too high
  // or too tall.
  EXPECT_EQ(Row(8), Padded(""));
  EXPECT_EQ(Row(14), Padded(""));
  EXPECT_EQ(Row(15).substr(22, 34), "HOLDING - 00/00:07:40 LEFT IN HOLD");
  EXPECT_EQ(At(15, 23).fg, BLINKING_YELLOW);
  EXPECT_EQ(Row(17).substr(32, 14), "L- 00/00:16:40");

  console.startedPrograms.clear();
  // After launch the same format turns to mission elapsed time, with the time to landing below.
  RunAt(3723, {F(2)});
  EXPECT_NE(Row(7).find("MISSION ELAPSED TIME"), std::string::npos);
  EXPECT_NE(Row(17).find("TO LANDING 11/00:07:27"), std::string::npos);
}

TEST_F(ClockScreenTest, EventTablesMoveOnAsEventsPass) {
  // MECO comes 510 s after launch, so 510 - 126 = 384 s are left, shown as 6:24 and blinking. The
  // event after it is days away and steady.
  RunAt(126, {F(3)});  // SRB separation one second ago
  EXPECT_EQ(Row(10), Padded("  MECO                            +00/00:08:30  06/30/1996  11:12:00 "
                            "00/00:06:24"));
  EXPECT_EQ(At(10, 3).fg, BLINKING_YELLOW);
  EXPECT_EQ(At(11, 3).fg, YELLOW);
  console.startedPrograms.clear();
  // The second press of F3 turns to past events, latest first: one second since SRB SEPARATION,
  // then APU START and CREW INGRESS from before the launch.
  RunAt(126, {F(3), F(3)});
  EXPECT_EQ(Row(10), Padded("  SRB SEPARATION                  +00/00:02:05  06/30/1996  11:05:35 "
                            "00/00:00:01"));
  EXPECT_EQ(At(10, 3).fg, YELLOW);  // a passed event never blinks
  EXPECT_EQ(Row(11).substr(2, 9), "APU START");
  EXPECT_EQ(Row(12).substr(2, 12), "CREW INGRESS");
}

TEST_F(ClockScreenTest, MissionDataAndTrackingTable) {
  RunAt(-1000, {F(4)});
  EXPECT_EQ(Row(9), Padded("  MISSION          DEMO                          FILE  DEMO.JDF"));
  EXPECT_EQ(Row(10), Padded("  GMT DIFFERENCE   -5                            EVENTS 7"));
  // Local time, GMT and Julian Date of one instant. Julian days begin at noon, so 16:03:30 is
  // 14610 s into the day, and 14610 / 86400 gives the .169097222.
  EXPECT_EQ(Row(13), Padded("  LAUNCH           06/30/1996  11:03:30 06/30/1996  16:03:30  "
                            "2450265.169097222"));
  EXPECT_EQ(Row(14), Padded("  LANDING          07/11/1996  12:13:00 07/11/1996  17:13:00  "
                            "2450276.217361111"));
  EXPECT_EQ(Row(15), Padded("  MISSION LENGTH   11/01:09:30"));
  EXPECT_EQ(Row(18), Padded("  Launch Window Closes                                 "
                            "06/30/1996  11:17:54"));
  console.startedPrograms.clear();
  RunAt(-1000, {F(4), F(4)});
  EXPECT_EQ(Row(10), Padded("  MILA                                      Merritt Island"));
}

// The L- columns include holding still to come after each hold. The one at T-20 min ends at L-
// 30:00, since ten more minutes are held at T-9 min, and starts ten minutes before that.
TEST_F(ClockScreenTest, HoldListShowsTheStateOfEachHold) {
  RunAt(-1000, {F(5)});
  EXPECT_EQ(Row(11), Padded("  T- OF HOLD    DURATION      STARTS AT L-  ENDS AT L-    STATE"));
  EXPECT_EQ(Row(12), Padded("  01/03:00:00   00/04:00:00   02/05:07:00   02/01:07:00   DONE"));
  EXPECT_EQ(Row(17), Padded("  00/00:20:00   00/00:10:00   00/00:40:00   00/00:30:00   DONE"));
  EXPECT_EQ(Row(18), Padded("  00/00:09:00   00/00:10:00   00/00:19:00   00/00:09:00   "
                            "HOLDING 00/00:07:40"));
  EXPECT_EQ(At(18, 59).fg, BLINKING_YELLOW);
  console.startedPrograms.clear();
  // At L- 25:00 the count runs between the last two holds, so the one is DONE and the other TO
  // COME.
  RunAt(-1500, {F(5)});
  // Padded and cut to the 22 columns left in the row, so the comparison also proves that nothing
  // follows the words.
  EXPECT_EQ(Row(18).substr(58), Padded("TO COME").substr(0, 22));
  EXPECT_EQ(Row(17).substr(58, 4), "DONE");
}

TEST_F(ClockScreenTest, LongListsAreShownWhole) {
  // 250 events, one a minute from the launch, and 20 holds.
  events.clear();
  // Event number i + 1 falls i minutes after launch, so EVENT 1 is at the launch itself.
  for (int i = 0; i < 250; ++i) {
    events.push_back({"EVENT " + std::to_string(i + 1), launch + 60LL * i});
  }
  WriteMission();
  std::string holds;
  for (int i = 1; i <= 20; ++i) {
    // Hours need two digits, since a hold text with a one-digit hour is not accepted.
    holds +=
        "\"0/" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00:00\",\"0/00:01:00\"\r\n";
  }
  files.files["DEMO.BIH"] = holds;
  // One second after EVENT 221, so 222 leads the list. Fourteen rows show 222 to 235, and 250 -
  // 235 leaves the 15 counted in the last row.
  RunAt(60 * 220 + 1, {F(3)});
  EXPECT_EQ(Row(10).substr(2, 9), "EVENT 222");
  EXPECT_EQ(Row(23).substr(2, 9), "EVENT 235");
  EXPECT_EQ(Row(24), Padded("  ... AND 15 MORE"));
  console.startedPrograms.clear();
  RunAt(60 * 220 + 1, {F(4)});
  EXPECT_EQ(Row(10).substr(49), Padded("EVENTS 250").substr(0, 31));
  console.startedPrograms.clear();
  // Inside the hold at T-3 h, the 18th of 20 met: the window shows it.
  RunAt(-(3 * 3600 + 2 * 60 + 30), {F(5)});
  EXPECT_EQ(Row(24), Padded("  HOLDS 9 TO 20 OF 20"));
  EXPECT_EQ(Row(21).substr(2, 11), "00/03:00:00");
  EXPECT_EQ(Row(21).substr(58, 8), "HOLDING ");
}

// Each text is longer than its field. It must be cut at the field's width, and the row below must
// stay empty where a wrapped text would have run on.
TEST_F(ClockScreenTest, LongTextsAreCutAndNeverWrap) {
  events = {{std::string(200, 'N'), launch + 100}};
  formats::MissionHeader header = Header();
  header.missionName = std::string(120, 'M');
  header.trackingTable[0] = {std::string(90, 'L'), std::string(90, 'V')};
  WriteMission(header);
  RunAt(-1000);
  EXPECT_EQ(Row(7), "  MISSION          " + std::string(60, 'M') + " ");
  EXPECT_EQ(Row(8), Padded(""));
  // The name gives way after 36 characters so that the time keeps its column: 100 + 1000 = 1100 s,
  // or 18:20.
  EXPECT_EQ(Row(15), "  NEXT EVENT       " + std::string(36, 'N') + " IN 00/00:18:20          ");
  EXPECT_EQ(Row(19).substr(0, 41), "  " + std::string(39, 'N'));
  console.startedPrograms.clear();
  RunAt(-1000, {F(4), F(4)});
  EXPECT_EQ(Row(10), "  " + std::string(40, 'L') + "  " + std::string(36, 'V'));
  EXPECT_EQ(Row(11), Padded(""));

  // Version texts of any length keep the version line inside the frame.
  std::string& ini = files.files["VTXMAIN.INI"];
  // Replaces the texts before the GMT difference and leaves the rest of the settings line as it
  // was, so the clock still starts.
  ini.replace(0, ini.find(",-5"), std::string(150, 'V') + "," + std::string(60, 'Y'));
  console.startedPrograms.clear();
  RunAt(-1000);
  // Both texts are cut to 21 characters, which makes the row 80 columns wide with the frame's
  // right edge in the last one.
  EXPECT_EQ(Row(4), "\xBAVersion " + std::string(21, 'V') + "  Copyright (C) Tarrowmere " +
                        std::string(21, 'Y') + " \xBA");
  // The frame's lower edge must be untouched; a version line one column too long would have run
  // into it.
  EXPECT_EQ(Row(5), "\xC8" + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(Row(7).substr(0, 9), "  MISSION");
}

// A console whose clock runs on by each wait, with keys arriving during the
// waits named, so that the loop's ticks can be watched.
class TickingConsole : public platform::ScriptConsole {
 public:
  // The length in milliseconds of every timed wait the clock asked for, in order.
  std::vector<int> waits;
  std::map<std::size_t, platform::Key> keyDuringWait;  // wait number (from 1) to key
  // Taken as the wait begins, so entry i is what the user sees during wait i + 1.
  std::vector<std::string> row12AtWait;

  // Hooks into the scripted console, which calls betweenKeys with the length of a wait before the
  // clock gets its next key.
  TickingConsole() {
    betweenKeys = [this](int milliseconds) {
      // A wait without a time limit is no tick and must not shift the numbering.
      if (milliseconds == WAITS_FOR_A_KEY) return;
      waits.push_back(milliseconds);
      row12AtWait.push_back(screen().RowText(12));
      // Ends a clock that would go on ticking, for instance if it missed the ESC key, instead of
      // leaving the test to run without end.
      if (waits.size() > 100) throw platform::ScriptExhausted();
      // The wait was added to the list just above, so size() is its number counted from 1.
      auto key = keyDuringWait.find(waits.size());
      if (key == keyDuringWait.end()) return;  // the whole wait passes
      // The key comes half-way through the wait, so only half the time has passed when the clock
      // answers it.
      elapsedMilliseconds += milliseconds / 2;
      Press(key->second);
    };
  }
  // The hook holds this object's address; a copy's hook would write into the original's lists.
  TickingConsole(const TickingConsole&) = delete;
  TickingConsole& operator=(const TickingConsole&) = delete;
};

TEST_F(ClockScreenTest, TicksWakeAtEachSecondBoundary) {
  TickingConsole ticking;
  // 700 ms into the second that shows L- 16:40, so the first boundary is 300 ms away.
  ticking.clockTime = platform::AddMilliseconds(LAUNCH_GMT, -1000 * 1000 + 700);
  // F3 falls in the third wait and ESC in the fifth. The third is cut short at 500 ms, so the
  // fourth lasts only the 500 ms to the boundary.
  ticking.keyDuringWait = {{3, F(3)}, {5, CharKey(platform::KEY_ESCAPE)}};
  ASSERT_EQ(RunClock(ticking, files), 0);
  // 300 ms to the first boundary, then whole seconds; a key half-way through
  // a second is answered at once, and the wait after it ends at the boundary.
  EXPECT_EQ(ticking.waits, (std::vector<int>{300, 1000, 1000, 500, 1000}));
  EXPECT_EQ(ticking.row12AtWait[0], Padded("  L-               00/00:16:40"));
  EXPECT_EQ(ticking.row12AtWait[1], Padded("  L-               00/00:16:39"));
  EXPECT_EQ(ticking.row12AtWait[2], Padded("  L-               00/00:16:38"));
  // F3 has changed the format, so the count now stands in row 7. The last second drawn before ESC
  // is 16:37; row 12 no longer holds the count.
  EXPECT_EQ(ticking.Row(7).substr(0, 16), "  L- 00/00:16:37");
  EXPECT_EQ(ticking.startedPrograms, std::vector<std::string>{"VTXMAIN"});
}

// Leaving the clock with ESC starts the launcher. If that fails, the clock must end with status 1
// and leave the error on the screen.
TEST_F(ClockScreenTest, AFailedStartOfTheLauncherIsReported) {
  // Makes the console refuse the start of a program with this code; it must be set before the
  // clock runs.
  console.startFailureCode = platform::FAIL_PROGRAM_START;
  SetClock(-1000);
  console.Press(CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(RunClock(console, files), 1);
  EXPECT_EQ(Row(24), Padded("PROGRAM CLOCK HAS AN UNEXPECTED ERROR 48 IN LINE 740"));
}

}  // namespace
}  // namespace missionclock
