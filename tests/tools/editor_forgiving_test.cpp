// Screen tests of the editor's ways back: Escape in its questions and
// commands, Q to leave, Z to undo, and the refusal of answers it cannot use.

#include <map>
#include <string>

#include "editor_fixture.h"
#include "settings_builder.h"

namespace tools {
namespace {

using testing::Centred;
using testing::EditorVisit;
using testing::ListBytes;

// Three entries in time order, ten minutes apart. On the list screen they take rows 8 to 10, so a
// blank row 11 proves that no fourth entry is there. The tests compare saved files byte for byte,
// so the quotes and CRLF line ends from ListBytes count too.
const std::string THREE =
    ListBytes({{"A", "+00/00:10:00"}, {"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}});
// C at 30 minutes stands before A at 10, so a sort has something to change and its undo can be
// seen in row 8.
const std::string UNSORTED = ListBytes({{"C", "+00/00:30:00"}, {"A", "+00/00:10:00"}});
// A std::string and not a char array, so that a literal can be joined to it with +, as in "nycopy"
// + ESC.
const std::string ESC = "\x1b";

// Types keys after the list is open: D is Down, I is Insert, any other is typed.
void Keys(EditorVisit& visit, const std::string& keys) {
  for (char k : keys) {
    if (k == 'D') {
      visit.Down();
    } else if (k == 'I') {
      visit.Press(platform::SCAN_INSERT);
    } else {
      visit.Type(std::string(1, k));
    }
  }
}

TEST(EditorEscape, EveryQuestionOfTheSetUpGoesBackToTheMenuWritingNothing) {
  // Each prefix answers the questions before the one named beside it, and the Escape added below
  // then meets that question. In "landing.txt\r\r\r\r" the four Enters end the name, the GMT
  // difference, the launch date and the launch time, which leaves the landing date open.
  const char* cases[] = {
      "",                              // the file name
      "list.txt\r",                    // the GMT difference
      "list.txt\r\r",                  // the launch date
      "list.txt\r\r\r",                // the launch time
      "landing.txt\r\r\r\r",           // the landing date
      "landing.txt\r\r\r\r\r",         // the landing time
      "new.txt\r\r\r\r",               // whether to create the file
      "new.txt\r\r\r\ry",              // the first event
      "new.txt\r\r\r\ryFirst\r",       // its time
      "new.bih\r\r\r\ry",              // the first hold
      "new.bih\r\r\r\ry0/00:09:00\r",  // its duration
  };
  for (const char* keys : cases) {
    EditorVisit visit;
    // Only LIST.TXT exists, so the cases with new.txt and new.bih reach the question whether to
    // create the file.
    visit.files.files["LIST.TXT"] = THREE;
    // A copy of the whole map, not of one file: the comparison after the run also catches a newly
    // created file and a change to VTXMAIN.INI.
    const std::map<std::string, std::string> before = visit.files.files;
    visit.Type(std::string(keys) + ESC);
    // Run must return by itself. An editor that still asked for a key after the Escape would run
    // out of script, and the ScriptExhausted thrown then would fail the test.
    visit.Run();  // back at the tools menu
    EXPECT_EQ(visit.files.files, before) << keys;
  }
}

TEST(EditorEscape, EveryCommandGivenUpLeavesTheListAsItWas) {
  // The first Down puts the bar on A, so update, multi-update and delete have an entry to work on.
  // Each case stops inside a question, with no Enter after the last text, so that the Escape falls
  // there.
  const char* cases[] = {
      "a",          "aNew\r",  // add: at the event, at its time
      "Du",         "DuX\r",   // update
      "Dm",         "DmX\r",   // multi-update
      "Dd",                    // delete: Escape keeps the line
      "I",          "Iother",  // insert: at the file name
      "DuX\r+00/0",            // update, half a time typed
  };
  for (const char* keys : cases) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = THREE;
    visit.files.files["OTHER.TXT"] = ListBytes({{"O", "+00/00:40:00"}});
    visit.Open("list.txt");
    Keys(visit, keys);
    visit.Type(ESC);
    // The action runs when the editor asks for the key typed next, here the "z" below. By then the
    // Escape has been handled and the list is drawn again, so ThenDo has to stand between the two
    // Type calls.
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(8), Row({{5, "A"}, {60, "+00/00:10:00"}})) << keys;
      EXPECT_EQ(visit.ScreenRow(10), Row({{5, "C"}, {60, "+00/00:30:00"}})) << keys;
      EXPECT_EQ(visit.ScreenRow(11), std::string(80, ' ')) << keys;
      // The key line must be that of the list again, not the one a command shows while it asks.
      EXPECT_EQ(visit.ScreenRow(25), Centred(HELP_LINE)) << keys;
    });
    // Nothing was changed: nothing to undo, and Q leaves without a question.
    visit.Type("z");
    visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(23), Centred("NOTHING TO UNDO")) << keys; });
    visit.Type("q");
    // If the editor held the list to be changed, Q would ask whether to save, find no key left and
    // throw instead of returning.
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], THREE) << keys;
  }
}

