/*
 * Checks FailingFiles, which passes file operations on to a MemoryFiles, counts them and throws a
 * Failure at a chosen one. The main tests run the same list of operations again and again with the
 * failure one place later each time, and compare the map of files with its state before the
 * failure. Others check that refusals of the inner layer come through, and that a group of
 * replaced files is committed as a whole or not at all.
 */
#include "platform/memory_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace platform {
namespace {

using FileMap = std::map<std::string, std::string>;

// The reset of the demonstration as a sequence of counted operations (Exists is not counted).
std::vector<std::function<void(Files&)>> ResetSteps() {
  // The last argument of each counted call is its step reference, numbered 1 to 4 in the order of
  // the calls. The number of the failing operation can therefore be compared directly with the
  // step in the Failure.
  return {
      [](Files& files) { files.ReadAll("VTXMAIN.INI", 1); },
      [](Files& files) { files.Exists("VTXSHOW.DOC"); },
      [](Files& files) { files.Replace("VTXMAIN.INI", "new", 2); },
      [](Files& files) { files.Rename("VTXSHOW.DOC", "DEMO.DOC", 3); },
      [](Files& files) { files.Remove("OLD.TXT", 4); },
  };
}

TEST(FailingFilesTest, FailsTheNthOperationAndChangesNothing) {
  const FileMap start = {{"VTXMAIN.INI", "old"}, {"VTXSHOW.DOC", "notes"}, {"OLD.TXT", "x"}};
  for (int failAt = 1; failAt <= 4; ++failAt) {
    MemoryFiles memory;
    memory.files = start;
    FailingFiles failing(memory, failAt, FAIL_PERMISSION);
    FileMap beforeFailure;
    // Stays 0 when nothing is thrown, which the comparison with failAt then reports, as failAt
    // starts at 1.
    int failedStep = 0;
    try {
      for (const auto& step : ResetSteps()) {
        // Copied before each step, so after a throw this is the state just before the failing
        // operation, with the earlier steps done.
        beforeFailure = memory.files;
        step(failing);
      }
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FAIL_PERMISSION);
      failedStep = failure.stepReference;
    }
    EXPECT_EQ(failedStep, failAt) << "fail at " << failAt;
    EXPECT_EQ(memory.files, beforeFailure) << "fail at " << failAt;
    // The failing operation is counted too, and none follows it.
    EXPECT_EQ(failing.operations, failAt);
  }
}

TEST(FailingFilesTest, PassesEverythingThroughBeyondItsFailure) {
  MemoryFiles memory;
  memory.files = {{"VTXMAIN.INI", "old"}, {"VTXSHOW.DOC", "notes"}, {"OLD.TXT", "x"}};
  // The reset has only four counted operations, so a failure set for the fifth does not come.
  FailingFiles failing(memory, 5);
  for (const auto& step : ResetSteps()) step(failing);
  EXPECT_EQ(memory.files, (FileMap{{"VTXMAIN.INI", "new"}, {"DEMO.DOC", "notes"}}));
  EXPECT_EQ(failing.operations, 4);
}

// The inner layer's own refusals come through unchanged: a rename still never replaces.
TEST(FailingFilesTest, RenameOntoAnExistingFileIsRefused) {
  MemoryFiles memory;
  memory.files = {{"VTXSHOW.DOC", "notes"}, {"DEMO.DOC", "marker"}};
  // Far beyond the single operation here, so the Failure caught below can only come from the
  // MemoryFiles.
  FailingFiles failing(memory, 99);
  try {
    failing.Rename("VTXSHOW.DOC", "DEMO.DOC", 3);
    ADD_FAILURE() << "the rename replaced a file";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FAIL_ALREADY_EXISTS);
    EXPECT_EQ(failure.stepReference, 3);
  }
  EXPECT_EQ(memory.files, (FileMap{{"VTXSHOW.DOC", "notes"}, {"DEMO.DOC", "marker"}}));
}

