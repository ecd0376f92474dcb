#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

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

TEST(ChecksumTest, AFileReadInPiecesHasTheChecksumOfItsWhole) {
  EXPECT_EQ(ChecksumOf(""), 14695981039346656037ull);
  EXPECT_EQ(ChecksumOf("a"), 0xaf63dc4c8601ec8cull);  // the published FNV-1a value
  EXPECT_EQ(ChecksumOf("lo", ChecksumOf("hel")), ChecksumOf("hello"));
  EXPECT_NE(ChecksumOf("ab"), ChecksumOf("ba"));
}

}  // namespace
}  // namespace platform