TEST(EditorEscape, ACommandSaysOnTheKeyLineThatEscapeCancelsIt) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  visit.Type("a");
  // The script ends while the event question is open, which keeps the command's key line on the
  // screen for the check.
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(25), Centred("<ENTER> ACCEPT    <UP> PREVIOUS ANSWER    <ESC> CANCEL"));
}

TEST(EditorAnswers, UpRecallsThePreviousAnswerToTheSameQuestion) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  // The first add supplies the two answers recalled below: "New" for the event and +00/00:05:00
  // for the time.
  visit.Type("aNew\r+00/00:05:00\r");
  visit.Down();
  visit.Type("a");
  // Each question recalls its own last answer: this Up brings back the event name, the next one
  // the time. The second add therefore makes an exact duplicate, and the list keeps both.
  visit.Up();
  visit.Type("\r");
  visit.Up();
  visit.Type("\r");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], ListBytes({{"New", "+00/00:05:00"},
                                                      {"New", "+00/00:05:00"},
                                                      {"A", "+00/00:10:00"},
                                                      {"B", "+00/00:20:00"},
                                                      {"C", "+00/00:30:00"}}));
}

// Pasted text is no command and answers no question: "dy" pasted on the list
// screen deletes nothing, nor does "y" pasted at the delete question.
TEST(EditorPaste, APasteIsNoCommand) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  const auto paste = [&](const std::string& text) {
    for (char c : text) {
      // The third member marks the key as pasted; character and scan code are those of a typed
      // key.
      visit.console.Press(platform::Key{static_cast<unsigned char>(c), 0, true});
    }
  };
  visit.Down();
  // The pasted q is tested as well: if it counted as a command, the editor would leave or ask
  // before the typed "d" was reached.
  paste("dyq");
  visit.Type("d");
  paste("y");
  // Only this typed n answers the delete question. Had the pasted y been taken, A would be missing
  // from the file that Escape saves.
  visit.Type("n");
  visit.Escape();
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], THREE);
}

TEST(EditorAnswers, TheSetUpAnswersOfAnEarlierVisitAreRecalled) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  // Name, GMT difference by Enter, a launch date, launch time by Enter, then Q from the list. The
  // date differs from the default 04/12/1981, so finding it again proves a recall and not a
  // default.
  visit.Type("list.txt\r\r05/01/1981\r\rq");
  visit.Run();
  // The second run uses the same visit, and so the same Tools object, as the first. A new
  // EditorVisit here would have no earlier answers to recall.
  visit.Up();
  visit.Type("\r\r");
  visit.Up();
  visit.Type("\r");
  visit.RunUntilKeysRunOut();
  EXPECT_EQ(visit.ScreenRow(12), Row({{10, "Enter filename ? "}, {27, "LIST.TXT"}}));
  EXPECT_EQ(visit.ScreenRow(14),
            Row({{10, "Enter Date Of Launch (MM/DD/YYYY) ? "}, {46, "05/01/1981"}}));
}

TEST(EditorQuit, QAsksToSaveOnlyWhenThereAreUnsavedChanges) {
  // In the third case Escape returns to the list, q asks again and n then leaves, so the file
  // keeps all three entries.
  const struct {
    const char* answer;  // to "SAVE CHANGES TO LIST.TXT (Y/N)"
    std::string saved;
  } cases[] = {
      {"y", ListBytes({{"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}})},
      {"N", THREE},
      {"\x1b"
       "q"
       "n",
       THREE},  // Escape: back to the list, which asks again
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = THREE;
    visit.Open("list.txt");
    // Down to A, delete it, confirm, then Q: the list now holds B and C while the file still has
    // three entries, so the question must come.
    Keys(visit, "Ddyq");
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23), Centred("SAVE CHANGES TO LIST.TXT (Y/N)"));
      EXPECT_EQ(visit.ScreenRow(25),
                Centred("<Y> SAVE & EXIT    <N> EXIT WITHOUT SAVING    <ESC> BACK"));
    });
    visit.Type(c.answer);
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], c.saved) << c.answer;
    // Neither way out may leave a LIST.SAV behind.
    EXPECT_EQ(visit.files.files.count("LIST.SAV"), 0u);
  }
}

