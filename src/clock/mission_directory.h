#pragma once
// What the clock asks of the working directory beyond the file layer: the
// names of its files (for the list of mission files) and a cheap stamp of a
// file (for noticing that another program replaced it). The disk form uses
// std::filesystem and never reads a file's bytes; tests give a form over
// their in-memory files.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The working directory on disk.
std::unique_ptr<Directory> MakeDiskDirectory();

// Reads a file a piece at a time, in order, handing each piece to `take`, so that a large
// file is never held whole. False when the file does not exist; a file that cannot be read
// throws platform::Failure with `step`, as the file layer does.
using PieceTake = std::function<void(std::string_view piece)>;
using PieceReader = std::function<bool(const std::string& name, const PieceTake& take, int step)>;
// Pieces of the disk file, 64 KiB each.
PieceReader DiskPieceReader();
// The whole file through the file layer, as one piece.
PieceReader WholeFilePieces(platform::Files& files);

}  // namespace missionclock
