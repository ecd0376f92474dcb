// Tests of the synchronize: its sort keys and orders, and on the editor's
// screen its back-up "OLD.TXT", its messages and its file writes.

#include "tools/synchronize.h"

#include <set>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/failure.h"
#include "tools/editor_session.h"
#include "tools/step_references.h"

namespace tools {
namespace {

using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

// Direct tests come first: they call the key functions and SortEntries on lists built in memory,
// where the list kind and the texts decide the order. The later tests drive the whole editor
// through EditorVisit: files are planted, Open and the key calls prepare the input, and a run uses
// it up. Screen rows, file contents and name origins are then compared. Those tests share UNSORTED
// and SORTED, the same three entries before and after the synchronize, so a file can be recognised
// as one state or the other.
TEST(SynchronizeKeys, DatesSortByTheirTextYearFirstAndMetsByTheirDigits) {
  EXPECT_EQ(SortableDateText("12/31/1990  23:00:00"), "1990/12/31  23:00:00");
  EXPECT_EQ(SortableDateText("01/02"), "/01/02  01/02");  // a short text stays in bounds
  const struct {
    const char* met;
    double key;
  } cases[] = {{"+02/13:45:00", 2134500},
               {"-00/01:00:00", -10000},
               {"+1/00:00:00", 1000000},
               {"+01/00:00:00", 1000000},
               {"+123/01:02:03", 123010203}};
  for (const auto& c : cases) EXPECT_EQ(MetSortKey(c.met), c.key) << c.met;
  EXPECT_EQ(DateTextFromSortable("1990/12/31  23:00:00"), "12/31/1990  23:00:00");
}

// Each list holds a single entry, so nothing can change place and only the rewriting of the text
// shows. A date followed by an eight-character time comes back with exactly two blanks between
// them, whether it had none, one or three.
TEST(SynchronizeOrder, DatesComeBackInTheDateAndTimeFormOtherTextsAsTheyWere) {
  const struct {
    const char* time;
    const char* written;
  } cases[] = {
      {"04/12/1981 07:00:03", "04/12/1981  07:00:03"},
      {"04/12/198107:00:03", "04/12/1981  07:00:03"},
      {"04/12/1981   07:00:03", "04/12/1981  07:00:03"},
      {"01/01/2001  00:00:00", "01/01/2001  00:00:00"},
      // Too short for a date and a time: the way back would garble it.
      {"12/25/1995", "12/25/1995"},
      {"1:00", "1:00"},
      {"+00/00:01:00", "+00/00:01:00"},
      {"x y", "x y"},
  };
  // The rewriting goes by the text and not by the kind of the list, so every case must give the
  // same result under both kinds.
  for (formats::ListKind listKind : {formats::ListKind::Met, formats::ListKind::DateTime}) {
    for (const auto& c : cases) {
      formats::EventList list;
      list.listKind = listKind;
      list.entries.push_back({"E", c.time});
      SortEntries(list);
      EXPECT_EQ(list.entries[0].timeText, c.written)
          << c.time << " in kind " << formats::ListKindDigit(listKind);
    }
  }
}

// Under Met the numeric keys decide: -00/00:01:00 gives -100 and goes before the three entries of
// key 100, which stay in the order 1, 2, 4. Under DateTime the METs compare as text, and since '+'
// precedes '-' in ASCII, -00/00:01:00 lands after +00/00:02:00 although it is the earlier time.
TEST(SynchronizeOrder, PutsEachKindOfListIntoTimeOrder) {
  const struct {
    const char* what;
    formats::ListKind listKind;
    std::vector<std::string> times;  // entry i is named by its place, "1", "2", ...
    std::vector<std::string> order;
  } cases[] = {
      {"METs",
       formats::ListKind::Met,
       {"+01/00:00:00", "-00/02:00:00", "+00/00:08:30"},
       {"2", "3", "1"}},
      {"equal times keep their order",
       formats::ListKind::Met,
       {"+00/00:01:00", "+0/00:01:00", "-00/00:01:00", "+00/00:01:00"},
       {"3", "1", "2", "4"}},
      {"dates across years",
       formats::ListKind::DateTime,
       {"01/01/1991  01:00:00", "12/31/1990  23:00:00", "01/01/2000  00:00:00"},
       {"2", "1", "3"}},
      {"an MET first: dates count as MET zero",
       formats::ListKind::Met,
       {"+00/01:00:00", "04/12/1981  07:00:03", "-00/01:00:00"},
       {"3", "2", "1"}},
      {"a date first: METs as text before the dates",
       formats::ListKind::DateTime,
       {"04/12/1981  07:00:03", "+00/00:02:00", "-00/00:01:00", "+00/00:01:00"},
       {"4", "2", "3", "1"}},
      {"others follow all in their order",
       formats::ListKind::Met,
       {"+00/00:02:00", "later", "", "-00/00:01:00"},
       {"4", "1", "2", "3"}},
      {"others follow dates too",
       formats::ListKind::DateTime,
       {"x", "04/12/1981  07:00:03", "+00/00:01:00"},
       {"3", "2", "1"}},
      {"one entry", formats::ListKind::Met, {"+00/00:01:00"}, {"1"}},
      {"none", formats::ListKind::Met, {}, {}},
  };
  for (const auto& c : cases) {
    formats::EventList list;
    list.listKind = c.listKind;
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      // Naming an entry by its original place lets the result be read as a list of numbers, and
      // lets the check below find the time the entry started with.
      list.entries.push_back({std::to_string(i + 1), c.times[i]});
    }
    SortEntries(list);
    std::vector<std::string> order;
    for (const formats::EventEntry& entry : list.entries) {
      order.push_back(entry.eventText);
      // Entries move whole; texts in their stored forms are not rewritten.
      EXPECT_EQ(entry.timeText, c.times[std::stoul(entry.eventText) - 1]) << c.what;
    }
    EXPECT_EQ(order, c.order) << c.what;
  }
}

// All five entries have the same time text, so only the event text, which carries the hold's
// length, can decide. It compares character by character and not as a number: "10/00:00:00" comes
// before "2/00:00:00" because '1' is less than '2'.
TEST(SynchronizeOrder, HoldsSortByTheTextOfTheirMet) {
  formats::EventList list;
  list.listKind = formats::ListKind::Hold;
  for (const char* hold : {"2/00:00:00", "0/00:20:00", "10/00:00:00", "0/00:09:00", "1/03:00:00"}) {
    list.entries.push_back({hold, "0/00:01:00"});
  }
  SortEntries(list);
  std::vector<std::string> order;
  for (const formats::EventEntry& entry : list.entries) order.push_back(entry.eventText);
  EXPECT_EQ(order, (std::vector<std::string>{"0/00:09:00", "0/00:20:00", "1/03:00:00",
                                             "10/00:00:00", "2/00:00:00"}));
}

// The sort keys are 1000000, -20000 and 830 in this order, so every entry changes its place when
// the list is sorted.
const std::string UNSORTED =
    ListBytes({{"Orbit", "+01/00:00:00"}, {"Hold", "-00/02:00:00"}, {"Burn", "+00/00:08:30"}});
const std::string SORTED =
    ListBytes({{"Hold", "-00/02:00:00"}, {"Burn", "+00/00:08:30"}, {"Orbit", "+01/00:00:00"}});

// No Enter follows the "s", so the keys run out while the completion message still waits, and the
// screen can be read with the message on it. Both files are already written by then.
TEST(Synchronize, KeepsTheFileAsOldTxtAndWritesTheSortedList) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = UNSORTED;
  visit.Open("list.txt");
  visit.Type("s");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(
      visit.ScreenRow(12),
      Centred("The file your synchronizing has been renamed 'OLD.TXT' if you need to reuse it."));
  EXPECT_EQ(visit.ScreenRow(16), Centred("SYNCHRONIZING COMPLETE..PRESS <ENTER> TO CONTINUE"));
  EXPECT_EQ(visit.At(16, 16).fg, shared::YELLOW);
  EXPECT_EQ(visit.ScreenRow(25), std::string(80, ' '));  // no help line meanwhile
  EXPECT_EQ(visit.files.files["OLD.TXT"], UNSORTED);
  // The list's name was entered when it was opened and counts as typed. The back-up's name is the
  // program's own and counts as picked.
  EXPECT_EQ(visit.files.origins["OLD.TXT"], platform::NameOrigin::Picked);
  EXPECT_EQ(visit.files.files["LIST.TXT"], SORTED);
  EXPECT_EQ(visit.files.origins["LIST.TXT"], platform::NameOrigin::Typed);
}

