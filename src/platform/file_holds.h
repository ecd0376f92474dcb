#pragma once
// Removed files kept open until a moment that suits the user. Removing the
// last name of a large file frees its blocks and drops its cached pages on the
// spot, which takes milliseconds on some disks; while a descriptor of the file
// is open, the removal only takes the name, and the freeing waits for the
// close. The descriptors are O_PATH ones: they read nothing and need no read
// permission.

#include <string>
#include <vector>

namespace platform {

class FileHolds {
 public:
  FileHolds() = default;
  FileHolds(const FileHolds&) = delete;
  FileHolds& operator=(const FileHolds&) = delete;
  // Closes every held file.
  ~FileHolds();
  // Holds the file of that name (relative to the working directory), without
  // following a link; nothing when there is no such file, or it cannot be held.
  void Hold(const std::string& name);

 private:
  std::vector<int> descriptors_;
};

}  // namespace platform
