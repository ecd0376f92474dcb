#include "formats/mission_set.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/memory_files.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

// What a start finds after a kill at each stage of a set's replacement, and what
// it leaves: the staged set while it is still staging is undone, a committed one
// is finished however far its renames got, a damaged journal is taken as staging.
struct RecoveryCase {
  const char* label;
  std::map<std::string, std::string> left;
  std::map<std::string, std::string> after;
};

const std::string COMMIT = "MISSION SET\r\nNEW,M.JDF\r\nNEW,MA.JDF\r\nOLD,MB.JDF\r\nEND\r\n";
const std::string STAGING =
    "MISSION SET STAGING\r\nNEW,M.JDF\r\nNEW,MA.JDF\r\nOLD,MB.JDF\r\nEND\r\n";

class RecoveryTest : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryTest, LeavesTheWholeOldSetOrTheWholeNewOne) {
  platform::MemoryFiles files;
  files.files = GetParam().left;
  RecoverMissionSets(files, 0);
  EXPECT_EQ(files.files, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RecoveryTest,
    ::testing::Values(
        RecoveryCase{"NoJournal", {{"M.JDF", "old"}}, {{"M.JDF", "old"}}},
        RecoveryCase{
            "Staging",
            {{"M.JDF", "old"}, {"MB.JDF", "old"}, {"M.JDF.NEW", "new"}, {"MISSION.JNL", STAGING}},
            {{"M.JDF", "old"}, {"MB.JDF", "old"}}},
        RecoveryCase{"CommittedNoRenameYet",
                     {{"M.JDF", "old"},
                      {"MA.JDF", "old"},
                      {"MB.JDF", "old"},
                      {"M.JDF.NEW", "new"},
                      {"MA.JDF.NEW", "new"},
                      {"MISSION.JNL", COMMIT}},
                     {{"M.JDF", "new"}, {"MA.JDF", "new"}}},
        RecoveryCase{
            "CommittedOldRemovedNewNotRenamed",
            {{"MB.JDF", "old"}, {"M.JDF.NEW", "new"}, {"MA.JDF", "new"}, {"MISSION.JNL", COMMIT}},
            {{"M.JDF", "new"}, {"MA.JDF", "new"}}},
        RecoveryCase{"CommittedAllRenamed",
                     {{"M.JDF", "new"}, {"MA.JDF", "new"}, {"MISSION.JNL", COMMIT}},
                     {{"M.JDF", "new"}, {"MA.JDF", "new"}}},
        RecoveryCase{"CutShort",
                     {{"M.JDF", "old"},
                      {"M.JDF.NEW", "new"},
                      {"MISSION.JNL", "MISSION SET\r\nNEW,M.JDF\r\nNEW,MA"}},
                     {{"M.JDF", "old"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// On the disk: a committed set left with only its journal done is finished by
// the next start, and a second start finds nothing to do.
TEST(MissionSetOnDisk, ACommittedSetIsFinishedAtTheNextStart) {
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "vtx-set-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::current_path(pattern);
  auto write = [](const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  };
  write("M.JDF", "old");
  write("MB.JDF", "old");
  write("M.JDF.NEW", "new");
  write("MA.JDF.NEW", "new");
  write("MISSION.JNL", COMMIT);
  std::unique_ptr<platform::Files> files = platform::MakeDiskFiles();
  RecoverMissionSets(*files, 0);
  RecoverMissionSets(*files, 0);
  std::map<std::string, std::string> left;
  for (const auto& entry : fs::directory_iterator(".")) {
    std::ifstream in(entry.path(), std::ios::binary);
    left[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::current_path(previous);
  fs::remove_all(pattern);
  EXPECT_EQ(left, (std::map<std::string, std::string>{{"M.JDF", "new"}, {"MA.JDF", "new"}}));
}

}  // namespace
}  // namespace formats
