// Screen tests of the editor's entry commands: each runs on a small list file
// and is checked by the bytes written on ESC.

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/failure.h"
#include "tools/step_references.h"

namespace tools {
namespace {

using platform::SCAN_INSERT;
using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

// The times rise by ten minutes while the entries added to this list are mostly at five, so a new
// entry that stays in second or third place shows that the list is not sorted by time.
const std::string THREE =
    ListBytes({{"A", "+00/00:10:00"}, {"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}});

// A list of `count` entries, all at the same time.
std::string LongList(int count) {
  // The lines are already in the quoted form that the editor writes, with CR and LF, so a list
  // that was not changed must come back byte for byte.
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "\"E\",\"+00/00:01:00\"\r\n";
  return bytes;
}

// The new entry takes the place of the one under the bar and pushes that one down. After three
// Downs the bar is on C, so New becomes the third entry and C the fourth.
TEST(EditorAdd, PutsTheNewEntryInPlaceOfTheOneUnderTheBar) {
  const struct {
    const char* before;  // keys before A: d = Down, y = delete it
    std::string expected;
  } cases[] = {
      {"d", ListBytes({{"New", "+00/00:05:00"},
                       {"A", "+00/00:10:00"},
                       {"B", "+00/00:20:00"},
                       {"C", "+00/00:30:00"}})},
      {"ddd", ListBytes({{"A", "+00/00:10:00"},
                         {"B", "+00/00:20:00"},
                         {"New", "+00/00:05:00"},
                         {"C", "+00/00:30:00"}})},
      // No entry under the bar yet: the new entry goes first.
      {"", ListBytes({{"New", "+00/00:05:00"},
                      {"A", "+00/00:10:00"},
                      {"B", "+00/00:20:00"},
                      {"C", "+00/00:30:00"}})},
      // After the last entry is deleted the bar stands past the end: A appends.
      {"dddy", ListBytes({{"A", "+00/00:10:00"}, {"B", "+00/00:20:00"}, {"New", "+00/00:05:00"}})},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = THREE;
    visit.Open("list.txt");
    for (const char* k = c.before; *k; ++k) {
      if (*k == 'd') visit.Down();
      if (*k == 'y') visit.Type("dy");
    }
    visit.Type("aNew\r+00/00:05:00\r");
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], c.expected) << "keys " << c.before;
  }
}

// The form already used in the list decides how a typed time is stored. In an MET list the date
// becomes the time since launch: from 04/12/1981 07:00:03 to 04/14/1981 13:20:56 is 2 days and
// 06:20:53. A date list keeps the date, with slashes, colons and two blanks between the parts.
TEST(EditorAdd, StoresTheTimeInTheFormOfTheList) {
  const struct {
    const char* name;
    std::string bytes;
    const char* typed;
    std::string expected;
  } cases[] = {
      {"LIST.TXT", ListBytes({{"A", "+00/00:10:00"}}), "Dock\r04/14/1981  13:20:56\r",
       ListBytes({{"Dock", "+02/06:20:53"}, {"A", "+00/00:10:00"}})},
      {"DATES.TXT", ListBytes({{"A", "04/12/1981  07:00:03"}}), "Xmas\r12-25-1995 08.00.00\r",
       ListBytes({{"Xmas", "12/25/1995  08:00:00"}, {"A", "04/12/1981  07:00:03"}})},
      // A rejected hold is asked again; the sign is dropped.
      {"HOLDS.BIH", ListBytes({{"0/00:09:00", "0/00:10:00"}}), "1:00\r+0/00:30:00\r+0/00:05:00\r",
       ListBytes({{"0/00:30:00", "0/00:05:00"}, {"0/00:09:00", "0/00:10:00"}})},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files[c.name] = c.bytes;
    visit.Open(c.name);
    visit.Down();
    visit.Type(std::string("a") + c.typed);
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files[c.name], c.expected) << c.name;
  }
}

// With no entry to follow, a typed date is still stored as time since launch, and the heading over
// the list offers both forms.
TEST(EditorAdd, TheFirstEntryOfAnEmptyEventListDecidesItsKind) {
  EditorVisit visit;
  visit.files.files["EMPTY.TXT"] = "";
  visit.Open("empty.txt");
  visit.Type("aDock\r04/14/1981  13:20:56\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["EMPTY.TXT"], ListBytes({{"Dock", "+02/06:20:53"}}));
  EXPECT_EQ(visit.ScreenRow(7), Row({{5, "EVENT"}, {57, "MET OR DATE & TIME"}}));
}

TEST(EditorAdd, TypesOnAWhiteBarWithTheFormatHintAndAsksARejectedTimeAgain) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  // The list starts on screen row 8, so two Downs put the bar on B in row 9. That row is where the
  // new entry is typed, and B moves to row 10.
  visit.Down(2);
  visit.Type("aNew\r");
  // The keys stop after the event name, which leaves the screen as it stands while the time is
  // being asked for.
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(9), Row({{3, "?"}, {5, "New"}, {58, "?"}}));
  EXPECT_EQ(visit.At(9, 1).bg, shared::BLUE);
  EXPECT_EQ(visit.At(9, 5), (platform::Cell{'N', shared::BLUE, shared::WHITE}));
  EXPECT_EQ(visit.At(9, 80).bg, shared::WHITE);
  EXPECT_EQ(visit.ScreenRow(10), Row({{5, "B"}, {60, "+00/00:20:00"}}));  // moved down
  EXPECT_EQ(visit.ScreenRow(23),
            Centred("TIME FORMAT:   +-DD/HH:MM:SS   OR   MM/DD/YYYY  HH:MM:SS"));
  EXPECT_EQ(visit.At(23, 13).fg, shared::YELLOW);

