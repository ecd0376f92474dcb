#include "formats/mission_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"

namespace formats {
namespace {

constexpr int STEP = 5;

// Takes a plain function pointer, so the lambdas passed in must capture nothing; the step they use
// is a namespace constant and needs no capture. Returns 0 when the read throws no failure.
int FailureCode(void (*read)(std::string_view), std::string_view bytes) {
  try {
    read(bytes);
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.stepReference, STEP);
    return failure.code;
  }
  return 0;
}

std::string Repeat(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line;
  return out;
}

// The header of the first conversion after start-up: no tracking table and no
// earlier file, so every table text is empty.
const std::string FIRST_HEADER = "\"APOLLO\"\r\n" + Repeat("\"\",\r\n", 12) +
                                 Repeat("\"\",\"\",\"\",\r\n", 6) +
                                 "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n"
                                 "\"\"\r\n\"\"\r\n\"\"\r\n"
                                 " 2447966.5 , 2447970.25 \r\n";

TEST(MissionFile, FirstConversionHeaderOfZeroEventsIs24Lines) {
  MissionHeader mission;
  mission.missionName = "APOLLO";
  SetMissionDayNumbers(mission, 2447966.5, 2447970.25);
  std::string out;
  WriteMissionHeader(out, mission);
  EXPECT_EQ(out, FIRST_HEADER);
  // 1 name line, 12 tracking lines, 6 special lines, 1 line of intervals, 3 empty texts and 1 line
  // of day numbers make 24.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 24);
}

TEST(MissionFile, AnEventLineGivesItsNumberAsAReadingGivesIt) {
  std::string out = "before";
  // The number is written with a blank in place of a plus sign and another behind it, so 2447966.5
  // has a blank on both sides and -1.25 only the one after it. The returned text has neither, just
  // as trimming on reading would leave it.
  EXPECT_EQ(AppendMissionEvent(out, "A", 2447966.5), "2447966.5");
  EXPECT_EQ(AppendMissionEvent(out, "B", -1.25), "-1.25");
  EXPECT_EQ(AppendMissionEvent(out, "C", 0), "0");
  EXPECT_EQ(out, "before\"A\", 2447966.5 \r\n\"B\",-1.25 \r\n\"C\", 0 \r\n");
  // A quoted text reads back up to its first quote.
  EXPECT_EQ(QuotedTextAsRead("ab\"c\"d"), "ab");
  EXPECT_EQ(QuotedTextAsRead(" a, b "), " a, b ");
  EXPECT_EQ(QuotedTextAsRead("\"x"), "");
}

TEST(MissionFile, ConverterAndPieceEventLines) {
  std::string out;
  AppendMissionEvent(out, "Liftoff", 2447966.5);
  AppendMissionEvent(out, "Before 1900", -1.25);
  AppendPieceEvent(out, "Liftoff", "2447966.5");
  EXPECT_EQ(out, "\"Liftoff\", 2447966.5 \r\n\"Before 1900\",-1.25 \r\n\"Liftoff\",2447966.5\r\n");
}

// A converter's file as read back and written as a piece: quoted texts stay
// exactly, unquoted fields lose their blanks.
TEST(MissionFile, WholeFileReadAndWrittenAsPiece) {
  MissionHeader mission;
  mission.missionName = " STS-31 ";
  mission.trackingTable[0] = {"  Madrid, Spain", " 40.4 "};
  mission.trackingTable[11] = {"Last", "x"};
  // The second text is quoted in the file and keeps its blanks; the fourth is written bare, so its
  // leading blank is gone after reading.
  mission.specialTable[0] = {"Launch Window Closes", " two ", "", " 2447966.51"};
  SetMissionDayNumbers(mission, 2447966.5, 2447970.25);
  std::string source;
  WriteMissionHeader(source, mission);
  AppendMissionEvent(source, "Liftoff, at last", 2447966.5);
  AppendMissionEvent(source, "", 2447966.123456789);

  MissionFile read = ParseMissionFile(source, STEP);
  EXPECT_EQ(read.header.missionName, " STS-31 ");
  EXPECT_EQ(read.header.trackingTable[0], (TrackingEntry{"  Madrid, Spain", "40.4"}));
  EXPECT_EQ(read.header.trackingTable[11], (TrackingEntry{"Last", "x"}));
  EXPECT_EQ(read.header.specialTable[0],
            (SpecialEntry{"Launch Window Closes", " two ", "", "2447966.51"}));
  EXPECT_EQ(read.header.intervalTexts, mission.intervalTexts);
  EXPECT_EQ(read.header.launchText, "2447966.5");
  EXPECT_EQ(read.header.landingText, "2447970.25");
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].name, "Liftoff, at last");
  EXPECT_EQ(read.events[0].dayNumberText, "2447966.5");
  EXPECT_EQ(read.events[1].dayNumberText, "2447966.123456789");

  std::string piece;
  WriteMissionHeader(piece, read.header);
  for (const MissionEventText& event : read.events) {
    AppendPieceEvent(piece, event.name, event.dayNumberText);
  }
  std::string expected = source;
  auto replace = [&expected](const std::string& from, const std::string& to) {
    // Changes the first match only. A text that is not found makes the call throw, so each
    // difference listed below must really be in the source.
    expected.replace(expected.find(from), from.size(), to);
  };
  replace(", 40.4 \r\n", ",40.4\r\n");
  replace(", 2447966.51\r\n", ",2447966.51\r\n");
  replace(" 2447966.5 , 2447970.25 \r\n", "2447966.5,2447970.25\r\n");
  replace("\", 2447966.5 \r\n", "\",2447966.5\r\n");
  replace("\", 2447966.123456789 \r\n", "\",2447966.123456789\r\n");
  EXPECT_EQ(piece, expected);

  // A piece reads back as itself.
  MissionFile again = ParseMissionFile(piece, STEP);
  std::string rewritten;
  WriteMissionHeader(rewritten, again.header);
  for (const MissionEventText& event : again.events) {
    AppendPieceEvent(rewritten, event.name, event.dayNumberText);
  }
  EXPECT_EQ(rewritten, piece);
}