TEST(EditorUndo, ZUndoesEachKindOfChangeBackToTheListAsLoaded) {
  const struct {
    const char* keys;
    const char* undone;
  } cases[] = {
      {"aNew\r+00/00:05:00\r", "ADD"},
      {"DuX\r\r", "UPDATE"},
      {"Dm\r+00/00:50:00\r", "MULTI-UPDATE"},
      {"Ddy", "DELETE"},
      {"Iother.txt\r", "INSERT"},
  };
  for (const auto& c : cases) {
    EditorVisit visit;
    visit.files.files["LIST.TXT"] = THREE;
    visit.files.files["OTHER.TXT"] = ListBytes({{"O", "+00/00:40:00"}});
    visit.Open("list.txt");
    Keys(visit, c.keys);
    visit.Type("z");
    visit.ThenDo([&] {
      EXPECT_EQ(visit.ScreenRow(23), Centred(std::string("UNDONE: ") + c.undone));
      // Centred text always covers column 40, whatever its length: "UNDONE: ADD" has 11 characters
      // and runs from column 35 to 45.
      EXPECT_EQ(visit.At(23, 40).fg, shared::YELLOW);
      EXPECT_EQ(visit.ScreenRow(8), Row({{5, "A"}, {60, "+00/00:10:00"}})) << c.undone;
      // A fourth row would mean that the entry of an add or an insert outlived the undo.
      EXPECT_EQ(visit.ScreenRow(11), std::string(80, ' ')) << c.undone;
    });
    // Undone back to the loaded list, nothing is unsaved: Q asks nothing.
    visit.Type("q");
    visit.Run();
    EXPECT_EQ(visit.files.files["LIST.TXT"], THREE) << c.undone;
  }
}

TEST(EditorUndo, ZUndoesAsManyChangesAsThereWereThenSaysThereIsNothingMore) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  // Two deletes, then one undo. A goes first and B second, so the first z brings back B alone and
  // the second z brings back A.
  Keys(visit, "DdyDdyz");
  visit.ThenDo([&] {
    EXPECT_EQ(visit.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}}));
    EXPECT_EQ(visit.ScreenRow(9), Row({{5, "C"}, {60, "+00/00:30:00"}}));
  });
  visit.Type("z");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(8), Row({{5, "A"}, {60, "+00/00:10:00"}})); });
  visit.Type("z");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(23), Centred("NOTHING TO UNDO")); });
  visit.Type("q");
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], THREE);
}

TEST(EditorUndo, AnUndoneSortIsUnsavedAgainstTheSortedFile) {
  EditorVisit visit;
  visit.files.files["LIST.TXT"] = UNSORTED;
  visit.Open("list.txt");
  // The sort has already written the sorted list to LIST.TXT and kept the old one as OLD.TXT.
  // After the undo, the list in memory no longer matches the file, so Q must ask, although the
  // list is as it was loaded.
  visit.Type("s\rz");
  visit.ThenDo([&] {
    EXPECT_EQ(visit.ScreenRow(23), Centred("UNDONE: SYNCHRONIZE"));
    EXPECT_EQ(visit.ScreenRow(8), Row({{5, "C"}, {60, "+00/00:30:00"}}));
  });
  visit.Type("q");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(23), Centred("SAVE CHANGES TO LIST.TXT (Y/N)")); });
  visit.Type("y");
  visit.Run();
  EXPECT_EQ(visit.files.files["LIST.TXT"], UNSORTED);
  EXPECT_EQ(visit.files.files["OLD.TXT"], UNSORTED);
}

TEST(EditorSave, AfterDecliningToOverwriteTheListCanGoUnderAnotherName) {
  const std::string other = ListBytes({{"Written elsewhere", "+00/00:01:00"}});
  const std::string two = ListBytes({{"B", "+00/00:20:00"}, {"C", "+00/00:30:00"}});
  EditorVisit visit;
  auto& files = visit.files.files;
  files["LIST.TXT"] = THREE;
  visit.Open("list.txt");
  Keys(visit, "Ddy");
  // Registered before the Escape is typed, so the file changes after the list was loaded and
  // edited but before the editor tries to save it.
  visit.ThenDo([&] { files["LIST.TXT"] = other; });
  visit.Escape();
  // The n declines to overwrite the changed file, and the y accepts saving under another name.
  visit.Type("ny");
  visit.ThenDo([&] {
    EXPECT_EQ(visit.ScreenRow(23), Row({{10, "Save As ? "}}));
    EXPECT_EQ(visit.ScreenRow(25), Centred("<ENTER> SAVE    <ESC> BACK TO THE LIST"));
  });
  visit.Type("list.txt\r");
  visit.ThenDo(
      [&] { EXPECT_EQ(visit.ScreenRow(24), Centred("LIST.TXT EXISTS - GIVE ANOTHER NAME")); });
  visit.Type("copy.bih\r");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(24), Centred("THE NAME MUST END IN .TXT")); });
  visit.Type("copy.txt\r");
  visit.Run();
  EXPECT_EQ(files["COPY.TXT"], two);
  EXPECT_EQ(files["LIST.TXT"], other);

  // Escape at the name goes back to the list, unsaved.
  EditorVisit back;
  back.files.files["LIST.TXT"] = THREE;
  back.Open("list.txt");
  Keys(back, "Ddy");
  back.ThenDo([&] { back.files.files["LIST.TXT"] = other; });
  back.Escape();
  // The name is left unfinished when Escape comes, so no COPY.TXT may appear, and the edited list
  // with B on top must still be there.
  back.Type("nycopy" + ESC);
  back.ThenDo([&] {
    EXPECT_EQ(back.ScreenRow(8), Row({{5, "B"}, {60, "+00/00:20:00"}}));
    EXPECT_EQ(back.ScreenRow(23), Centred("NOT SAVED - Q LEAVES WITHOUT SAVING"));
  });
  back.Type("qn");
  back.Run();
  EXPECT_EQ(back.files.files.count("COPY.TXT"), 0u);
  EXPECT_EQ(back.files.files["LIST.TXT"], other);
}

