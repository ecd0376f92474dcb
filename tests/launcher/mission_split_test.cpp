// The splitting of a long mission file into lettered pieces.

#include "launcher/mission_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/mission_set.h"
#include "launcher/launcher.h"
#include "platform/failure.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "screen_row.h"
#include "shared/screen_conventions.h"
#include "staged_files.h"

namespace launcher {
namespace {

// A source as the converter writes it: unquoted fields with their blanks.
std::string SourceHeader() {
  // The comma inside the quotes must not be taken for a field separator when the header is read.
  std::string bytes = "\"MISSION, ONE\"\r\n";
  for (int i = 1; i <= 12; ++i)
    bytes += "\"L" + std::to_string(i) + "\", V" + std::to_string(i) + " \r\n";
  bytes += "\"Launch Window Closes\",\"\",\"\", 2444707.01\r\n";
  // The last field here is empty and unquoted; a piece must carry it as nothing, not as a pair of
  // quotes.
  for (int i = 0; i < 5; ++i) bytes += "\"\",\"\",\"\",\r\n";
  bytes += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  bytes += " 2444707 , 2444716.5 \r\n";
  return bytes;
}

// The same header as a piece carries it: the unquoted fields without blanks.
std::string PieceHeader() {
  std::string bytes = "\"MISSION, ONE\"\r\n";
  for (int i = 1; i <= 12; ++i)
    bytes += "\"L" + std::to_string(i) + "\",V" + std::to_string(i) + "\r\n";
  bytes += "\"Launch Window Closes\",\"\",\"\",2444707.01\r\n";
  for (int i = 0; i < 5; ++i) bytes += "\"\",\"\",\"\",\r\n";
  // Blanks inside quotes belong to the field, so this line is the same in source and piece. Only
  // unquoted fields lose theirs, as " 2444707 , 2444716.5 " does in the next line.
  bytes += "\" 1/00:00:00\",\" 0/01:00:00\",\" 0/00:10:00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  bytes += "2444707,2444716.5\r\n";
  return bytes;
}

// Both ends are included, and each event carries its number, so a piece that starts or stops one
// event off does not match.
std::string SourceEvents(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i)
    bytes += "\"E" + std::to_string(i) + "\", " + std::to_string(i) + " \r\n";
  return bytes;
}

std::string PieceEvents(int first, int last) {
  std::string bytes;
  for (int i = first; i <= last; ++i)
    bytes += "\"E" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
  return bytes;
}

class MissionSplitTest : public ::testing::Test {
 protected:
  void Split(const std::string& baseName, int events) {
    files.files[baseName + ".JDF"] = SourceHeader() + SourceEvents(1, events);
    // The colours and the cursor are set first because the split prints from wherever the cursor
    // stands; row 3 makes the rows of its messages known.
    shared::ValueColours(console.screen());
    console.screen().Locate(3, 1);
    SplitMissionFile(launcher, baseName);
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    // Names come in the container's order, and the expected lists rely on that being by name:
    // M.JDF comes before MA.JDF because a full stop sorts before a letter.
    for (const auto& [name, bytes] : files.files) names.push_back(name);
    return names;
  }
  platform::ScriptConsole console;
  platform::MemoryFiles files;
  // Declared after the console and the files because it is built from them, and members are built
  // in the order of their declaration.
  Launcher launcher{console, files, {}, {}};
};

TEST_F(MissionSplitTest, PiecesOfTwoHundredCarryTheHeaderAsRead) {
  // One event more than a piece holds, so the second piece has a full header and a single event.
  Split("FLIGHT", 201);
  EXPECT_EQ(files.files["FLIGHTA.JDF"], PieceHeader() + PieceEvents(1, 200));
  EXPECT_EQ(files.files["FLIGHTB.JDF"], PieceHeader() + PieceEvents(201, 201));
  EXPECT_EQ(files.files["FLIGHT.JDF"], SourceHeader() + SourceEvents(1, 201));
  // An empty line, then one line for each piece at column 30, in yellow.
  EXPECT_EQ(console.Row(3), Padded(""));
  EXPECT_EQ(console.Row(4), Padded("CREATING FLIGHTA.JDF", 30));
  EXPECT_EQ(console.Row(5), Padded("CREATING FLIGHTB.JDF", 30));
  EXPECT_EQ(console.screen().At(4, 30).fg, shared::YELLOW);
  EXPECT_EQ(console.screen().CursorRow(), 6);
}

struct PieceCountCase {
  int events;
  std::vector<std::string> files;
};

class PieceCountTest : public MissionSplitTest,
                       public ::testing::WithParamInterface<PieceCountCase> {};

TEST_P(PieceCountTest, AWholeMultipleLeavesNoEmptyPiece) {
  // 200 events fill piece A and must not open a B; 400 end with B in the same way; 401 need a C
  // for the last one.
  Split("M", GetParam().events);
  EXPECT_EQ(FileNames(), GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(Counts, PieceCountTest,
                         ::testing::Values(PieceCountCase{200, {"M.JDF", "MA.JDF"}},
                                           PieceCountCase{400, {"M.JDF", "MA.JDF", "MB.JDF"}},
                                           PieceCountCase{
                                               401, {"M.JDF", "MA.JDF", "MB.JDF", "MC.JDF"}}));

TEST_F(MissionSplitTest, AnEightCharacterNameGivesNineCharacterPieces) {
  Split("ABCDEFGH", 201);
  EXPECT_TRUE(files.Exists("ABCDEFGHA.JDF"));
  EXPECT_TRUE(files.Exists("ABCDEFGHB.JDF"));
}

TEST_F(MissionSplitTest, AfterPieceZTheRestStaysInTheCompleteFile) {
  // 5201 events: 26 pieces of 200 take 5200, and the last is in no piece. The pieces and the
  // source make 27 files, and Z holds events 5001 to 5200.
  Split("BIG", 26 * 200 + 1);
  EXPECT_EQ(files.files.size(), 27u);
  EXPECT_EQ(files.files["BIGZ.JDF"], PieceHeader() + PieceEvents(25 * 200 + 1, 26 * 200));
  // The character after Z in ASCII is [, the name a letter counted on too far would give.
  EXPECT_FALSE(files.Exists("BIG[.JDF"));
  // The 27 messages start at row 4 and do not fit on 25 rows, so the screen has scrolled and the
  // last two stand at the bottom.
  EXPECT_EQ(console.Row(24), Padded("CREATING BIGZ.JDF", 30));
  EXPECT_EQ(console.Row(25), Padded("REMAINING EVENTS ARE ONLY IN BIG.JDF", 30));
  EXPECT_EQ(console.screen().At(25, 30).fg, shared::YELLOW);
}

TEST_F(MissionSplitTest, FailuresCarryTheirSteps) {
  try {
    SplitMissionFile(launcher, "NONE");
    ADD_FAILURE();
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_NOT_FOUND);
    EXPECT_EQ(failure.stepReference, 510);
  }

  // The file ends inside the header. That still counts as reading the source, step 510; failures
  // in writing the pieces carry step 520.
  files.files["SHORT.JDF"] = "\"NAME\"\r\n";
  try {
    SplitMissionFile(launcher, "SHORT");
    ADD_FAILURE();
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_PAST_END);
    EXPECT_EQ(failure.stepReference, 510);
  }

  // A piece cannot be written: no piece is put in place, since all are committed together.
  files.files["FLIGHT.JDF"] = SourceHeader() + SourceEvents(1, 201);
  platform::FailingFiles failing(files, 3);
  Launcher failingLauncher{console, failing, {}, {}};
  try {
    SplitMissionFile(failingLauncher, "FLIGHT");
    ADD_FAILURE();
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_DISK_FULL);
    EXPECT_EQ(failure.stepReference, 520);
  }
  EXPECT_FALSE(files.Exists("FLIGHTA.JDF"));
  EXPECT_FALSE(files.Exists("FLIGHTB.JDF"));
}

