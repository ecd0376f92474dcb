// Files::ReadInPieces on the disk and in memory: the pieces put together are the
// file, none is longer than asked, a missing file is told apart, and the disk
// reads on from the file it opened when the name is replaced meanwhile.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "platform/memory_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReadInPiecesTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "vtx-pieces-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so pattern holds the created
    // directory afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
    if (GetParam()) {
      files_ = MakeDiskFiles();
    } else {
      files_ = std::make_unique<MemoryFiles>();
    }
  }
  void TearDown() override {
    // Leave the directory before deleting it, or the next SetUp would ask for a current path that
    // is gone.
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  // The pieces of the file, or nothing when it is not there.
  std::optional<std::vector<std::string>> Pieces(const std::string& name, std::size_t size) {
    std::vector<std::string> pieces;
    if (!files_->ReadInPieces(
            name, size, [&](std::string_view piece) { pieces.emplace_back(piece); }, 9)) {
      return std::nullopt;
    }
    return pieces;
  }

  std::unique_ptr<Files> files_;

 private:
  fs::path previous_;
  fs::path directory_;
};

TEST_P(ReadInPiecesTest, ThePiecesMakeTheFile) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "\"EVENT " + std::to_string(i) + "\",2450265.5\r\n";
  files_->Replace("DEMO.JDF", bytes, 9);
  // The file has 22890 bytes: 1000 times 20 plus 2890 digits. The sizes 1, 7 (3270 pieces) and the
  // whole length divide it evenly, so the file ends right after a full piece, where an empty last
  // one could slip in.
  for (std::size_t size : {std::size_t{1}, std::size_t{7}, bytes.size(), bytes.size() + 1}) {
    std::optional<std::vector<std::string>> pieces = Pieces("DEMO.JDF", size);
    ASSERT_TRUE(pieces);
    std::string joined;
    for (const std::string& piece : *pieces) {
      EXPECT_LE(piece.size(), size);
      EXPECT_FALSE(piece.empty());
      joined += piece;
    }
    EXPECT_EQ(joined, bytes) << size;
  }
  files_->Replace("EMPTY.JDF", "", 9);
  // An empty file is found but yields no piece, unlike a missing one, which gives nullopt.
  EXPECT_EQ(Pieces("EMPTY.JDF", 64), std::vector<std::string>{});
  EXPECT_EQ(Pieces("OTHER.JDF", 64), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, ReadInPiecesTest, ::testing::Bool());

using DiskReadInPiecesTest = ReadInPiecesTest;

TEST_P(DiskReadInPiecesTest, ADirectoryIsNoFileAndAReplaceMeanwhileIsNotMixedIn) {
  fs::create_directory("DIR.JDF");
  try {
    // A directory has to throw and not merely count as missing.
    Pieces("DIR.JDF", 64);
    FAIL() << "a directory was read";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FAIL_ACCESS);
  }
  const std::string first(100, 'a');
  files_->Replace("DEMO.JDF", first, 9);
  std::string read;
  ASSERT_TRUE(files_->ReadInPieces(
      "DEMO.JDF", 10,
      [&](std::string_view piece) {
        // Runs in the first callback only, as read is empty just then. Ten bytes are out by that
        // time; a reader that opened the name again would continue with b for the other 90.
        if (read.empty()) files_->Replace("DEMO.JDF", std::string(100, 'b'), 9);
        read += piece;
      },
      9));
  EXPECT_EQ(read, first);
}

// The alias gives this test a suite name of its own, so the Bool() above does not reach it and it
// runs on the disk alone.
INSTANTIATE_TEST_SUITE_P(Disk, DiskReadInPiecesTest, ::testing::Values(true));

}  // namespace
}  // namespace platform