  EditorVisit rejected;
  rejected.files.files["LIST.TXT"] = THREE;
  rejected.Open("list.txt");
  rejected.Down(2);
  rejected.Type("aNew\r+1:00\r");
  rejected.RunUntilKeysRunOut();
  // The message is centred in the event part of the same row, 19 characters from column 40 - 9 =
  // 31. The first 60 columns are compared here, and the rest of the row, where the rejected time
  // stood, two checks below.
  EXPECT_EQ(rejected.ScreenRow(9).substr(0, 60),
            Row({{3, "?"}, {5, "New"}, {31, "ERROR ON TIME INPUT"}, {58, "?"}}).substr(0, 60));
  EXPECT_EQ(rejected.At(9, 31).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(rejected.ScreenRow(9).substr(59), std::string(21, ' '));  // old answer cleared
}

// 1000 entries is the limit. The refusal comes at the A key, before any question is asked, and
// saving afterwards must give back the same 1000 lines.
TEST(EditorAdd, OnAFullListIsRefusedAndTheListKept) {
  EditorVisit visit;
  visit.files.files["FULL.TXT"] = LongList(1000);
  visit.Open("full.txt");
  visit.Down();
  visit.Type("a");
  visit.Escape();  // taken by the list screen, not by an entry
  visit.Run();
  EXPECT_EQ(visit.ScreenRow(23), Centred("LIST IS FULL (1000 ENTRIES)"));
  // The message has 27 characters and so starts at column 40 - 13 = 27.
  EXPECT_EQ(visit.At(23, 27).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(visit.files.files["FULL.TXT"], LongList(1000));
}

// A typed time counts from the launch but is stored relative to the landing, which is 2 days and
// 03:20:54 after launch. Typing exactly that gives zero, written with a minus sign, and 11:20:57
// on 04/14/1981 is one hour after the landing. The old +00/00:30:00 must therefore be kept as
// text: converted once more it would end up more than two days before the landing.
TEST(EditorUpdate, EmptyAnswersKeepTheOldTextsEvenInTheLandingList) {
  // Half an hour after the landing; normalising it again would read it as
  // counting from the launch.
  const std::string landing = ListBytes({{"Wheels stop", "+00/00:30:00"}});
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"\r\r", landing},
      {"\r+1:00\r\r", landing},  // a rejected time, then the old one back
      {"Touchdown\r+02/03:20:54\r", ListBytes({{"Touchdown", "-00/00:00:00"}})},
      {"\r04/14/1981  11:20:57\r", ListBytes({{"Wheels stop", "+00/01:00:00"}})},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["LANDING.TXT"] = landing;
    visit.Open("landing.txt", 5);
    visit.Down();
    visit.Type(std::string("u") + c.typed);
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files["LANDING.TXT"], c.expected) << c.typed;
  }
}

