#include "tools/schedule_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/event_list_file.h"

namespace tools {
namespace {

using formats::AppendEventLine;
using namespace std::string_literals;

std::vector<std::string> AllLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ScheduleLines reader(bytes);
  std::string_view line;
  while (reader.Next(line)) lines.emplace_back(line);
  return lines;
}

TEST(ScheduleLinesTest, EachLineEndsAtCrLfLfOrCrAndTheTailIsALastLine) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AllLines("a\rb\r\nc\rtail"), (Lines{"a", "b", "c", "tail"}));
  EXPECT_EQ(AllLines("one\ntwo\n"), (Lines{"one", "two"}));
  EXPECT_EQ(AllLines("one\ntwo"), (Lines{"one", "two"}));
  EXPECT_EQ(AllLines("\r\r"), (Lines{"", ""}));
  EXPECT_EQ(AllLines("\n\r\n\r"), (Lines{"", "", ""}));
  EXPECT_EQ(AllLines("no line end at all"), (Lines{"no line end at all"}));
  EXPECT_EQ(AllLines(""), Lines{});
  EXPECT_EQ(AllLines("x\0y\r"s), (Lines{"x\0y"s}));
}

TEST(SplitColumnsTest, GapsOfTwoOrMoreBlanksSeparateColumns) {
  struct Case {
    std::string line;
    std::size_t count;
    std::string second, nextToLast;
  };
  const Case cases[] = {
      {"", 0, "", ""},
      {"     ", 0, "", ""},
      {"A", 1, "", ""},
      {"A B ", 1, "", ""},  // single blanks belong to the column
      {"A  B", 2, "B", "A"},
      {" A  B", 2, "B", "A"},
      {"1  EVENT TEXT  KSC  01/12:00  10:30 AM", 5, "EVENT TEXT", "01/12:00"},
      {"  A  B C   D     ", 3, "B C", "B C"},  // trailing blanks make no empty column
      {"A\t\tB  C", 2, "C", "A\t\tB"},         // a tab is an ordinary character
  };
  for (const Case& c : cases) {
    for (const auto split : {SplitColumns, SplitColumnsPlain}) {
      ColumnSplit columns = split(c.line);
      EXPECT_EQ(columns.count, c.count) << c.line;
      EXPECT_EQ(columns.second, c.second) << c.line;
      EXPECT_EQ(columns.nextToLast, c.nextToLast) << c.line;
    }
  }
}

TEST(SplitColumnsTest, ColumnsAndGapsAcrossSixtyFourByteBlocks) {
  const std::string a62(62, 'A'), a63(63, 'A'), a64(64, 'A'), b61(61, 'B');
  struct Case {
    std::string line;
    std::size_t count;
    std::string second, nextToLast;
  };
  const Case cases[] = {
      {a62 + "  B", 2, "B", a62},                 // the second column starts the next block
      {a63 + "  B", 2, "B", a63},                 // a gap across the boundary
      {a63 + " B", 1, "", ""},                    // a single blank at the block's last byte
      {a64 + " B", 1, "", ""},                    // a single blank at the next block's first
      {a63 + " B  C", 2, "C", a63 + " B"},        //
      {std::string(64, ' ') + "X", 1, "", ""},    // a block of blanks first
      {std::string(63, ' ') + "X Y", 1, "", ""},  //
      {"A  " + b61 + "  C", 3, b61, b61},         //
      {a64 + std::string(64, 'B'), 1, "", ""},    // one column over two whole blocks
      {"A" + std::string(63, ' ') + "B C" + std::string(100, ' ') + "D  E", 4, "B C", "D"},
  };
  for (const Case& c : cases) {
    for (const auto split : {SplitColumns, SplitColumnsPlain}) {
      ColumnSplit columns = split(c.line);
      EXPECT_EQ(columns.count, c.count) << c.line;
      EXPECT_EQ(columns.second, c.second) << c.line;
      EXPECT_EQ(columns.nextToLast, c.nextToLast) << c.line;
    }
  }
}

TEST(SplitColumnsTest, ALineOfAMillionColumnsKeepsItsLastOnes) {
  std::string line;
  for (int i = 0; i < 1000000; ++i) line += std::to_string(i) + "  ";
  for (const auto split : {SplitColumns, SplitColumnsPlain}) {
    ColumnSplit columns = split(line);
    EXPECT_EQ(columns.count, 1000000u);
    EXPECT_EQ(columns.second, "1");
    EXPECT_EQ(columns.nextToLast, "999998");
  }
}

