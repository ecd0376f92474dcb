// The first run: the demonstration times from the clock, the hold list, the
// notes file renamed, the silent demonstration conversion and its key wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/settings_file.h"
#include "launcher/demo_setup.h"
#include "launcher/launcher.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "shared/day_numbers.h"
#include "shared/met_text.h"
#include "shared/number_text.h"
#include "shared/screen_conventions.h"

namespace launcher {
namespace {

using platform::ScriptExhausted;

// Expects each line, the last included, to end in CR LF. The pair is dropped, and empty bytes give
// an empty vector, so a size check counts complete lines.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A clock reading and the times it must lead to. The landing time in expected stays empty in the
// tables because the tests compare or use the fixed 12:13:00 instead.
struct ClockCase {
  platform::DateTime now;
  DemoTimes expected;
};

class DemoTimesTest : public ::testing::TestWithParam<ClockCase> {};

// The launch is the clock plus five minutes, seconds kept, and the landing date counts eleven days
// from the launch date, not from the clock's date. At 23:57:10 on 12/31/1996 the launch falls at
// 00:02:10 on 01/01/1997, so the landing is 01/12/1997.
TEST_P(DemoTimesTest, LaunchInFiveMinutesLandingElevenDaysLater) {
  const DemoTimes times = ComputeDemoTimes(GetParam().now);
  const DemoTimes& expected = GetParam().expected;
  EXPECT_EQ(times.launchDate, expected.launchDate);
  EXPECT_EQ(times.launchTime, expected.launchTime);
  EXPECT_EQ(times.landingDate, expected.landingDate);
  EXPECT_EQ(times.landingTime, "12:13:00");
}

// The rows cover carries over midnight, month and year, and the leap year rules. Five minutes
// after late 02/28 is 02/29 in 1996 and 2000 but 03/01 in 1900, and eleven days from 02/20 end on
// 03/02 in 1996 but on 03/03 in 1997.
INSTANTIATE_TEST_SUITE_P(
    Clocks, DemoTimesTest,
    ::testing::Values(
        ClockCase{{1996, 6, 30, 10, 58, 30}, {"06/30/1996", "11:03:30", "07/11/1996", ""}},
        ClockCase{{1996, 12, 31, 23, 57, 10}, {"01/01/1997", "00:02:10", "01/12/1997", ""}},
        ClockCase{{1996, 2, 28, 23, 56, 0}, {"02/29/1996", "00:01:00", "03/11/1996", ""}},
        ClockCase{{1997, 2, 20, 9, 0, 0}, {"02/20/1997", "09:05:00", "03/03/1997", ""}},
        ClockCase{{1996, 2, 20, 9, 0, 0}, {"02/20/1996", "09:05:00", "03/02/1996", ""}},
        ClockCase{{1900, 2, 28, 23, 55, 59}, {"03/01/1900", "00:00:59", "03/12/1900", ""}},
        ClockCase{{2000, 2, 28, 23, 55, 0}, {"02/29/2000", "00:00:00", "03/11/2000", ""}},
        ClockCase{{2024, 4, 30, 8, 54, 7}, {"04/30/2024", "08:59:07", "05/11/2024", ""}}));

TEST(DemoHoldListTest, SevenHoldsInTheListFormat) {
  platform::MemoryFiles files;
  WriteDemoHoldList(files, 310);
  EXPECT_EQ(files.files["DEMO.BIH"],
            "\"0/00:09:00\",\"0/00:10:00\"\r\n"
            "\"0/00:20:00\",\"0/00:10:00\"\r\n"
            "\"0/03:00:00\",\"0/02:00:00\"\r\n"
            "\"0/06:00:00\",\"0/01:00:00\"\r\n"
            "\"0/11:00:00\",\"0/14:47:00\"\r\n"
            "\"0/19:00:00\",\"0/04:00:00\"\r\n"
            "\"1/03:00:00\",\"0/04:00:00\"\r\n");
  EXPECT_EQ(files.origins["DEMO.BIH"], platform::NameOrigin::Picked);
}

// Holds a console and a file store in which the notes file is already present, which is what makes
// the launcher treat the start as a first run. LAUNCH.TXT is left out, so a test that needs launch
// events, or no report about them, must add it.
class FirstRunTest : public ::testing::Test {
 protected:
  FirstRunTest() {
    files.files["DEMO.DOC"] = "the notes\r\n";
    // A machine in the demonstration's own zone, so that local times are
    // the demonstration's.
    console.clockTime = {1996, 6, 30, 10, 58, 30};
    console.universalOffsetMinutes = -300;
  }
  // Gives the launcher's own exit status, or -1 when it asked for a key after the script had run
  // out. So -1 means it was still waiting for input, not that it failed. Other exceptions pass
  // through to the test.
  int Run() {
    try {
      return RunLauncher(console, files);
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  platform::ScriptConsole console;
  platform::MemoryFiles files;
};

TEST_F(FirstRunTest, MakesTheDemonstrationUnderTheWelcomeText) {
  files.files["LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n\"ORBIT\",\"+0/00:08:30\"\r\n";
  // No key is scripted, so the run stops at the key wait below the welcome text, with the
  // demonstration files already written.
  EXPECT_EQ(Run(), -1);

  // The notes file keeps marking the first run as due until its key wait is over.
  EXPECT_EQ(files.files["DEMO.DOC"], "the notes\r\n");
  EXPECT_FALSE(files.Exists("VTXSHOW.DOC"));
  EXPECT_EQ(Lines(files.files["DEMO.BIH"]).size(), 7u);
  EXPECT_EQ(files.files["VTXMAIN.INI"], formats::DefaultSettingsBytes());

  // Launch 06/30/1996 11:03:30 local is 16:03:30 GMT; landing 07/11/1996
  // 12:13:00 local is 17:13:00 GMT; the window closes 0.01 day after the launch.
  std::string expected = "\"DEMO\"\r\n";
  // The rows built from here fix the positions other tests rely on: the mission name is row 0,
  // these twelve are 1 to 12, the launch window is 13, launch and landing are 23, and events start
  // at 24.
  for (int i = 0; i < 12; ++i) expected += "\"\",\r\n";
  expected += "\"Launch Window Closes\",\"\",\"\", 2450265.179097222\r\n";
  for (int i = 0; i < 5; ++i) expected += "\"\",\"\",\"\",\r\n";
  expected += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  expected += " 2450265.169097222 , 2450276.217361111 \r\n";
  expected += "\"LIFTOFF\", 2450265.169097222 \r\n";
  // The event offset is added to the launch: 8 min 30 s is 0.005902778 day, and 2450265.169097222
  // plus that is 2450265.175.
  expected += "\"ORBIT\", 2450265.175 \r\n";
  EXPECT_EQ(files.files["DEMO.JDF"], expected);
  // The GMT difference the demonstration was converted with stays beside it.
  EXPECT_EQ(files.files["DEMO.GMT"], "-5\r\n");

  // Nothing of the converter's own was drawn over the welcome text.
  EXPECT_EQ(
      console.Row(2),
      Padded(" READ FIRST BEFORE PROCEEDING.  THIS IS THE ONLY TIME THIS MESSAGE WILL APPEAR."));
  EXPECT_EQ(console.Row(23), Padded(" Press <ESC> and then <2>."));
  EXPECT_EQ(console.Row(24), Padded(""));
  EXPECT_EQ(console.Row(25), Padded(""));
  // A missing launch list would have caused a pause, so an empty record also shows that LAUNCH.TXT
  // was found.
  EXPECT_TRUE(console.pauses.empty());
}

// Reuses the clock table for the whole launcher run. The fixture's offset of -300 minutes makes
// the local clock equal the demonstration's zone, so the expected times apply unchanged.
class FirstRunClockTest : public FirstRunTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(FirstRunClockTest, TheMissionFileHoldsTheClocksLaunchAndLanding) {
  console.clockTime = GetParam().now;
  // An empty list is still a present one: no report is made and no event rows follow, which leaves
  // exactly 24 lines.
  files.files["LAUNCH.TXT"] = "";
  EXPECT_EQ(Run(), -1);
  const DemoTimes& times = GetParam().expected;
  // The -5 is the demonstration's GMT difference in hours, matching the fixture's -300 minutes.
  const double launch = shared::DayNumberFromLocalDateTime(times.launchDate, times.launchTime, -5);
  const double landing = shared::DayNumberFromLocalDateTime(times.landingDate, "12:13:00", -5);
  std::vector<std::string> lines = Lines(files.files["DEMO.JDF"]);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[23], shared::PrintForm(launch) + "," + shared::PrintForm(landing));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FirstRunClockTest,
    ::testing::Values(
        ClockCase{{1996, 12, 31, 23, 57, 10}, {"01/01/1997", "00:02:10", "01/12/1997", ""}},
        ClockCase{{1996, 2, 28, 23, 56, 0}, {"02/29/1996", "00:01:00", "03/11/1996", ""}},
        ClockCase{{1997, 2, 20, 9, 0, 0}, {"02/20/1997", "09:05:00", "03/03/1997", ""}}));

// The fixture has no LAUNCH.TXT, and its absence does not stop the run: the report is shown, one
// pause of 3 is made, and the mission file is still written without event rows.
TEST_F(FirstRunTest, AMissingLaunchListIsReportedOverTheWelcomeText) {
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console.pauses, std::vector<int>{3});
  // The report scrolled the welcome text up by one row.
  EXPECT_EQ(
      console.Row(1),
      Padded(" READ FIRST BEFORE PROCEEDING.  THIS IS THE ONLY TIME THIS MESSAGE WILL APPEAR."));
  EXPECT_EQ(console.Row(22), Padded(" Press <ESC> and then <2>."));
  EXPECT_EQ(console.Row(24), Padded("LAUNCH.TXT NOT PRESENT IN THIS PROGRAM"));
  EXPECT_EQ(console.screen().At(24, 1).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(Lines(files.files["DEMO.JDF"]).size(), 24u);
}

// The key is queued before the start, yet the demonstration is complete and the notes file renamed
// before the menu appears. The conversion therefore leaves the key for the wait that follows it.
// The -1 comes from the menu asking for a further key.
TEST_F(FirstRunTest, EscapeTypedDuringTheFirstRunShowsTheMenuAfterIt) {
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(files.Exists("DEMO.JDF"));
  EXPECT_FALSE(files.Exists("DEMO.DOC"));
  EXPECT_EQ(files.files["VTXSHOW.DOC"], "the notes\r\n");
  EXPECT_EQ(console.Row(12), Padded("1. Converter", 25));
}

TEST_F(FirstRunTest, EnterStartsAnOrdinaryConversionThatKeepsTheWindowRow) {
  console.Type("2x\r");  // keys other than ENTER and ESC wait on
  // The answers in order are the launch list, the mission name, an empty GMT difference, launch
  // date and time, landing date and time, and the output file name.
  console.Type("ONE.TXT\rNEXT\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rNEXT\r");
  EXPECT_EQ(Run(), -1);
  const std::string window = Lines(files.files["DEMO.JDF"])[13];
  // Thirty characters cover the label, the two empty fields and the comma and space after them,
  // stopping before the day number.
  EXPECT_EQ(window.substr(0, 30), "\"Launch Window Closes\",\"\",\"\", ");
  std::vector<std::string> lines = Lines(files.files["NEXT.JDF"]);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "\"NEXT\"");
  // The new mission launches in 1981 but keeps the 1996 closing time, so the row is carried over
  // and not worked out again from the new launch.
  EXPECT_EQ(lines[13], window);
}

// Two failures at different stages: the first when the notes file is renamed onto an existing
// name, the second while the launch list is read. Both give exit status 1.
TEST_F(FirstRunTest, FailuresAreReportedInTheStartUpWording) {
  files.files["VTXSHOW.DOC"] = "earlier notes";
  files.files["LAUNCH.TXT"] = "";
  // The notes file is renamed when the demonstration's key wait is over.
  console.Press(platform::CharKey(platform::KEY_ESCAPE));
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(console.Row(24),
            Padded("PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  58  IN LINE  320 (VTXSHOW.DOC)"));
  // The failed rename must leave both files as they were, so the earlier notes are not overwritten
  // and the next start still finds DEMO.DOC.
  EXPECT_EQ(files.files["DEMO.DOC"], "the notes\r\n");
  EXPECT_EQ(files.files["VTXSHOW.DOC"], "earlier notes");

  platform::ScriptConsole second;
  platform::MemoryFiles other;
  other.files["DEMO.DOC"] = "notes";
  // The ORBIT row lacks its time field. No key is scripted because this failure comes before the
  // key wait, and no mission file is left behind, even though the first row was good.
  other.files["LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n\"ORBIT\"\r\n";
  EXPECT_EQ(RunLauncher(second, other), 1);
  EXPECT_EQ(second.Row(24), Padded("PROGRAM VTXMAIN AS AN UNEXPECTED ERROR  62  IN LINE  430"));
  EXPECT_FALSE(other.Exists("DEMO.JDF"));
}

// The zone text also becomes the test name's suffix, so it must hold just letters, digits or
// underscores.
struct ZoneCase {
  const char* zone;
  int offsetMinutes;  // local minus universal
};

class FirstRunZoneTest : public FirstRunTest, public ::testing::WithParamInterface<ZoneCase> {};

// Wherever the machine is, the demonstration launches five minutes after the
// first run: its times are read in its own zone, five hours behind GMT.
TEST_P(FirstRunZoneTest, TheDemonstrationLaunchesFiveMinutesFromNowInEveryZone) {
  const platform::DateTime universal{1996, 12, 31, 23, 57, 10};
  console.universalOffsetMinutes = GetParam().offsetMinutes;
  // The same instant is shown on each machine's own clock. With an offset of 840 minutes the clock
  // reads 13:57:10 on 01/01/1997, while the demonstration's zone is still at 18:57:10 on
  // 12/31/1996.
  console.clockTime = platform::AddMilliseconds(universal, 60000LL * GetParam().offsetMinutes);
  files.files["LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n";
  EXPECT_EQ(Run(), -1);
  // 18:57:10 at GMT-5 plus five minutes.
  const double launch = shared::DayNumberFromLocalDateTime("12/31/1996", "19:02:10", -5);
  std::vector<std::string> lines = Lines(files.files["DEMO.JDF"]);
  // The usual 24 lines plus one event row.
  ASSERT_EQ(lines.size(), 25u);
  // Compares just the launch at the start of the row, since the landing follows it. The event at
  // +0 must then print the same number.
  EXPECT_EQ(lines[23].substr(0, shared::PrintForm(launch).size()), shared::PrintForm(launch));
  EXPECT_EQ(lines[24], "\"LIFTOFF\"," + shared::PrintForm(launch));
}

INSTANTIATE_TEST_SUITE_P(Zones, FirstRunZoneTest,
                         ::testing::Values(ZoneCase{"UTC", 0}, ZoneCase{"BerlinSummer", 120},
                                           ZoneCase{"Tokyo", 540}, ZoneCase{"Kolkata", 330},
                                           ZoneCase{"LosAngeles", -480},
                                           ZoneCase{"NewYorkSummer", -240},
                                           ZoneCase{"Kiritimati", 840}),
                         [](const auto& info) { return std::string(info.param.zone); });

// Taking off five hours must borrow across the calendar: 02:10:05 on March 1 becomes 21:10:05 on
// February 29 in 1996, while 04:59:59 on March 1, 1997 becomes 23:59:59 on February 28.
TEST(DemoZoneTimeTest, FiveHoursBehindUniversalTimeAcrossDaysMonthsAndYears) {
  struct Case {
    platform::DateTime universal, expected;
  } cases[] = {
      {{1997, 1, 1, 3, 0, 0}, {1996, 12, 31, 22, 0, 0}},
      {{1996, 3, 1, 2, 10, 5}, {1996, 2, 29, 21, 10, 5}},
      {{1997, 3, 1, 4, 59, 59}, {1997, 2, 28, 23, 59, 59}},
      {{1996, 6, 30, 5, 0, 0}, {1996, 6, 30, 0, 0, 0}},
      {{1996, 6, 30, 15, 58, 30}, {1996, 6, 30, 10, 58, 30}},
  };
  for (const Case& c : cases) {
    const platform::DateTime zone = DemoZoneTime(c.universal);
    // Comparing the six fields as one vector makes a mismatch print both full times.
    EXPECT_EQ(
        std::vector<int>({zone.year, zone.month, zone.day, zone.hour, zone.minute, zone.second}),
        std::vector<int>({c.expected.year, c.expected.month, c.expected.day, c.expected.hour,
                          c.expected.minute, c.expected.second}))
        << c.universal.year << "-" << c.universal.month << "-" << c.universal.day;
  }
}

// A first run that fails at any file operation leaves "DEMO.DOC" in place, so
// the next start is a first run again, which then makes the demonstration.
TEST(FirstRunFaultTest, AFirstRunThatFailsAtAnyOperationIsAFirstRunAgain) {
  int failures = 0;
  // Each round starts from a fresh disk and moves the failure one operation later. The loop has no
  // fixed end, so operations added to the first run are covered without changing the test.
  for (int failAt = 1;; ++failAt) {
    platform::MemoryFiles disk;
    disk.files["DEMO.DOC"] = "the notes\r\n";
    disk.files["LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n";
    platform::FailingFiles failing(disk, failAt);
    platform::ScriptConsole console;
    console.Press(platform::CharKey(platform::KEY_ESCAPE));
    // Stays at -1 if the launcher leaves by ScriptExhausted, which is how a run without a failure
    // ends: ESC brings up the menu, and the menu finds no more keys.
    int status = -1;
    try {
      status = RunLauncher(console, failing);
    } catch (const ScriptExhausted&) {
    }
    // Must come before the checks below, because in this round no failure was injected and the
    // notes file has rightly been renamed.
    if (failing.operations < failAt) break;  // every operation passed
    ++failures;
    EXPECT_EQ(status, 1) << "operation " << failAt;
    EXPECT_EQ(disk.files["DEMO.DOC"], "the notes\r\n") << "operation " << failAt;
    EXPECT_FALSE(disk.Exists("VTXSHOW.DOC")) << "operation " << failAt;

    platform::ScriptConsole again;
    again.Press(platform::CharKey(platform::KEY_ESCAPE));
    // The second run works on the same disk without injected failures, so it must cope with
    // whatever the failed run had already written. Reaching the menu and running out of keys is
    // its success.
    EXPECT_THROW(RunLauncher(again, disk), ScriptExhausted);
    EXPECT_EQ(again.Row(12), Padded("1. Converter", 25)) << "operation " << failAt;
    EXPECT_FALSE(disk.Exists("DEMO.DOC"));
    EXPECT_EQ(disk.files["VTXSHOW.DOC"], "the notes\r\n");
    // Exactly 24 lines and one event: leftovers of a partly finished run must be replaced, not
    // added to.
    EXPECT_EQ(Lines(disk.files["DEMO.JDF"]).size(), 25u) << "operation " << failAt;
    EXPECT_EQ(Lines(disk.files["DEMO.BIH"]).size(), 7u);
  }
  // The settings, the hold list, the lists, the mission file and the rename.
  EXPECT_GE(failures, 5);
}

TEST_F(FirstRunTest, AFirstRunEndedAtItsKeyWaitIsAFirstRunAgain) {
  files.files["LAUNCH.TXT"] = "";
  console.EndWithSignal(1);
  // Run() turns just ScriptExhausted into -1, so the request to end reaches the test. By then the
  // mission file exists but the rename has not happened, which is why the next start counts as a
  // first run.
  EXPECT_THROW(Run(), platform::EndRequested);
  EXPECT_TRUE(files.Exists("DEMO.JDF"));
  EXPECT_EQ(files.files["DEMO.DOC"], "the notes\r\n");
  EXPECT_FALSE(files.Exists("VTXSHOW.DOC"));
}

}  // namespace
}  // namespace launcher