// A save of two lists and a new file committed together, after the checks a save makes first.
void SaveTogether(Files& files) {
  // The step references start at 1 with the next call, so they run one behind the operation count
  // in this function.
  files.SameFile("LAUNCH.TXT", "HOLD.TXT");
  files.StampIfPresent("LAUNCH.TXT", 1);
  files.SizeIfPresent("HOLD.TXT", 2);
  std::string buffer;
  files.ReadInto("HOLD.TXT", buffer, 3);
  auto launch = files.BeginReplace("LAUNCH.TXT", 4);
  auto hold = files.BeginReplace("HOLD.TXT", 5);
  auto added = files.BeginReplace("NEW.TXT", 6);
  // The writes to two streams alternate to show that each keeps its own content. NEW.TXT gets none
  // and is expected as an empty file.
  launch->Write("new ");
  hold->Write("new hold");
  launch->Write("launch");
  // Borrowed pointers; launch, hold and added keep the streams alive until the commit has
  // returned.
  ReplaceStream* const all[] = {launch.get(), hold.get(), added.get()};
  files.CommitAll(all, 7);
}

TEST(FailingFilesTest, EachOperationOfASaveOfSeveralFilesFailsInTurn) {
  const FileMap start = {{"LAUNCH.TXT", "old launch"}, {"HOLD.TXT", "old hold"}};
  // Four checks, three streams begun, three writes, the commit.
  const int count = 11;
  // Runs to 12, one more than the operations there are, so the last round is the save that
  // succeeds.
  for (int failAt = 1; failAt <= count + 1; ++failAt) {
    MemoryFiles memory;
    memory.files = start;
    FailingFiles failing(memory, failAt, FAIL_DISK_FULL);
    try {
      SaveTogether(failing);
      EXPECT_EQ(failAt, count + 1) << "no failure at " << failAt;
      EXPECT_EQ(memory.files,
                (FileMap{{"LAUNCH.TXT", "new launch"}, {"HOLD.TXT", "new hold"}, {"NEW.TXT", ""}}));
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FAIL_DISK_FULL);
      EXPECT_FALSE(failure.fileName.empty()) << "fail at " << failAt;
      // Holds for a failure at the commit as well: neither list is replaced and NEW.TXT does not
      // appear.
      EXPECT_EQ(memory.files, start) << "fail at " << failAt;
    }
    // In the successful round failAt is 12 but only 11 operations are made.
    EXPECT_EQ(failing.operations, std::min(failAt, count));
  }
}

// A stream whose Write failed is never put in place, even where the caller goes on.
TEST(FailingFilesTest, AHeadReadIsOneCountedOperation) {
  MemoryFiles memory;
  memory.files = {{"FLIGHT.JDF", "0123456789"}};
  FailingFiles failing(memory, 2, FAIL_ACCESS);
  std::string buffer;
  // Reads the first 4 of the 10 bytes; the 3 is the step reference.
  failing.ReadHeadInto("FLIGHT.JDF", buffer, 4, 3);
  EXPECT_EQ(buffer, "0123");
  try {
    failing.ReadHeadInto("FLIGHT.JDF", buffer, 4, 3);
    ADD_FAILURE() << "the second operation did not fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FAIL_ACCESS);
    EXPECT_EQ(failure.fileName, "FLIGHT.JDF");
  }
  EXPECT_EQ(failing.operations, 2);
}

TEST(FailingFilesTest, AStreamWithAFailedWriteIsRefusedAtTheCommit) {
  MemoryFiles memory;
  memory.files = {{"LAUNCH.TXT", "old"}};
  // The stream's beginning is operation 1 and the first write 2, so the second write fails.
  FailingFiles failing(memory, 3);
  auto launch = failing.BeginReplace("LAUNCH.TXT", 4);
  launch->Write("first half ");
  EXPECT_THROW(launch->Write("second half"), Failure);
  ReplaceStream* const all[] = {launch.get()};
  try {
    // The planned failure is already past, so this refusal comes from the failed write: a commit
    // would put only "first half " in the file.
    failing.CommitAll(all, 7);
    ADD_FAILURE() << "a part of a file was put in place";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.fileName, "LAUNCH.TXT");
  }
  EXPECT_EQ(memory.files, (FileMap{{"LAUNCH.TXT", "old"}}));
}

}  // namespace
}  // namespace platform
