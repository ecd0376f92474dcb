// Screen tests of the editor's list file: typed names, a save that fails, a
// file another program changed, the rescue after a signal, files too large.

#include <csignal>
#include <new>
#include <optional>
#include <string>

#include "editor_fixture.h"
#include "formats/file_limits.h"
#include "platform/console.h"
#include "tools/list_file.h"

namespace tools {
namespace {

using platform::SCAN_INSERT;
using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

const std::string THREE =
    ListBytes({{"A", "+00/00:10:00"}, {"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}});
// THREE after Down and "dy": its first entry deleted.
const std::string TWO = ListBytes({{"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}});
const std::string OTHER = ListBytes({{"Written elsewhere", "+00/00:01:00"}});

// Opens LIST.TXT holding THREE and deletes its first entry.
void OpenAndDeleteFirst(EditorVisit& visit) {
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  visit.Down();
  visit.Type("dy");
}

TEST(EditorFiles, ATypedNameIsTheFileAsTypedElseTheFileInCapitals) {
  const std::string unquoted = "A,+00/00:10:00\r\n";
  const std::string quoted = ListBytes({{"A", "+00/00:10:00"}});
  const struct {
    const char* onDisk;   // the list's file before the visit; nullptr: none
    const char* written;  // the file the save writes
  } cases[] = {{"LIST.TXT", "LIST.TXT"}, {"list.txt", "list.txt"}, {nullptr, "LIST.TXT"}};
  for (const auto& c : cases) {
    EditorVisit visit;
    if (c.onDisk) visit.files.files[c.onDisk] = unquoted;
    visit.Open("list.txt");
    if (!c.onDisk) visit.Type("yA\r+00/00:10:00\r");
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files[c.written], quoted) << c.written;
    EXPECT_EQ(visit.files.files.size(), 2u) << c.written;  // the settings and the list
  }
  // The file to insert, found whatever the case typed.
  for (const char* onDisk : {"MORE.TXT", "more.txt"}) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = quoted;
    visit.files.files[onDisk] = ListBytes({{"B", "+00/00:20:00"}});
    visit.Open("list.txt");
    visit.Press(SCAN_INSERT);
    visit.Type("more.txt\r");
    visit.Escape();
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], quoted + ListBytes({{"B", "+00/00:20:00"}})) << onDisk;
  }
}

TEST(EditorSave, AFailedSaveKeepsTheEditorOpenSaysWhyAndEscapeTriesAgain) {
  testing::FailingVisit counted(0);
  OpenAndDeleteFirst(counted);
  counted.RunUntilKeysRunOut();

  // The first file operation of the save fails: the editor stays open with
  // the list as edited and the file as it was.
  testing::FailingVisit failed(counted.failing.operations + 1);
  OpenAndDeleteFirst(failed);
  failed.Escape();
  failed.RunUntilKeysRunOut();
  EXPECT_EQ(failed.ScreenRow(23), Centred("LIST.TXT NOT SAVED - DISK FULL - ESC TO TRY AGAIN"));
  EXPECT_EQ(failed.At(23, 16).fg, shared::YELLOW + shared::BLINK);
  EXPECT_EQ(failed.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}}));
  EXPECT_EQ(failed.files.files["LIST.TXT"], THREE);

  // The same for the save that Q offers: the editor stays.
  testing::FailingVisit quit(counted.failing.operations + 1);
  OpenAndDeleteFirst(quit);
  quit.Type("qy");
  quit.RunUntilKeysRunOut();
  EXPECT_EQ(quit.ScreenRow(23), Centred("LIST.TXT NOT SAVED - DISK FULL - ESC TO TRY AGAIN"));
  EXPECT_EQ(quit.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}}));
  EXPECT_EQ(quit.files.files["LIST.TXT"], THREE);

  // Whichever operation of the save fails, the next Escape saves the list.
  for (int failAt = counted.failing.operations + 1;; ++failAt) {
    testing::FailingVisit visit(failAt);
    OpenAndDeleteFirst(visit);
    visit.Escape();
    visit.Escape();
    visit.Run();
    if (visit.failing.operations < failAt) break;
    EXPECT_EQ(visit.files.files["LIST.TXT"], TWO) << failAt;
    EXPECT_EQ(visit.files.files.size(), 2u) << failAt;
  }
}

