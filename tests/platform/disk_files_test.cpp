#include "platform/disk_files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/memory_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The settings save is the main user of Replace: five CRLF lines of plain fields.
const std::string OLD_SETTINGS =
    "Version 2.1\r\n1994,1995\r\n-5\r\nSTS-61.JDF\r\nN,01/01/1994,12:00:00,01/02/1994,13:00:00\r\n";
const std::string NEW_SETTINGS =
    "Version 2.1\r\n1994,1995\r\n-4\r\nSTS-62.JDF\r\nY,03/04/1994,13:53:00,03/18/1994,13:09:00\r\n";

// Each test runs in a fresh empty directory, made the working directory for the test's length.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vtx-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

 private:
  fs::path previous_;
  fs::path directory_;
};

// Fixture files are made and checked with the standard library, not with the layer under test.
void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every name in a directory, hidden ones included, sorted.
std::vector<std::string> Names(const std::string& directory = ".") {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

mode_t Permissions(const std::string& name) {
  struct stat info;
  EXPECT_EQ(stat(name.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// The failure code of an operation that is expected to fail with the given step.
template <class Operation>
int CodeOf(Operation operation, int step = 7) {
  try {
    operation();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.stepReference, step);
    return failure.code;
  }
  return 0;
}

// The same contract holds for the disk, for the in-memory layer the screen tests run on, and
// for the failing layer (over one in memory) while no operation of it fails.
enum class Layer { Disk, Memory, Failing };

class FilesContract : public InTemporaryDirectory, public ::testing::WithParamInterface<Layer> {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    if (OnDisk()) {
      files_ = MakeDiskFiles();
    } else if (GetParam() == Layer::Memory) {
      files_ = std::make_unique<MemoryFiles>();
    } else {
      files_ = std::make_unique<FailingFiles>(inner_, 0);
    }
  }
  bool OnDisk() const { return GetParam() == Layer::Disk; }
  MemoryFiles inner_;
  std::unique_ptr<Files> files_;
};

TEST_P(FilesContract, ReplaceWritesExactlyTheBytes) {
  const std::string binary("A\0B\r\n\xff\x1b[2J\r", 10);
  files_->Replace("DATA.BIN", binary, 1);
  EXPECT_TRUE(files_->Exists("DATA.BIN"));
  EXPECT_EQ(files_->ReadAll("DATA.BIN", 1), binary);
  // A shorter content leaves nothing of the longer one behind.
  files_->Replace("DATA.BIN", "XY", 1);
  EXPECT_EQ(files_->ReadAll("DATA.BIN", 1), "XY");
  files_->Replace("DATA.BIN", "", 1);
  EXPECT_TRUE(files_->Exists("DATA.BIN"));
  EXPECT_EQ(files_->ReadAll("DATA.BIN", 1), "");
}

TEST_P(FilesContract, MissingFilesFailWithNotFound) {
  EXPECT_FALSE(files_->Exists("NONE.TXT"));
  EXPECT_EQ(CodeOf([&] { files_->ReadAll("NONE.TXT", 7); }), FAIL_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files_->Remove("NONE.TXT", 7); }), FAIL_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files_->Rename("NONE.TXT", "OTHER.TXT", 7); }), FAIL_NOT_FOUND);
  EXPECT_FALSE(files_->Exists("OTHER.TXT"));
}

TEST_P(FilesContract, RenameNeverReplaces) {
  files_->Replace("VTXSHOW.DOC", "notes", 1);
  files_->Replace("DEMO.DOC", "marker", 1);
  EXPECT_EQ(CodeOf([&] { files_->Rename("VTXSHOW.DOC", "DEMO.DOC", 7); }), FAIL_ALREADY_EXISTS);
  EXPECT_EQ(files_->ReadAll("VTXSHOW.DOC", 1), "notes");
  EXPECT_EQ(files_->ReadAll("DEMO.DOC", 1), "marker");

  files_->Remove("DEMO.DOC", 1);
  EXPECT_FALSE(files_->Exists("DEMO.DOC"));
  files_->Rename("VTXSHOW.DOC", "DEMO.DOC", 1);
  EXPECT_FALSE(files_->Exists("VTXSHOW.DOC"));
  EXPECT_EQ(files_->ReadAll("DEMO.DOC", 1), "notes");
}

TEST_P(FilesContract, IfPresentFormsSayWhetherTheFileWasThere) {
  files_->Replace("VTXSHOW.DOC", "notes", 1);
  files_->Replace("DEMO.DOC", "marker", 1);
  EXPECT_FALSE(RenameIfPresent(*files_, "NONE.DOC", "NEW.DOC", 7));
  EXPECT_EQ(CodeOf([&] { RenameIfPresent(*files_, "VTXSHOW.DOC", "DEMO.DOC", 7); }),
            FAIL_ALREADY_EXISTS);
  EXPECT_TRUE(RenameIfPresent(*files_, "VTXSHOW.DOC", "NEW.DOC", 7));
  EXPECT_EQ(files_->ReadAll("NEW.DOC", 1), "notes");
  EXPECT_TRUE(RemoveIfPresent(*files_, "NEW.DOC", 7));
  EXPECT_FALSE(RemoveIfPresent(*files_, "NEW.DOC", 7));
  EXPECT_FALSE(files_->Exists("NEW.DOC"));
  EXPECT_TRUE(files_->Exists("DEMO.DOC"));
}

TEST_P(FilesContract, SizesAndStampsOfPresentFilesOnly) {
  EXPECT_EQ(files_->SizeIfPresent("NONE.TXT", 7), std::nullopt);
  EXPECT_EQ(files_->StampIfPresent("NONE.TXT", 7), std::nullopt);
  const std::string bytes("LAUNCH\0\r\n", 9);
  files_->Replace("LAUNCH.TXT", bytes, 1);
  EXPECT_EQ(files_->SizeIfPresent("LAUNCH.TXT", 7), 9u);
  auto stamp = files_->StampIfPresent("LAUNCH.TXT", 7);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->size, 9u);
  // A rewrite changes the stamp, whether it changes a byte or none, the size kept.
  const std::string sameSize("LAUNCH\0\r\r", 9);
  files_->Replace("LAUNCH.TXT", sameSize, 1);
  const auto changed = files_->StampIfPresent("LAUNCH.TXT", 7);
  EXPECT_NE(changed, stamp);
  files_->Replace("LAUNCH.TXT", sameSize, 1);
  EXPECT_NE(files_->StampIfPresent("LAUNCH.TXT", 7), changed);
  // A stamp is read from the file's attributes: a file that cannot be read is still stamped
  // the same until it changes.
  EXPECT_EQ(files_->StampIfPresent("LAUNCH.TXT", 7), files_->StampIfPresent("LAUNCH.TXT", 7));
}

