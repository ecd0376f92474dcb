/*
 * Checks the text form of event and hold lists in both directions: entries are written as pairs of
 * items on lines, and bytes are parsed into a list that may already hold entries. Parsing appends,
 * then sets the list's kind from the file name and the last entry; a failed parse must leave
 * entries and kind as they were. Written lists are compared byte for byte, so blanks, quotes and
 * line ends count. The helpers turn a thrown failure into its code, with 0 for success, and build
 * lists of a wanted length.
 */
#include "formats/event_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/memory_files.h"

namespace formats {
namespace {

constexpr int STEP = 3;

// Parses into the caller's list and returns the failure's code, or 0 when nothing was thrown. The
// list is passed by reference so that a test can look at what a failed parse left in it. The step
// is checked here, so each failure seen through this helper must carry the step that was passed
// in.
int FailureCode(std::string_view bytes, const std::string& name, EventList& list,
                int maxEntries = MAX_ENTRIES) {
  try {
    ParseEventList(bytes, name, list, STEP, maxEntries);
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.stepReference, STEP);
    return failure.code;
  }
  return 0;
}

std::string Lines(int count) {
  std::string bytes;
  // Lines(2) gives "E0","+0/00:00:01" and "E1","+0/00:00:01", each with its line end; a count of 0
  // gives no bytes.
  for (int i = 0; i < count; ++i) AppendEventLine(bytes, "E" + std::to_string(i), "+0/00:00:01");
  return bytes;
}

// A list, the bytes it is written as, and the kind it reads back with.
struct ListCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // No file of this name is opened; its extension .BIH makes a hold list whatever the time texts
  // say.
  std::string listName;
  std::vector<EventEntry> entries;
  std::string bytes;
  ListKind listKind;
};

class ListRoundTrip : public testing::TestWithParam<ListCase> {};

