#pragma once
// Failures that end a program with a one-line report. Every failure code of the
// suite is defined here, so that each number means one thing everywhere.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace platform {

// Failure codes. 53 is fixed by the file formats' users; the others are ours.
inline constexpr int FAIL_ILLEGAL_VALUE = 5;    // a value the step cannot use (an MET too short)
inline constexpr int FAIL_OUT_OF_MEMORY = 7;    // a file too large to read, or memory exhausted
inline constexpr int FAIL_LIST_FULL = 9;        // a list would exceed its maximum size
inline constexpr int FAIL_PROGRAM_START = 48;   // a program file that cannot be started
inline constexpr int FAIL_NOT_FOUND = 53;       // file to open, rename or delete does not exist
inline constexpr int FAIL_ALREADY_EXISTS = 58;  // rename target already exists
inline constexpr int FAIL_DISK_FULL = 61;       // no space left, or a quota reached
inline constexpr int FAIL_PAST_END = 62;        // input past end of file
inline constexpr int FAIL_SIZE_LIMIT = 63;      // a write past the file size limit (ulimit -f)
inline constexpr int FAIL_PERMISSION = 70;      // permission denied, read-only file system
inline constexpr int FAIL_ACCESS = 75;          // any other path or file access error
inline constexpr int FAIL_PATH_NOT_FOUND = 76;  // a directory of the path does not exist
// A name the program picked holds something that must not be written through (see NameOrigin).
inline constexpr int FAIL_IS_LINK = 77;           // a symbolic link
inline constexpr int FAIL_NOT_REGULAR_FILE = 78;  // a directory, a FIFO, a device...
inline constexpr int FAIL_OTHER_OWNER = 79;       // a file or link of another user

// The one exception type of the suite: a failure code and the number of the
// step that failed. Each program's main() turns it into the report of its
// error policy in force.
struct Failure : std::exception {
  Failure(int failureCode, int step) : code(failureCode), stepReference(step) {}
  Failure(int failureCode, int step, std::string file)
      : code(failureCode), stepReference(step), fileName(std::move(file)) {}
  // A file refused as larger than its kind of file can be: FAIL_OUT_OF_MEMORY with the limit.
  Failure(int failureCode, int step, std::string file, std::uint64_t limit)
      : code(failureCode), stepReference(step), fileName(std::move(file)), sizeLimit(limit) {}
  const char* what() const noexcept override { return "vantorix failure"; }
  int code;
  int stepReference;
  std::string fileName;         // the file the failure happened on, when a file failed
  std::uint64_t sizeLimit = 0;  // of a file refused as too large, the size it is over; else 0
};

// The failure in a few upper-case words for a message ("DISK FULL", "PERMISSION DENIED").
const char* FailureWords(int code);
// Memory exhausted, in words.
inline constexpr const char* OUT_OF_MEMORY_WORDS = "OUT OF MEMORY";
// The same for a failure, a file refused as too large saying its limit (TooLargeWords).
std::string FailureWords(const Failure& failure);
// The refusal of a file larger than `limit` bytes, the limit in words: "TOO LARGE - OVER 64 MB"
// (a whole number of MB or KB where the limit is one, else of bytes).
std::string TooLargeWords(std::uint64_t limit);

}  // namespace platform
