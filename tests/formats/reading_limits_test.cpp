// The readers of list and settings files refuse a file larger than they can
// use from its size, before reading it, and turn running out of memory while
// building into their failure, leaving what they were reading into as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "formats/event_list_file.h"
#include "formats/settings_file.h"
#include "platform/failure.h"
#include "platform/memory_files.h"

// Every allocation of this test program goes through here, so that a test can
// make the Nth one from now fail.
namespace {
long long allocationsBeforeFailure = -1;  // -1: never fail
}

void* operator new(std::size_t size) {
  if (allocationsBeforeFailure == 0) {
    allocationsBeforeFailure = -1;
    throw std::bad_alloc();
  }
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The compiler sees malloc behind the new above and free here, and would
// take them for a mismatch where it inlines both.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace formats {
namespace {

constexpr int STEP = 4;

// In-memory files that tell a size without reading the file, as a disk does,
// can report one file as larger than it is, and record whether its bytes were
// read.
struct SizedFiles : platform::MemoryFiles {
  std::string sizedName;
  std::uint64_t size = 0;
  bool read = false;
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int) override {
    if (name == sizedName) return size;
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second.size();
  }
  std::string ReadAll(const std::string& name, int step) override {
    if (name == sizedName) read = true;
    return MemoryFiles::ReadAll(name, step);
  }
  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    if (name == sizedName) read = true;
    MemoryFiles::ReadInto(name, buffer, step);
  }
};

const std::string LIST = "\"A\",\"+0/00:00:01\"\r\n";

TEST(ReadingLimits, AFileLargerThanTheReaderCanUseIsRefusedBeforeItIsRead) {
  struct Case {
    std::string name;
    std::uint64_t limit;
  };
  const Case cases[] = {{"LAUNCH.TXT", std::uint64_t{64} << 20},
                        {SETTINGS_FILE_NAME, std::uint64_t{1} << 20}};
  for (const Case& c : cases) {
    for (std::uint64_t size : {c.limit, c.limit + 1}) {
      SizedFiles files;
      files.files[c.name] = c.name == SETTINGS_FILE_NAME ? DefaultSettingsBytes() : LIST;
      files.sizedName = c.name;
      files.size = size;
      EventList list;
      list.entries = {{"kept", "+0/00:00:00"}};
      try {
        if (c.name == SETTINGS_FILE_NAME) {
          ReadSettings(files, STEP);
        } else {
          ReadEventFile(files, c.name, list, STEP);
        }
        EXPECT_EQ(size, c.limit) << c.name;
        EXPECT_TRUE(files.read) << c.name;
      } catch (const platform::Failure& failure) {
        EXPECT_EQ(size, c.limit + 1) << c.name;
        EXPECT_EQ(failure.code, platform::FAIL_OUT_OF_MEMORY) << c.name;
        EXPECT_EQ(failure.stepReference, STEP) << c.name;
        EXPECT_EQ(failure.fileName, c.name);
        EXPECT_EQ(failure.sizeLimit, c.limit) << c.name;
        EXPECT_FALSE(files.read) << c.name;
        EXPECT_EQ(list.entryCount(), 1) << c.name;
      }
    }
  }
}

TEST(ReadingLimits, RunningOutOfMemoryAtAnyAllocationIsTheReadersFailure) {
  SizedFiles files;
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += LIST;
  files.files["LAUNCH.TXT"] = bytes;
  // A field too long to be held inside its string object.
  std::string settings = DefaultSettingsBytes();
  settings.replace(settings.find("DEMO"), 4, std::string(40, 'M'));
  files.files[SETTINGS_FILE_NAME] = settings;
  for (const std::string name : {"LAUNCH.TXT", SETTINGS_FILE_NAME}) {
    bool done = false;
    int failures = 0;
    for (long long failAt = 0; !done; ++failAt) {
      EventList list;
      list.entries = {{"kept", "+0/00:00:00"}};
      list.listKind = ListKind::Met;
      allocationsBeforeFailure = failAt;
      try {
        if (name == SETTINGS_FILE_NAME) {
          ReadSettings(files, STEP);
        } else {
          ReadEventFile(files, name, list, STEP);
        }
        done = true;
      } catch (const platform::Failure& failure) {
        allocationsBeforeFailure = -1;
        ++failures;
        EXPECT_EQ(failure.code, platform::FAIL_OUT_OF_MEMORY) << name << " " << failAt;
        EXPECT_EQ(failure.stepReference, STEP) << name << " " << failAt;
        EXPECT_EQ(failure.fileName, name) << name << " " << failAt;
        EXPECT_EQ(list.entryCount(), 1) << name << " " << failAt;
        EXPECT_EQ(list.listKind, ListKind::Met) << name << " " << failAt;
      }
      allocationsBeforeFailure = -1;
    }
    // The file's bytes and the texts built from them are allocations that fail.
    EXPECT_GE(failures, 2) << name;
  }
}

}  // namespace
}  // namespace formats