// The first text is the hold and the second its duration. In the last case Enter keeps the old
// hold, the duration 1:00 is rejected, and the next answer, 0/00:30:00, is taken as the hold
// again; the final Enter keeps the old duration.
TEST(EditorUpdate, AHoldListChecksBothTextsAndABadDurationAsksForTheHoldAgain) {
  const std::string holds = ListBytes({{"0/00:09:00", "0/00:10:00"}});
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"+0/00:20:00\r\r", ListBytes({{"0/00:20:00", "0/00:10:00"}})},
      {"bad\r0/00:09:30\r0/00:11:00\r", ListBytes({{"0/00:09:30", "0/00:11:00"}})},
      {"\r1:00\r0/00:30:00\r\r", ListBytes({{"0/00:30:00", "0/00:10:00"}})},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["HOLDS.BIH"] = holds;
    visit.Open("holds.bih");
    visit.Down();
    visit.Type(std::string("u") + c.typed);
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files["HOLDS.BIH"], c.expected) << c.typed;
  }
  // Asked again as it was asked first: in bright white on blue after the hint.
  EditorVisit visit;
  visit.files.files["HOLDS.BIH"] = holds;
  visit.Open("holds.bih");
  visit.Down();
  visit.Type("ubad\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.At(8, 3), (platform::Cell{'?', shared::WHITE, shared::BLUE}));
  EXPECT_EQ(visit.At(8, 30).bg, shared::WHITE);  // the rejected answer wiped from the bar
  EXPECT_EQ(visit.ScreenRow(23), Centred("TIME FORMAT:   D/HH:MM:SS"));
}

TEST(EditorUpdate, BlanksTheEventColumnAndLeavesTheTimeVisible) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  visit.Down();
  visit.Type("u");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(8), Row({{3, "?"}, {60, "+00/00:10:00"}}));
  // Column 58 is where the question mark for the time will stand. It is still blank because the
  // event is asked for first.
  EXPECT_EQ(visit.At(8, 58), (platform::Cell{' ', shared::BLUE, shared::WHITE}));
}

// Entries are matched by their text, not by the time it stands for: C means the same nine minutes
// but is written with one day digit, so it keeps its old time.
TEST(EditorMultiUpdate, GivesTheNewTimeToEveryEntryWithExactlyTheOldText) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = ListBytes(
      {{"A", "+00/00:09:00"}, {"B", "+00/00:09:00"}, {"C", "+0/00:09:00"}, {"D", "+00/00:20:00"}});
  visit.Open("list.txt");
  visit.Down();
  // The first Enter answers the event question and keeps the name; the new time follows. B changes
  // along with A although the bar never reaches it.
  visit.Type("m\r+00/00:10:00\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], ListBytes({{"A", "+00/00:10:00"},
                                                      {"B", "+00/00:10:00"},
                                                      {"C", "+0/00:09:00"},
                                                      {"D", "+00/00:20:00"}}));
}

