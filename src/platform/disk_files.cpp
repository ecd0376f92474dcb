#include "platform/disk_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/failure.h"

namespace platform {
namespace {

// Larger files are refused rather than read: no file of the suite comes near it, and a huge or
// endless file must end in a report, not in an allocation failure.
constexpr std::size_t MAX_READ_BYTES = std::size_t{1} << 30;

// Links followed before giving up, as the kernel does.
constexpr int MAX_LINK_HOPS = 40;

// Pieces smaller than this are gathered and written together; larger ones go to the file as
// they are, without a copy.
constexpr std::size_t WRITE_BUFFER_BYTES = std::size_t{1} << 18;

// A stream hands its file to the disk's writeback each time this much more is written, so that
// the disk writes while the caller makes the next bytes and the flush at the commit waits less.
constexpr std::uint64_t WRITEBACK_BYTES = std::uint64_t{8} << 20;

// What the reads of a file take at a time where they do not read into the caller's buffer.
constexpr std::size_t READ_PIECE_BYTES = std::size_t{1} << 16;

// The directory part of a path with its final slash; empty for a bare name.
std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The one translation of errno into failure codes. `path` is the name the call failed on; it
// tells a missing file (53) from a missing directory on the way to it (76).
int FailureCode(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      return IsDirectory(DirectoryOf(path)) ? FAIL_NOT_FOUND : FAIL_PATH_NOT_FOUND;
    case ENOTDIR:  // a part of the path that should be a directory is a file
      return FAIL_PATH_NOT_FOUND;
    case EEXIST:
      return FAIL_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
      return FAIL_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return FAIL_PERMISSION;
    case EFBIG:  // past the size limit of the process (ulimit -f), with SIGXFSZ ignored
      return FAIL_SIZE_LIMIT;
    default:
      return FAIL_ACCESS;
  }
}

// Throws the failure of a call that failed on `path`, reported under the caller's `name` (the
// two differ where a link was followed).
[[noreturn]] void Fail(int error, const std::string& path, const std::string& name, int step) {
  throw Failure(FailureCode(error, path), step, name);
}

[[noreturn]] void Fail(int error, const std::string& name, int step) {
  Fail(error, name, name, step);
}

// Closes a descriptor whose close loses nothing: one only read, or one already given up.
struct Descriptor {
  Descriptor() = default;
  explicit Descriptor(int opened) : fd(opened) {}
  Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fd = -1;
};

// Whether a link or file of this owner may be written through for the user running the program:
// the user's own, or root's (the system's links).
bool TrustedOwner(uid_t owner) { return owner == geteuid() || owner == 0; }

// Refuses, naming `name`, anything at a picked name but a regular file of the user.
void RequireOwnRegularFile(const struct stat& info, const std::string& name, int step) {
  if (S_ISLNK(info.st_mode)) throw Failure(FAIL_IS_LINK, step, name);
  if (!S_ISREG(info.st_mode)) throw Failure(FAIL_NOT_REGULAR_FILE, step, name);
  if (info.st_uid != geteuid()) throw Failure(FAIL_OTHER_OWNER, step, name);
}

// Refuses a picked name that holds something other than a regular file of the user; an absent
// name passes. The name itself is looked at, never a link's target.
void RequirePickedNameSafe(const std::string& name, int step) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    Fail(errno, name, step);
  }
  RequireOwnRegularFile(info, name, step);
}

// Follows symbolic links from a typed `name` to the path they end at, which need not exist yet:
// a replace writes through a link, so the link stays a link. Only links the user trusts are
// followed, to a file the user trusts: another user's link might aim the save at a file of the
// user's that the link's maker wants destroyed.
std::string FinalTarget(const std::string& name, int step) {
  std::string path = name;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return path;
    if (!S_ISLNK(info.st_mode)) {
      if (hops > 0 && !TrustedOwner(info.st_uid)) throw Failure(FAIL_OTHER_OWNER, step, name);
      return path;
    }
    if (!TrustedOwner(info.st_uid)) throw Failure(FAIL_OTHER_OWNER, step, name);
    if (hops == MAX_LINK_HOPS) Fail(ELOOP, path, name, step);
    char link[PATH_MAX];
    ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) Fail(errno, path, name, step);
    if (length == 0 || static_cast<std::size_t>(length) == sizeof link) {
      Fail(ENAMETOOLONG, path, name, step);
    }
    path =
        link[0] == '/' ? std::string(link, length) : DirectoryOf(path) + std::string(link, length);
  }
}