TEST_P(FilesContract, ReadIntoReplacesTheBufferContent) {
  files_->Replace("SHORT.TXT", "ab", 1);
  std::string buffer(100, 'x');
  files_->ReadInto("SHORT.TXT", buffer, 7);
  EXPECT_EQ(buffer, "ab");
  EXPECT_EQ(CodeOf([&] { files_->ReadInto("NONE.TXT", buffer, 7); }), FAIL_NOT_FOUND);
}

TEST_P(FilesContract, ReadHeadIntoReadsAtMostTheHead) {
  files_->Replace("MISSION.JDF", "\"HEAD\"\r\nevents", 1);
  std::string buffer(100, 'x');
  for (const auto& [maxBytes, head] :
       std::vector<std::pair<std::size_t, std::string>>{{0, ""},
                                                        {8, "\"HEAD\"\r\n"},
                                                        {14, "\"HEAD\"\r\nevents"},
                                                        {1 << 20, "\"HEAD\"\r\nevents"}}) {
    files_->ReadHeadInto("MISSION.JDF", buffer, maxBytes, 7);
    EXPECT_EQ(buffer, head) << maxBytes;
  }
  EXPECT_EQ(CodeOf([&] { files_->ReadHeadInto("NONE.JDF", buffer, 8, 7); }), FAIL_NOT_FOUND);
}

// A save of three files that are committed together, one of them new in another directory.
TEST_P(FilesContract, StreamsAreCommittedTogether) {
  std::filesystem::create_directory("sub");
  files_->Replace("A.JDF", "old a", 1);
  files_->Replace("B.JDF", "old b", 1);
  auto a = files_->BeginReplace("A.JDF", 7);
  auto b = files_->BeginReplace("B.JDF", 7);
  auto c = files_->BeginReplace("sub/C.JDF", 7);
  const std::string large(300 << 10, 'L');
  a->Write("new ");
  a->Write("a");
  b->Write(large);
  b->Write("!");
  // Nothing is in place before the commit.
  EXPECT_EQ(files_->ReadAll("A.JDF", 1), "old a");
  EXPECT_FALSE(files_->Exists("sub/C.JDF"));
  ReplaceStream* const all[] = {a.get(), b.get(), c.get()};
  files_->CommitAll(all, 7);
  EXPECT_EQ(files_->ReadAll("A.JDF", 1), "new a");
  EXPECT_TRUE(files_->ReadAll("B.JDF", 1) == large + "!");
  EXPECT_EQ(files_->ReadAll("sub/C.JDF", 1), "");

  // A stream given up before its commit leaves its target as it was.
  files_->BeginReplace("A.JDF", 7)->Write("lost");
  EXPECT_EQ(files_->ReadAll("A.JDF", 1), "new a");
  if (OnDisk()) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.JDF", "B.JDF", "sub"}));
    EXPECT_EQ(Names("sub"), std::vector<std::string>{"C.JDF"});
  }
}

// The regular files of the working directory are listed, and only they: neither a
// directory nor a removed or renamed file's old name.
TEST_P(FilesContract, FileNamesListTheRegularFiles) {
  EXPECT_TRUE(files_->FileNames(7).empty());
  files_->Replace("A.JDF", "a", 1);
  files_->Replace("B.BIH", "b", 1);
  files_->Replace("C.TXT", "c", 1);
  files_->Rename("C.TXT", "D.TXT", 1);
  files_->Remove("B.BIH", 1);
  if (OnDisk()) fs::create_directory("SUB.JDF");
  std::vector<std::string> names = files_->FileNames(7);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.JDF", "D.TXT"}));
}

// A rename moves the file with its stamp, as the disk keeps a file's time.
TEST_P(FilesContract, ARenameKeepsTheStamp) {
  files_->Replace("A.JDF", "mission", 1);
  const auto before = files_->StampIfPresent("A.JDF", 7);
  files_->Rename("A.JDF", "B.JDF", 1);
  EXPECT_EQ(files_->StampIfPresent("B.JDF", 7), before);
}

INSTANTIATE_TEST_SUITE_P(AllLayers, FilesContract,
                         ::testing::Values(Layer::Disk, Layer::Memory, Layer::Failing),
                         [](const auto& info) {
                           switch (info.param) {
                             case Layer::Disk:
                               return "Disk";
                             case Layer::Memory:
                               return "Memory";
                             case Layer::Failing:
                               break;
                           }
                           return "Failing";
                         });

using DiskFilesTest = InTemporaryDirectory;

// Fails each system call of a settings save in turn, over an existing file and with none. Short
// writes of 16 bytes make the save take several writes, each one a step that can fail.
TEST_F(DiskFilesTest, ReplaceFailingAtEachStepKeepsThePreviousFile) {
  for (bool existing : {true, false}) {
    SCOPED_TRACE(existing ? "over an existing file" : "new file");
    const int descriptors = OpenDescriptors();
    std::vector<std::string> afterFailure;  // the file's bytes after each failing step
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << "the replace never succeeds";
      if (existing) {
        WriteFile("VTXMAIN.INI", OLD_SETTINGS);
      } else {
        fs::remove("VTXMAIN.INI");
      }
      try {
        MakeDiskFilesFailingAt({.failAt = n, .writeLimit = 16})
            ->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
        break;
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.code, FAIL_DISK_FULL) << "step " << n;
        EXPECT_EQ(failure.stepReference, 7) << "step " << n;
      }
      afterFailure.push_back(fs::exists("VTXMAIN.INI") ? FileBytes("VTXMAIN.INI") : "(none)");
      if (afterFailure.back() == "(none)") {
        EXPECT_EQ(Names(), std::vector<std::string>{}) << "step " << n;
      } else {
        EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"}) << "step " << n;
      }
    }
    EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
    EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
    EXPECT_EQ(OpenDescriptors(), descriptors);
    // Every write was a step of its own.
    ASSERT_GT(afterFailure.size(), NEW_SETTINGS.size() / 16);
    // Every failure kept the previous file: the last step, the flush of the directory after the
    // rename, failing once is made again and the save succeeds.
    const std::string previous = existing ? OLD_SETTINGS : "(none)";
    for (std::size_t n = 0; n < afterFailure.size(); ++n) {
      EXPECT_EQ(afterFailure[n], previous) << "step " << n + 1;
    }
    fs::remove("VTXMAIN.INI");
  }
}

