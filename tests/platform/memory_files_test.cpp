#include "platform/memory_files.h"

#include <gtest/gtest.h>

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
    int failedStep = 0;
    try {
      for (const auto& step : ResetSteps()) {
        beforeFailure = memory.files;
        step(failing);
      }
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FAIL_PERMISSION);
      failedStep = failure.stepReference;
    }
    EXPECT_EQ(failedStep, failAt) << "fail at " << failAt;
    EXPECT_EQ(memory.files, beforeFailure) << "fail at " << failAt;
    EXPECT_EQ(failing.operations, failAt);
  }
}

TEST(FailingFilesTest, PassesEverythingThroughBeyondItsFailure) {
  MemoryFiles memory;
  memory.files = {{"VTXMAIN.INI", "old"}, {"VTXSHOW.DOC", "notes"}, {"OLD.TXT", "x"}};
  FailingFiles failing(memory, 5);
  for (const auto& step : ResetSteps()) step(failing);
  EXPECT_EQ(memory.files, (FileMap{{"VTXMAIN.INI", "new"}, {"DEMO.DOC", "notes"}}));
  EXPECT_EQ(failing.operations, 4);
}

// The inner layer's own refusals come through unchanged: a rename still never replaces.
TEST(FailingFilesTest, RenameOntoAnExistingFileIsRefused) {
  MemoryFiles memory;
  memory.files = {{"VTXSHOW.DOC", "notes"}, {"DEMO.DOC", "marker"}};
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

}  // namespace
}  // namespace platform
