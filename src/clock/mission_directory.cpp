#include "clock/mission_directory.h"

#include "clock/step_references.h"
#include "platform/failure.h"

namespace missionclock {
namespace {

// Every failure of the file layer is an empty answer, never an exception: a file that
// vanishes between two calls, or a directory that cannot be read.
class FilesDirectory : public Directory {
 public:
  explicit FilesDirectory(platform::Files& files) : files_(files) {}

  std::vector<std::string> FileNames() override {
    try {
      return files_.FileNames(STEP_LIST_MISSIONS);
    } catch (const platform::Failure&) {
      return {};
    }
  }

  std::optional<ChangeStamp> Stamp(const std::string& name) override {
    try {
      std::optional<platform::FileStamp> stamp = files_.StampIfPresent(name, STEP_WATCH_FILES);
      if (!stamp) return std::nullopt;
      return ChangeStamp{stamp->size, stamp->modifiedNanoseconds};
    } catch (const platform::Failure&) {
      return std::nullopt;
    }
  }

 private:
  platform::Files& files_;
};

// A directory that holds the disk layer it reads through.
class DiskDirectory : public FilesDirectory {
 public:
  DiskDirectory() : DiskDirectory(platform::MakeDiskFiles()) {}

 private:
  explicit DiskDirectory(std::unique_ptr<platform::Files> disk)
      : FilesDirectory(*disk), disk_(std::move(disk)) {}
  std::unique_ptr<platform::Files> disk_;
};

}  // namespace

std::unique_ptr<Directory> MakeFilesDirectory(platform::Files& files) {
  return std::make_unique<FilesDirectory>(files);
}

std::unique_ptr<Directory> MakeDiskDirectory() { return std::make_unique<DiskDirectory>(); }

}  // namespace missionclock
