// Screen tests of the editor's list screen: pages, the edit bar, the date and
// time view and the help screen.

#include <string>
#include <vector>

#include "editor_fixture.h"

namespace tools {
namespace {

using platform::SCAN_DOWN;
using platform::SCAN_PAGE_DOWN;
using platform::SCAN_PAGE_UP;
using platform::SCAN_UP;
using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

// Entries E01 to E<count>, one minute apart.
std::string NumberedList(int count) {
  // Numbers are padded to two digits, so each event has three characters and each time has the
  // full MET form: entry 7 is E07 at +00/00:07:00. The number is also the minute, so keep count at
  // 59 or below.
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 1; i <= count; ++i) {
    std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    entries.push_back({"E" + n, "+00/00:" + n + ":00"});
  }
  return ListBytes(entries);
}

TEST(EditorListScreen, PagesAndTheBarMoveAsTheKeysSay) {
  // 19 entries: page 1 shows E01 to E15, page 2 E16 to E19.
  const struct {
    // Scan codes pressed after the list is open. Just after loading no row has the bar yet, so the
    // first Down goes to row 1 and the first Up to the last row of the page. Sixteen Downs thus
    // reach row 15 and wrap to row 1.
    std::vector<unsigned char> keys;
    const char* pageStart;
    // Counted within the page, from 1 to 15; the screen row is 7 more. On page 2 only rows 1 to 4
    // hold entries, so the bar wraps there after row 4.
    int barRow;
    const char* underBar;
  } cases[] = {
      {{SCAN_DOWN}, "E01", 1, "E01"},
      {{SCAN_DOWN, SCAN_DOWN}, "E01", 2, "E02"},
      {{SCAN_UP}, "E01", 15, "E15"},  // after loading: the page's last row
      {{SCAN_DOWN, SCAN_UP}, "E01", 15, "E15"},
      {std::vector<unsigned char>(16, SCAN_DOWN), "E01", 1, "E01"},
      {{SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}, "E16", 4, "E19"},
      {{SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}, "E16", 1, "E16"},
      {{SCAN_PAGE_DOWN, SCAN_UP}, "E16", 4, "E19"},  // the last entry shown
      {{SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_UP}, "E16", 4, "E19"},
      {{SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_DOWN}, "E16", 1, "E16"},
      {{SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_PAGE_UP, SCAN_DOWN}, "E01", 1, "E01"},
      {{SCAN_PAGE_UP, SCAN_UP}, "E01", 15, "E15"},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["NAV.TXT"] = NumberedList(19);
    visit.Open("nav.txt");
    for (unsigned char key : c.keys) visit.Press(key);
    visit.Escape();
    // The list screen is still on the console when the editor returns, so it can be examined after
    // the run.
    visit.Run();
    const std::string trace = "case ending on " + std::string(c.underBar);
    // Three characters from index 4 are columns 5 to 7, where the event name starts.
    EXPECT_EQ(visit.ScreenRow(8).substr(4, 3), c.pageStart) << trace;
    // Comparing the whole vector also proves that no second bar is left on a row the bar has moved
    // away from.
    EXPECT_EQ(visit.BarRows(), std::vector<int>{c.barRow}) << trace;
    EXPECT_EQ(visit.ScreenRow(7 + c.barRow).substr(4, 3), c.underBar) << trace;
  }
}

TEST(EditorListScreen, FifteenEntriesFillAPageAndTheBarSpansToTheEndOfTheTime) {
  EditorVisit visit;
  // One entry more than a page holds: E15 must be on row 22 and E16 must not spill onto row 23.
  visit.files.files["NAV.TXT"] = NumberedList(16);
  visit.Open("nav.txt");
  visit.Down(2);
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.ScreenRow(7), Row({{5, "EVENT"}, {57, "MET OR DATE & TIME"}}));
  EXPECT_EQ(visit.ScreenRow(8), Row({{5, "E01"}, {60, "+00/00:01:00"}}));
  EXPECT_EQ(visit.ScreenRow(22), Row({{5, "E15"}, {60, "+00/00:15:00"}}));
  EXPECT_EQ(visit.ScreenRow(23), std::string(80, ' '));
  EXPECT_EQ(visit.At(9, 1), (platform::Cell{' ', shared::BLUE, shared::WHITE}));
  // The time starts at column 60 and has 12 characters, so column 71 is its last digit. The bar
  // ends there, and column 72 has the normal blue background again.
  EXPECT_EQ(visit.At(9, 71), (platform::Cell{'0', shared::BLUE, shared::WHITE}));
  EXPECT_EQ(visit.At(9, 72).bg, shared::BLUE);
  // The bar was on this row after the first Down, so its normal colours must have been put back.
  EXPECT_EQ(visit.At(8, 5), (platform::Cell{'E', shared::WHITE, shared::BLUE}));
  // The file is written back as it was read.
  EXPECT_EQ(visit.files.files["NAV.TXT"], NumberedList(16));
}

TEST(EditorListScreen, AnEmptyListShowsOnlyTheHeadingsOfItsKind) {
  const struct {
    const char* name;
    // The extension .BIH is enough to tell a hold list, so its headings show without entries. A
    // .TXT list may hold METs or dates, and with no entry the heading stays blank.
    std::string heading;
  } cases[] = {
      {"EMPTY.TXT", std::string(80, ' ')},  // an event list of no kind yet
      {"EMPTY.BIH", Row({{5, "MET OF HOLD"}, {57, "DURATION OF HOLD"}})},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    // The file exists but has no bytes, so the editor opens it and does not ask whether to create
    // it.
    visit.files.files[c.name] = "";
    visit.Open(c.name);
    // With no entry there is no row for the bar to go to; the keys must neither fail nor draw
    // anything.
    visit.Down();
    visit.Up();
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.ScreenRow(7), c.heading) << c.name;
    for (int row = 8; row <= 22; ++row) EXPECT_EQ(visit.ScreenRow(row), std::string(80, ' '));
    EXPECT_EQ(visit.files.files[c.name], "");
  }
}

