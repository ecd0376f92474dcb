#pragma once
// The one door to the file system. Names are bare names relative to the
// working directory. Every operation takes the step reference of the caller's
// step and throws platform::Failure with a code of failure.h when it fails, naming the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"

namespace platform {

// What tells one state of a file from another, read without reading its bytes: its size, its
// modification time and which file holds the name. A replace puts a new file at the name, so
// two stamps that are equal mean nobody replaced the file between them, even with the same
// bytes within one tick of the file system's clock (which may be some milliseconds).
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::uint64_t fileId = 0;  // the file's number on its device; 0 where the layer has none
  bool operator==(const FileStamp&) const = default;
};

// What a read found. The outcomes a caller expects are these values, and each caller decides
// what they mean at its step; only the unexpected (a disk error, permission denied) is thrown.
enum class ReadOutcome { Read, Missing, TooLarge, OutOfMemory };

struct ReadResult {
  ReadOutcome outcome = ReadOutcome::Read;
  std::uint64_t limit = 0;  // of TooLarge: the size the file is over

  static ReadResult Read() { return {ReadOutcome::Read, 0}; }
  static ReadResult Missing() { return {ReadOutcome::Missing, 0}; }
  static ReadResult TooLarge(std::uint64_t sizeLimit) { return {ReadOutcome::TooLarge, sizeLimit}; }
  static ReadResult OutOfMemory() { return {ReadOutcome::OutOfMemory, 0}; }
  bool IsRead() const { return outcome == ReadOutcome::Read; }
  bool IsMissing() const { return outcome == ReadOutcome::Missing; }
  bool IsTooLarge() const { return outcome == ReadOutcome::TooLarge; }
  bool IsOutOfMemory() const { return outcome == ReadOutcome::OutOfMemory; }
  bool operator==(const ReadResult&) const = default;
};

// A 64-bit FNV-1a checksum of the bytes (the clock's calendar makes its event keys with it, and
// the memory layer notices with it that a test changed a file behind its back).
std::uint64_t ChecksumOf(std::string_view bytes);

// Who chose a file's name, which decides whether a link at that name is followed.
//  Typed: the user typed it. A link there may be the user's own and is followed, but only when
//    every link on the way and the file it ends at belong to the user or to root; otherwise the
//    save is refused with FAIL_OTHER_OWNER.
//  Picked: the program made the name itself (a rescue file, a live state, a calendar, a piece).
//    Nothing at that name is followed: the file is written, renamed or removed only when it is
//    absent or a regular file of the user running the program; otherwise the operation is
//    refused with FAIL_IS_LINK, FAIL_NOT_REGULAR_FILE or FAIL_OTHER_OWNER, changing nothing.
//    Anyone who may write the directory could have put a link there to another file.
enum class NameOrigin { Typed, Picked };

// What a replace put on the disk. Once a replace returns, the new contents are in place under
// the name; `directoryFlushed` false means that the directory's flush failed after that (tried
// twice), so a crash of the machine might still bring the old contents back: the file is saved,
// but the disk reported an error the user should hear of.
struct SaveResult {
  bool directoryFlushed = true;
  // Of Replace: the stamp of the file just written, as StampIfPresent would read it before anyone
  // else writes it. CommitAll gives none: no caller checks a streamed file for changes.
  std::optional<FileStamp> stamp;
};

// A file being written in place of another, a piece at a time. The bytes go to a temporary file
// beside the target; Files::CommitAll puts it in place. Destroyed before its commit, it removes
// the temporary file and leaves the target as it was. A stream belongs to the Files that began it
// and does not outlive it. After a failed Write the stream can only be destroyed: a later Write or
// CommitAll fails rather than put part of a file in place.
class ReplaceStream {
 public:
  virtual ~ReplaceStream() = default;
  // Adds bytes to the new file; pieces of any size, best of about a megabyte.
  virtual void Write(std::string_view bytes) = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // Whether a file of that name exists (a directory does not count).
  virtual bool Exists(const std::string& name) = 0;
  // The whole file as bytes; FAIL_NOT_FOUND when it does not exist, FAIL_OUT_OF_MEMORY when it
  // is too large to hold (refused from its size before it is read, where the layer has a limit).
  virtual std::string ReadAll(const std::string& name, int step) = 0;
  // Replaces the file, or creates it, with exactly these bytes, atomically: on failure the
  // previous file is left as it was. A link at the name is treated as `origin` says.
  virtual SaveResult Replace(const std::string& name, std::string_view bytes, int step,
                             NameOrigin origin = NameOrigin::Typed) = 0;
  // Gives a file a new name. FAIL_NOT_FOUND when `from` does not exist,
  // FAIL_ALREADY_EXISTS when `to` does: a rename never replaces a file. The name itself is
  // renamed, never a link's target; a Picked `from` must be a regular file of the user.
  virtual void Rename(const std::string& from, const std::string& to, int step,
                      NameOrigin origin = NameOrigin::Typed) = 0;
  // Deletes a file; FAIL_NOT_FOUND when it does not exist. The name itself is removed, never a
  // link's target; a Picked name must be a regular file of the user.
  virtual void Remove(const std::string& name, int step, NameOrigin origin = NameOrigin::Typed) = 0;