TEST_P(ListRoundTrip, WritesBytesAndReadsBackTheSameEntries) {
  const ListCase& c = GetParam();
  EventList list;
  list.entries = c.entries;
  EXPECT_EQ(EventFileBytes(list), c.bytes);
  // Reads into a fresh list, because parsing adds to what the list already holds.
  EventList read;
  ParseEventList(c.bytes, c.listName, read, STEP);
  EXPECT_EQ(read.entries, c.entries);
  EXPECT_EQ(read.listKind, c.listKind);
  EXPECT_EQ(EventFileBytes(read), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListRoundTrip,
    testing::Values(ListCase{"Empty", "LAUNCH.TXT", {}, "", ListKind::Unknown},
                    ListCase{"Holds",
                             "DEMO.BIH",
                             {{"0/00:09:00", "0/00:10:00"}, {"0/03:00:00", "0/01:00:00"}},
                             "\"0/00:09:00\",\"0/00:10:00\"\r\n\"0/03:00:00\",\"0/01:00:00\"\r\n",
                             ListKind::Hold},
                    ListCase{"CommasAndBlanksInsideTexts",
                             "ON-ORBIT.TXT",
                             {{"  Crew wakes, eats ", "+01/08:00:00"}, {"", "-0/00:00:05"}},
                             "\"  Crew wakes, eats \",\"+01/08:00:00\"\r\n\"\",\"-0/00:00:05\"\r\n",
                             ListKind::Met},
                    // All METs but the last, a date: a date-and-time list.
                    ListCase{
                        "MixedEndingInDate",
                        "LAUNCH.TXT",
                        {{"A", "-0/00:09:00"}, {"B", "+0/00:00:00"}, {"C", "03/15/1990  10:30:00"}},
                        "\"A\",\"-0/00:09:00\"\r\n\"B\",\"+0/00:00:00\"\r\n"
                        "\"C\",\"03/15/1990  10:30:00\"\r\n",
                        ListKind::DateTime},
                    // Reversed: an MET list.
                    ListCase{"MixedEndingInMet",
                             "LAUNCH.TXT",
                             {{"C", "12/31/1999  23:59:59"}, {"A", "-0/00:09:00"}},
                             "\"C\",\"12/31/1999  23:59:59\"\r\n\"A\",\"-0/00:09:00\"\r\n",
                             ListKind::Met},
                    // Code page 437 bytes and the end-of-file mark inside quotes are text.
                    ListCase{"HighBytes",
                             "X.TXT",
                             {{"\xB0\xDB\x1A\x01", "+0/00:00:00"}},
                             "\"\xB0\xDB\x1A\x01\",\"+0/00:00:00\"\r\n",
                             ListKind::Met}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(EventListFile, UnquotedLineReadsLikeItsQuotedForm) {
  EventList quoted, unquoted;
  ParseEventList("\"Main engine start\",\"-0/00:00:06\"\r\n", "LAUNCH.TXT", quoted, STEP);
  ParseEventList("  Main engine start , -0/00:00:06  \n", "LAUNCH.TXT", unquoted, STEP);
  EXPECT_EQ(unquoted.entries, quoted.entries);
  EXPECT_EQ(unquoted.listKind, ListKind::Met);
}

TEST(EventListFile, ATextWithAQuoteReadsBackWholeOrWithApostrophes) {
  struct Case {
    EventEntry held;
    // The form is chosen for each text by itself: with ABC"DEF the event text goes out bare while
    // its time text keeps its quotes.
    std::string bytes;
    EventEntry readBack;
  };
  const Case cases[] = {
      // Unquoted, the reader keeps a quote that does not start the item.
      {{"ABC\"DEF", "+00/00:01:00"}, "ABC\"DEF,\"+00/00:01:00\"\r\n", {"ABC\"DEF", "+00/00:01:00"}},
      {{"He said \"go\"", "+0/\"1"}, "He said \"go\",+0/\"1\r\n", {"He said \"go\"", "+0/\"1"}},
      // No form holds these: a comma, a line end, a quote first or a blank at
      // an end. The quotes become apostrophes and nothing after them is lost.
      {{"A, \"B\"", "T"}, "\"A, 'B'\",\"T\"\r\n", {"A, 'B'", "T"}},
      {{"\"Quoted\" X", "T"}, "\"'Quoted' X\",\"T\"\r\n", {"'Quoted' X", "T"}},
      {{" A\"B", "T"}, "\" A'B\",\"T\"\r\n", {" A'B", "T"}},
      {{"A\"B ", "T"}, "\"A'B \",\"T\"\r\n", {"A'B ", "T"}},
      {{"A\"\r\nB", "T"}, "\"A'\r\nB\",\"T\"\r\n", {"A'\r\nB", "T"}},
      {{"\"", "T"}, "\"'\",\"T\"\r\n", {"'", "T"}},
  };
  for (const Case& c : cases) {
    EventList list;
    list.entries = {c.held};
    EXPECT_EQ(EventFileBytes(list), c.bytes) << c.held.eventText;
    std::string appended;
    AppendEventLine(appended, c.held.eventText, c.held.timeText);
    EXPECT_EQ(appended, c.bytes) << c.held.eventText;
    EventList read;
    ParseEventList(c.bytes, "LAUNCH.TXT", read, STEP);
    EXPECT_EQ(read.entries, std::vector<EventEntry>{c.readBack}) << c.held.eventText;
    // A second save writes the same bytes: nothing more is lost.
    EXPECT_EQ(EventFileBytes(read), c.bytes) << c.held.eventText;
  }
}

TEST(EventListFile, KindRuleUsesTheEditedListsNameUpperCased) {
  EventList list;
  // The time text starts with a plus sign, which alone would give an MET list; the hold list's
  // name goes first, even in lower case.
  ParseEventList("\"0/00:09:00\",\"+0/00:10:00\"\r\n", "demo.bih", list, STEP);
  EXPECT_EQ(list.listKind, ListKind::Hold);
  // A file with no entries leaves the kind as it was.
  ParseEventList("\r\n", "X.TXT", list, STEP);
  EXPECT_EQ(list.listKind, ListKind::Hold);
  // An empty time text counts as an MET, the text 1 as a date. BIH without a dot is a name, not an
  // extension, so there the time text decides.
  EXPECT_EQ(ListKindAfterEntry("A.TXT", ""), ListKind::Met);
  EXPECT_EQ(ListKindAfterEntry("A.TXT", "1"), ListKind::DateTime);
  EXPECT_EQ(ListKindAfterEntry("BIH", "1"), ListKind::DateTime);
}

TEST(EventListFile, InsertAppendsAndSetsKindAgain) {
  const std::string more = "\"B\",\"01/02/1990  00:00:00\"\r\n";
  EventList list;
  list.entries = {{"A", "+0/00:00:00"}};
  list.listKind = ListKind::Met;
  ParseEventList(more, "LAUNCH.TXT", list, STEP);
  ASSERT_EQ(list.entryCount(), 2);
  EXPECT_EQ(list.entries[1].eventText, "B");
  EXPECT_EQ(list.listKind, ListKind::DateTime);
  // The list now has three entries, the last two of them dates; the name alone turns the kind to
  // Hold.
  ParseEventList(more, "HOLDS.BIH", list, STEP);
  EXPECT_EQ(list.listKind, ListKind::Hold);
}

TEST(EventListFile, FileOperations) {
  platform::MemoryFiles files;
  EventList list;
  // A missing file is an answer, not a failure: false comes back and the list stays empty.
  EXPECT_FALSE(ReadEventFile(files, "NONE.TXT", list, STEP));
  EXPECT_EQ(list.entryCount(), 0);

  list.entries = {{"A", "+0/00:00:00"}};
  EXPECT_EQ(EventFileBytes(list), "\"A\",\"+0/00:00:00\"\r\n");
  files.files["A.TXT"] = EventFileBytes(list);
  list.entries.clear();
  EXPECT_EQ(EventFileBytes(list), "");

  // A failure other than a missing file goes to the caller.
  platform::FailingFiles failing(files, 1, platform::FAIL_ACCESS);
  EXPECT_THROW(ReadEventFile(failing, "A.TXT", list, STEP), platform::Failure);
}

TEST(EventListFile, OddNumberOfItemsFailsAndLeavesList) {
  // The item counts are 1, 3, 3 and 1. In the third, the comma before the line end promises one
  // more, empty item.
  for (std::string bytes :
       {"\"A\"\r\n", "\"A\",\"B\"\r\n\"C\"\r\n", "\"A\",\"B\",\r\n", "A\r\n\r\n"}) {
    EventList list;
    list.entries = {{"kept", "+0/00:00:00"}};
    list.listKind = ListKind::Met;
    EXPECT_EQ(FailureCode(bytes, "LAUNCH.TXT", list), platform::FAIL_PAST_END) << bytes;
    EXPECT_EQ(list.entryCount(), 1);
    EXPECT_EQ(list.listKind, ListKind::Met);
  }
}

TEST(EventListFile, EntryLimit) {
  EventList list;
  EXPECT_EQ(FailureCode(Lines(MAX_ENTRIES), "A.TXT", list), 0);
  EXPECT_EQ(list.entryCount(), MAX_ENTRIES);

  EventList full;
  EXPECT_EQ(FailureCode(Lines(MAX_ENTRIES + 1), "A.TXT", full), platform::FAIL_LIST_FULL);
  EXPECT_EQ(full.entryCount(), 0);

  // An insert that would bring the 1001st entry stores none of its entries.
  EventList nearlyFull;
  // With 999 entries held, two more would make 1001 and are refused together, while one more fills
  // the list to 1000. Parsing no bytes then still succeeds, since it adds no entry, and the next
  // single line fails.
  ParseEventList(Lines(MAX_ENTRIES - 1), "A.TXT", nearlyFull, STEP);
  EXPECT_EQ(FailureCode(Lines(2), "A.TXT", nearlyFull), platform::FAIL_LIST_FULL);
  EXPECT_EQ(nearlyFull.entryCount(), MAX_ENTRIES - 1);
  EXPECT_EQ(FailureCode(Lines(1), "A.TXT", nearlyFull), 0);
  EXPECT_EQ(FailureCode("", "A.TXT", nearlyFull), 0);
  EXPECT_EQ(FailureCode(Lines(1), "A.TXT", nearlyFull), platform::FAIL_LIST_FULL);

  EventList unbounded;
  EXPECT_EQ(FailureCode(Lines(MAX_ENTRIES + 1), "A.TXT", unbounded, NO_ENTRY_LIMIT), 0);
  EXPECT_EQ(unbounded.entryCount(), MAX_ENTRIES + 1);
}

}  // namespace
}  // namespace formats
