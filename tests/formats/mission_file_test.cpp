#include "formats/mission_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "shared/number_text.h"

namespace formats {
namespace {

// Handed to the readers, which give it back as the step reference of a failure.
constexpr int STEP = 5;

// Gives the code of the failure that the reading throws, or 0 when it throws none. It takes a
// plain function pointer, so only lambdas without captures can be passed.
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
  // One name, 12 tracking lines, 6 special lines, the intervals, 3 empty texts and the two day
  // numbers: 1 + 12 + 6 + 1 + 3 + 1 = 24.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 24);
}

TEST(MissionFile, AnEventLineGivesItsNumberAsAReadingGivesIt) {
  // Not empty at the start, to show that events are added after what is already there.
  std::string out = "before";
  // The file gets a blank on both sides of the number, while the returned text has neither. A
  // negative number has its minus sign in place of the leading blank, as in the next line.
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
  // A piece takes the number as text and adds no blanks, so digits read from another file pass
  // through unchanged.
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
  // The blanks of " two " are inside quotes and stay; the one before 2447966.51 is in an unquoted
  // field and is lost on reading.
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
  // All sixteen digits come back, so writing does not round the number.
  EXPECT_EQ(read.events[1].dayNumberText, "2447966.123456789");

  std::string piece;
  WriteMissionHeader(piece, read.header);
  for (const MissionEventText& event : read.events) {
    AppendPieceEvent(piece, event.name, event.dayNumberText);
  }
  // The expected piece is the source with the blanks around its unquoted fields taken out.
  // Everything else must stay the same, byte for byte.
  std::string expected = source;
  auto replace = [&expected](const std::string& from, const std::string& to) {
    // Changes only the first place found. A text that is not there makes replace throw, so a
    // changed format cannot go unnoticed.
    expected.replace(expected.find(from), from.size(), to);
  };
  replace(", 40.4 \r\n", ",40.4\r\n");
  replace(", 2447966.51\r\n", ",2447966.51\r\n");
  replace(" 2447966.5 , 2447970.25 \r\n", "2447966.5,2447970.25\r\n");
  // Begins with the closing quote of a name, so it matches the Liftoff line and not the day
  // numbers in the header.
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
  // Reading and writing a piece again changes nothing, so pieces can be made from pieces.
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
  // The blanks inside the quotes of " Perth " stay; only the unquoted 12 loses its own.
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
  // A header without events is a whole file.
  EXPECT_EQ(FailureCode(whole, FIRST_HEADER), 0);
  // An event name without its day number is not dropped; the reading goes past the end looking for
  // the number.
  EXPECT_EQ(FailureCode(whole, FIRST_HEADER + "\"Liftoff\"\r\n"), platform::FAIL_PAST_END);
}

TEST(MissionFile, DamageThatWouldShowWrongEventsIsFoundWithItsLine) {
  const std::string events = "\"Liftoff\", 2447966.5 \r\n\"MECO\", 2447966.506 \r\n";
  struct Case {
    std::string bytes;
    std::optional<MissionDamage> damage;
  } cases[] = {
      {FIRST_HEADER + events, std::nullopt},
      // LF and CR line ends, blank lines, end-of-file marks and a comma inside a quoted name.
      {FIRST_HEADER + "\n\"Go, no go\", 2447966.5\r\r\n\x1A\x1A", std::nullopt},
      // Cut inside the last number: read as it stands, the event would move.
      {FIRST_HEADER + events.substr(0, events.size() - 6),
       MissionDamage{26, "THE LAST LINE HAS NO LINE END - THE FILE IS CUT SHORT"}},
      {FIRST_HEADER.substr(0, 18),
       MissionDamage{3, "THE LAST LINE HAS NO LINE END - THE FILE IS CUT SHORT"}},
      // A closing quote missing: the two events would be read as one.
      {FIRST_HEADER + "\"Liftoff, 2447966.5 \r\n\"MECO\", 2447966.506 \r\n",
       MissionDamage{25, "A QUOTE IS NOT CLOSED ON ITS LINE"}},
      // An opening quote missing.
      {FIRST_HEADER + "\"Liftoff\", 2447966.5 \r\nMECO\", 2447966.506 \r\n",
       MissionDamage{26, "A QUOTE STANDS INSIDE AN UNQUOTED TEXT"}},
      {FIRST_HEADER + "\"Liftoff\"x, 2447966.5 \r\n",
       MissionDamage{25, "TEXT FOLLOWS A CLOSING QUOTE"}},
      {FIRST_HEADER + "\"Liftoff\", 24479x6.5 \r\n",
       MissionDamage{25, "AN EVENT'S DAY NUMBER \"24479x6.5\" IS NOT A NUMBER"}},
  };
  for (const Case& c : cases) {
    std::optional<MissionDamage> found = FindMissionDamage(c.bytes);
    EXPECT_EQ(found, c.damage) << c.bytes;
  }
}

// The file fed to a stream in pieces of `size` bytes: the header, the events and the damage.
struct Streamed {
  // Stays empty when the stream fails or ends before the header is complete.
  std::optional<MissionHeader> header;
  std::vector<std::pair<std::string, std::string>> events;
  std::optional<MissionDamage> damage;
  int failure = 0;
};
Streamed StreamInPieces(std::string_view bytes, std::size_t size) {
  Streamed out;
  MissionStream stream([&](const MissionHeader& header) { out.header = header; },
                       [&](std::string_view name, std::string_view text, double, std::size_t) {
                         // Name and text arrive as views, so they are copied into strings that
                         // last beyond the call.
                         out.events.emplace_back(name, text);
                       },
                       STEP);
  try {
    // The last piece may be shorter, since substr stops at the end of the bytes.
    for (std::size_t at = 0; at < bytes.size(); at += size) stream.Feed(bytes.substr(at, size));
    stream.Finish();
  } catch (const platform::Failure& failure) {
    out.failure = failure.code;
  }
  // Asked for after a failure too, so that a damaged file shows its damage even when the reading
  // also threw.
  out.damage = stream.damage();
  return out;
}

TEST(MissionFile, AStreamInPiecesReadsAsTheWholeFile) {
  const std::string events =
      "\"Liftoff\", 2447966.5 \r\n\"MECO\"\r\n, 2447966.506\r\"SRB, SEP\", 2447966.5014\n";
  for (const std::string& bytes :
       {FIRST_HEADER + events, FIRST_HEADER + events + "\x1A", FIRST_HEADER,
        FIRST_HEADER + "\"odd\"\r\n", FIRST_HEADER + "\"cut\", 24479",
        FIRST_HEADER.substr(0, 100) + "\r\n",
        FIRST_HEADER + "\"A\",\r\n\n24479665\r\n\r\n\"B\", 1e5\r\n"}) {
    std::optional<MissionDamage> damage = FindMissionDamage(bytes);
    int failure = 0;
    MissionFile whole;
    try {
      whole = ParseMissionFile(bytes, STEP);
    } catch (const platform::Failure& f) {
      failure = f.code;
    }
    // With size 1 every pair of CR and LF is split between two pieces; larger sizes cut names and
    // numbers at other places.
    for (std::size_t size = 1; size <= 40; ++size) {
      Streamed streamed = StreamInPieces(bytes, size);
      ASSERT_EQ(streamed.damage, damage) << size << bytes;
      // For damaged bytes only the damage has to agree. After a failure there are no events to
      // compare either, because whole was never filled.
      if (damage) continue;
      ASSERT_EQ(streamed.failure, failure) << size << bytes;
      if (failure) continue;
      ASSERT_TRUE(streamed.header);
      EXPECT_EQ(streamed.header->missionName, whole.header.missionName);
      EXPECT_EQ(streamed.header->launchText, whole.header.launchText);
      EXPECT_EQ(streamed.header->landingText, whole.header.landingText);
      ASSERT_EQ(streamed.events.size(), whole.events.size()) << size;
      for (std::size_t i = 0; i < whole.events.size(); ++i) {
        EXPECT_EQ(streamed.events[i].first, whole.events[i].name);
        EXPECT_EQ(streamed.events[i].second, whole.events[i].dayNumberText);
      }
    }
  }
}

TEST(MissionFile, EventDayNumbersHaveTheValueOfTheGeneralReading) {
  // Forms that a quick way of reading digits could get wrong: no digits before or after the point,
  // leading zeros, and many digits. Without its point, 9007199254.740993 is 2^53 + 1, the first
  // whole number a double cannot hold, so digits gathered in a double would already be rounded.
  const char* texts[] = {"2450264.585763889", "2450264.5857638889", "2447966.5",
                         "2447966",           "2447966.",           "0002447966.25",
                         "9007199254.740993", "24479661234567890",  ".5",
                         "2450264.00000001"};
  std::string bytes = FIRST_HEADER;
  for (const char* text : texts) bytes += std::string("\"E\", ") + text + "\r\n";
  std::vector<double> values;
  MissionLineCheck check([&](std::string_view, std::string_view, double value, std::size_t) {
    values.push_back(value);
  });
  check.Finish(check.TakeLines(bytes));
  ASSERT_FALSE(check.damage());
  // Must hold before the loop, which pairs each value with the text at the same index.
  ASSERT_EQ(values.size(), std::size(texts));
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Compared for exact equality, not for closeness: a difference in the last bit fails.
    EXPECT_EQ(values[i], shared::PlainDecimalValue(texts[i]).value()) << texts[i];
  }
}

}  // namespace
}  // namespace formats