  // Whether two names are the same file, whatever the spelling, the path or the links. False
  // when either does not exist.
  virtual bool SameFile(const std::string& first, const std::string& second);
  // Whether the name is a regular file itself (no link) of the user running the program: a file
  // the suite may act on by what it holds when it was named in another file (a journal).
  virtual bool IsOwnFile(const std::string& name);
  // The file's size in bytes, or nothing when it does not exist.
  virtual std::optional<std::uint64_t> SizeIfPresent(const std::string& name, int step);
  // The file's stamp, or nothing when it does not exist; its bytes are not read. (The plain form,
  // for layers that keep no times, gives the size and a modification time of 0.)
  virtual std::optional<FileStamp> StampIfPresent(const std::string& name, int step);
  // The names of the regular files of the working directory, in any order. (The plain form, for
  // layers that hold no directory, lists none.)
  virtual std::vector<std::string> FileNames(int step);
  // Reads the whole file into `buffer`, reusing its memory; FAIL_NOT_FOUND when it does not
  // exist, FAIL_OUT_OF_MEMORY as for ReadAll. After a failure the buffer holds anything.
  virtual void ReadInto(const std::string& name, std::string& buffer, int step);
  // Reads the first `maxBytes` bytes of the file into `buffer` (the whole file when it is not
  // longer), reusing its memory: a reader that needs only the start of a large file holds no
  // more of it. Failures as for ReadInto, the size limit applying to the bytes read.
  virtual void ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                            int step);
  // Starts replacing a file, treating a link at the name as Replace does (the refusals come
  // here, before any byte is written); the target does not change before CommitAll.
  virtual std::unique_ptr<ReplaceStream> BeginReplace(const std::string& name, int step,
                                                      NameOrigin origin = NameOrigin::Typed);
  // Puts every stream's file in place: all are written and flushed first, then each is renamed
  // over its target and each directory is flushed once. A failure before the renames leaves every
  // target as it was, and throws. Once the renames are done the files are saved: a failed
  // directory flush is in the result, not thrown. Every temporary file is gone afterwards,
  // whether the commit failed or not.
  virtual SaveResult CommitAll(std::span<ReplaceStream* const> streams, int step);
};

// The whole file as bytes, or nothing when it does not exist; every other
// failure is thrown as by ReadAll. The clock's older form of ReadFile, kept
// until it reads through ReadFile.
std::optional<std::string> ReadIfPresent(Files& files, const std::string& name, int step);
// Deletes the file; false when it was not there. Every other failure is thrown as by Remove.
bool RemoveIfPresent(Files& files, const std::string& name, int step,
                     NameOrigin origin = NameOrigin::Typed);
// Renames the file; false when `from` was not there. Every other failure, FAIL_ALREADY_EXISTS
// when `to` exists among them, is thrown as by Rename.
bool RenameIfPresent(Files& files, const std::string& from, const std::string& to, int step,
                     NameOrigin origin = NameOrigin::Typed);

// Reads the whole file into `buffer`, reusing its memory. Missing when it does not exist (or was
// removed meanwhile); TooLarge, with the limit, when it is larger than `limit` bytes, told from
// its size before any byte is read (or from the bytes, when it grew meanwhile); OutOfMemory when
// memory runs out while it is read. After any outcome but Read the buffer holds anything. Every
// other failure is thrown as by ReadInto.
ReadResult ReadFile(Files& files, const std::string& name, std::uint64_t limit, std::string& buffer,
                    int step);
// The failure of a step that cannot go on without a file that was not read: FAIL_NOT_FOUND for
// Missing, FAIL_OUT_OF_MEMORY for the others (carrying the limit of TooLarge), naming the file.
Failure FailureOf(const ReadResult& result, int step, const std::string& name);
// A read that was not Read in words for a message: "NOT FOUND", TooLargeWords of the limit, or
// "OUT OF MEMORY".
std::string RefusalWords(const ReadResult& result);

// The whole file as bytes, refused with FAIL_OUT_OF_MEMORY from its size, before any byte is
// read, when it is larger than `limit`; an allocation failure while reading is the same failure.
// The clock's older form of ReadFile, kept until it reads through ReadFile.
std::optional<std::string> ReadIfPresentWithin(Files& files, const std::string& name,
                                               std::uint64_t limit, int step);

// The real file system, relative to the working directory.
std::unique_ptr<Files> MakeDiskFiles();

}  // namespace platform