TEST_F(DiskFilesTest, ReplaceMapsErrorsToFailureCodes) {
  struct Case {
    int error;
    int code;
  };
  for (Case c :
       {Case{ENOSPC, FAIL_DISK_FULL}, Case{EDQUOT, FAIL_DISK_FULL}, Case{EACCES, FAIL_PERMISSION},
        Case{EPERM, FAIL_PERMISSION}, Case{EROFS, FAIL_PERMISSION}, Case{EIO, FAIL_ACCESS}}) {
    WriteFile("VTXMAIN.INI", OLD_SETTINGS);
    // The second system call creates the temporary file.
    EXPECT_EQ(
        CodeOf([&] {
          MakeDiskFilesFailingAt({.failAt = 2, .error = c.error})->Replace("VTXMAIN.INI", "x", 7);
        }),
        c.code)
        << "errno " << c.error;
    EXPECT_EQ(FileBytes("VTXMAIN.INI"), OLD_SETTINGS);
    EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
  }
}

TEST_F(DiskFilesTest, InterruptedWritesAreMadeAgain) {
  // For a new file system call 3 is the first write and call 5 the third.
  for (int n : {3, 5}) {
    MakeDiskFilesFailingAt({.failAt = n, .error = EINTR, .writeLimit = 16})
        ->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
    EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
    fs::remove("VTXMAIN.INI");
  }
}

// A temporary file left behind by a crashed save is neither reused nor touched.
TEST_F(DiskFilesTest, ReplaceSkipsALeftoverTemporaryName) {
  const std::string leftover = ".VTXMAIN.INI." + std::to_string(getpid()) + ".0.tmp";
  WriteFile(leftover, "half a fi");
  MakeDiskFiles()->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
  EXPECT_EQ(FileBytes(leftover), "half a fi");
  EXPECT_EQ(Names(), (std::vector<std::string>{leftover, "VTXMAIN.INI"}));
}