// The name of the temporary file of a save of `base`: hidden, and telling which process made it.
std::string TemporaryName(const std::string& base, int attempt) {
  return "." + base + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
}

bool IsCount(std::string_view text) {
  return !text.empty() && text.size() <= 9 && (text[0] != '0' || text.size() == 1) &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the name of a temporary file of a save tells: the base name of its target and the process
// that made it. Read from the right, so that a base holding dots and numbers of its own
// ("MISSION.JDF.5") is told from a save of a shorter name.
struct TemporaryFileName {
  std::string_view base;
  pid_t process = 0;  // 0 when the name is not one of a temporary file
};

TemporaryFileName ReadTemporaryName(std::string_view entry) {
  constexpr std::string_view SUFFIX = ".tmp";
  if (entry.size() < 1 + SUFFIX.size() || entry[0] != '.' || !entry.ends_with(SUFFIX)) return {};
  std::string_view rest = entry.substr(1, entry.size() - 1 - SUFFIX.size());  // base.<pid>.<n>
  const auto lastDot = rest.rfind('.');
  if (lastDot == std::string_view::npos || lastDot == 0) return {};
  const auto processDot = rest.rfind('.', lastDot - 1);
  if (processDot == std::string_view::npos || processDot == 0) return {};
  const std::string_view process = rest.substr(processDot + 1, lastDot - processDot - 1);
  if (!IsCount(process) || !IsCount(rest.substr(lastDot + 1)) || process == "0") return {};
  TemporaryFileName name{rest.substr(0, processDot), 0};
  std::from_chars(process.data(), process.data() + process.size(), name.process);
  return name;
}

// Removes the temporary files that saves of the targets `bases`, all in `directory`, left behind
// when they were killed: those whose process no longer exists. Another running program's file
// is never touched, nor ours, nor another user's, nor one of a target outside the list. One reading
// of the directory serves every target in it. Nothing here can fail the save that calls it.
void RemoveLeftovers(int directory, const std::vector<std::string_view>& bases) {
  int fd = openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* entries = fdopendir(fd);
  if (entries == nullptr) {
    close(fd);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    const TemporaryFileName name = ReadTemporaryName(entry->d_name);
    if (name.process == 0 || name.process == getpid()) continue;
    if (std::find(bases.begin(), bases.end(), name.base) == bases.end()) continue;
    if (kill(name.process, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to know
    struct stat info;
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid()) {
      unlinkat(fd, entry->d_name, 0);
    }
  }
  closedir(entries);
}

// The permission bits a file created now would get from the umask: read from the process's
// status, so that the umask, shared by every thread, is never changed to learn it.
mode_t NewFileMode() {
  mode_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = static_cast<mode_t>(value);
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

// Closes the descriptors held on replaced files, away from the caller. The last close of a
// replaced file frees its blocks, which for a large file can take a good part of a second; one
// thread, started at the first descriptor handed over, does that while the program goes on.
// Destroying the closer closes whatever is still waiting and ends the thread. A thread that
// cannot be started leaves the closing to the caller.
class DeferredCloser {
 public:
  DeferredCloser() = default;
  DeferredCloser(const DeferredCloser&) = delete;
  DeferredCloser& operator=(const DeferredCloser&) = delete;
  ~DeferredCloser() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (int fd : waiting_) close(fd);
  }

  // Takes the descriptors to close.
  void CloseLater(const std::vector<int>& descriptors) {
    if (descriptors.empty()) return;
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) {
        try {
          thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
          for (int fd : descriptors) close(fd);
          return;
        }
      }
      waiting_.insert(waiting_.end(), descriptors.begin(), descriptors.end());
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, nothing left
      std::vector<int> now;
      now.swap(waiting_);
      lock.unlock();
      for (int fd : now) close(fd);
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<int> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

// The test hook: counts the system calls that change the disk and fails the one asked for.
class Faults {
 public:
  explicit Faults(const DiskFaults& faults) : faults_(faults) {}
  // Counting starts again at 1.
  void Restart() { calls_ = 0; }
  // Counts a system call; true, with errno set, when the test hook makes this one fail.
  bool Injected() {
    ++calls_;
    if (faults_.failAt == 0 || calls_ < faults_.failAt ||
        calls_ >= faults_.failAt + faults_.failCount) {
      return false;
    }
    errno = faults_.error;
    return true;
  }
  // The bytes one write() may take of `size`.
  std::size_t WriteSize(std::size_t size) const {
    return faults_.writeLimit != 0 ? std::min(size, faults_.writeLimit) : size;
  }
  bool RenameCannotRefuse() const { return faults_.renameCannotRefuse; }
  bool HoldOldFile() const { return !faults_.releaseOldFileAtRename; }

 private:
  const DiskFaults faults_;
  int calls_ = 0;
};

// Writes all the bytes, through as many write() calls as the file takes. Returns 0 or the errno
// of the failure.
int WriteAll(Faults& faults, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written =
        faults.Injected() ? -1 : write(fd, bytes.data(), faults.WriteSize(bytes.size()));
    if (written > 0) {
      bytes.remove_prefix(written);
    } else if (written == 0) {
      return ENOSPC;  // a regular file that takes nothing has no room left
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// A streamed replace on the disk. Its life: Create (the temporary file beside the target), any
// number of Writes, then at the commit Finish (written, flushed and closed) and PutInPlace (the
// rename). Abandon, also made by the destructor, removes the temporary file unless it was put
// in place.
class DiskReplaceStream : public ReplaceStream {
 public:
  DiskReplaceStream(Faults& faults, std::string name, int step, NameOrigin origin)
      : faults_(faults), name_(std::move(name)), step_(step), origin_(origin) {}
  ~DiskReplaceStream() override {
    Abandon();
    if (oldFile_ >= 0) close(oldFile_);
  }

  void Create() {
    const std::string target = origin_ == NameOrigin::Picked ? name_ : FinalTarget(name_, step_);
    directoryName_ = DirectoryOf(target);
    base_ = target.substr(directoryName_.size());
    // Everything below goes through the directory's descriptor, so the temporary file, the
    // rename and the flush all meet the same directory.
    if (faults_.Injected() ||
        (directory_.fd = open(directoryName_.empty() ? "." : directoryName_.c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
      Fail(errno, target, name_, step_);
    }
    struct stat info;
    if (fstat(directory_.fd, &info) == 0) directoryId_ = {info.st_dev, info.st_ino};
    // The name itself is looked at: a typed name's links were followed above, and a picked name's
    // are never followed.
    struct stat old;
    const bool replacing = fstatat(directory_.fd, base_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT) Fail(errno, target, name_, step_);
    if (replacing && origin_ == NameOrigin::Picked) RequireOwnRegularFile(old, name_, step_);
    // A write-protected file stays protected, although its directory would allow the rename.
    if (replacing && faccessat(directory_.fd, base_.c_str(), W_OK, AT_EACCESS) != 0) {
      Fail(errno, target, name_, step_);
    }
    for (int attempt = 0; file_.fd < 0; ++attempt) {
      // A leftover of a crashed run, or anything another user put there, may hold the name;
      // exclusive creation never reuses it nor follows a link there. Only the user may read the
      // file until its final permissions are set.
      temporary_ = TemporaryName(base_, attempt);
      if (faults_.Injected() ||
          (file_.fd = openat(directory_.fd, temporary_.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)) < 0) {
        if (errno != EEXIST || attempt == 99) {
          temporary_.clear();
          Fail(errno, target, name_, step_);
        }
      }
    }
    if (!replacing) {
      // A new file gets the permissions the umask gives any new file.
      if (fchmod(file_.fd, NewFileMode()) != 0) FailAndAbandon(errno, step_);
      return;
    }
    // The new file keeps the old one's owner and group where this user may give them: root
    // always, an owner the group among its own. Elsewhere the new file is the user's own.
    if (faults_.Injected() || fchown(file_.fd, old.st_uid, old.st_gid) != 0) {
      if (errno != EPERM && errno != EINVAL) Fail(errno, target, name_, step_);
    }
    // Exclusive creation applied the umask; an existing file's bits are copied exactly, after
    // the change of owner, which clears the set-user-ID bit.
    if (faults_.Injected() || fchmod(file_.fd, old.st_mode & 07777) != 0) {
      Fail(errno, target, name_, step_);
    }
  }

  void Write(std::string_view bytes) override {
    if (file_.fd < 0) throw Failure(FAIL_ACCESS, step_, name_);  // given up after a failure
    if (buffer_.size() + bytes.size() > WRITE_BUFFER_BYTES) {
      WriteOut(buffer_, step_);
      buffer_.clear();
    }
    if (bytes.size() >= WRITE_BUFFER_BYTES) {
      WriteOut(bytes, step_);
    } else {
      buffer_.append(bytes);
    }
  }

  // Writes the bytes without gathering them: the whole content of a Replace.
  void WriteOut(std::string_view bytes, int step) {
    if (int error = WriteAll(faults_, file_.fd, bytes); error != 0) FailAndAbandon(error, step);
    written_ += bytes.size();
    if (written_ - writebackFrom_ >= WRITEBACK_BYTES) StartWriteback(step);
  }

  // Writes what is gathered and starts the disk writing what it has not started yet: the first
  // half of the commit, made for every stream before any is flushed, so that the disk writes
  // them all at once.
  void WriteRest(int step) {
    if (file_.fd < 0) throw Failure(FAIL_ACCESS, step, name_);
    WriteOut(buffer_, step);
    std::string().swap(buffer_);
    if (written_ > writebackFrom_) StartWriteback(step);
  }

  // Flushes the file to the disk and closes it: fsync, not fdatasync, so that the owner and the
  // permissions given at the creation are on the disk before the rename too. The modification
  // time is read here, the bytes all written: the rename does not change it.
  void Finish(int step) {
    if (file_.fd < 0) throw Failure(FAIL_ACCESS, step, name_);
    if (faults_.Injected() || fsync(file_.fd) != 0) FailAndAbandon(errno, step);
    struct stat info;
    if (fstat(file_.fd, &info) != 0) FailAndAbandon(errno, step);
    modifiedNanoseconds_ = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    fileId_ = static_cast<std::uint64_t>(info.st_ino);
    const int closed = close(file_.fd);  // the descriptor is gone whatever close returns
    file_.fd = -1;
    if (faults_.Injected() || closed != 0) FailAndAbandon(errno, step);
  }

  // Renames the temporary file over the target. The old file, if any, is held open (O_PATH, which
  // neither reads nor follows anything) across the rename, so that the rename only drops its name
  // and the freeing of its blocks waits for the held descriptor (TakeOldFile) to be closed.
  void PutInPlace(int step) {
    if (faults_.HoldOldFile()) {
      oldFile_ = openat(directory_.fd, base_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }
    if (faults_.Injected() ||
        renameat(directory_.fd, temporary_.c_str(), directory_.fd, base_.c_str()) != 0) {
      FailAndAbandon(errno, step);
    }
    temporary_.clear();
  }

  void Abandon() {
    file_.Close();
    if (!temporary_.empty()) unlinkat(directory_.fd, temporary_.c_str(), 0);
    temporary_.clear();
  }

  // The descriptor held on the replaced file, given up by the stream; -1 when there is none.
  int TakeOldFile() { return std::exchange(oldFile_, -1); }
  // The stamp of the file once finished.
  FileStamp Stamp() const { return FileStamp{written_, modifiedNanoseconds_, fileId_}; }
  int Directory() const { return directory_.fd; }
  std::pair<dev_t, ino_t> DirectoryId() const { return directoryId_; }
  const std::string& Name() const { return name_; }
  const std::string& Base() const { return base_; }
  std::string Target() const { return directoryName_ + base_; }

 private:
  // Starts the writeback of the bytes written since the last start, without waiting for it: only
  // the fsync at the commit makes them safe. A file system that cannot do it says so (EINVAL,
  // ENOSYS, ESPIPE) and leaves all to the fsync; any other error is the file's and ends the save.
  void StartWriteback(int step) {
    if (faults_.Injected() || sync_file_range(file_.fd, static_cast<off_t>(writebackFrom_),
                                              static_cast<off_t>(written_ - writebackFrom_),
                                              SYNC_FILE_RANGE_WRITE) != 0) {
      if (errno != EINVAL && errno != ENOSYS && errno != ESPIPE) FailAndAbandon(errno, step);
    }
    writebackFrom_ = written_;
  }

  [[noreturn]] void FailAndAbandon(int error, int step) {
    Abandon();
    Fail(error, Target(), name_, step);
  }

  Faults& faults_;
  const std::string name_;
  const int step_;
  const NameOrigin origin_;
  std::string directoryName_;
  std::string base_;
  std::string temporary_;  // empty when there is no temporary file to remove
  Descriptor directory_;
  std::pair<dev_t, ino_t> directoryId_{};
  Descriptor file_;
  std::string buffer_;
  std::uint64_t written_ = 0;        // bytes in the file
  std::uint64_t writebackFrom_ = 0;  // the first byte whose writeback has not been started
  std::int64_t modifiedNanoseconds_ = 0;
  std::uint64_t fileId_ = 0;
  int oldFile_ = -1;  // the replaced file, held from just before the rename
};

class DiskFiles : public Files {
 public:
  explicit DiskFiles(const DiskFaults& faults) : faults_(faults) {}

  bool Exists(const std::string& name) override {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  std::string ReadAll(const std::string& name, int step) override {
    std::string bytes;
    ReadInto(name, bytes, step);
    return bytes;
  }

  void ReadInto(const std::string& name, std::string& buffer, int step) override {
    ReadUpTo(name, buffer, std::numeric_limits<std::size_t>::max(), step);
  }

  void ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                    int step) override {
    ReadUpTo(name, buffer, maxBytes, step);
  }

  // The file's bytes from its start, at most `limit` of them.
  void ReadUpTo(const std::string& name, std::string& buffer, std::size_t limit, int step) {
    Descriptor file = OpenToRead(name, step);
    if (file.fd < 0) throw Failure(FAIL_NOT_FOUND, step, name);  // not a file
    struct stat info;
    if (fstat(file.fd, &info) != 0) Fail(errno, name, step);
    const std::uint64_t expected = std::min<std::uint64_t>(info.st_size, limit);
    if (expected > MAX_READ_BYTES) throw Failure(FAIL_OUT_OF_MEMORY, step, name, MAX_READ_BYTES);
    try {
      // Over the buffer's old bytes, so that a buffer already as large costs no allocation.
      buffer.resize(expected);
      std::size_t got = 0;
      while (got < limit) {
        ssize_t count = 0;
        if (got < buffer.size()) {
          count = read(file.fd, buffer.data() + got, buffer.size() - got);
        } else {
          // The file may have grown since its size was taken: read on until its end.
          char more[READ_PIECE_BYTES];
          count = read(file.fd, more, std::min(sizeof more, limit - got));
          if (count > 0) {
            if (got + count > MAX_READ_BYTES) {
              throw Failure(FAIL_OUT_OF_MEMORY, step, name, MAX_READ_BYTES);
            }
            buffer.append(more, count);
          }
        }
        if (count == 0) break;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Fail(errno, name, step);
        got += count;
      }
      buffer.resize(got);  // a file that shrank meanwhile
    } catch (const std::bad_alloc&) {
      throw Failure(FAIL_OUT_OF_MEMORY, step, name);
    } catch (const std::length_error&) {
      throw Failure(FAIL_OUT_OF_MEMORY, step, name);
    }
  }

  bool ReadInPieces(const std::string& name, std::size_t pieceBytes,
                    const std::function<void(std::string_view piece)>& take, int step) override {
    // Without blocking on a named pipe: only a regular file is read.
    Descriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0) {
      if (errno == ENOENT) return false;
      throw Failure(errno == EACCES ? FAIL_PERMISSION : FAIL_ACCESS, step, name);
    }
    struct stat info;
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      throw Failure(FAIL_ACCESS, step, name);
    }
    // One buffer of the piece's size, reused: the reading holds no more of the file.
    std::string piece(std::max<std::size_t>(pieceBytes, 1), '\0');
    for (;;) {
      const ssize_t count = read(file.fd, piece.data(), piece.size());
      if (count == 0) return true;
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) throw Failure(FAIL_ACCESS, step, name);
      take(std::string_view(piece.data(), static_cast<std::size_t>(count)));
    }
  }

  bool SameFile(const std::string& first, const std::string& second) override {
    struct stat one, other;
    return stat(first.c_str(), &one) == 0 && stat(second.c_str(), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
  }

  bool IsOwnFile(const std::string& name) override {
    struct stat info;
    return lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
  }

  std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step) override {
    struct stat info;
    if (stat(name.c_str(), &info) != 0) {
      if (FailureCode(errno, name) == FAIL_NOT_FOUND) return std::nullopt;
      Fail(errno, name, step);
    }
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    return info.st_size;
  }

  std::optional<FileStamp> StampIfPresent(const std::string& name, int step) override {
    Descriptor file;
    try {
      file = OpenToRead(name, step);
    } catch (const Failure& failure) {
      if (failure.code == FAIL_NOT_FOUND) return std::nullopt;
      throw;
    }
    if (file.fd < 0) return std::nullopt;  // not a file
    struct stat info;
    if (fstat(file.fd, &info) != 0) Fail(errno, name, step);
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
                     std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<std::uint64_t>(info.st_ino)};
  }

  std::vector<std::string> FileNames(int step) override {
    DIR* directory = opendir(".");
    if (directory == nullptr) Fail(errno, ".", step);
    std::vector<std::string> names;
    for (;;) {
      errno = 0;
      const dirent* entry = readdir(directory);
      if (entry == nullptr) break;
      struct stat info;
      // A link counts as the file it ends at; one that vanished meanwhile is not listed.
      if (fstatat(dirfd(directory), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
        names.emplace_back(entry->d_name);
      }
    }
    const int error = errno;
    closedir(directory);
    if (error != 0) Fail(error, ".", step);
    return names;
  }

  SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                     NameOrigin origin) override {
    faults_.Restart();
    DiskReplaceStream stream(faults_, name, step, origin);
    stream.Create();
    stream.WriteOut(bytes, step);
    ReplaceStream* const streams[] = {&stream};
    SaveResult result = CommitAll(streams, step);
    result.stamp = stream.Stamp();
    return result;
  }

  std::unique_ptr<ReplaceStream> BeginReplace(const std::string& name, int step,
                                              NameOrigin origin) override {
    auto stream = std::make_unique<DiskReplaceStream>(faults_, name, step, origin);
    stream->Create();
    return stream;
  }

  SaveResult CommitAll(std::span<ReplaceStream* const> streams, int step) override {
    std::vector<DiskReplaceStream*> disk;
    for (ReplaceStream* stream : streams) {
      auto* own = dynamic_cast<DiskReplaceStream*>(stream);
      if (own == nullptr) throw std::invalid_argument("a stream of other files");
      disk.push_back(own);
    }
    try {
      for (DiskReplaceStream* stream : disk) stream->WriteRest(step);
      for (DiskReplaceStream* stream : disk) stream->Finish(step);
      for (DiskReplaceStream* stream : disk) stream->PutInPlace(step);
    } catch (const Failure&) {
      for (DiskReplaceStream* stream : disk) stream->Abandon();
      ReleaseOldFiles(disk);
      throw;
    }
    SaveResult result;
    // Each directory once: the leftovers of killed saves of its targets go, then the
    // directory is flushed. The new contents are in place, but until the directory is on the
    // disk a crash may bring the old ones back, so a failure to flush, tried again once, is
    // reported in the result: the files are saved, and the disk said something is wrong. A file
    // system that cannot flush a directory says EINVAL; there is nothing more to do then.
    std::vector<std::pair<dev_t, ino_t>> done;
    for (DiskReplaceStream* stream : disk) {
      if (std::find(done.begin(), done.end(), stream->DirectoryId()) != done.end()) continue;
      done.push_back(stream->DirectoryId());
      std::vector<std::string_view> bases;
      for (DiskReplaceStream* other : disk) {
        if (other->DirectoryId() == stream->DirectoryId()) bases.push_back(other->Base());
      }
      RemoveLeftovers(stream->Directory(), bases);
      if (!FlushDirectory(stream->Directory()) && !FlushDirectory(stream->Directory())) {
        result.directoryFlushed = false;
      }
    }
    // Only now may the old files' blocks be freed, off the caller's way.
    ReleaseOldFiles(disk);
    return result;
  }

  void Rename(const std::string& from, const std::string& to, int step,
              NameOrigin origin) override {
    faults_.Restart();
    if (origin == NameOrigin::Picked) RequirePickedNameSafe(from, step);
    if (!faults_.Injected()) {
      if (faults_.RenameCannotRefuse()) {
        errno = EINVAL;
      } else if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
      }
    }
    if (errno != EINVAL && errno != ENOSYS) FailRename(errno, from, to, step);
    // The file system cannot refuse to replace in a rename; a new link refuses an existing name.
    if (faults_.Injected() || linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
      FailRename(errno, from, to, step);
    }
    if (!faults_.Injected() && unlink(from.c_str()) == 0) return;
    const int error = errno;
    unlink(to.c_str());  // take the new name back, so that the failed rename changes nothing
    FailRename(error, from, to, step);
  }

  // The removed file is held open (O_PATH) across the unlink and handed to the closer, as a
  // replaced one is: removing the last name of a large file then takes only the name, and the
  // freeing of its blocks happens off the caller's way.
  void Remove(const std::string& name, int step, NameOrigin origin) override {
    if (origin == NameOrigin::Picked) RequirePickedNameSafe(name, step);
    const int held = open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (unlink(name.c_str()) != 0) {
      const int error = errno;
      if (held >= 0) close(held);
      Fail(error, name, step);
    }
    if (held >= 0) closer_.CloseLater({held});
  }

 private:
  // Hands the files the streams replaced to the closer, which frees them off the caller's way.
  void ReleaseOldFiles(const std::vector<DiskReplaceStream*>& streams) {
    std::vector<int> held;
    for (DiskReplaceStream* stream : streams) {
      if (int fd = stream->TakeOldFile(); fd >= 0) held.push_back(fd);
    }
    closer_.CloseLater(held);
  }

  // Flushes a directory; true when done, or when its file system cannot flush a directory.
  bool FlushDirectory(int directory) {
    return !faults_.Injected() && (fsync(directory) == 0 || errno == EINVAL);
  }

  // Opens a file to read it; no descriptor (-1) when the name is not a regular file.
  // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused by its type.
  static Descriptor OpenToRead(const std::string& name, int step) {
    Descriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0) Fail(errno, name, step);
    struct stat info;
    if (fstat(file.fd, &info) != 0) Fail(errno, name, step);
    if (!S_ISREG(info.st_mode)) file.Close();
    return file;
  }

  // ENOENT means that `from` is missing or that a directory on the way to either name is; the
  // failure names `to` where it is the cause.
  [[noreturn]] static void FailRename(int error, const std::string& from, const std::string& to,
                                      int step) {
    struct stat info;
    const bool causedByTarget =
        error == EEXIST || (error == ENOENT && lstat(from.c_str(), &info) == 0);
    const std::string& path = causedByTarget ? to : from;
    Fail(error, path, path, step);
  }

  Faults faults_;
  DeferredCloser closer_;
};

}  // namespace

std::unique_ptr<Files> MakeDiskFiles() { return std::make_unique<DiskFiles>(DiskFaults{}); }

std::unique_ptr<Files> MakeDiskFilesFailingAt(const DiskFaults& faults) {
  return std::make_unique<DiskFiles>(faults);
}

}  // namespace platform