// The first Enter closes the completion message; the Escape and the "a" before it must have no
// effect. An Escape that got through would end the visit early and leave keys unread, which the
// KeysLeft check would show.
TEST(Synchronize, WaitsForEnterAndASecondRunKeepsWhatTheFirstWrote) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = UNSORTED;
  visit.Open("list.txt");
  visit.Down(2);
  visit.Type("s");
  visit.Escape();  // ignored by the completion message
  visit.Type("a\r");
  // The bar keeps its place in the list and does not follow its entry. Hold stood second before
  // the sort and Burn stands there after it, so a bar that moved along with Hold would delete the
  // wrong entry.
  visit.Type("dys\r");  // the bar's place now holds Burn, which is deleted
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.console.KeysLeft(), 0u);
  // The back-up is the file as the first run wrote it, still with Burn. The deletion had changed
  // only the list in memory, and it reaches the disk with the second run.
  EXPECT_EQ(visit.files.files["OLD.TXT"], SORTED);
  EXPECT_EQ(visit.files.files["LIST.TXT"],
            ListBytes({{"Hold", "-00/02:00:00"}, {"Orbit", "+01/00:00:00"}}));
  EXPECT_TRUE(visit.BarRows().empty());
  EXPECT_EQ(visit.ScreenRow(25), Centred(HELP_LINE));
}