// The list is in place but the disk reported an error after (its directory
// could not be flushed): the message says it is saved, the editor stays open
// for it to be read, and the next Escape leaves with no question about a
// change by another program, the editor knowing its own save.
TEST(EditorSave, ASaveTheDiskReportedAnErrorAfterIsSavedAndSaysSo) {
  testing::FailingVisit counted(0);
  OpenAndDeleteFirst(counted);
  counted.RunUntilKeysRunOut();

  // The save's second operation, after the check for changes, is the replace.
  testing::FailingVisit visit(counted.failing.operations + 2);
  visit.failing.flushFails = true;
  OpenAndDeleteFirst(visit);
  visit.Escape();
  visit.ThenDo([&] {
    EXPECT_EQ(visit.ScreenRow(23),
              Centred("LIST.TXT SAVED, BUT THE DISK REPORTED AN ERROR - CHECK IT"));
    EXPECT_EQ(visit.files.files["LIST.TXT"], TWO);
  });
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], TWO);
  EXPECT_EQ(visit.files.files.size(), 2u);
}

TEST(EditorSave, AFileAnotherProgramChangedIsOverwrittenOnlyOnYes) {
  const struct {
    const char* what;
    std::optional<std::string> meanwhile;  // nothing: the file was removed
    std::string question;
  } cases[] = {
      {"changed", OTHER, "LIST.TXT WAS CHANGED BY ANOTHER PROGRAM - OVERWRITE IT (Y/N)"},
      {"removed", std::nullopt, "LIST.TXT WAS REMOVED BY ANOTHER PROGRAM - WRITE IT AGAIN (Y/N)"},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    OpenAndDeleteFirst(visit);
    auto& files = visit.files.files;
    visit.ThenDo([&] {
      if (c.meanwhile) files["LIST.TXT"] = *c.meanwhile;
      if (!c.meanwhile) files.erase("LIST.TXT");
    });
    visit.Escape();
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23), Centred(c.question)) << c.what;
      EXPECT_EQ(visit.At(23, 11).fg, shared::YELLOW) << c.what;
    });
    visit.Type("n");
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23), Centred("SAVE UNDER ANOTHER NAME (Y/N)")) << c.what;
    });
    visit.Type("n");
    // N twice: back to the list as edited, the other program's file untouched.
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23), Centred("NOT SAVED - Q LEAVES WITHOUT SAVING")) << c.what;
      EXPECT_EQ(visit.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}})) << c.what;
      EXPECT_EQ(files.count("LIST.TXT"), c.meanwhile ? 1u : 0u) << c.what;
    });
    visit.Escape();  // asked again
    visit.Type("y");
    visit.Run();
    EXPECT_EQ(files["LIST.TXT"], TWO) << c.what;
  }

  // The synchronize asks first too; N leaves everything as it was.
  EditorVisit sync;
  OpenAndDeleteFirst(sync);
  sync.ThenDo([&] { sync.files.files["LIST.TXT"] = OTHER; });
  sync.Type("sn");
  sync.RunUntilKeysRunOut();
  EXPECT_EQ(sync.files.files["LIST.TXT"], OTHER);
  EXPECT_EQ(sync.files.files.count("OLD.TXT"), 0u);
  EXPECT_EQ(sync.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}}));
}

