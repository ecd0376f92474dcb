// The clock outside its window: the command line, the --status line and the
// iCalendar export.

#include "clock/clock_outside.h"

#include "clock/command_line.h"
#include "clock/mission_data.h"
#include "clock_fixture.h"

namespace missionclock {
namespace {

// Runs the clock's one-shot commands against files held in memory, at a moment given in seconds
// from launch, and compares exit status, output and error text exactly. Tests first damage, extend
// or rewrite the fixture's files, then call the command and look at what it returned or stored. A
// change to the event list counts only once WriteMission() has put it into the mission file. A
// live count played through RunSteps() leaves its hold or slip in the same files, and a later
// command picks it up from there. The argument parser is tested without files.
class ClockOutsideTest : public ClockFixture {
 protected:
  // The offset is negative before launch: -1500 asks for the line at L- 25:00. Changes a test
  // makes to the fixture's files are seen by the next call.
  CommandResult Status(Seconds offset, const std::string& mission = "") {
    return RunStatusCommand(files, mission, launch + offset);
  }
};

// At -1500 the ten-minute hold at T-9 min is still ahead, so T- reads 15:00 against L- 25:00. At
// -1000 the count stands in that hold, which runs from L- 19:00 to L- 9:00. Three days out, 26 h
// 07 min of holds lie ahead, and 72 h less that is 1/21:53:00.
TEST_F(ClockOutsideTest, StatusLinesThroughTheMission) {
  struct Case {
    Seconds offset;
    const char* line;
  } cases[] = {
      {-1500, "DEMO T-00:15:00 L-00:25:00 NEXT APU START 00:20:00\n"},
      {-1000, "DEMO T-00:09:00 HOLDING L-00:16:40 NEXT APU START 00:11:40\n"},
      {-3 * SECONDS_PER_DAY, "DEMO T-1/21:53:00 L-3/00:00:00 NEXT CREW INGRESS 2/22:00:00\n"},
      {3723, "DEMO MET 01:02:03 LANDING 11/00:07:27 NEXT DEORBIT BURN 10/23:07:27\n"},
      {landing - launch + 300, "DEMO LANDED 00:05:00 AGO MISSION 11/01:09:30 NEXT NONE\n"},
  };
  for (const Case& c : cases) {
    CommandResult result = Status(c.offset);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.line);
    // A good run leaves standard error empty, so a script can take any text there as a complaint.
    EXPECT_EQ(result.err, "");
  }
}

// The screen run leaves its hold in the live state file, and the status command must reach the
// same numbers from that file alone. The plan would show L- 23:20 at -1400; the hold of 100
// seconds keeps it at 25:00.
TEST_F(ClockOutsideTest, StatusAgreesWithTheScreenOfALiveCount) {
  // Held by hand at L- 25:00, for 100 seconds so far.
  RunSteps(-1500, Script(Press('H'), Wait(100), Snap()));
  EXPECT_EQ(Status(-1400).out, "DEMO T-00:15:00 HOLDING L-00:25:00 LIVE NEXT APU START 00:20:00\n");
  EXPECT_EQ(Snapped(0, 12).substr(19, 11), "00/00:25:00");
  EXPECT_EQ(Snapped(0, 13).substr(19, 11), "00/00:15:00");
  EXPECT_EQ(Snapped(0, 15).substr(59, 11), "00/00:20:00");
  // A damaged live state is reported and the plan is shown.
  files.files["DEMO.LIV"] = "damaged";
  // Same moment as before, now without the hold: 1400 s is L- 23:20, less the ten minutes still to
  // be held is T- 13:20, and APU START at L- 5:00 is 18:20 away.
  CommandResult result = Status(-1400);
  EXPECT_EQ(result.out, "DEMO T-00:13:20 L-00:23:20 NEXT APU START 00:18:20\n");
  EXPECT_EQ(result.err, "CLOCK: LIVE STATE DEMO.LIV IS DAMAGED - IGNORED\n");
}

// The status and calendar commands must refuse a bad mission in the same words, so one expected
// text serves both.
TEST_F(ClockOutsideTest, StatusOfMissingOrMalformedFilesIsOneLineAndStatusOne) {
  struct Case {
    // Changes the files after they have been set up afresh; empty where the mission name alone is
    // at fault.
    std::function<void()> spoil;
    std::string mission;
    const char* err;
  } cases[] = {
      {[&] { files.files.erase("DEMO.JDF"); }, "",
       "CLOCK: MISSION FILE DEMO.JDF NOT FOUND - RUN THE CONVERTER\n"},
      {[&] { files.files.erase("VTXMAIN.INI"); }, "",
       "CLOCK: SETTINGS FILE VTXMAIN.INI NOT FOUND - START VTXMAIN FIRST\n"},
      {[&] { files.files["DEMO.JDF"] = "\"DEMO\"\r\n"; }, "",
       "CLOCK: MISSION FILE DEMO.JDF IS INCOMPLETE - RUN THE CONVERTER AGAIN: IT ENDS BEFORE ITS "
       "24 HEADER LINES OR INSIDE AN EVENT LINE\n"},
      // Cut inside the last day number, and a closing quote missing: refused with the line.
      {[&] { files.files["DEMO.JDF"].resize(files.files["DEMO.JDF"].size() - 6); }, "",
       "CLOCK: MISSION FILE DEMO.JDF IS DAMAGED IN LINE 31: THE LAST LINE HAS NO LINE END - THE "
       "FILE IS CUT SHORT: RUN THE CONVERTER AGAIN\n"},
      {[&] { files.files["DEMO.JDF"].erase(files.files["DEMO.JDF"].find("\"MECO\"") + 5, 1); }, "",
       "CLOCK: MISSION FILE DEMO.JDF IS DAMAGED IN LINE 26: A QUOTE IS NOT CLOSED ON ITS LINE: RUN "
       "THE CONVERTER AGAIN\n"},
      // Bytes of a file or an argument never reach the terminal as a control sequence.
      {[&] { ReplaceLine24("\x1b]52;c;aGk=\x07\x1b[6n, 2450276.2"); }, "",
       "CLOCK: MISSION FILE DEMO.JDF HAS NO VALID LAUNCH DAY NUMBER: LINE 24 HOLDS "
       "\"?]52;c;aGk=??[6n\"\n"},
      {[] {}, "OTHER\x9b\xff", "CLOCK: MISSION FILE OTHER??.JDF NOT FOUND - RUN THE CONVERTER\n"},
      {[] {}, "OTHER", "CLOCK: MISSION FILE OTHER.JDF NOT FOUND - RUN THE CONVERTER\n"},
      {[] {}, "../DEMO",
       "CLOCK: MISSION FILE NAME \"../DEMO\" IS NOT USABLE - A NAME IN THIS DIRECTORY\n"},
  };
  for (const Case& c : cases) {
    // Called again by hand because the framework runs it once per test, not per case. Without it
    // the file erased by the first case would still be gone in the next, and the wrong message
    // would come back.
    SetUp();
    // Must follow SetUp(), which puts the good files back.
    c.spoil();
    CommandResult result = Status(-1500, c.mission);
    EXPECT_EQ(result.status, 1);
    // No half-finished line may reach standard output when the mission is refused.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
    CommandResult calendar = RunCalendarCommand(files, c.mission, launch);
    EXPECT_EQ(calendar.status, 1);
    EXPECT_EQ(calendar.err, c.err);
  }
}

// The status command's choice of next event is compared, second by second, with the line built
// from the mission loaded whole.
TEST_F(ClockOutsideTest, StatusGivesTheNextEventOfTheWholeMission) {
  // Events at every few seconds around each of the fixture's, and two at one second.
  for (const auto& [name, at] : std::vector(events)) {
    // The outer loop walks a copy of the list, because push_back here may move the elements of the
    // vector it adds to.
    for (Seconds step : {-3, -1, 1, 2})
      events.push_back({name + " " + std::to_string(step), at + step});
  }
  // Two events at one second make the order within the file decide, and both ways of reading must
  // settle on the same one.
  events.push_back({"TWIN A", launch + 7});
  events.push_back({"TWIN B", launch + 7});
  WriteMission();
  MissionLoad whole = ReadMissionData(files);
  // Without a loaded mission the comparison below would have nothing to stand on, so the test
  // stops here.
  ASSERT_TRUE(whole.loaded);
  // Starts 100 s before CREW INGRESS at L- 2 h and runs on past WHEELS STOP, one minute after
  // landing, so the change to NONE is covered too.
  for (Seconds offset = -7300; offset < landing - launch + 120; offset += 1) {
    // In the long middle of the flight the moments tested lie 998 s apart, 997 from here and one
    // from the loop; testing every second of eleven days would take nearly a million runs.
    if (offset > 3000 && offset < landing - launch - 4000) offset += 997;
    EXPECT_EQ(Status(offset).out, StatusLine(whole.mission, {}, launch + offset) + "\n") << offset;
  }
}

// Pieces of five bytes cut through names, numbers and line ends, so the reader must carry
// unfinished text from one piece to the next.
TEST_F(ClockOutsideTest, StatusReadInSmallPiecesIsTheSameLine) {
  // The next event stands earlier in time than events before it in the file.
  events.push_back({"EARLY CHECK", launch - 1400});
  // Added after EARLY CHECK at the same second, so it must lose to it.
  events.push_back({"\x1b]52;c;aGk=\x07 TWIN", launch - 1400});
  WriteMission();
  // Stands in for the disk: false means the file does not exist, otherwise the content is handed
  // over in order and the last piece may be shorter.
  PieceReader pieces = [&](const std::string& name, const PieceTake& take, int) {
    auto file = files.files.find(name);
    if (file == files.files.end()) return false;
    for (std::size_t at = 0; at < file->second.size(); at += 5) take(file->second.substr(at, 5));
    return true;
  };
  // Before the early event, in its very second, and in flight after it has passed.
  for (Seconds offset : {-1500, -1400, 3723}) {
    CommandResult whole = Status(offset);
    CommandResult inPieces = RunStatusCommand(files, "", launch + offset, pieces);
    EXPECT_EQ(inPieces.out, whole.out) << offset;
    EXPECT_EQ(inPieces.status, 0);
  }
  // APU START is also still to come and stands earlier in the file, so a reader that stopped at
  // the first future event would give the wrong one. From -1500 to -1400 is 100 s, or 1:40.
  EXPECT_EQ(Status(-1500).out, "DEMO T-00:15:00 L-00:25:00 NEXT EARLY CHECK 00:01:40\n");
  // Of two events at one second the first in the file is next; its text made safe.
  files.files["DEMO.JDF"].replace(files.files["DEMO.JDF"].find("EARLY CHECK"), 11, "LATE");
  EXPECT_EQ(Status(-1500).out, "DEMO T-00:15:00 L-00:25:00 NEXT LATE 00:01:40\n");
}

TEST_F(ClockOutsideTest, TheMissionIsFoundAsTypedThenUpperCased) {
  files.files["LOW.JDF"] = files.files["DEMO.JDF"];
  files.files["mixed.jdf"] = files.files["DEMO.JDF"];
  // "low" is found only through its upper-case form, while "mixed.jdf" is found only as typed.
  for (const char* name : {"LOW", "low", "low.jdf", "LOW.JDF", "mixed.jdf"}) {
    // T- is 25:00 here, not 15:00, because the copies have no hold list under their own names and
    // the count then runs with L-. DEMO comes from inside the file.
    EXPECT_EQ(Status(-1500, name).out.substr(0, 15), "DEMO T-00:25:00") << name;
  }
  // The file's extension is in lower case, and a name typed without extension does not lead to it.
  EXPECT_EQ(Status(-1500, "mixed").status, 1);
}

TEST(CommandLine, ArgumentsAreTakenOrRefused) {
  struct Case {
    std::vector<std::string> arguments;
    CommandKind kind;
    // The name is handed on as typed, extension and case included; finding the file is left to the
    // command.
    const char* mission;
  } cases[] = {
      {{}, CommandKind::Clock, ""},
      {{"apollo"}, CommandKind::Clock, "apollo"},
      {{"--help"}, CommandKind::Help, ""},
      {{"--version"}, CommandKind::Version, ""},
      {{"--status"}, CommandKind::Status, ""},
      {{"--status", "DEMO"}, CommandKind::Status, "DEMO"},
      {{"--ics", "x.jdf"}, CommandKind::Calendar, "x.jdf"},
      {{"-h"}, CommandKind::Refused, ""},
      {{"--help", "x"}, CommandKind::Refused, ""},
      {{"--status", "--ics"}, CommandKind::Refused, ""},
      {{"--status", "A", "B"}, CommandKind::Refused, ""},
      {{"A", "B"}, CommandKind::Refused, ""},
      {{""}, CommandKind::Refused, ""},
  };
  for (const Case& c : cases) {
    Command command = ParseCommandLine(c.arguments);
    EXPECT_EQ(command.kind, c.kind) << c.arguments.size();
    EXPECT_EQ(command.mission, c.mission);
    // A refusal is one line without a line end of its own, and opens like the clock's other
    // messages.
    if (c.kind == CommandKind::Refused) {
      EXPECT_EQ(command.refusal.find('\n'), std::string::npos);
      EXPECT_EQ(command.refusal.substr(0, 7), "CLOCK: ");
    }
  }
  EXPECT_EQ(VersionText(), "CLOCK (Vantorix) version 9509\n");
  std::string help = HelpText();
  // At most 24 lines, so the help does not scroll off a 25-row screen.
  EXPECT_LE(std::count(help.begin(), help.end(), '\n'), 24);
  EXPECT_NE(help.find("--status"), std::string::npos);
}

// The calendar is in place although the disk reported an error after: the
// command succeeds, and a line on standard error tells of the error.
TEST_F(ClockOutsideTest, ACalendarSavedWithADiskErrorIsWrittenWithAWarning) {
  // A first run that only counts file operations, so that the second can be made to fail at the
  // last one without a fixed number here.
  platform::FailingFiles counted(files, 0);
  RunCalendarCommand(counted, "", launch);
  // Removed so that the file found at the end can only come from the failing run.
  files.files.erase("DEMO.ICS");
  // The save is the command's last file operation.
  platform::FailingFiles failing(files, counted.operations);
  failing.flushFails = true;
  const CommandResult result = RunCalendarCommand(failing, "", launch);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "DEMO.ICS 7 EVENTS\n");
  EXPECT_EQ(result.err, "CLOCK: DEMO.ICS SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT\n");
  EXPECT_EQ(files.files.count("DEMO.ICS"), 1u);
}

