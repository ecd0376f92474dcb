#pragma once
// File layers for tests: one that keeps files in memory, and one that fails
// its Nth operation, so that "the disk fills at the third write" is an
// ordinary unit test.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"

namespace platform {

// Files in memory. A streamed replace keeps its bytes until the commit, which changes nothing
// before every stream is ready; SameFile compares the names as given. There are no links and
// no other users, so a name's origin changes nothing. A file's modification time is a change
// number, new at each Replace and whenever a test has changed the file's bytes in `files` since
// the layer last saw them; a rename keeps it, as the disk keeps a file's time.
class MemoryFiles : public Files {
 public:
  bool Exists(const std::string& name) override;
  std::string ReadAll(const std::string& name, int step) override;
  void ReadInto(const std::string& name, std::string& buffer, int step) override;
  SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                     NameOrigin origin = NameOrigin::Typed) override;
  void Rename(const std::string& from, const std::string& to, int step,
              NameOrigin origin = NameOrigin::Typed) override;
  void Remove(const std::string& name, int step, NameOrigin origin = NameOrigin::Typed) override;
  std::optional<FileStamp> StampIfPresent(const std::string& name, int step) override;
  std::vector<std::string> FileNames(int step) override;

  // The files by name, open to tests.
  std::map<std::string, std::string> files;
  // How each name was chosen at its last Replace, Rename (both names) or Remove, for tests of
  // the callers.
  std::map<std::string, NameOrigin> origins;

 private:
  // The checksum of the bytes a file had when it was last given a change number, and that
  // number: a checksum, not a copy, so that a large file is not held twice.
  struct Change {
    std::uint64_t checksum = 0;
    std::int64_t number = 0;
  };
  // A new change number for the file as it now stands.
  std::int64_t Changed(const std::string& name);

  std::map<std::string, Change> changes_;
  std::int64_t lastChange_ = 0;
};

// Passes every operation to `inner`, except that operation number `failAt` (counted from 1 over
// the operations that can fail: every one but Exists) throws Failure(code) naming its file and
// changes nothing. The counted operations: ReadAll, ReadInto, ReadHeadInto, Replace, Rename,
// Remove, SameFile (which fails with the step reference 0), SizeIfPresent, StampIfPresent,
// FileNames, BeginReplace, each Write of a stream it began, and CommitAll. With `flushFails`, a
// Replace or CommitAll counted as the one to fail puts its files in place and reports instead that
// the directory could not be flushed, as the disk does when its flush fails after the rename.
class FailingFiles : public Files {
 public:
  FailingFiles(Files& inner, int failAt, int code = FAIL_DISK_FULL)
      : inner_(inner), failAt_(failAt), code_(code) {}
  bool Exists(const std::string& name) override;
  std::string ReadAll(const std::string& name, int step) override;
  SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                     NameOrigin origin = NameOrigin::Typed) override;
  void Rename(const std::string& from, const std::string& to, int step,
              NameOrigin origin = NameOrigin::Typed) override;
  void Remove(const std::string& name, int step, NameOrigin origin = NameOrigin::Typed) override;
  bool SameFile(const std::string& first, const std::string& second) override;
  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override;
  std::optional<FileStamp> StampIfPresent(const std::string& name, int step) override;
  std::vector<std::string> FileNames(int step) override;
  void ReadInto(const std::string& name, std::string& buffer, int step) override;
  void ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                    int step) override;
  std::unique_ptr<ReplaceStream> BeginReplace(const std::string& name, int step,
                                              NameOrigin origin = NameOrigin::Typed) override;
  SaveResult CommitAll(std::span<ReplaceStream* const> streams, int step) override;

  int operations = 0;
  bool flushFails = false;

  // Counts one operation; throws the failure when it is the one to fail.
  void Count(int step, const std::string& name);

 private:
  // Counts a Replace or CommitAll: true when it is the one to fail and `flushFails` turns the
  // failure into an unflushed directory; throws otherwise as Count does.
  bool CountSave(int step, const std::string& name);

  Files& inner_;
  int failAt_;
  int code_;
};

}  // namespace platform