TEST_F(DiskFilesTest, MissingFileAndMissingDirectoryDiffer) {
  auto files = MakeDiskFiles();
  WriteFile("PLAIN.TXT", "x");
  EXPECT_EQ(CodeOf([&] { files->ReadAll("NONE.TXT", 7); }), FAIL_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->ReadAll("NODIR/NONE.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->ReadAll("PLAIN.TXT/NONE.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->Replace("NODIR/NEW.TXT", "x", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->Remove("NODIR/NONE.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->Rename("PLAIN.TXT", "NODIR/NEW.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->Rename("NODIR/NONE.TXT", "NEW.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(Names(), std::vector<std::string>{"PLAIN.TXT"});
}

TEST_F(DiskFilesTest, OnlyRegularFilesAreFiles) {
  auto files = MakeDiskFiles();
  fs::create_directory("SUB.TXT");
  ASSERT_EQ(mkfifo("PIPE.TXT", 0600), 0);
  for (const char* name : {"SUB.TXT", "PIPE.TXT"}) {
    EXPECT_FALSE(files->Exists(name)) << name;
    // The pipe has no writer: reading it must neither wait nor succeed.
    EXPECT_EQ(CodeOf([&] { files->ReadAll(name, 7); }), FAIL_NOT_FOUND) << name;
  }
}

TEST_F(DiskFilesTest, ReplaceKeepsThePermissions) {
  auto files = MakeDiskFiles();
  WriteFile("VTXMAIN.INI", OLD_SETTINGS);
  ASSERT_EQ(chmod("VTXMAIN.INI", 0604), 0);
  files->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  EXPECT_EQ(Permissions("VTXMAIN.INI"), 0604u);

  // A new file gets what the umask allows.
  const mode_t previous = umask(027);
  files->Replace("NEW.INI", NEW_SETTINGS, 7);
  umask(previous);
  EXPECT_EQ(Permissions("NEW.INI"), 0640u);
}

TEST_F(DiskFilesTest, ReplaceRefusesAWriteProtectedFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  WriteFile("VTXMAIN.INI", OLD_SETTINGS);
  ASSERT_EQ(chmod("VTXMAIN.INI", 0444), 0);
  EXPECT_EQ(CodeOf([&] { MakeDiskFiles()->Replace("VTXMAIN.INI", NEW_SETTINGS, 7); }),
            FAIL_PERMISSION);
  EXPECT_EQ(FileBytes("VTXMAIN.INI"), OLD_SETTINGS);
  EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
}

TEST_F(DiskFilesTest, ReplaceWritesThroughASymbolicLink) {
  auto files = MakeDiskFiles();
  fs::create_directory("real");
  WriteFile("real/SETTINGS.INI", OLD_SETTINGS);
  fs::create_symlink("real/SETTINGS.INI", "VTXMAIN.INI");
  fs::create_symlink("real/ABSENT.INI", "DANGLING.INI");

  files->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  files->Replace("DANGLING.INI", "created", 7);

  EXPECT_TRUE(fs::is_symlink("VTXMAIN.INI"));
  EXPECT_EQ(FileBytes("real/SETTINGS.INI"), NEW_SETTINGS);
  EXPECT_EQ(files->ReadAll("VTXMAIN.INI", 7), NEW_SETTINGS);
  EXPECT_TRUE(fs::is_symlink("DANGLING.INI"));
  EXPECT_EQ(FileBytes("real/ABSENT.INI"), "created");
  EXPECT_EQ(Names(), (std::vector<std::string>{"DANGLING.INI", "VTXMAIN.INI", "real"}));
  EXPECT_EQ(Names("real"), (std::vector<std::string>{"ABSENT.INI", "SETTINGS.INI"}));
}

// Where the file system cannot refuse to replace in a rename, a link and an unlink do the work.
TEST_F(DiskFilesTest, RenameWithoutNoReplaceSupport) {
  auto files = MakeDiskFilesFailingAt({.renameCannotRefuse = true});
  WriteFile("VTXSHOW.DOC", "notes");
  WriteFile("DEMO.DOC", "marker");
  EXPECT_EQ(CodeOf([&] { files->Rename("VTXSHOW.DOC", "DEMO.DOC", 7); }), FAIL_ALREADY_EXISTS);
  EXPECT_EQ(CodeOf([&] { files->Rename("NONE.DOC", "NEW.DOC", 7); }), FAIL_NOT_FOUND);
  EXPECT_EQ(FileBytes("VTXSHOW.DOC"), "notes");
  EXPECT_EQ(FileBytes("DEMO.DOC"), "marker");

  fs::remove("DEMO.DOC");
  files->Rename("VTXSHOW.DOC", "DEMO.DOC", 7);
  EXPECT_EQ(Names(), std::vector<std::string>{"DEMO.DOC"});
  EXPECT_EQ(FileBytes("DEMO.DOC"), "notes");
}

// A rename failing at any of its calls, with and without the fallback, changes nothing.
TEST_F(DiskFilesTest, RenameFailingAtEachStepChangesNothing) {
  WriteFile("VTXSHOW.DOC", "notes");
  for (bool cannotRefuse : {false, true}) {
    for (int n = 1; n <= (cannotRefuse ? 3 : 1); ++n) {
      auto files = MakeDiskFilesFailingAt(
          {.failAt = n, .error = EACCES, .renameCannotRefuse = cannotRefuse});
      EXPECT_EQ(CodeOf([&] { files->Rename("VTXSHOW.DOC", "DEMO.DOC", 7); }), FAIL_PERMISSION)
          << "step " << n;
      EXPECT_EQ(Names(), std::vector<std::string>{"VTXSHOW.DOC"}) << "step " << n;
      EXPECT_EQ(FileBytes("VTXSHOW.DOC"), "notes");
    }
  }
}

// Every system call of a save of three streams failed in turn: one new file in a second
// directory, one large piece written as it comes, small ones gathered.
TEST_F(DiskFilesTest, CommitAllFailingAtEachStepKeepsThePreviousFiles) {
  fs::create_directory("sub");
  const std::string large(300 << 10, 'L');
  const std::vector<std::string> names = {"A.JDF", "B.JDF", "sub/C.JDF"};
  const std::vector<std::string> fresh = {"new a", large + "!", "c"};
  const int descriptors = OpenDescriptors();
  std::vector<int> replaced;  // after each failing step, how many files have their new content
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 100) << "the save never succeeds";
    WriteFile("A.JDF", "old a");
    WriteFile("B.JDF", "old b");
    fs::remove("sub/C.JDF");
    try {
      auto files = MakeDiskFilesFailingAt({.failAt = n});
      auto a = files->BeginReplace("A.JDF", 7);
      auto b = files->BeginReplace("B.JDF", 7);
      auto c = files->BeginReplace("sub/C.JDF", 7);
      a->Write("new ");
      b->Write(large);
      a->Write("a");
      b->Write("!");
      c->Write("c");
      ReplaceStream* const all[] = {a.get(), b.get(), c.get()};
      files->CommitAll(all, 8);
      break;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FAIL_DISK_FULL) << "step " << n;
      EXPECT_TRUE(failure.fileName == "A.JDF" || failure.fileName == "B.JDF" ||
                  failure.fileName == "sub/C.JDF")
          << "step " << n << ": " << failure.fileName;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.JDF", "B.JDF", "sub"})) << "step " << n;
    const bool hasC = fs::exists("sub/C.JDF");
    EXPECT_EQ(Names("sub"), hasC ? std::vector<std::string>{"C.JDF"} : std::vector<std::string>{})
        << "step " << n;
    const std::vector<std::string> now = {FileBytes("A.JDF"), FileBytes("B.JDF"),
                                          hasC ? FileBytes("sub/C.JDF") : "(none)"};
    const std::vector<std::string> old = {"old a", "old b", "(none)"};
    int k = 0;
    while (k < 3 && now[k] == fresh[k]) ++k;
    for (int i = k; i < 3; ++i) EXPECT_TRUE(now[i] == old[i]) << "step " << n << " file " << i;
    replaced.push_back(k);
  }
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(FileBytes(names[i]) == fresh[i]);
  EXPECT_EQ(OpenDescriptors(), descriptors);
  // Every failure before the renames kept all three; then the second and third renames failed.
  // A directory flush failing once is made again, and the save succeeds.
  ASSERT_GT(replaced.size(), 3u);
  std::vector<int> last(replaced.end() - 2, replaced.end());
  EXPECT_EQ(last, (std::vector<int>{1, 2}));
  EXPECT_TRUE(std::all_of(replaced.begin(), replaced.end() - 2, [](int k) { return k == 0; }));
}

// A failed write, or a failed start of the writeback after 8 MB, ends the stream.
TEST_F(DiskFilesTest, AStreamIsRefusedAfterAFailedWrite) {
  struct Case {
    const char* what;
    std::size_t pieceBytes;
    int failAt;
  };
  // The first write follows four system calls: opening the directory, creating the file, giving
  // the owner and the permissions. A piece of 9 MB is one write, then the start of its writeback.
  for (Case c : {Case{"write", 300 << 10, 5}, Case{"writeback", 9 << 20, 6}}) {
    SCOPED_TRACE(c.what);
    WriteFile("A.JDF", "old a");
    auto files = MakeDiskFilesFailingAt({.failAt = c.failAt});
    auto a = files->BeginReplace("A.JDF", 7);
    EXPECT_EQ(CodeOf([&] { a->Write(std::string(c.pieceBytes, 'L')); }), FAIL_DISK_FULL);
    EXPECT_EQ(Names(), std::vector<std::string>{"A.JDF"});
    EXPECT_EQ(CodeOf([&] { a->Write("more"); }), FAIL_ACCESS);
    ReplaceStream* const all[] = {a.get()};
    EXPECT_EQ(CodeOf([&] { files->CommitAll(all, 7); }), FAIL_ACCESS);
    EXPECT_EQ(FileBytes("A.JDF"), "old a");
    EXPECT_EQ(Names(), std::vector<std::string>{"A.JDF"});
  }
}

// A file system that cannot start a writeback early says EINVAL; the fsync then does it all.
TEST_F(DiskFilesTest, AWritebackThatCannotStartEarlyIsNoFailure) {
  // For a new file: opening the directory, creating the file, the write, then the writeback.
  MakeDiskFilesFailingAt({.failAt = 4, .error = EINVAL})->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
  EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
}

// A save removes what saves of the same file killed before their end left behind, and only that.
TEST_F(DiskFilesTest, ASaveRemovesTheLeftoversOfKilledSaves) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(getppid());  // another running program
  const std::vector<std::string> kept = {
      "." + alive + ".0.tmp",
      ".VTXMAIN.INI." + alive + ".0.tmp",
      ".VTXMAIN.INI." + std::to_string(getpid()) + ".1.tmp",  // this program's own
      ".VTXMAIN.INI.5." + dead + ".0.tmp",                    // of VTXMAIN.INI.5
      ".OTHER.INI." + dead + ".0.tmp",
      ".VTXMAIN.INI." + dead + ".tmp",
      ".VTXMAIN.INI.0" + dead + ".0.tmp",
      ".VTXMAIN.INI.0.0.tmp",
      "VTXMAIN.INI." + dead + ".0.tmp",
  };
  for (const std::string& name : kept) WriteFile(name, "x");
  WriteFile(".VTXMAIN.INI." + dead + ".0.tmp", "half a fi");
  WriteFile(".VTXMAIN.INI." + dead + ".12.tmp", "half a fi");
  MakeDiskFiles()->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  std::vector<std::string> expected = kept;
  expected.push_back("VTXMAIN.INI");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

// One commit of several targets removes the leftovers of each, in each target's own directory,
// and of no other file.
TEST_F(DiskFilesTest, ACommitRemovesTheLeftoversOfAllItsTargets) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = "." + std::to_string(child) + ".0.tmp";
  fs::create_directory("sub");
  const std::vector<std::string> gone = {".A.JDF" + dead, ".B.JDF" + dead, "sub/.C.JDF" + dead};
  const std::vector<std::string> kept = {".C.JDF" + dead, "sub/.A.JDF" + dead, ".D.JDF" + dead};
  for (const std::string& name : gone) WriteFile(name, "half a fi");
  for (const std::string& name : kept) WriteFile(name, "half a fi");
  auto files = MakeDiskFiles();
  auto a = files->BeginReplace("A.JDF", 7);
  auto b = files->BeginReplace("B.JDF", 7);
  auto c = files->BeginReplace("sub/C.JDF", 7);
  ReplaceStream* const all[] = {a.get(), b.get(), c.get()};
  files->CommitAll(all, 7);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{".C.JDF" + dead, ".D.JDF" + dead, "A.JDF", "B.JDF", "sub"}));
  EXPECT_EQ(Names("sub"), (std::vector<std::string>{".A.JDF" + dead, "C.JDF"}));
}