TEST_F(ClockOutsideTest, CalendarFileByteForByte) {
  // Two events share a name to show that their UIDs differ. The long one holds the characters that
  // need a backslash, and a byte that becomes two octets in UTF-8.
  events = {{"APU START", launch - 300},
            {"DEPLOY; ANTENNA, KU BAND \\ CHECK \x82 AND A NAME LONG ENOUGH TO BE FOLDED ONCE",
             launch + 7200},
            {"APU START", launch + 86400}};
  WriteMission();
  // One second after the launch the calendar is written.
  CommandResult result = RunCalendarCommand(files, "", launch + 1);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "DEMO.ICS 3 EVENTS\n");
  EXPECT_EQ(files.origins["DEMO.ICS"], platform::NameOrigin::Picked);
  const std::string& ics = files.files["DEMO.ICS"];
  // The long SUMMARY line breaks after exactly 75 octets, the accented letter counting as two. Of
  // the two spaces opening the next line, the first marks the fold and the second belongs to the
  // name.
  EXPECT_EQ(
      ics,
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Vantorix//Mission Clock//EN\r\n"
      "CALSCALE:GREGORIAN\r\n"
      "METHOD:PUBLISH\r\n"
      "X-WR-CALNAME:DEMO\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:d29046f35a524821@clock.vantorix\r\n"
      "DTSTAMP:19960630T160331Z\r\n"
      "DTSTART:19960630T155830Z\r\n"
      "SUMMARY:APU START\r\n"
      "DESCRIPTION:DEMO MET -00/00:05:00\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:33893728d94f1153@clock.vantorix\r\n"
      "DTSTAMP:19960630T160331Z\r\n"
      "DTSTART:19960630T180330Z\r\n"
      "SUMMARY:DEPLOY\\; ANTENNA\\, KU BAND \\\\ CHECK \xC3\xA9 AND A NAME LONG ENOUGH TO BE\r\n"
      "  FOLDED ONCE\r\n"
      "DESCRIPTION:DEMO MET +00/02:00:00\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:d29043f35a524308@clock.vantorix\r\n"
      "DTSTAMP:19960630T160331Z\r\n"
      "DTSTART:19960701T160330Z\r\n"
      "SUMMARY:APU START\r\n"
      "DESCRIPTION:DEMO MET +01/00:00:00\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n");
  // Every line under 76 octets and ended by CR LF, with no other CR or LF.
  std::size_t start = 0;
  while (start < ics.size()) {
    std::size_t end = ics.find("\r\n", start);
    // Must stop the test: with npos, end + 2 would wrap round to 1 and the loop would not end.
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(end - start, 76u);
    EXPECT_EQ(ics.substr(start, end - start).find_first_of("\r\n"), std::string::npos);
    start = end + 2;
  }
  // A long name of two-octet characters is folded between characters.
  events = {{std::string(100, '\x82'), launch}};
  WriteMission();
  RunCalendarCommand(files, "", launch);
  const std::string& folded = files.files["DEMO.ICS"];
  std::size_t summary = folded.find("SUMMARY:");
  std::size_t fold = folded.find("\r\n ", summary);
  EXPECT_EQ(fold - summary, 74u);  // "SUMMARY:" and 33 characters; the 34th would pass 75
  // Skips CR, LF and the fold's space; the next line must open with a whole character, not its
  // second octet.
  EXPECT_EQ(folded.substr(fold + 3, 2), "\xC3\xA9");
  // The first list again, so the UID can be compared with the one expected above.
  events = {{"APU START", launch - 300},
            {"DEPLOY; ANTENNA, KU BAND \\ CHECK \x82 AND A NAME LONG ENOUGH TO BE FOLDED ONCE",
             launch + 7200},
            {"APU START", launch + 86400}};
  WriteMission();
  // A slip moves the events and keeps their UIDs.
  RunSteps(-1500, Script(Press('H'), Wait(60), Press('G')));
  RunCalendarCommand(files, "", launch - 1000);
  const std::string& moved = files.files["DEMO.ICS"];
  EXPECT_NE(moved.find("UID:d29046f35a524821@clock.vantorix\r\nDTSTAMP:19960630T154650Z\r\n"
                       "DTSTART:19960630T155930Z\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace missionclock