// The fast splitter agrees with the plain one on random lines of every
// length up to a few blocks, rich in blanks so that gaps and single blanks
// fall on every place of a block.
TEST(SplitColumnsTest, TheFastSplitterAgreesWithThePlainOneOnRandomLines) {
  std::mt19937 random(20260101);
  const char bytes[] = {' ', ' ', ' ', 'A', 'B', '\t', '\0', '\xff'};
  for (int run = 0; run < 20000; ++run) {
    std::string line(random() % 200, ' ');
    for (char& c : line) c = bytes[random() % sizeof bytes];
    const ColumnSplit fast = SplitColumns(line), plain = SplitColumnsPlain(line);
    ASSERT_EQ(fast.count, plain.count) << '"' << line << '"';
    // Views, not only texts: the same places of the line.
    ASSERT_EQ(fast.second.data(), plain.second.data()) << '"' << line << '"';
    ASSERT_EQ(fast.second.size(), plain.second.size()) << '"' << line << '"';
    ASSERT_EQ(fast.nextToLast.data(), plain.nextToLast.data()) << '"' << line << '"';
    ASSERT_EQ(fast.nextToLast.size(), plain.nextToLast.size()) << '"' << line << '"';
  }
}

TEST(ProcessScheduleLineTest, EachLineGivesAnEventAMessageOrNothing) {
  using O = LineOutcome;
  struct Case {
    std::string line;
    LineOutcome outcome;
    std::string eventText, metText;
  };
  const Case cases[] = {
      // Column 2 is the event, the next-to-last column the MET.
      {"1  STS-31 LAUNCH  KSC  01/12:00  10:30 AM", O::Written, "STS-31 LAUNCH", "+01/12:00:00"},
      {"9  EVENT  +2/03:04:05  X", O::Written, "EVENT", "+2/03:04:05"},
      // A gap inside the event text cuts it short; the MET is counted from the right.
      {"1  SHUTTLE  LAUNCH  SITE  +0/00:00:00  T", O::Written, "SHUTTLE", "+0/00:00:00"},
      {"2  EVENT  +O1/O2:O3:o4  X", O::Written, "EVENT", "+01/02:03:04"},
      // Any 8-character text passes as the short form, a leading "+" included.
      {"3  EVENT  SITE  ABCDEFGH  X", O::Written, "EVENT", "+ABCDEFGH:00"},
      {"3  EVENT  SITE  +1/12:00  X", O::Written, "EVENT", "++1/12:00:00"},
      // Line feeds and double quotes go wherever they stand, then leading blanks.
      {"\n   5  A  B  +1/00:00:00  C", O::Written, "A", "+1/00:00:00"},
      {"\" \n 6  SAY \"HI\"  B  01/00:00  C\n", O::Written, "SAY HI", "+01/00:00:00"},
      {"7  A\0B  C  +1/00:00:00  D"s, O::Written, "A\0B"s, "+1/00:00:00"},
      {"8\t  A  B  +1/00:00:00  C", O::Written, "A", "+1/00:00:00"},
      {"1  " + std::string(70, 'E') + "  X  \"+O1/00:00:00\"  Y", O::Written, std::string(70, 'E'),
       "+01/00:00:00"},
      // Two or three columns are reported.
      {"3  A", O::ColumnError, "", ""},
      {"3  A  B", O::ColumnError, "", ""},
      // One blank before the time joins it to the site: not an MET.
      {"1  EVENT  KSC 01/12:00  10:30 AM", O::FormatError, "", ""},
      {"1  EVENT  SITE  2/03:04:05  X", O::FormatError, "", ""},
      // Trailing blanks add no empty last column, so column 3 is the MET here.
      {"1  A  B  +1/00:00:00    ", O::FormatError, "", ""},
      // Passed over in silence: one column, no leading digit 1 to 9.
      {"4 SINGLE COLUMN", O::Ignored, "", ""},
      {"0  A  B  +1/00:00:00  C", O::Ignored, "", ""},
      {"HEADING  A  B  +1/00:00:00  C", O::Ignored, "", ""},
      {"\t1  A  B  +1/00:00:00  C", O::Ignored, "", ""},
      {"", O::Ignored, "", ""},
      {"\n\"  \n", O::Ignored, "", ""},
  };
  for (const Case& c : cases) {
    std::string scratch;
    LineResult result = ProcessScheduleLine(c.line, scratch);
    EXPECT_EQ(result.outcome, c.outcome) << c.line;
    if (c.outcome != O::Written) continue;
    EXPECT_EQ(result.eventText, c.eventText) << c.line;
    EXPECT_EQ(result.metText, c.metText) << c.line;
  }
}