TEST_F(DiskFilesTest, ReplaceKeepsTheOwnerAndGroup) {
  WriteFile("VTXMAIN.INI", OLD_SETTINGS);
  uid_t owner = geteuid();
  gid_t group = getegid();
  if (geteuid() == 0) {
    owner = 4242;
    group = 4343;
  } else {
    // Without root only the group can be given, and only one of the user's own.
    std::vector<gid_t> groups(getgroups(0, nullptr));
    groups.resize(getgroups(static_cast<int>(groups.size()), groups.data()));
    auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != getegid(); });
    if (other == groups.end()) GTEST_SKIP() << "the user has one group only";
    group = *other;
  }
  ASSERT_EQ(chown("VTXMAIN.INI", owner, group), 0);
  ASSERT_EQ(chmod("VTXMAIN.INI", 0640), 0);
  MakeDiskFiles()->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  struct stat info;
  ASSERT_EQ(stat("VTXMAIN.INI", &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
}

// Where the owner cannot be given (EPERM), the save goes on as the user's own file.
TEST_F(DiskFilesTest, AnOwnerThatCannotBeGivenIsNoFailure) {
  WriteFile("VTXMAIN.INI", OLD_SETTINGS);
  // The third system call sets the owner.
  MakeDiskFilesFailingAt({.failAt = 3, .error = EPERM})->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
  EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
  EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
}

TEST_F(DiskFilesTest, SameFileComparesFilesNotNames) {
  fs::create_directory("sub");
  WriteFile("SCHED.TXT", "schedule");
  WriteFile("OTHER.TXT", "schedule");
  fs::create_symlink("SCHED.TXT", "LINK.TXT");
  fs::create_hard_link("SCHED.TXT", "HARD.TXT");
  const std::string full = (fs::current_path() / "SCHED.TXT").string();
  auto files = MakeDiskFiles();
  struct Case {
    const char* name;
    bool same;
  };
  for (Case c : {Case{"SCHED.TXT", true}, Case{"./SCHED.TXT", true}, Case{"sub/../SCHED.TXT", true},
                 Case{"LINK.TXT", true}, Case{"HARD.TXT", true}, Case{full.c_str(), true},
                 Case{"OTHER.TXT", false}, Case{"NONE.TXT", false}, Case{"sub", false}}) {
    EXPECT_EQ(files->SameFile(c.name, "SCHED.TXT"), c.same) << c.name;
    EXPECT_EQ(files->SameFile("SCHED.TXT", c.name), c.same) << c.name;
  }
  EXPECT_FALSE(files->SameFile("NONE.TXT", "NONE.TXT"));
}

TEST_F(DiskFilesTest, StampsTellTheModificationTime) {
  auto files = MakeDiskFiles();
  WriteFile("LAUNCH.TXT", "same bytes");
  const timespec times[2] = {{0, UTIME_OMIT}, {1000, 5}};
  ASSERT_EQ(utimensat(AT_FDCWD, "LAUNCH.TXT", times, 0), 0);
  auto stamp = files->StampIfPresent("LAUNCH.TXT", 7);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->modifiedNanoseconds, 1000'000'000'005);
  const timespec later[2] = {{0, UTIME_OMIT}, {1000, 6}};
  ASSERT_EQ(utimensat(AT_FDCWD, "LAUNCH.TXT", later, 0), 0);
  EXPECT_NE(files->StampIfPresent("LAUNCH.TXT", 7), stamp);
  // Neither a directory nor a missing directory on the way is a present file.
  fs::create_directory("sub");
  EXPECT_EQ(files->StampIfPresent("sub", 7), std::nullopt);
  EXPECT_EQ(files->SizeIfPresent("sub", 7), std::nullopt);
  EXPECT_EQ(CodeOf([&] { files->SizeIfPresent("NODIR/LAUNCH.TXT", 7); }), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(CodeOf([&] { files->StampIfPresent("NODIR/LAUNCH.TXT", 7); }), FAIL_PATH_NOT_FOUND);
}

TEST_F(DiskFilesTest, ReadIntoReusesTheBuffer) {
  auto files = MakeDiskFiles();
  std::string content(100 << 10, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 253);
  WriteFile("LIST.TXT", content);
  std::string buffer;
  buffer.reserve(1 << 20);
  const char* memory = buffer.data();
  files->ReadInto("LIST.TXT", buffer, 7);
  EXPECT_TRUE(buffer == content);
  WriteFile("LIST.TXT", "short");
  files->ReadInto("LIST.TXT", buffer, 7);
  EXPECT_EQ(buffer, "short");
  EXPECT_EQ(buffer.data(), memory);
}

// A file over the limit is refused from its size, without a byte read: a sparse file of a little
// over 1 GiB would take seconds to read.
TEST_F(DiskFilesTest, TooLargeFilesAreRefusedFromTheirSize) {
  WriteFile("HUGE.TXT", "");
  fs::resize_file("HUGE.TXT", (std::uintmax_t{1} << 30) + 1);
  auto files = MakeDiskFiles();
  std::string buffer;
  for (auto read : std::vector<std::function<void()>>{
           [&] { files->ReadAll("HUGE.TXT", 7); }, [&] { files->ReadInto("HUGE.TXT", buffer, 7); },
           [&] { ReadIfPresentWithin(*files, "HUGE.TXT", 1 << 20, 7); }}) {
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, FAIL_OUT_OF_MEMORY);
      EXPECT_EQ(failure.fileName, "HUGE.TXT");
      EXPECT_NE(failure.sizeLimit, 0u);
    }
  }
  // Over the layer's own limit, a read with a larger one is refused with the layer's.
  const ReadResult read = ReadFile(*files, "HUGE.TXT", std::uint64_t{4} << 30, buffer, 7);
  EXPECT_TRUE(read.IsTooLarge());
  EXPECT_EQ(read.limit, std::uint64_t{1} << 30);
  EXPECT_LT(buffer.capacity(), std::size_t{1} << 20);
  // The head of such a file is read: the limit is on the bytes read.
  files->ReadHeadInto("HUGE.TXT", buffer, 16, 7);
  EXPECT_EQ(buffer, std::string(16, '\0'));
  WriteFile("SMALL.TXT", "12345");
  EXPECT_EQ(CodeOf([&] { ReadIfPresentWithin(*files, "SMALL.TXT", 4, 7); }), FAIL_OUT_OF_MEMORY);
  EXPECT_EQ(ReadIfPresentWithin(*files, "SMALL.TXT", 5, 7), "12345");
  EXPECT_EQ(ReadIfPresentWithin(*files, "NONE.TXT", 5, 7), std::nullopt);
}

