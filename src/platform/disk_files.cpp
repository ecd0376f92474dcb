#include "platform/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/failure.h"

namespace platform {
namespace {

// Larger files are refused rather than read: no file of the suite comes near it, and a huge or
// endless file must end in a report, not in an allocation failure.
constexpr std::size_t MAX_READ_BYTES = std::size_t{1} << 30;

// Links followed before giving up, as the kernel does.
constexpr int MAX_LINK_HOPS = 40;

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
    default:
      return FAIL_ACCESS;
  }
}

[[noreturn]] void Fail(int error, const std::string& path, int step) {
  throw Failure(FailureCode(error, path), step);
}

// Closes a descriptor that was only read, where a failing close loses nothing.
struct ReadDescriptor {
  ~ReadDescriptor() {
    if (fd >= 0) close(fd);
  }
  int fd;
};

// Follows symbolic links from `name` to the path they end at, which need not exist yet: a
// replace writes through a link, so the link stays a link.
std::string FinalTarget(const std::string& name, int step) {
  std::string path = name;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (hops == MAX_LINK_HOPS) Fail(ELOOP, path, step);
    char link[PATH_MAX];
    ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) Fail(errno, path, step);
    if (length == 0 || static_cast<std::size_t>(length) == sizeof link)
      Fail(ENAMETOOLONG, path, step);
    path =
        link[0] == '/' ? std::string(link, length) : DirectoryOf(path) + std::string(link, length);
  }
}

class DiskFiles : public Files {
 public:
  explicit DiskFiles(const DiskFaults& faults) : faults_(faults) {}

  bool Exists(const std::string& name) override {
    struct stat info;
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  std::string ReadAll(const std::string& name, int step) override {
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    ReadDescriptor file{open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) Fail(errno, name, step);
    struct stat info;
    if (fstat(file.fd, &info) != 0) Fail(errno, name, step);
    if (!S_ISREG(info.st_mode)) throw Failure(FAIL_NOT_FOUND, step);  // not a file
    std::string bytes;
    bytes.reserve(std::min<std::size_t>(info.st_size, MAX_READ_BYTES));
    char buffer[1 << 16];
    for (;;) {
      ssize_t got = read(file.fd, buffer, sizeof buffer);
      if (got == 0) return bytes;
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(errno, name, step);
      if (bytes.size() + got > MAX_READ_BYTES) throw Failure(FAIL_ACCESS, step);
      bytes.append(buffer, got);
    }
  }

  void Replace(const std::string& name, std::string_view bytes, int step) override {
    calls_ = 0;
    const std::string target = FinalTarget(name, step);
    const std::string directoryName = DirectoryOf(target);
    const std::string base = target.substr(directoryName.size());
    // Everything below goes through the directory's descriptor, so the temporary file, the
    // rename and the flush all meet the same directory.
    ReadDescriptor directory{-1};
    if (Injected() || (directory.fd = open(directoryName.empty() ? "." : directoryName.c_str(),
                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
      Fail(errno, target, step);
    }
    struct stat old;
    const bool replacing = fstatat(directory.fd, base.c_str(), &old, 0) == 0;
    // A write-protected file stays protected, although its directory would allow the rename.
    if (replacing && faccessat(directory.fd, base.c_str(), W_OK, AT_EACCESS) != 0) {
      Fail(errno, target, step);
    }
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
      // A leftover of a crashed run may hold the name; exclusive creation never reuses it.
      temporary =
          "." + base + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
      if (Injected() || (fd = openat(directory.fd, temporary.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)) < 0) {
        if (errno != EEXIST || attempt == 99) Fail(errno, target, step);
      }
    }
    int error = WriteAndClose(fd, bytes, replacing ? &old : nullptr);
    if (error == 0 && (Injected() || renameat(directory.fd, temporary.c_str(), directory.fd,
                                              base.c_str()) != 0)) {
      error = errno;
    }
    if (error != 0) {
      unlinkat(directory.fd, temporary.c_str(), 0);
      Fail(error, target, step);
    }
    // The new content is in place, but until the directory is on the disk a crash may bring the
    // old one back, so a failure here is still reported. A file system that cannot flush a
    // directory says EINVAL; there is nothing more to do then.
    if (Injected() || (fsync(directory.fd) != 0 && errno != EINVAL)) Fail(errno, target, step);
  }

  void Rename(const std::string& from, const std::string& to, int step) override {
    calls_ = 0;
    if (!Injected()) {
      if (faults_.renameCannotRefuse) {
        errno = EINVAL;
      } else if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return;
      }
    }
    if (errno != EINVAL && errno != ENOSYS) FailRename(errno, from, to, step);
    // The file system cannot refuse to replace in a rename; a new link refuses an existing name.
    if (Injected() || linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
      FailRename(errno, from, to, step);
    }
    if (!Injected() && unlink(from.c_str()) == 0) return;
    const int error = errno;
    unlink(to.c_str());  // take the new name back, so that the failed rename changes nothing
    FailRename(error, from, to, step);
  }

  void Remove(const std::string& name, int step) override {
    if (unlink(name.c_str()) != 0) Fail(errno, name, step);
  }

 private:
  // Counts a system call of a Replace or Rename; true, with errno set, when the test hook makes
  // this one fail.
  bool Injected() {
    if (++calls_ != faults_.failAt) return false;
    errno = faults_.error;
    return true;
  }

  // Gives the new file the permissions of the one it replaces, writes all of it, flushes and
  // closes it. Returns 0, or the errno of the first failure; the descriptor is closed either way.
  int WriteAndClose(int fd, std::string_view bytes, const struct stat* old) {
    int error = 0;
    // Exclusive creation applied the umask; an existing file's bits are copied exactly.
    if (old != nullptr && (Injected() || fchmod(fd, old->st_mode & 07777) != 0)) error = errno;
    while (error == 0 && !bytes.empty()) {
      std::size_t size =
          faults_.writeLimit != 0 ? std::min(bytes.size(), faults_.writeLimit) : bytes.size();
      ssize_t written = Injected() ? -1 : write(fd, bytes.data(), size);
      if (written > 0) {
        bytes.remove_prefix(written);
      } else if (written == 0) {
        error = ENOSPC;  // a regular file that takes nothing has no room left
      } else if (errno != EINTR) {
        error = errno;
      }
    }
    if (error == 0 && (Injected() || fsync(fd) != 0)) error = errno;
    const int closed = close(fd);  // always made: the descriptor is gone whatever it returns
    if (error == 0 && (Injected() || closed != 0)) error = errno;
    return error;
  }

  // ENOENT means that `from` is missing or that a directory on the way to either name is.
  [[noreturn]] static void FailRename(int error, const std::string& from, const std::string& to,
                                      int step) {
    struct stat info;
    Fail(error, error == ENOENT && lstat(from.c_str(), &info) == 0 ? to : from, step);
  }

  const DiskFaults faults_;
  int calls_ = 0;
};

}  // namespace

std::unique_ptr<Files> MakeDiskFiles() { return std::make_unique<DiskFiles>(DiskFaults{}); }

std::unique_ptr<Files> MakeDiskFilesFailingAt(const DiskFaults& faults) {
  return std::make_unique<DiskFiles>(faults);
}

}  // namespace platform
