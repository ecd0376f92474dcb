// Following a mission on the scripted platform: the mission of one's choice
// (F6 and the argument), files changed by another window, the moments a
// broadcast marks, and tables longer than the screen.

#include "clock_fixture.h"
#include "shared/screen_conventions.h"

namespace missionclock {
namespace {

using platform::ExtendedKey;

constexpr int YELLOW = shared::YELLOW;
constexpr int BLINKING_YELLOW = shared::YELLOW + shared::BLINK;

class ClockFollowTest : public ClockFixture {
 protected:
  // A second mission, "APOLLO", launching a day after the demonstration.
  void WriteOtherMission(const std::string& fileName) {
    formats::MissionHeader header = Header();
    header.missionName = "APOLLO";
    formats::SetMissionDayNumbers(header, DayNumberFromSeconds(launch + SECONDS_PER_DAY),
                                  DayNumberFromSeconds(landing + SECONDS_PER_DAY));
    std::string bytes;
    formats::WriteMissionHeader(bytes, header);
    files.files[fileName] = bytes;
  }
};

TEST_F(ClockFollowTest, F6ListsTheMissionFilesAndEnterShowsTheChosenOne) {
  WriteOtherMission("APOLLO.JDF");
  files.files["broken.jdf"] = "\"HALF\"\r\n";
  files.files["NOTES.TXT"] = "";
  RunSteps(-1500,
           Script(Press(F(6)), Snap(), Press(ExtendedKey(platform::SCAN_UP)),
                  Press(ExtendedKey(platform::SCAN_UP)), Press(platform::KEY_ENTER), Snap()));
  EXPECT_EQ(Snapped(0, 9), Padded("  FILE            MISSION                              "
                                  "LAUNCH, LOCAL TIME"));
  EXPECT_EQ(Snapped(0, 10), Padded("  APOLLO.JDF      APOLLO                               "
                                   "07/01/1996  11:03:30"));
  EXPECT_EQ(Snapped(0, 11), Padded("  DEMO.JDF        DEMO                                 "
                                   "06/30/1996  11:03:30"));
  EXPECT_EQ(Snapped(0, 12), Padded("  broken.jdf      CANNOT BE READ - ENTER SAYS WHY"));
  // The bar starts on the mission shown.
  EXPECT_EQ(console.snapshots[0].At(11, 3).bg, shared::RED);
  EXPECT_EQ(console.snapshots[0].At(10, 3).bg, shared::BLUE);
  EXPECT_EQ(Snapped(1, 7), Padded("  MISSION          APOLLO"));
  EXPECT_EQ(Snapped(1, 12), Padded("  L-               01/00:25:00"));
  EXPECT_EQ(Snapped(1, 25), Padded("                          MISSION APOLLO.JDF - APOLLO"));
}

TEST_F(ClockFollowTest, F6MarksADamagedFileAndEnterSaysWhyKeepingTheMissionShown) {
  const std::string demo = files.files["DEMO.JDF"];
  // One cut inside its last number, one with a closing quote missing.
  files.files["CUT.JDF"] = demo.substr(0, demo.size() - 6);
  std::string unpaired = demo;
  unpaired.erase(unpaired.find("\"MECO\"") + 5, 1);
  files.files["QUOTE.JDF"] = unpaired;
  const platform::Key down = ExtendedKey(platform::SCAN_DOWN);
  RunSteps(-1500, Script(Press(F(6)), Snap(), Press(ExtendedKey(platform::SCAN_UP)),
                         Press(platform::KEY_ENTER), Snap(), Press(down), Press(down),
                         Press(platform::KEY_ENTER), Snap(), Press(F(2)), Snap()));
  EXPECT_EQ(Snapped(0, 10), Padded("  CUT.JDF         DAMAGED IN LINE 31 - ENTER SAYS WHY"));
  EXPECT_EQ(Snapped(0, 12), Padded("  QUOTE.JDF       DAMAGED IN LINE 26 - ENTER SAYS WHY"));
  EXPECT_EQ(Snapped(1, 25), Padded("MISSION FILE CUT.JDF IS DAMAGED IN LINE 31 - THE LAST LINE HAS "
                                   "NO LINE END - THE FI"));
  EXPECT_EQ(Snapped(2, 25),
            "MISSION FILE QUOTE.JDF IS DAMAGED IN LINE 26 - A QUOTE IS NOT CLOSED ON ITS LINE");
  EXPECT_EQ(Snapped(3, 7), Padded("  MISSION          DEMO"));
}

TEST_F(ClockFollowTest, TheArgumentNamesTheMission) {
  WriteOtherMission("APOLLO.JDF");
  options.mission = "apollo";
  RunSteps(-1500, Script(Snap(), Press(F(4)), Snap()));
  EXPECT_EQ(Snapped(0, 7), Padded("  MISSION          APOLLO"));
  EXPECT_EQ(Snapped(1, 9).substr(49), Padded("FILE  APOLLO.JDF").substr(0, 31));
  options.mission = "gemini";
  console = TimedConsole{};
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  RunClock(console, files, options);
  EXPECT_EQ(Row(10), Padded("             MISSION FILE gemini.JDF NOT FOUND - RUN THE CONVERTER"));
}

TEST_F(ClockFollowTest, ChangedFilesAreReadAgainWithinASecond) {
  formats::MissionHeader header = Header();
  header.missionName = "DEMO AGAIN";
  std::string renamed;
  formats::WriteMissionHeader(renamed, header);
  RunSteps(-1500,
           Script(Press(F(4)), Snap(), Do([&] { files.files["DEMO.JDF"] = renamed; }), Wait(1),
                  Snap(), Do([&] { files.files.erase("DEMO.BIH"); }), Wait(1), Snap(), Do([&] {
                    files.files["DEMO.LIV"] =
                        "VANTORIX LIVE COUNT\r\nPLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\n"
                        "LAUNCH 06/30/1996 16:13:30 GMT\r\nCOUNTING\r\n";
                  }),
                  Wait(1), Snap(), Do([&] { files.files["DEMO.JDF"] = "\"CUT\"\r\n"; }), Wait(1),
                  Snap()));
  EXPECT_EQ(Snapped(0, 9).substr(0, 30), "  MISSION          DEMO       ");
  // The format shown stays; the new mission name, then the count without holds.
  EXPECT_EQ(Snapped(1, 9).substr(0, 30), "  MISSION          DEMO AGAIN ");
  EXPECT_EQ(Snapped(1, 7).substr(0, 35), "  L- 00/00:24:59   T- 00/00:14:59  ");
  EXPECT_EQ(Snapped(2, 7).substr(0, 35), "  L- 00/00:24:58   T- 00/00:24:58  ");
  // Another window moved the launch ten minutes later.
  EXPECT_EQ(Snapped(3, 7).substr(0, 48), "  L- 00/00:34:57   T- 00/00:34:57           LIVE");
  // A mission file that cannot be read keeps the last one on the screen.
  EXPECT_EQ(Snapped(4, 9).substr(0, 30), "  MISSION          DEMO AGAIN ");
  EXPECT_EQ(Snapped(4, 25).find("MISSION FILE DEMO.JDF IS INCOMPLETE"), 0u) << Snapped(4, 25);
}

TEST_F(ClockFollowTest, BannersAndTheBellMarkTheMoments) {
  // From L- 7:56: SRB separation's alarm at L- 7:54, APU start at L- 5:00,
  // MECO's alarm at L- 1:29, the launch.
  RunSteps(-476,
           Script(Press('b'), Snap(), Wait(3), Do([&] { EXPECT_EQ(bells, 1); }), Wait(173), Snap(),
                  Press(F(2)), Snap(), Press(F(2)), Wait(10), Snap(), Wait(290), Snap(),
                  Press(F(2)), Snap(), Press(F(2)), Wait(10), Snap(), Press('B'), Snap()));
  EXPECT_EQ(Snapped(0, 25),
            Padded("           BELL ON - AT EACH EVENT, AT THE LAUNCH AND AT THE ALARMS"));
  // At APU start's second: NOW on the count screens for ten seconds.
  EXPECT_EQ(Snapped(1, 17), Padded("                              "
                                   "  NOW  APU START  "));
  EXPECT_EQ(console.snapshots[1].At(17, 33).bg, shared::RED);
  EXPECT_EQ(Snapped(2, 23), Padded("                              "
                                   "  NOW  APU START  "));
  EXPECT_EQ(Snapped(3, 17), Padded(""));
  // At the launch: LIFTOFF, and only the next event blinks.
  EXPECT_EQ(Snapped(4, 17), Padded("                                  "
                                   "  LIFTOFF  "));
  EXPECT_EQ(Snapped(5, 23), Padded("                                  "
                                   "  LIFTOFF  "));
  EXPECT_EQ(Snapped(6, 17), Padded(""));
  EXPECT_EQ(Snapped(6, 19).substr(2, 14), "SRB SEPARATION");
  EXPECT_EQ(console.snapshots[6].At(19, 3).fg, BLINKING_YELLOW);
  EXPECT_EQ(Snapped(6, 20).substr(2, 4), "MECO");
  EXPECT_EQ(console.snapshots[6].At(20, 3).fg, YELLOW);
  EXPECT_EQ(bells, 4);
  EXPECT_EQ(Snapped(7, 25), Padded("                                   BELL OFF"));
  // Without the bell nothing rings.
  bells = 0;
  RunSteps(-302, Script(Wait(5)));
  EXPECT_EQ(bells, 0);
}

TEST_F(ClockFollowTest, LongTablesScroll) {
  events.clear();
  for (int i = 0; i < 250; ++i)
    events.push_back({"EVENT " + std::to_string(i + 1), launch + 60LL * i});
  WriteMission();
  std::string holds;
  for (int i = 1; i <= 20; ++i) {
    holds +=
        "\"0/" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00:00\",\"0/00:01:00\"\r\n";
  }
  files.files["DEMO.BIH"] = holds;
  const platform::Key up = ExtendedKey(platform::SCAN_UP), down = ExtendedKey(platform::SCAN_DOWN),
                      pageUp = ExtendedKey(platform::SCAN_PAGE_UP),
                      pageDown = ExtendedKey(platform::SCAN_PAGE_DOWN);
  RunSteps(60 * 220 + 1,
           Script(Press(F(3)), Press(down), Press(down), Snap(), Press(pageDown), Snap(),
                  Press(pageDown), Press(pageDown), Snap(), Press(pageUp), Press(up), Snap(),
                  Press(up), Press(up), Press(up), Press(up), Snap(), Press(F(3)), Snap()));
  // 29 events to come from EVENT 222; the window moves and stops at the ends.
  EXPECT_EQ(Snapped(0, 10).substr(2, 9), "EVENT 224");
  EXPECT_EQ(Snapped(0, 24), Padded("  EVENTS 3 TO 16 OF 29"));
  EXPECT_EQ(console.snapshots[0].At(10, 3).fg, YELLOW);  // the next event is above
  EXPECT_EQ(Snapped(1, 10).substr(2, 9), "EVENT 237");
  EXPECT_EQ(Snapped(1, 24), Padded("  EVENTS 16 TO 29 OF 29"));
  EXPECT_EQ(Snapped(2, 10).substr(2, 9), "EVENT 237");
  EXPECT_EQ(Snapped(3, 10).substr(2, 9), "EVENT 222");
  EXPECT_EQ(Snapped(4, 10).substr(2, 9), "EVENT 222");
  EXPECT_EQ(Snapped(4, 24), Padded("  ... AND 15 MORE"));
  // F3 again: the past events, from the latest, scroll too.
  EXPECT_EQ(Snapped(5, 10).substr(2, 9), "EVENT 221");

  RunSteps(-(3 * 3600 + 2 * 60 + 30),
           Script(Press(F(5)), Press(pageUp), Snap(), Press(down), Snap()));
  EXPECT_EQ(Snapped(0, 24), Padded("  HOLDS 1 TO 12 OF 20"));
  EXPECT_EQ(Snapped(1, 24), Padded("  HOLDS 2 TO 13 OF 20"));
}

}  // namespace
}  // namespace missionclock