TEST(EditorDelete, AsksAndDeletesOnlyOnYes) {
  EditorVisit asked;
  asked.files.files["LIST.TXT"] = THREE;
  asked.Open("list.txt");
  asked.Down();
  asked.Type("d");
  asked.RunUntilKeysRunOut();
  EXPECT_EQ(asked.ScreenRow(23), Centred("DO YOU WANT TO DELETE THIS LINE (Y/N)"));
  // The question has 37 characters and starts at column 40 - 18 = 22.
  EXPECT_EQ(asked.At(23, 22).fg, shared::YELLOW);

  // The line asked about is under the bar, also after a redraw (here the help
  // screen's) that left no bar drawn.
  EditorVisit shown;
  shown.files.files["LIST.TXT"] = THREE;
  shown.Open("list.txt");
  shown.Down(2);
  // The h opens the help screen, the x leaves it, and the d then asks about the entry the bar was
  // on before.
  shown.Type("hxd");
  shown.RunUntilKeysRunOut();
  // Bar rows count from the first line of the list, so 2 is screen row 9.
  EXPECT_EQ(shown.BarRows(), std::vector<int>{2});
  EXPECT_EQ(shown.At(9, 5), (platform::Cell{'B', shared::BLUE, shared::WHITE}));
  EXPECT_EQ(shown.At(9, 60), (platform::Cell{'+', shared::BLUE, shared::WHITE}));

  // A capital Y deletes as a small one does, and neither x nor n deletes anything. Deleting the
  // last remaining entry leaves an empty file, while the heading stays on the screen.
  const struct {
    std::string bytes;
    const char* keys;
    std::string expected;
  } cases[] = {
      {THREE, "dxn", THREE},
      {THREE, "dY", ListBytes({{"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}})},
      {ListBytes({{"A", "+00/00:10:00"}}), "dy", ""},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = c.bytes;
    visit.Open("list.txt");
    visit.Down();
    visit.Type(c.keys);
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], c.expected) << c.keys;
    EXPECT_EQ(visit.ScreenRow(7), Row({{5, "EVENT"}, {57, "MET OR DATE & TIME"}}));
  }
}

TEST(EditorCommands, WithNoEntryUnderTheBarOnlyAddActsAtTheTopOfThePage) {
  // Right after loading, and after a page change, no entry is under the bar:
  // U, M and D do nothing and A puts the new entry first on the page shown.
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 1; i <= 20; ++i) entries.push_back({"E" + std::to_string(i), "+00/00:01:00"});
  const std::string twenty = ListBytes(entries);
  // A page holds 15 entries, so index 15 is the first place on page 2.
  entries.insert(entries.begin() + 15, {"New", "+00/00:05:00"});
  const std::string added = ListBytes(entries);

  EditorVisit loaded;
  loaded.files.files["LIST.TXT"] = THREE;
  loaded.Open("list.txt");
  // The keys are chosen to do damage if a command did act: after U the letters xm and Enter would
  // become a new event text, and after D the y would confirm the deletion.
  loaded.Type("uxm\rdy");
  loaded.Escape();
  loaded.Run();
  EXPECT_EQ(loaded.files.files["LIST.TXT"], THREE);

  EditorVisit paged;
  paged.files.files["LIST.TXT"] = twenty;
  paged.Open("list.txt");
  // The bar is moved down on page 1 first, so the page change has an entry to take it off. The
  // three Downs must not decide where the new entry goes.
  paged.Down(3);
  paged.Press(platform::SCAN_PAGE_DOWN);
  paged.Type("uxm\rdyaNew\r+00/00:05:00\r");
  paged.Escape();
  paged.Run();
  EXPECT_EQ(paged.files.files["LIST.TXT"], added);
  EXPECT_EQ(paged.ScreenRow(8), Row({{5, "New"}, {60, "+00/00:05:00"}}));
}

TEST(EditorCommands, AddAfterTheOnlyEntryOfTheLastPageWasDeletedAppendsOnThatPage) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 1; i <= 16; ++i) entries.push_back({"E" + std::to_string(i), "+00/00:01:00"});
  // The starting list is built before the last element is replaced. The same vector then serves as
  // the expected result, with New in sixteenth place.
  const std::string sixteen = ListBytes(entries);
  entries.back() = {"New", "+00/00:05:00"};

  EditorVisit visit;
  visit.files.files["LIST.TXT"] = sixteen;
  visit.Open("list.txt");
  visit.Press(platform::SCAN_PAGE_DOWN);
  visit.Down();
  visit.Type("dy");  // page 2 is empty now: page 1 is drawn
  visit.Type("aNew\r+00/00:05:00\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], ListBytes(entries));
  // The sixteenth entry is the first on page 2, so the screen has to go back to that page: New
  // stands alone on row 8 and the row below is empty.
  EXPECT_EQ(visit.ScreenRow(8), Row({{5, "New"}, {60, "+00/00:05:00"}}));
  EXPECT_EQ(visit.ScreenRow(9), std::string(80, ' '));
}