#if defined(__SANITIZE_ADDRESS__)
#define VTX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VTX_ADDRESS_SANITIZER 1
#endif
#endif

// In a child process: limits the address space to 128 MB more than is in use, reads the file and
// exits with 0 when the read failed as out of memory, naming the file.
void ReadWithLittleMemory(const std::string& name) {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t most = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (rlim_t{128} << 20);
  const rlimit limit{most, most};
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
  try {
    MakeDiskFiles()->ReadAll(name, 7);
  } catch (const Failure& failure) {
    _exit(failure.code == FAIL_OUT_OF_MEMORY && failure.fileName == name ? 0 : 1);
  }
  _exit(2);
}

// A memory shortage while reading is a failure of the read like any other, not the end of the
// program: a child process, its address space limited, reads a file larger than it may hold.
TEST_F(DiskFilesTest, AMemoryShortageWhileReadingIsAFailure) {
#ifdef VTX_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
#endif
  WriteFile("BIG.TXT", "");
  fs::resize_file("BIG.TXT", std::uintmax_t{512} << 20);
  EXPECT_EXIT(ReadWithLittleMemory("BIG.TXT"), ::testing::ExitedWithCode(0), "");
}

// Each failure names the file as the caller gave it; a failed rename names the file at fault.
TEST_F(DiskFilesTest, FailuresNameTheirFile) {
  WriteFile("VTXSHOW.DOC", "notes");
  WriteFile("DEMO.DOC", "marker");
  fs::create_symlink("NODIR/SETTINGS.INI", "LINK.INI");
  auto files = MakeDiskFiles();
  struct Case {
    std::function<void()> operation;
    const char* name;
  };
  const std::vector<Case> cases = {
      {[&] { files->ReadAll("NONE.TXT", 7); }, "NONE.TXT"},
      {[&] { files->Remove("NODIR/NONE.TXT", 7); }, "NODIR/NONE.TXT"},
      {[&] { files->Replace("LINK.INI", "x", 7); }, "LINK.INI"},
      {[&] { files->BeginReplace("NODIR/NEW.TXT", 7); }, "NODIR/NEW.TXT"},
      {[&] { files->Rename("NONE.DOC", "NEW.DOC", 7); }, "NONE.DOC"},
      {[&] { files->Rename("VTXSHOW.DOC", "DEMO.DOC", 7); }, "DEMO.DOC"},
      {[&] { files->Rename("VTXSHOW.DOC", "NODIR/DEMO.DOC", 7); }, "NODIR/DEMO.DOC"},
  };
  for (const Case& c : cases) {
    try {
      c.operation();
      ADD_FAILURE() << c.name;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.fileName, c.name);
    }
  }
}