TEST(EditorListScreen, TheDateAndTimeViewShowsAnMetListsTimesAsLocalDatesAndTimes) {
  // Longer than either view has room for: 55 columns from 5 to 59 before a MET, and 51 from 5 to
  // 55 before a date and time.
  const std::string longName(60, 'L');
  const std::string list =
      ListBytes({{"Docking", "+02/06:20:53"}, {"Short", "+1:00"}, {longName, "+00/00:00:10"}});
  // The same list is opened twice and only one visit toggles the view, so any difference comes
  // from the T key.
  EditorVisit normal, view;
  for (EditorVisit* visit : {&normal, &view}) {
    visit->files.files["MET.TXT"] = list;
    visit->Open("met.txt");
  }
  view.Type("t");
  normal.Escape();
  view.Escape();
  normal.Run();
  view.Run();
  // A long event text is cut at the time column; the file keeps it whole.
  EXPECT_EQ(normal.ScreenRow(10), Row({{5, longName.substr(0, 55)}, {60, "+00/00:00:10"}}));
  // The launch at 04/12/1981 07:00:03 plus 2 days 06:20:53 gives 04/14/1981 13:20:56.
  EXPECT_EQ(view.ScreenRow(8), Row({{5, "Docking"}, {56, "04/14/1981  13:20:56"}}));
  EXPECT_EQ(view.ScreenRow(9), Row({{5, "Short"}}));  // no MET value, no date
  EXPECT_EQ(view.ScreenRow(10), Row({{5, longName.substr(0, 51)}, {56, "04/12/1981  07:00:13"}}));
  // The view changes only what is shown: after saving, the file still has the METs, the odd
  // "+1:00" and the whole long name.
  EXPECT_EQ(view.files.files["MET.TXT"], list);
}

TEST(EditorListScreen, TheDateAndTimeViewChangesNothingInOtherLists) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"DATES.TXT", ListBytes({{"Launch", "04/12/1981  07:00:03"}})},
      {"HOLDS.BIH", ListBytes({{"0/00:09:00", "0/00:10:00"}})},
  };
  for (const auto& c : cases) {
    EditorVisit normal, view;
    for (EditorVisit* visit : {&normal, &view}) {
      visit->files.files[c.name] = c.bytes;
      visit->Open(c.name);
      visit->Down();
    }
    view.Type("T");
    view.Down(2);  // back on entry 1 of the one-entry page
    normal.Escape();
    view.Escape();
    normal.Run();
    view.Run();
    // Both visits end with the bar on the only entry, so the screen texts can be compared whole.
    EXPECT_EQ(view.console.ScreenText(), normal.console.ScreenText()) << c.name;
  }
}

TEST(EditorHelp, ListsTheKeysOnAScreenOfItsOwn) {
  EditorVisit visit;
  visit.files.files["NAV.TXT"] = NumberedList(3);
  visit.Open("nav.txt");
  visit.Type("h");
  // The script ends while the help waits for a key, so the help screen is still there to be
  // examined.
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(2), Row({{34, "ON LINE HELP"}}));
  const char* keys[] = {"<A>DD an entry",
                        "<D>ELETE an entry",
                        "<INSERT> FILES (combine same type files)",
                        "<M>ULTI-UPDATE entries",
                        "<U>PDATE an entry",
                        "<S>YNCHRONIZE complete file",
                        "<T>OGGLE display MET and Date/Time",
                        "<ESC> SAVE & EXIT",
                        "<UP/DOWN PAGE> scroll through file",
                        "<UP/DOWN ARROW> move edit bar",
                        "<Z> UNDO the last change",
                        "<Q> QUIT (asks to save changes)"};
  // The twelve lines take rows 4 to 15, in the order of the array.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(visit.ScreenRow(4 + i), Row({{20, keys[i]}}));
  EXPECT_EQ(visit.ScreenRow(18), Row({{29, "PRESS ANY KEY TO CONTINUE"}}));
  EXPECT_EQ(visit.At(18, 29).fg, shared::YELLOW);
  // Row 25 is blank here because the list's key line does not belong on the help screen, but its
  // background stays blue.
  for (int row : {1, 3, 16, 17, 19, 25}) EXPECT_EQ(visit.ScreenRow(row), std::string(80, ' '));
  EXPECT_EQ(visit.At(25, 1).bg, shared::BLUE);
}

TEST(EditorHelp, TheKeyThatEndsTheHelpIsNoCommand) {
  EditorVisit visit;
  visit.files.files["NAV.TXT"] = NumberedList(19);
  visit.Open("nav.txt");
  // Three visits to the help, each ended by a key that is a command on the list: Page Down, s and
  // t. Had one also acted as a command, row 8 would show E16 or a date, or OLD.TXT would exist.
  visit.Type("h");
  visit.Press(SCAN_PAGE_DOWN);
  visit.Type("Hs");
  visit.Type("Ht");
  visit.Down();
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.ScreenRow(8), Row({{5, "E01"}, {60, "+00/00:01:00"}}));  // page 1, no date view
  EXPECT_EQ(visit.BarRows(), std::vector<int>{1});
  EXPECT_EQ(visit.files.files.count("OLD.TXT"), 0u);  // no synchronize ran
  EXPECT_EQ(visit.ScreenRow(25), Centred(HELP_LINE));
}

}  // namespace
}  // namespace tools