// The entries go to the end in the order of their file, not to the bar, and their texts are copied
// without conversion, so dates and METs can stand side by side in the saved list.
TEST(EditorInsert, AppendsTheEntriesOfAFileOfTheSameExtension) {
  EditorVisit visit;
  visit.files.files["DATES.TXT"] = ListBytes({{"A", "04/12/1981  07:00:03"}});
  visit.files.files["MORE.TXT"] = ListBytes({{"B", "04/13/1981  07:00:03"}, {"C", "+01/00:00:00"}});
  visit.Open("dates.txt");
  visit.Press(SCAN_INSERT);
  visit.Type("more.txt\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["DATES.TXT"], ListBytes({{"A", "04/12/1981  07:00:03"},
                                                       {"B", "04/13/1981  07:00:03"},
                                                       {"C", "+01/00:00:00"}}));
  // The last entry read, an MET, makes it an MET list.
  EXPECT_EQ(visit.ScreenRow(7), Row({{5, "EVENT"}, {57, "MET OR DATE & TIME"}}));
}

// HOLDS.BIH is not among the files here, yet the message is about the extension: that is checked
// before the file is looked for. The question then stands on row 12 again, without the rejected
// name.
TEST(EditorInsert, AsksAgainForAFileOfAnotherExtension) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  visit.Press(SCAN_INSERT);
  visit.Type("holds.bih\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(14), Centred("File Must Have The Same Extension As The Main FIle"));
  EXPECT_EQ(visit.ScreenRow(12), Row({{20, "Enter Filename To Insert ?"}}));
}

// An insertion is taken whole or not at all. The first line of ODD.TXT is good but the second has
// no time, so neither is added. TWO.TXT would make 999 + 2 = 1001 entries, and its first line is
// left out too, although there is room for one.
TEST(EditorInsert, RefusesAFileItCannotTakeAndKeepsTheList) {
  const struct {
    const char* typed;  // the file is named in capitals
    const char* bytes;  // nullptr: no such file
    int listSize;
    std::string message;
  } cases[] = {
      {"MORE.TXT", nullptr, 3, "MORE.TXT NOT FOUND"},
      {"ODD.TXT", "\"x\",\"+00/00:01:00\"\r\n\"y\"\r\n", 3, "ODD.TXT CANNOT BE READ"},
      {"TWO.TXT", "\"x\",\"+00/00:01:00\"\r\n\"y\",\"+00/00:02:00\"\r\n", 999,
       "LIST IS FULL (1000 ENTRIES)"},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    // A size of 3 stands for the common three-entry list; any other is built from equal lines.
    const std::string list = c.listSize == 3 ? THREE : LongList(c.listSize);
    visit.files.files["LIST.TXT"] = list;
    if (c.bytes) visit.files.files[std::string(c.typed)] = c.bytes;
    visit.Open("list.txt");
    visit.Press(SCAN_INSERT);
    visit.Type(std::string(c.typed) + "\r");  // typed as named
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.ScreenRow(23), Centred(c.message)) << c.typed;
    EXPECT_EQ(visit.files.files["LIST.TXT"], list) << c.typed;
  }
}

// Escape saves even when no command was used. The input has no quotation marks, blanks round one
// comma, a bare LF and no line end after the last entry; saving puts both entries into the same
// quoted form without those blanks.
TEST(EditorSave, EscapeRewritesAnUnchangedListInTheQuotedForm) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = "Launch,+00/00:00:10\nOrbit , +00/00:08:30";
  visit.Open("list.txt");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"],
            ListBytes({{"Launch", "+00/00:00:10"}, {"Orbit", "+00/00:08:30"}}));
}

}  // namespace
}  // namespace tools
