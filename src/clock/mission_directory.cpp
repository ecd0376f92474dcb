/*
 * Lists and stamps the files of the working directory through std::filesystem, and builds two
 * interchangeable readers: one over C stdio in pieces, one over the file layer. Both readers are
 * lambdas of the same signature, so a caller can take either. The disk reader answers false for a
 * missing file and turns other failures to open or read into a platform::Failure with the caller's
 * step.
 */
#include "clock/mission_directory.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/failure.h"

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
    // increment reports a failure in error, which ends the loop; the names gathered until then are
    // returned.
    for (; !error && entry != end; entry.increment(error)) {
      // A separate error_code, so that an entry whose type cannot be found is skipped without
      // ending the listing.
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
    return ChangeStamp{
        static_cast<std::uint64_t>(size),
        static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch())
                .count())};
  }
};

}  // namespace

std::unique_ptr<Directory> MakeDiskDirectory() { return std::make_unique<DiskDirectory>(); }

PieceReader DiskPieceReader() {
  return [](const std::string& name, const PieceTake& take, int step) {
    std::error_code error;
    // On POSIX systems fopen can open a directory for reading and only the read fails, so a
    // directory is refused first.
    if (fs::is_directory(name, error)) throw platform::Failure(platform::FAIL_ACCESS, step);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      if (errno == ENOENT) return false;
      throw platform::Failure(errno == EACCES ? platform::FAIL_PERMISSION : platform::FAIL_ACCESS,
                              step);
    }
    // One buffer of the piece's size, reused: the reading holds no more of the file.
    constexpr std::size_t PIECE_BYTES = 64 * 1024;
    std::string piece(PIECE_BYTES, '\0');
    std::size_t got = 0;
    try {
      // A file of 150,000 bytes gives pieces of 65,536, 65,536 and 18,928 bytes; an empty one
      // gives none and still returns true. The next round overwrites the buffer, so take must copy
      // what it wants to keep.
      while ((got = std::fread(piece.data(), 1, PIECE_BYTES, file)) > 0) {
        take(std::string_view(piece.data(), got));
      }
    } catch (...) {
      // take may throw, and nothing else owns the FILE, so it is closed before the exception goes
      // on.
      std::fclose(file);
      throw;
    }
    // fread gives 0 both at the end and on an error. ferror tells them apart and has to be asked
    // before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw platform::Failure(platform::FAIL_ACCESS, step);
    return true;
  };
}

PieceReader WholeFilePieces(platform::Files& files) {
  // files is held by reference and must outlive the returned reader.
  return [&files](const std::string& name, const PieceTake& take, int step) {
    std::optional<std::string> bytes = platform::ReadIfPresent(files, name, step);
    if (!bytes) return false;
    take(*bytes);
    return true;
  };
}

}  // namespace missionclock