TEST_F(DiskFilesTest, ReplacesFiftyMegabytes) {
  std::string big(50 << 20, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
  WriteFile("BIG.JDF", OLD_SETTINGS);
  auto files = MakeDiskFiles();
  files->Replace("BIG.JDF", big, 7);
  EXPECT_EQ(fs::file_size("BIG.JDF"), big.size());
  EXPECT_TRUE(files->ReadAll("BIG.JDF", 7) == big);
  EXPECT_EQ(Names(), std::vector<std::string>{"BIG.JDF"});
}

// A save's result holds the stamp the file then has, so that a later check against it sees
// no change: the same as StampIfPresent reads, over an existing file and for a new one.
TEST_P(FilesContract, ASaveGivesTheStampOfTheFileItWrote) {
  for (const char* bytes : {"one\r\n", "two\r\n"}) {
    const SaveResult saved = files_->Replace("LAUNCH.TXT", bytes, 7);
    EXPECT_TRUE(saved.directoryFlushed);
    ASSERT_TRUE(saved.stamp);
    EXPECT_EQ(files_->StampIfPresent("LAUNCH.TXT", 7), saved.stamp);
  }
}

// A directory flush failing twice, after the rename, leaves the new file in place and says so;
// failing once, it is made again and nothing is said. Each is found as the first failing call
// that does not end the save.
TEST_F(DiskFilesTest, AFailedDirectoryFlushIsReportedWithTheFileSaved) {
  for (int failCount : {1, 2}) {
    SCOPED_TRACE(failCount);
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 100) << "the replace never succeeds";
      WriteFile("VTXMAIN.INI", OLD_SETTINGS);
      SaveResult result;
      try {
        result = MakeDiskFilesFailingAt({.failAt = n, .failCount = failCount, .error = EIO})
                     ->Replace("VTXMAIN.INI", NEW_SETTINGS, 7);
      } catch (const Failure&) {
        EXPECT_EQ(FileBytes("VTXMAIN.INI"), OLD_SETTINGS) << "step " << n;
        continue;
      }
      EXPECT_EQ(result.directoryFlushed, failCount == 1);
      EXPECT_EQ(FileBytes("VTXMAIN.INI"), NEW_SETTINGS);
      EXPECT_EQ(MakeDiskFiles()->StampIfPresent("VTXMAIN.INI", 7), result.stamp);
      EXPECT_EQ(Names(), std::vector<std::string>{"VTXMAIN.INI"});
      break;
    }
  }

  // A commit of two files in two directories, one directory's flush failing twice.
  fs::create_directory("sub");
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 100) << "the save never succeeds";
    auto failing = MakeDiskFilesFailingAt({.failAt = n, .failCount = 2, .error = EIO});
    SaveResult result;
    try {
      auto a = failing->BeginReplace("A.JDF", 7);
      auto c = failing->BeginReplace("sub/C.JDF", 7);
      a->Write("a");
      c->Write("c");
      ReplaceStream* const both[] = {a.get(), c.get()};
      result = failing->CommitAll(both, 7);
    } catch (const Failure&) {
      continue;
    }
    if (result.directoryFlushed) continue;  // failing once only
    EXPECT_EQ(FileBytes("A.JDF"), "a");
    EXPECT_EQ(FileBytes("sub/C.JDF"), "c");
    break;
  }
}

// The memory layer's fault hook gives the same result, for the screen tests of the messages.
TEST(FailingFilesTest, AnUnflushedDirectoryIsAResultNotAFailure) {
  MemoryFiles inner;
  FailingFiles files(inner, 1);
  files.flushFails = true;
  EXPECT_FALSE(files.Replace("LAUNCH.TXT", "x", 7).directoryFlushed);
  EXPECT_EQ(inner.files["LAUNCH.TXT"], "x");
  EXPECT_TRUE(files.Replace("LAUNCH.TXT", "y", 7).directoryFlushed);
}

// With SIGXFSZ ignored, a write past the process's file size limit fails with EFBIG: the save is
// refused with its own code, and the old file stays.
TEST_F(DiskFilesTest, AWritePastTheFileSizeLimitIsRefused) {
  WriteFile("BIG.JDF", OLD_SETTINGS);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    try {
      MakeDiskFiles()->Replace("BIG.JDF", std::string(8192, 'x'), 7);
    } catch (const Failure& failure) {
      _exit(failure.code == FAIL_SIZE_LIMIT ? 0 : 3);
    }
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes("BIG.JDF"), OLD_SETTINGS);
  EXPECT_EQ(Names(), std::vector<std::string>{"BIG.JDF"});
  EXPECT_STREQ(FailureWords(FAIL_SIZE_LIMIT), "FILE TOO LARGE FOR THIS SYSTEM'S LIMIT");
}

// Every operation on a picked name, as the suite makes them.
struct PickedOperation {
  const char* what;
  std::function<void(Files&, const std::string&)> run;
};

std::vector<PickedOperation> PickedOperations() {
  return {
      {"replace",
       [](Files& files, const std::string& name) {
         files.Replace(name, "written", 7, NameOrigin::Picked);
       }},
      {"streamed replace",
       [](Files& files, const std::string& name) {
         auto stream = files.BeginReplace(name, 7, NameOrigin::Picked);
         stream->Write("written");
         ReplaceStream* const one[] = {stream.get()};
         files.CommitAll(one, 7);
       }},
      {"rename",
       [](Files& files, const std::string& name) {
         files.Rename(name, name + ".MOVED", 7, NameOrigin::Picked);
       }},
      {"remove",
       [](Files& files, const std::string& name) { files.Remove(name, 7, NameOrigin::Picked); }},
  };
}

