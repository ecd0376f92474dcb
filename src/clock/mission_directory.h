#pragma once
// The working directory as the web server's mission feed still asks for it:
// a stamp of a file (for noticing that another program replaced it) and the
// names of its files. The clock itself lists and stamps through
// platform::Files; this is a thin form over it, kept until the feed does too.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace missionclock {

// Size and modification time: a file replaced by another program has a new
// one (an atomic replace gives a new modification time even at the same size).
struct ChangeStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const ChangeStamp&) const = default;
};

class Directory {
 public:
  virtual ~Directory() = default;
  // The names of the regular files of the working directory, in any order;
  // empty when it cannot be listed.
  virtual std::vector<std::string> FileNames() = 0;
  // The file's stamp, or nothing when it does not exist or cannot be looked at.
  virtual std::optional<ChangeStamp> Stamp(const std::string& name) = 0;
};

// The working directory through `files` (FileNames and StampIfPresent), which must outlive it.
std::unique_ptr<Directory> MakeFilesDirectory(platform::Files& files);
// The working directory on disk, through a disk platform::Files of its own.
std::unique_ptr<Directory> MakeDiskDirectory();

}  // namespace missionclock