TEST(MissionFile, LeadingLinesReadAndWrittenAgain) {
  std::string file = FIRST_HEADER;
  file.replace(file.find("\"\",\r\n"), 5, "\" Perth \",  12 \r\n");
  MissionLeading leading = ParseMissionLeading(file, STEP);
  EXPECT_EQ(leading.missionName, "APOLLO");
  EXPECT_EQ(leading.trackingTable[0], (TrackingEntry{" Perth ", "12"}));
  EXPECT_EQ(leading.specialTable[5], SpecialEntry{});

  MissionHeader mission;
  mission.missionName = leading.missionName;
  mission.trackingTable = leading.trackingTable;
  mission.specialTable = leading.specialTable;
  SetMissionDayNumbers(mission, 2447966.5, 2447970.25);
  std::string out;
  WriteMissionHeader(out, mission);
  std::string expected = file;
  expected.replace(expected.find("  12 "), 5, "12");
  EXPECT_EQ(out, expected);

  // Only lines 1 to 19 are needed.
  std::string leadingOnly = file.substr(0, file.find("\" 1/00"));
  EXPECT_EQ(ParseMissionLeading(leadingOnly, STEP).trackingTable, leading.trackingTable);
}

// Every head of a file reads as the file does, or gives nothing: exactly the heads that end
// before line 20's first character, so none whose last item may go on past the head.
TEST(MissionFile, AHeadGivesTheLeadingLinesOnlyOnceTheyAreWhole) {
  std::string file = FIRST_HEADER + "\"LIFTOFF\", 2447966.5 \r\n";
  const std::size_t line20 = file.find("\" 1/00");
  file.replace(file.rfind("\"\",\"\",\"\",\r\n", line20), 11,
               "\"END\",\"a, b\",\"c\", 2444707.5 \r\n");
  const MissionLeading whole = ParseMissionLeading(file, STEP);
  ASSERT_EQ(whole.specialTable[5].dayNumberText, "2444707.5");
  const std::size_t firstAfter = file.find("\" 1/00");
  for (std::size_t length = 0; length <= file.size(); ++length) {
    std::optional<MissionLeading> leading =
        ParseMissionLeadingOfHead(std::string_view(file).substr(0, length), STEP);
    ASSERT_EQ(leading.has_value(), length > firstAfter) << length;
    if (leading) {
      EXPECT_EQ(leading->missionName, whole.missionName);
      EXPECT_EQ(leading->trackingTable, whole.trackingTable);
      EXPECT_EQ(leading->specialTable, whole.specialTable);
    }
  }
}

TEST(MissionFile, ShortFilesAndOddEventsFailPastEnd) {
  auto leading = [](std::string_view bytes) { ParseMissionLeading(bytes, STEP); };
  auto whole = [](std::string_view bytes) { ParseMissionFile(bytes, STEP); };
  std::string lines1To18 = FIRST_HEADER.substr(0, FIRST_HEADER.find("\"\",\"\",\"\",\r\n\" 1/"));
  EXPECT_EQ(FailureCode(leading, ""), platform::FAIL_PAST_END);
  EXPECT_EQ(FailureCode(leading, lines1To18), platform::FAIL_PAST_END);
  EXPECT_EQ(FailureCode(whole, FIRST_HEADER.substr(0, FIRST_HEADER.find(" 2447966.5"))),
            platform::FAIL_PAST_END);
  EXPECT_EQ(FailureCode(whole, FIRST_HEADER), 0);
  // The event has a name and no day number, so the second read of the pair runs past the end.
  EXPECT_EQ(FailureCode(whole, FIRST_HEADER + "\"Liftoff\"\r\n"), platform::FAIL_PAST_END);
}

}  // namespace
}  // namespace formats
