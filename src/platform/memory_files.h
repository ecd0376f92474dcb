#pragma once
// File layers for tests: one that keeps files in memory, and one that fails
// its Nth operation, so that "the disk fills at the third write" is an
// ordinary unit test.

#include <map>
#include <string>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {

class MemoryFiles : public Files {
 public:
  bool Exists(const std::string& name) override;
  std::string ReadAll(const std::string& name, int step) override;
  void Replace(const std::string& name, std::string_view bytes, int step) override;
  void Rename(const std::string& from, const std::string& to, int step) override;
  void Remove(const std::string& name, int step) override;

  // The files by name, open to tests.
  std::map<std::string, std::string> files;
};

// Passes every operation to `inner`, except that operation number
// `failAt` (counted from 1 over the operations that can fail: every one but
// Exists and SizeIfPresent, which only look) throws Failure(code) and changes
// nothing.
class FailingFiles : public Files {
 public:
  FailingFiles(Files& inner, int failAt, int code = FAIL_DISK_FULL)
      : inner_(inner), failAt_(failAt), code_(code) {}
  bool Exists(const std::string& name) override;
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override;
  std::string ReadAll(const std::string& name, int step) override;
  void Replace(const std::string& name, std::string_view bytes, int step) override;
  void Rename(const std::string& from, const std::string& to, int step) override;
  void Remove(const std::string& name, int step) override;

  int operations = 0;

 private:
  void Count(int step);
  Files& inner_;
  int failAt_;
  int code_;
};

}  // namespace platform