TEST(BreakScheduleTextTest, BuildsTheListOverTheScheduleAndMovesOutWhenItWouldOvertake) {
  // Short four-column lines ended by CR alone give longer event lines than
  // themselves, so the list outgrows the bytes read at once, later, or never.
  const std::string roomy = "1  EVENT  KSC  01/12:00  10:30 AM\r\n";
  const std::string tight = "2  A  01/12:00  X\r";
  const std::string cases[] = {
      roomy + roomy + roomy,
      tight + roomy + tight,
      roomy + "HEADING\r" + tight + tight + tight + tight + "3  A  B\r" + roomy,
      "\"4  A\"B  +1/00:00:00  X\r" + tight,
      "",
  };
  for (const std::string& schedule : cases) {
    std::string expected, scratch;
    std::vector<long long> expectedReports, reports;
    ScheduleLines lines(schedule);
    std::string_view line;
    for (long long number = 1; lines.Next(line); ++number) {
      LineResult result = ProcessScheduleLine(line, scratch);
      if (result.outcome == LineOutcome::Written) {
        AppendEventLine(expected, result.eventText, result.metText);
      } else if (result.outcome != LineOutcome::Ignored) {
        expectedReports.push_back(number);
      }
    }
    std::string list = BreakScheduleText(
        schedule, [&](LineOutcome, long long number) { reports.push_back(number); });
    EXPECT_EQ(list, expected) << schedule;
    EXPECT_EQ(reports, expectedReports) << schedule;
  }
  EXPECT_EQ(BreakScheduleText(tight, [](LineOutcome, long long) {}), "\"A\",\"+01/12:00:00\"\r\n");
}

TEST(BreakScheduleTextTest, InPlaceTheListReplacesTheScheduleInItsBufferAndItsEventsAreCounted) {
  // A buffer kept from a longer schedule holds more room than the schedule;
  // nothing of its old bytes may stay, whether the list fits in place or not.
  const std::string roomy = "1  EVENT  KSC  01/12:00  10:30 AM\r\n";
  const std::string tight = "2  A  01/12:00  X\r";
  struct Case {
    std::string schedule;
    std::size_t events;
  };
  const Case cases[] = {
      {roomy + "3  A  B\r" + roomy, 2},
      {tight + tight + tight, 3},
      {"HEADING\r3  A  B\r", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    std::string buffer(4096, 'x');
    buffer.assign(c.schedule);
    const std::size_t events = BreakScheduleInPlace(buffer, [](LineOutcome, long long) {});
    EXPECT_EQ(buffer, BreakScheduleText(c.schedule, [](LineOutcome, long long) {})) << c.schedule;
    EXPECT_EQ(events, c.events) << c.schedule;
  }
}

TEST(ScheduleMessagesTest, ReportedLinesNameTheirNumber) {
  EXPECT_EQ(LineMessage(LineOutcome::ColumnError, 5), "Error detected in LINE  5");
  EXPECT_EQ(LineMessage(LineOutcome::FormatError, 12),
            "Error Detected in Line  12 DOES NOT MEET FORMAT STANDARDS");
  EXPECT_EQ(LineMessage(LineOutcome::Ignored, 3), "");
  EXPECT_EQ(LineMessage(LineOutcome::Written, 3), "");
}

TEST(ScheduleOutputTest, EventLinesAndListingText) {
  std::string out;
  AppendEventLine(out, "A, B", "+1/00:00:00");
  EXPECT_EQ(out, "\"A, B\",\"+1/00:00:00\"\r\n");
  std::string scratch;
  EXPECT_EQ(RemoveLineFeeds("\n  A\"B\n\x1b[2J", scratch), "  A\"B\x1b[2J");
  EXPECT_EQ(RemoveLineFeeds("plain", scratch), "plain");
}

TEST(DestinationNameTest, TheExtensionBecomesTxt) {
  const std::pair<std::string, std::string> cases[] = {
      {"SCHED", "SCHED.TXT"},
      {"SCHED.ASC", "SCHED.TXT"},
      {"SCHED.", "SCHED..TXT"},
      {"A.B.C", "A.B.TXT"},
      {"A.B.", "A.TXT"},
      {".", "..TXT"},
      {"SCHED.TXT", "SCHED.TXT"},
      {"my.lists/OUT", "my.lists/OUT.TXT"},
      {"my.lists/OUT.ASC", "my.lists/OUT.TXT"},
      {"a.b/c.d/E.", "a.b/c.d/E..TXT"},
      {"my.lists/", "my.lists/.TXT"},
  };
  for (const auto& [entry, name] : cases) EXPECT_EQ(DestinationName(entry), name) << entry;
}

TEST(SameFileNameTest, CaseAndLeadingDotSlashDoNotMakeAnotherFile) {
  EXPECT_TRUE(SameFileName("SCHED.TXT", "SCHED.TXT"));
  EXPECT_TRUE(SameFileName("sched.txt", "SCHED.TXT"));
  EXPECT_TRUE(SameFileName("./SCHED.TXT", "SCHED.TXT"));
  EXPECT_FALSE(SameFileName("SCHED.TXT", "SCHED.TXTX"));
  EXPECT_FALSE(SameFileName("SCHED.TXT", "OTHER.TXT"));
}

}  // namespace
}  // namespace tools