TEST(EditorRescue, ASignalWritesTheUnsavedListBesideItsFileAndEndsTheProgram) {
  const struct {
    const char* name;
    const char* keys;  // after opening the list; D = Down
    const char* rescue;
    std::optional<std::string> rescued;  // nothing: no rescue file
  } cases[] = {
      {"list.txt", "", "LIST.SAV", std::nullopt},
      {"list.txt", "Ddy", "LIST.SAV", TWO},
      {"list.txt", "DdyDuB2\r", "LIST.SAV", TWO},  // a command cut off half-way
      {"holds.bih", "Ddy", "HOLDS.SAH", ""},
      {"new.txt", "yA\r+00/00:10:00\r", "NEW.SAV", ListBytes({{"A", "+00/00:10:00"}})},
  };
  for (int signal : {SIGHUP, SIGTERM}) {
    for (const auto& c : cases) {
      EditorVisit visit;
      visit.files.files["LIST.TXT"] = THREE;
      visit.files.files["HOLDS.BIH"] = ListBytes({{"0/00:09:00", "0/00:10:00"}});
      visit.Open(c.name);
      for (const char* k = c.keys; *k; ++k) {
        if (*k == 'D') visit.Down();
        if (*k != 'D') visit.Type(std::string(1, *k));
      }
      visit.console.EndWithSignal(signal);
      try {
        visit.Run();
        ADD_FAILURE() << "the signal did not end the editor";
      } catch (const platform::EndRequested& end) {
        EXPECT_EQ(end.signalNumber, signal);
      }
      const auto found = visit.files.files.find(c.rescue);
      ASSERT_EQ(found != visit.files.files.end(), c.rescued.has_value()) << c.name << c.keys;
      if (c.rescued) {
        EXPECT_EQ(found->second, *c.rescued) << c.name << c.keys;
        EXPECT_EQ(visit.files.origins[c.rescue], platform::NameOrigin::Picked);
      }
      EXPECT_EQ(visit.files.files["LIST.TXT"], THREE);
    }
  }
}

TEST(EditorRescue, OpeningTheListOffersTheRescueFileWhichGoesOnceSavedOrDiscarded) {
  const struct {
    bool listOnDisk;
    char answer;
    const char* discard;  // the answer to the second question after N
    std::string saved;    // LIST.TXT after Escape
    bool rescueKept;      // LIST.SAV after Escape
  } cases[] = {{true, 'y', "", TWO, false},
               {true, 'n', "y", THREE, false},
               {true, 'n', "n", THREE, true},
               {false, 'y', "", TWO, false}};
  for (const auto& c : cases) {
    EditorVisit visit;
    auto& files = visit.files.files;
    if (c.listOnDisk) files["LIST.TXT"] = THREE;
    files["LIST.SAV"] = TWO;
    visit.Open("list.txt");
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23),
                Centred("LIST.SAV HOLDS UNSAVED CHANGES OF THIS LIST - LOAD THEM (Y/N)"));
      EXPECT_EQ(visit.ScreenRow(8).substr(0, 5), c.listOnDisk ? "    A" : "     ");
    });
    visit.Type(std::string(1, c.answer));
    if (*c.discard) {
      visit.ThenDo(
          [&] { EXPECT_EQ(visit.ScreenRow(23), Centred("DISCARD THE RESCUED CHANGES (Y/N)")); });
      visit.Type(c.discard);
    }
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(8).substr(0, 5), c.answer == 'y' ? "    B" : "    A");
      // Discarded, the rescue file is gone at once; loaded, it stays until the save.
      EXPECT_EQ(files.count("LIST.SAV"), c.answer == 'y' || c.rescueKept ? 1u : 0u);
    });
    visit.Escape();
    visit.Run();
    EXPECT_EQ(files["LIST.TXT"], c.saved) << c.answer << c.discard;
    EXPECT_EQ(files.count("LIST.SAV"), c.rescueKept ? 1u : 0u) << c.answer << c.discard;
    if (c.rescueKept) {
      EXPECT_EQ(files["LIST.SAV"], TWO);
    }
  }
}

