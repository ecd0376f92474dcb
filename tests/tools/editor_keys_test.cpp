#include "tools/editor_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace tools {
namespace {

// The screens compare row 25 with HELP_LINE itself, so the texts the table
// makes are held here against the words users know.
TEST(EditorKeys, MakeRowTwentyFiveAndTheHelpParagraph) {
  EXPECT_EQ(HELP_LINE, "<H>ELP SCREEN   <Z> UNDO   <Q> QUIT   <ESC> SAVE & EXIT");
  EXPECT_EQ(EditorKeysUsage(),
            "In the editor: arrows move the edit bar, Page Up and Page Down turn pages,\n"
            "A U M D add, update, multi-update and delete, Insert inserts a file, T shows\n"
            "dates and times or METs, S sorts into time order (the old file is kept as\n"
            "OLD.TXT), H shows the help, Z undoes the last change, Esc saves and leaves,\n"
            "Q leaves (asking first to save changes). Esc in a question cancels it.\n");
}

TEST(EditorKeys, FindLettersInEitherCaseAndNoOtherKey) {
  struct Case {
    platform::Key key;
    const char* helpText;  // of the entry found; nullptr when none is
  };
  const Case cases[] = {
      {{.ch = 'a'}, "<A>DD an entry"},
      {{.ch = 'A'}, "<A>DD an entry"},
      {{.ch = 'q'}, "<Q> QUIT (asks to save changes)"},
      {{.ch = platform::KEY_ESCAPE}, "<ESC> SAVE & EXIT"},
      {{.ch = 0, .scan = platform::SCAN_INSERT}, "<INSERT> FILES (combine same type files)"},
      {{.ch = 'x'}, nullptr},
      {{.ch = platform::KEY_ENTER}, nullptr},
      // The letter of an extended key's scan code is no letter command.
      {{.ch = 0, .scan = 'A'}, nullptr},
      {{.ch = 0, .scan = platform::SCAN_HOME}, nullptr},
  };
  for (const Case& c : cases) {
    const EditorKey* found = FindEditorKey(c.key);
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key.ch)) + "/" + std::to_string(c.key.scan));
    if (c.helpText == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->helpText, c.helpText);
    }
  }
}

}  // namespace
}  // namespace tools