// With no NEW.TXT on disk there is nothing to keep, so an OLD.TXT from earlier work must survive
// the synchronize.
TEST(Synchronize, AListNeverWrittenMakesNoBackUp) {
  EditorVisit visit;
  visit.files.files["OLD.TXT"] = "earlier";
  visit.Open("new.txt");
  visit.Type("yLiftoff\r+00/00:00:10\rs\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["OLD.TXT"], "earlier");
  EXPECT_EQ(visit.files.files["NEW.TXT"], ListBytes({{"Liftoff", "+00/00:00:10"}}));
}

TEST(Synchronize, AFailureAtAnyFileStepKeepsTheEditorOpenAndTheListWholeUnderItsName) {
  // Each file operation of the synchronize, and of the save after it, fails
  // in turn. The editor stays open and says which file was not saved; the
  // next Escape (or the one after a save that failed) saves the list.
  const auto script = [](testing::EditorVisit& visit) {
    visit.files.files["LIST.TXT"] = UNSORTED;
    visit.files.files["OLD.TXT"] = "earlier";
    visit.Open("list.txt");
  };
  // Operations count from 1, so a failure point of 0 never comes up. This visit only measures how
  // many operations opening the list takes; if that were 5, the loop below would begin with
  // operation 6, the first one after the opening.
  testing::FailingVisit counted(0);
  script(counted);
  counted.RunUntilKeysRunOut();
  // Which message appears depends on the operation that failed, so the texts are gathered over all
  // runs and looked up after the loop.
  std::set<std::string> messages;
  // The loop has no fixed end, so it keeps covering every step if the number of file operations
  // changes.
  for (int failAt = counted.failing.operations + 1;; ++failAt) {
    testing::FailingVisit visit(failAt);
    script(visit);
    visit.Type("s\r");
    visit.Escape();
    visit.Escape();
    visit.Run();
    if (visit.failing.operations < failAt) break;  // no operation was left to fail
    const std::string& list = visit.files.files["LIST.TXT"];
    // Either complete version will do, depending on where the failure fell. A list cut short or
    // missing would equal neither.
    EXPECT_TRUE(list == UNSORTED || list == SORTED) << failAt;
    const std::string& old = visit.files.files["OLD.TXT"];
    EXPECT_TRUE(old == "earlier" || old == UNSORTED) << failAt;
    // A work file left behind by a failed step would raise this count.
    EXPECT_EQ(visit.files.files.size(), 3u) << failAt;
    messages.insert(visit.ScreenRow(23));
  }
  EXPECT_TRUE(messages.contains(Centred("LIST.TXT NOT SAVED - DISK FULL - S OR ESC TO TRY AGAIN")));
  EXPECT_TRUE(messages.contains(Centred("OLD.TXT NOT SAVED - DISK FULL - S OR ESC TO TRY AGAIN")));
  EXPECT_TRUE(messages.contains(Centred("LIST.TXT NOT SAVED - DISK FULL - ESC TO TRY AGAIN")));
}

}  // namespace
}  // namespace tools
