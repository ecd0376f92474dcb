#include "platform/disk_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// The same contract holds for the disk and for the in-memory layer the screen tests run on.
class FilesContract : public InTemporaryDirectory, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    if (GetParam()) {
      files_ = MakeDiskFiles();
    } else {
      files_ = std::make_unique<MemoryFiles>();
    }
  }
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

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FilesContract, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Disk" : "Memory"; });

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
    // Only the flush of the directory comes after the rename.
    const std::string previous = existing ? OLD_SETTINGS : "(none)";
    for (std::size_t n = 0; n + 1 < afterFailure.size(); ++n) {
      EXPECT_EQ(afterFailure[n], previous) << "step " << n + 1;
    }
    EXPECT_EQ(afterFailure.back(), NEW_SETTINGS);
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
    // Step 2 creates the temporary file.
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
  // For a new file step 3 is the first write and step 5 the third.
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

}  // namespace
}  // namespace platform
