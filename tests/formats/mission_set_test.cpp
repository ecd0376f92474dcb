#include "formats/mission_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Every file of the working directory with its bytes.
std::map<std::string, std::string> FilesHere() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(".")) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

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
  std::map<std::string, std::string> left = FilesHere();
  fs::current_path(previous);
  fs::remove_all(pattern);
  EXPECT_EQ(left, (std::map<std::string, std::string>{{"M.JDF", "new"}, {"MA.JDF", "new"}}));
}

// A journal names only a set's own files: one that names anything else (the
// settings, a path out of the directory) is no journal of the suite, and
// nothing it names is touched.
TEST(MissionSetRecovery, AJournalNamingOtherFilesIsLeftAlone) {
  for (const char* name : {"VTXMAIN.INI", "../M.JDF", "/tmp/M.JDF", "sub\\M.JDF"}) {
    platform::MemoryFiles files;
    files.files["VTXMAIN.INI"] = "settings";
    files.files["VTXMAIN.INI.NEW"] = "planted";
    files.files["M.JDF"] = "old";
    const std::string journal =
        std::string("MISSION SET\r\nNEW,M.JDF\r\nOLD,") + name + "\r\nEND\r\n";
    files.files["MISSION.JNL"] = journal;
    RecoverMissionSets(files, 0);
    EXPECT_EQ(files.files["VTXMAIN.INI"], "settings") << name;
    EXPECT_EQ(files.files["M.JDF"], "old") << name;
    EXPECT_EQ(files.files["MISSION.JNL"], journal) << name;
  }
}

// In a shared sticky directory another user plants a committed journal (and a
// staged file) naming the victim's mission: the victim's next start leaves the
// victim's files as they were.
TEST(MissionSetOnDisk, AnotherUsersJournalIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root to make them";
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "vtx-set-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::current_path(pattern);
  ASSERT_EQ(chmod(".", 01777), 0);
  auto write = [](const char* name, const std::string& bytes, uid_t owner) {
    std::ofstream(name, std::ios::binary) << bytes;
    ASSERT_EQ(chown(name, owner, owner), 0);
  };
  constexpr uid_t VICTIM = 61011, OTHER = 61012;
  write("M.JDF", "victim's", VICTIM);
  write("MB.JDF", "victim's piece", VICTIM);
  write("M.JDF.NEW", "planted", OTHER);
  write("MISSION.JNL", COMMIT, OTHER);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(VICTIM) != 0 || setuid(VICTIM) != 0) _exit(100);
    try {
      std::unique_ptr<platform::Files> files = platform::MakeDiskFiles();
      RecoverMissionSets(*files, 0);
    } catch (...) {
      _exit(101);
    }
    _exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::map<std::string, std::string> left = FilesHere();
  fs::current_path(previous);
  fs::remove_all(pattern);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(left["M.JDF"], "victim's");
  EXPECT_EQ(left["MB.JDF"], "victim's piece");
}

}  // namespace
}  // namespace formats