// A rescue file written while the list was open (another editor's, ended
// meanwhile) or one this editor never offered is not removed by a save.
TEST(EditorRescue, ASaveRemovesNoRescueFileItDidNotLoad) {
  for (const bool loadedOne : {false, true}) {
    EditorVisit visit;
    auto& files = visit.files.files;
    files["LIST.TXT"] = THREE;
    if (loadedOne) files["LIST.SAV"] = TWO;
    visit.Open("list.txt");
    if (loadedOne) visit.Type("y");
    visit.ThenDo([&] { files["LIST.SAV"] = OTHER; });
    visit.Down();
    visit.Type("dy");
    visit.Escape();
    visit.Run();
    EXPECT_EQ(files["LIST.SAV"], OTHER) << loadedOne;
    EXPECT_EQ(files["LIST.TXT"], loadedOne ? ListBytes({{"C", "+00/00:30:00"}}) : TWO) << loadedOne;
  }
}

TEST(EditorRescue, ARescueThatCannotBeWrittenIsSaidOnStandardError) {
  testing::FailingVisit counting(0);
  counting.files.files["LIST.TXT"] = THREE;
  counting.Open("list.txt");
  counting.Down();
  counting.Type("dy");
  counting.console.EndWithSignal(SIGHUP);
  EXPECT_THROW(counting.Run(), platform::EndRequested);
  const int rescueWrite = counting.failing.operations;

  testing::FailingVisit visit(rescueWrite);
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  visit.Down();
  visit.Type("dy");
  visit.console.EndWithSignal(SIGHUP);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(visit.Run(), platform::EndRequested);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(visit.files.files.count("LIST.SAV"), 0u);
  EXPECT_NE(said.find("LIST.SAV NOT WRITTEN - "), std::string::npos) << said;
  EXPECT_EQ(visit.files.files["LIST.TXT"], THREE);
}

// Files in which reading one file exhausts the memory.
struct OutOfMemoryFiles : platform::MemoryFiles {
  std::string ReadAll(const std::string& name, int step) override {
    if (name == "HUGE.TXT") throw std::bad_alloc();
    return MemoryFiles::ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    if (name == "HUGE.TXT") throw std::bad_alloc();
    MemoryFiles::ReadInto(name, buffer, step);
  }
};

TEST(EditorFiles, AFileTooLargeOrMemoryExhaustedIsRefusedAndNothingIsLost) {
  const std::string tooLarge(formats::EVENT_LIST_LIMIT + 1, ' ');
  // The insert keeps the list and says why on row 23.
  const struct {
    const char* name;
    std::string message;
  } inserts[] = {{"BIG.TXT", "BIG.TXT CANNOT BE READ - TOO LARGE - OVER 64 MB"},
                 {"HUGE.TXT", "HUGE.TXT CANNOT BE READ - OUT OF MEMORY"}};
  for (const auto& c : inserts) {
    platform::ScriptConsole console;
    OutOfMemoryFiles files;
    files.files = {{"VTXMAIN.INI", testing::EDITOR_SETTINGS},
                   {"LIST.TXT", THREE},
                   {"BIG.TXT", tooLarge},
                   {"HUGE.TXT", THREE}};
    Tools tools{console, files, {}};
    console.Type(std::string("list.txt\r\r\r\r"));
    console.PressExtended(SCAN_INSERT);
    console.Type(std::string(c.name) + "\r");
    console.Type("\x1b");
    RunEventEditor(tools);
    EXPECT_EQ(console.Row(23), Centred(c.message));
    EXPECT_EQ(files.files["LIST.TXT"], THREE);
  }

  // A list too large to edit is refused before the list screen; any key
  // goes back to the menu and the file stays as it was.
  EditorVisit visit;
  visit.files.files["BIG.TXT"] = tooLarge;
  visit.Open("big.txt");
  visit.Type("x");
  visit.Run();
  EXPECT_EQ(visit.ScreenRow(12), Centred("BIG.TXT CANNOT BE EDITED - TOO LARGE - OVER 64 MB"));
  EXPECT_EQ(visit.ScreenRow(14), Centred("PRESS ANY KEY TO RETURN TO THE MENU"));
  EXPECT_EQ(visit.files.files["BIG.TXT"], tooLarge);
  EXPECT_EQ(visit.console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace tools