TEST(EditorRefusals, ADateNotInTheCalendarIsAskedAgain) {
  EditorVisit setUp;
  // 2027 is no leap year, so February has only 28 days.
  setUp.Type("list.txt\r\r02/29/2027\r");
  setUp.RunUntilKeysRunOut();
  EXPECT_EQ(setUp.ScreenRow(15), Centred("ERROR ON DATE INPUT"));

  EditorVisit entry;
  entry.files.files["DATES.TXT"] = ListBytes({{"A", "04/12/1981  07:00:03"}});
  entry.Open("dates.txt");
  entry.Type("aB\r04/31/1981  10:00:00\r");
  // substr counts from 0, so this is columns 30 to 50: the 19 letters and spaces of the message
  // with one blank on each side.
  entry.ThenDo([&] { EXPECT_EQ(entry.ScreenRow(8).substr(29, 21), " ERROR ON DATE INPUT "); });
  entry.Type("05/01/1981  10:00:00\r");
  entry.Escape();
  entry.Run();
  // B stands before A though its date is later: an add does not sort the list.
  EXPECT_EQ(entry.files.files["DATES.TXT"],
            ListBytes({{"B", "05/01/1981  10:00:00"}, {"A", "04/12/1981  07:00:03"}}));
}

TEST(EditorRefusals, AnEmptyLaunchDateOrTimeWithNoDefaultIsAskedAgain) {
  EditorVisit visit;
  // Replaces the settings the fixture put in, so that Enter alone has no launch date or time to
  // fall back on. It must come before Run.
  visit.files.files["VTXMAIN.INI"] = vtx_testing::SettingsBytes({.toolsNumbers = true});
  visit.files.files["LIST.TXT"] = THREE;
  // The third Enter is an empty launch date. Once a date is given, the second Enter below is an
  // empty launch time.
  visit.Type("list.txt\r\r\r");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(15), Centred("ERROR ON DATE INPUT")); });
  visit.Type("04/12/1981\r\r");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(16), Centred("ERROR ON TIME INPUT")); });
  visit.Type("07:00:03\r");
  visit.ThenDo([&] { EXPECT_EQ(visit.ScreenRow(8), Row({{5, "A"}, {60, "+00/00:10:00"}})); });
  visit.Type("q");
  visit.Run();
}

TEST(EditorRefusals, AnEventNeedsAName) {
  EditorVisit added;
  added.files.files["LIST.TXT"] = THREE;
  added.Open("list.txt");
  added.Type("a\r");
  added.ThenDo([&] { EXPECT_EQ(added.ScreenRow(23), Centred("ENTER AN EVENT NAME")); });
  added.Type("New\r+00/00:05:00\r");
  added.Escape();
  added.Run();
  // The first line is 22 bytes: 5 for the quoted name, a comma, 14 for the quoted time, and CR LF.
  EXPECT_EQ(added.files.files["LIST.TXT"].substr(0, 22), "\"New\",\"+00/00:05:00\"\r\n");

  EditorVisit created;
  // The name and the three Enters from Open lead to the question whether to create the file, which
  // the y below answers.
  created.Open("new.txt");
  created.Type("y\r");
  created.ThenDo([&] { EXPECT_EQ(created.ScreenRow(16), Centred("ENTER AN EVENT NAME")); });
  created.Type("First\r+00/00:05:00\r");
  created.Escape();
  created.Run();
  EXPECT_EQ(created.files.files["NEW.TXT"], ListBytes({{"First", "+00/00:05:00"}}));
}

}  // namespace
}  // namespace tools