// Nothing at a picked name but a regular file of the user is written through, renamed or
// removed: a link (to a file of the user's, dangling or not), a directory, a FIFO. An absent
// name is created, and a file of the user's replaced.
TEST_F(DiskFilesTest, APickedNameIsNeverFollowed) {
  auto files = MakeDiskFiles();
  WriteFile("MINE.TXT", "mine");
  struct Thing {
    const char* what;
    std::function<void()> make;
    int code;
  };
  const std::vector<Thing> things = {
      {"link", [] { fs::create_symlink("MINE.TXT", "LAUNCH.SAV"); }, FAIL_IS_LINK},
      {"dangling link", [] { fs::create_symlink("ABSENT.TXT", "LAUNCH.SAV"); }, FAIL_IS_LINK},
      {"directory", [] { fs::create_directory("LAUNCH.SAV"); }, FAIL_NOT_REGULAR_FILE},
      {"fifo", [] { ASSERT_EQ(mkfifo("LAUNCH.SAV", 0600), 0); }, FAIL_NOT_REGULAR_FILE},
  };
  for (const Thing& thing : things) {
    for (const PickedOperation& operation : PickedOperations()) {
      SCOPED_TRACE(std::string(thing.what) + ", " + operation.what);
      thing.make();
      const auto names = Names();
      EXPECT_EQ(CodeOf([&] { operation.run(*files, "LAUNCH.SAV"); }), thing.code);
      EXPECT_EQ(Names(), names);
      EXPECT_EQ(FileBytes("MINE.TXT"), "mine");
      fs::remove("LAUNCH.SAV");
    }
  }
  files->Replace("LAUNCH.SAV", "new", 7, NameOrigin::Picked);
  files->Replace("LAUNCH.SAV", "again", 7, NameOrigin::Picked);
  EXPECT_EQ(FileBytes("LAUNCH.SAV"), "again");
  EXPECT_EQ(Permissions("LAUNCH.SAV") & 0077, Permissions("MINE.TXT") & 0077);
  files->Rename("LAUNCH.SAV", "LAUNCH.SAH", 7, NameOrigin::Picked);
  files->Remove("LAUNCH.SAH", 7, NameOrigin::Picked);
  EXPECT_EQ(Names(), std::vector<std::string>{"MINE.TXT"});
  EXPECT_STREQ(FailureWords(FAIL_IS_LINK), "IS A LINK");
}

// Runs `body` in a child process as user `uid` (no account needed) and returns its exit code;
// -1 when the child did not exit.
int RunAs(uid_t uid, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0) _exit(100);
    int code = 101;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Two users share a sticky directory, as /tmp is. The other user plants, at every name the suite
// picks and at a name the victim will type, a link to the victim's own file; every save of the
// victim's is refused, and the victim's file stays as it was.
TEST_F(DiskFilesTest, AnotherUsersLinkIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "two users need root to make them";
  constexpr uid_t VICTIM = 61001, OTHER = 61002;
  ASSERT_EQ(chmod(".", 0755), 0);
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  const std::vector<std::string> picked = {"LAUNCH.SAV", "LAUNCH.SAH",  "DEMO.LIV",
                                           "DEMO.ICS",   "DEMO.GMT",    "OLD.TXT",
                                           "DEMOA.JDF",  "VTXMAIN.INI", "DEMO.JOURNAL"};
  ASSERT_EQ(RunAs(VICTIM,
                  [] {
                    WriteFile("shared/PRECIOUS.TXT", "the victim's own bytes");
                    return chmod("shared/PRECIOUS.TXT", 0644) == 0 ? 0 : 1;
                  }),
            0);
  ASSERT_EQ(RunAs(OTHER,
                  [&] {
                    std::error_code error;
                    for (const std::string& name : picked) {
                      fs::create_symlink("PRECIOUS.TXT", "shared/" + name, error);
                      if (error) return 1;
                    }
                    fs::create_symlink("PRECIOUS.TXT", "shared/TYPED.TXT", error);
                    WriteFile("shared/THEIRS.INI", "the other user's file");
                    return error ? 1 : 0;
                  }),
            0);
  // Each case's exit code: 0 refused with the right code, 1 not refused, 2 another code.
  auto refusal = [](const std::function<void()>& save, int expected) {
    try {
      save();
    } catch (const Failure& failure) {
      return failure.code == expected ? 0 : 2;
    }
    return 1;
  };
  for (const std::string& name : picked) {
    for (const PickedOperation& operation : PickedOperations()) {
      EXPECT_EQ(RunAs(VICTIM,
                      [&] {
                        auto files = MakeDiskFiles();
                        return refusal([&] { operation.run(*files, "shared/" + name); },
                                       FAIL_IS_LINK);
                      }),
                0)
          << name << ", " << operation.what;
    }
  }
  EXPECT_EQ(RunAs(VICTIM,
                  [&] {
                    auto files = MakeDiskFiles();
                    return refusal([&] { files->Replace("shared/TYPED.TXT", "x", 7); },
                                   FAIL_OTHER_OWNER);
                  }),
            0)
      << "typed";
  EXPECT_EQ(RunAs(VICTIM,
                  [&] {
                    auto files = MakeDiskFiles();
                    return refusal(
                        [&] { files->Replace("shared/THEIRS.INI", "x", 7, NameOrigin::Picked); },
                        FAIL_OTHER_OWNER);
                  }),
            0)
      << "another user's file";
  EXPECT_EQ(FileBytes("shared/PRECIOUS.TXT"), "the victim's own bytes");
  EXPECT_EQ(FileBytes("shared/THEIRS.INI"), "the other user's file");
  EXPECT_EQ(Names("shared").size(), picked.size() + 3);

  // The victim's own link at a typed name is followed, as before.
  EXPECT_EQ(RunAs(VICTIM,
                  [] {
                    fs::create_symlink("PRECIOUS.TXT", "shared/MINE.TXT");
                    MakeDiskFiles()->Replace("shared/MINE.TXT", "saved through my link", 7);
                    return 0;
                  }),
            0);
  EXPECT_EQ(FileBytes("shared/PRECIOUS.TXT"), "saved through my link");
}

// The old file is held across the rename and closed after the save, off the caller's way: no
// descriptor stays open for long, and the old file is gone from the disk.
TEST_F(DiskFilesTest, TheOldFileIsReleasedAfterTheSave) {
  WriteFile("BIG.JDF", std::string(1 << 20, 'o'));
  struct stat before;
  ASSERT_EQ(stat("BIG.JDF", &before), 0);
  const int descriptors = OpenDescriptors();
  {
    auto files = MakeDiskFiles();
    files->Replace("BIG.JDF", "new", 7);
    EXPECT_EQ(FileBytes("BIG.JDF"), "new");
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  struct stat after;
  ASSERT_EQ(stat("BIG.JDF", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
}
}  // namespace
}  // namespace platform