// Each operation of a split fails in turn: the earlier pieces stay as they
// were, no temporary file is left, and the split that succeeds puts both
// pieces in place at once.
// Split over three earlier pieces into two, failing each operation in turn:
// after the next start the pieces are all the earlier ones or all the new ones.
TEST_F(MissionSplitTest, AFailedOperationLeavesTheEarlierPiecesOrTheNew) {
  files.files["FLIGHT.JDF"] = SourceHeader() + SourceEvents(1, 201);
  files.files["FLIGHTA.JDF"] = files.files["FLIGHTB.JDF"] = files.files["FLIGHTC.JDF"] =
      "an earlier piece";
  platform::MemoryFiles split = files;
  split.files["FLIGHTA.JDF"] = PieceHeader() + PieceEvents(1, 200);
  split.files["FLIGHTB.JDF"] = PieceHeader() + PieceEvents(201, 201);
  split.files.erase("FLIGHTC.JDF");
  for (int failAt = 1;; ++failAt) {
    platform::MemoryFiles inner = files;
    StagedFiles staged(inner, failAt);
    Launcher stagedLauncher{console, staged, {}, {}};
    try {
      SplitMissionFile(stagedLauncher, "FLIGHT");
    } catch (const platform::Failure& failure) {
      EXPECT_EQ(failure.stepReference, failAt == 1 ? 510 : 520);
      formats::RecoverMissionSets(inner, 0);
      if (inner.files != files.files) {
        EXPECT_EQ(inner.files, split.files) << failAt;
      }
      ASSERT_LT(failAt, 20);
      continue;
    }
    EXPECT_EQ(inner.files, split.files);
    break;
  }
}

}  // namespace
}  // namespace launcher
