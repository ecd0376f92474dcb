#pragma once
// The one door to the file system. Names are bare names relative to the
// working directory. Every operation takes the step reference of the caller's
// step and throws platform::Failure with a code of failure.h when it fails.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Files {
 public:
  virtual ~Files() = default;
  // Whether a file of that name exists (a directory does not count).
  virtual bool Exists(const std::string& name) = 0;
  // The whole file as bytes; FAIL_NOT_FOUND when it does not exist.
  virtual std::string ReadAll(const std::string& name, int step) = 0;
  // Replaces the file, or creates it, with exactly these bytes, atomically:
  // on failure the previous file is left as it was.
  virtual void Replace(const std::string& name, std::string_view bytes, int step) = 0;
  // Gives a file a new name. FAIL_NOT_FOUND when `from` does not exist,
  // FAIL_ALREADY_EXISTS when `to` does: a rename never replaces a file.
  virtual void Rename(const std::string& from, const std::string& to, int step) = 0;
  // Deletes a file; FAIL_NOT_FOUND when it does not exist.
  virtual void Remove(const std::string& name, int step) = 0;
};

// The whole file as bytes, or nothing when it does not exist; every other
// failure is thrown as by ReadAll.
std::optional<std::string> ReadIfPresent(Files& files, const std::string& name, int step);

// The real file system, relative to the working directory.
std::unique_ptr<Files> MakeDiskFiles();

}  // namespace platform
