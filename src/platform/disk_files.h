#pragma once
// How the real file layer behaves, and its test hook. MakeDiskFiles() is declared in files.h.
//
// Replace writes the new content to a hidden temporary file beside the target
// (".NAME.<pid>.<n>.tmp", created exclusively, with the permission bits of the file it
// replaces), flushes it, renames it over the target and flushes the directory. A failure before
// the rename removes the temporary file and leaves the previous file as it was. A failure to
// flush the directory, after the rename, is reported too, with the new content already in place.
// A target that is a symbolic link is followed: the file it points to is replaced (created, for a
// dangling link) and the link stays. A write-protected file is refused, although its directory
// would allow the rename. Rename and Remove act on the name itself, never through a link. Only
// regular files count as files for Exists and ReadAll; ReadAll refuses files over 1 GiB.

#include <cerrno>
#include <cstddef>
#include <memory>

#include "platform/files.h"

namespace platform {

// Faults for tests of the real layer. The system calls of a Replace, in order: open the
// directory, create the temporary file, set its permissions (only when a file is replaced), each
// write, fsync, close, rename, fsync the directory. Of a Rename: the rename, then link and unlink
// where the file system cannot refuse to replace in a rename.
struct DiskFaults {
  int failAt = 0;                   // this system call of each Replace or Rename, counted from 1
                                    // afresh in every call, fails without being made ...
  int error = ENOSPC;               // ... with this errno
  std::size_t writeLimit = 0;       // when not 0, each write() takes at most this many bytes
  bool renameCannotRefuse = false;  // the rename says EINVAL, as where RENAME_NOREPLACE is missing
};

// For tests: MakeDiskFiles() with these faults.
std::unique_ptr<Files> MakeDiskFilesFailingAt(const DiskFaults& faults);

}  // namespace platform
