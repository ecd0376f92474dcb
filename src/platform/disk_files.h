#pragma once
// How the real file layer behaves, and its test hook. MakeDiskFiles() is declared in files.h.
//
// A replace, whole (Replace) or streamed (BeginReplace, Write, CommitAll), writes the new content
// to a hidden temporary file beside the target (".NAME.<pid>.<n>.tmp", created exclusively and
// never through a link, readable by the user alone until it is given the owner, group and
// permission bits of the file it replaces, or a new file's bits), flushes it, renames it over the
// target and flushes the directory. The owner and group are kept where the user may set them
// (root; an owner giving a group of its own); elsewhere the new file is the user's. Small pieces
// of a stream are gathered into writes of a quarter of a megabyte; large ones are written as they
// come. Every 8 MB written, and after the last write, the file's new bytes are handed to the
// disk's writeback (sync_file_range, without waiting), so that the flushes of a commit find most
// of the writing done; an error there ends the save as a failed write does. A commit writes the
// rest of every file and starts its writeback first, then flushes (fsync) and closes each, then
// renames each, then flushes each directory once. A failure before the renames removes every
// temporary file and leaves every target as it was; a failed rename leaves the files renamed
// before it in place. A directory whose flush fails, after the renames, is flushed once more;
// failing again, it is reported in the SaveResult (directoryFlushed false), the new contents in
// place. Each replaced file is held open (O_PATH) from just before its rename until the
// directories are flushed, and then closed by a thread of its own: the caller never waits for
// the disk to free a large old file's blocks. After the renames, one reading of each directory
// removes the temporary files of the commit's targets in it that saves killed before their end left
// behind: those whose process no longer exists, never another running program's nor another
// user's. A typed target that is a symbolic link is followed when every link on the way and the
// file it ends at belong to the user or to root: the file it points to is replaced (created, for a
// dangling link) and the link stays. A picked target is never followed (see NameOrigin). A write
// past the process's file size limit fails with FAIL_SIZE_LIMIT. A write-protected file is refused,
// although its directory would allow the rename. Rename and Remove act on the name itself, never
// through a link. Only regular files count as files for Exists, ReadAll and the sizes and stamps;
// ReadAll and ReadInto refuse files over 1 GiB from their size, before reading, with
// FAIL_OUT_OF_MEMORY carrying that limit (ReadHeadInto only when it would read more than that),
// and a memory shortage while reading is the same failure without a limit. A stamp is read from
// the file's attributes (size, modification time, inode), never from its bytes; FileNames lists
// the regular files of the working directory, a link counting as the file it ends at. Every failure
// names the file as the caller gave it (for a rename, the name that caused it). SameFile compares
// device and inode, following links; it is false when either name cannot be looked up.

#include <cerrno>
#include <cstddef>
#include <memory>

#include "platform/files.h"

namespace platform {

// Faults for tests of the real layer. The system calls of a Replace, in order: open the
// directory, create the temporary file, set its owner and its permissions (these two only when a
// file is replaced; a new file's permissions are not counted), each write, the start of the
// writeback, fsync, close, rename, fsync the directory (and the one retry when it fails). Of a
// streamed replace: those of BeginReplace up to the permissions, the writes of each Write and the
// start of the writeback after each 8 MB, then at the commit each stream's last writes and the
// start of its writeback, then each stream's fsync and close, each stream's rename, and the fsync
// of each distinct directory. Of a Rename: the rename, then link and unlink where the file system
// cannot refuse to replace in a rename. An injected EPERM at the owner is ignored, as a real one
// is.
struct DiskFaults {
  int failAt = 0;                   // this system call, counted from 1 afresh in every Replace
                                    // and Rename, and from the making of the files or the last
                                    // Replace or Rename for the streamed replace's calls, fails
                                    // without being made ...
  int failCount = 1;                // ... and so do the calls after it, this many in all, ...
  int error = ENOSPC;               // ... with this errno
  std::size_t writeLimit = 0;       // when not 0, each write() takes at most this many bytes
  bool renameCannotRefuse = false;  // the rename says EINVAL, as where RENAME_NOREPLACE is missing
  bool releaseOldFileAtRename = false;  // the replaced file is not held: the rename itself frees
                                        // its blocks (the benchmark's comparison)
};

// For tests: MakeDiskFiles() with these faults.
std::unique_ptr<Files> MakeDiskFilesFailingAt(const DiskFaults& faults);

}  // namespace platform
