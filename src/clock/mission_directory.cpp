/*
 * Asks the file system which regular files the current directory holds, and the size and
 * modification time of a named one. Nothing is kept between calls, so a caller finds a replaced
 * file by comparing two stamps itself. A look that fails gives a shorter list or no stamp.
 */
#include "clock/mission_directory.h"

#include <filesystem>
#include <system_error>

namespace missionclock {
namespace {

namespace fs = std::filesystem;

// Every call takes the error_code forms, so that a file that vanishes
// between two calls is an empty answer, never an exception.
class DiskDirectory : public Directory {
 public:
  std::vector<std::string> FileNames() override {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(".", error), end;
    for (; !error && entry != end; entry.increment(error)) {
      // A separate error code, so that one entry of unreadable type is passed over without ending
      // the loop.
      std::error_code typeError;
      if (entry->is_regular_file(typeError)) names.push_back(entry->path().filename().string());
    }
    return names;
  }

  std::optional<ChangeStamp> Stamp(const std::string& name) override {
    std::error_code error;
    fs::file_status status = fs::status(name, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    std::uintmax_t size = fs::file_size(name, error);
    if (error) return std::nullopt;
    fs::file_time_type modified = fs::last_write_time(name, error);
    if (error) return std::nullopt;
    // The time counts from the file clock's own epoch, so it serves for comparing stamps, not as a
    // calendar date.
    return ChangeStamp{
        static_cast<std::uint64_t>(size),
        static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch())
                .count())};
  }
};

}  // namespace

std::unique_ptr<Directory> MakeDiskDirectory() { return std::make_unique<DiskDirectory>(); }

}  // namespace missionclock
