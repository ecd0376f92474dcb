#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "platform/failure.h"
#include "platform/memory_files.h"

namespace platform {
namespace {

// The words that follow a file's name in a message ("LAUNCH.TXT NOT SAVED - DISK FULL").
TEST(FailureWordsTest, EachFileFailureInWords) {
  struct Case {
    int code;
    const char* words;
  };
  for (Case c : {Case{FAIL_DISK_FULL, "DISK FULL"}, Case{FAIL_PERMISSION, "PERMISSION DENIED"},
                 Case{FAIL_NOT_FOUND, "NOT FOUND"}, Case{FAIL_PATH_NOT_FOUND, "PATH NOT FOUND"},
                 Case{FAIL_ALREADY_EXISTS, "ALREADY EXISTS"}, Case{FAIL_OUT_OF_MEMORY, "TOO LARGE"},
                 Case{FAIL_ACCESS, "FILE ACCESS ERROR"}, Case{FAIL_PAST_END, "FILE ACCESS ERROR"},
                 Case{0, "FILE ACCESS ERROR"}}) {
    EXPECT_STREQ(FailureWords(c.code), c.words) << c.code;
  }
}

// A refusal for size says the limit, in the largest unit that divides it.
TEST(FailureWordsTest, ATooLargeFileSaysItsLimit) {
  EXPECT_EQ(TooLargeWords(std::uint64_t{64} << 20), "TOO LARGE - OVER 64 MB");
  EXPECT_EQ(TooLargeWords(std::uint64_t{1} << 20), "TOO LARGE - OVER 1 MB");
  EXPECT_EQ(TooLargeWords(4096), "TOO LARGE - OVER 4 KB");
  EXPECT_EQ(TooLargeWords(1000), "TOO LARGE - OVER 1000 BYTES");
  EXPECT_EQ(FailureWords(Failure(FAIL_OUT_OF_MEMORY, 1, "A.TXT", 4096)), "TOO LARGE - OVER 4 KB");
  EXPECT_EQ(FailureWords(Failure(FAIL_OUT_OF_MEMORY, 1, "A.TXT")), "TOO LARGE");
  EXPECT_EQ(FailureWords(Failure(FAIL_DISK_FULL, 1, "A.TXT")), "DISK FULL");
}

TEST(ChecksumTest, IsFnv1a) {
  EXPECT_EQ(ChecksumOf(""), 14695981039346656037ull);
  EXPECT_EQ(ChecksumOf("a"), 0xaf63dc4c8601ec8cull);  // the published FNV-1a value
  EXPECT_NE(ChecksumOf("ab"), ChecksumOf("ba"));
}

// The memory layer's modification time is a change number: a test that edits a file in place,
// the size kept, gives it a new stamp, and a file nobody touched keeps its stamp.
TEST(MemoryFilesTest, AnEditInPlaceGivesANewStamp) {
  MemoryFiles files;
  files.files["A.TXT"] = "one";
  const auto first = files.StampIfPresent("A.TXT", 7);
  EXPECT_EQ(files.StampIfPresent("A.TXT", 7), first);
  files.files["A.TXT"] = "two";
  const auto edited = files.StampIfPresent("A.TXT", 7);
  EXPECT_NE(edited, first);
  EXPECT_EQ(edited->size, 3u);
  files.Remove("A.TXT", 7);
  files.files["A.TXT"] = "two";
  EXPECT_NE(files.StampIfPresent("A.TXT", 7), edited);
}

// Files in memory that run out of memory while reading one file.
struct ExhaustingFiles : MemoryFiles {
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    if (name == "HUGE.TXT") throw std::bad_alloc();
    MemoryFiles::ReadInto(name, buffer, step);
  }
};

// Each outcome a caller expects is a value; the buffer's memory is reused.
TEST(ReadFileTest, EachOutcomeIsAValue) {
  ExhaustingFiles files;
  files.files = {{"A.TXT", "12345"}, {"HUGE.TXT", "x"}};
  std::string buffer(100, '-');
  const char* const before = buffer.data();
  EXPECT_EQ(ReadFile(files, "A.TXT", 5, buffer, 7), ReadResult::Read());
  EXPECT_EQ(buffer, "12345");
  EXPECT_EQ(buffer.data(), before);
  EXPECT_EQ(ReadFile(files, "NONE.TXT", 5, buffer, 7), ReadResult::Missing());
  const ReadResult tooLarge = ReadFile(files, "A.TXT", 4, buffer, 7);
  EXPECT_TRUE(tooLarge.IsTooLarge());
  EXPECT_EQ(tooLarge.limit, 4u);
  EXPECT_TRUE(ReadFile(files, "HUGE.TXT", 5, buffer, 7).IsOutOfMemory());
}

// A layer that fails with "out of memory" gives OutOfMemory, one that says the file is gone
// gives Missing (removed after its size was taken); anything else is thrown as it came.
TEST(ReadFileTest, TheLayersFailuresAreOutcomesOrThrown) {
  MemoryFiles inner;
  inner.files["A.TXT"] = "12345";
  std::string buffer;
  struct Case {
    int code;
    ReadOutcome outcome;
  };
  for (Case c : {Case{FAIL_OUT_OF_MEMORY, ReadOutcome::OutOfMemory},
                 Case{FAIL_NOT_FOUND, ReadOutcome::Missing}}) {
    for (int failAt : {1, 2}) {  // the size, then the read
      FailingFiles failing(inner, failAt, c.code);
      EXPECT_EQ(ReadFile(failing, "A.TXT", 5, buffer, 7).outcome, c.outcome) << c.code;
    }
  }
  FailingFiles failing(inner, 2, FAIL_PERMISSION);
  try {
    ReadFile(failing, "A.TXT", 5, buffer, 7);
    ADD_FAILURE() << "not thrown";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, FAIL_PERMISSION);
    EXPECT_EQ(failure.fileName, "A.TXT");
  }
}

// A step that cannot go on without the file fails with the limit it was refused for.
TEST(ReadFileTest, TheFailureOfAnUnreadFileCarriesTheLimit) {
  const Failure tooLarge = FailureOf(ReadResult::TooLarge(64), 7, "A.TXT");
  EXPECT_EQ(tooLarge.code, FAIL_OUT_OF_MEMORY);
  EXPECT_EQ(tooLarge.sizeLimit, 64u);
  EXPECT_EQ(tooLarge.stepReference, 7);
  EXPECT_EQ(tooLarge.fileName, "A.TXT");
  EXPECT_EQ(FailureOf(ReadResult::OutOfMemory(), 7, "A.TXT").sizeLimit, 0u);
  EXPECT_EQ(FailureOf(ReadResult::Missing(), 7, "A.TXT").code, FAIL_NOT_FOUND);
  EXPECT_EQ(RefusalWords(ReadResult::TooLarge(64)), "TOO LARGE - OVER 64 BYTES");
  EXPECT_EQ(RefusalWords(ReadResult::OutOfMemory()), "OUT OF MEMORY");
}

}  // namespace
}  // namespace platform
