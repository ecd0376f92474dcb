/*
 * Wraps file operations so that a missing file, and in ReadFile one too large to hold, comes back
 * as a value while other failures go on as exceptions; it also puts failures into words. The rest
 * is default behaviour for Files, built on the operations a layer must implement. Those defaults
 * lean on each other: the stamp comes from the size, the size from ReadAll by way of
 * ReadIfPresent, so overriding one changes those above it. Streamed replacing gathers bytes in
 * memory from BeginReplace until CommitAll hands each file to Replace.
 */
#include "platform/files.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/failure.h"

namespace platform {

std::optional<std::string> ReadIfPresent(Files& files, const std::string& name, int step) {
  try {
    return files.ReadAll(name, step);
  } catch (const Failure& failure) {
    // The bare throw passes on the same exception, so the step and name it carries reach the
    // caller intact.
    if (failure.code != FAIL_NOT_FOUND) throw;
    return std::nullopt;
  }
}

// Tries the removal without asking Exists first, so a file that vanishes just beforehand still
// gives false rather than an exception.
bool RemoveIfPresent(Files& files, const std::string& name, int step, NameOrigin origin) {
  try {
    files.Remove(name, step, origin);
    return true;
  } catch (const Failure& failure) {
    if (failure.code != FAIL_NOT_FOUND) throw;
    return false;
  }
}

bool RenameIfPresent(Files& files, const std::string& from, const std::string& to, int step,
                     NameOrigin origin) {
  try {
    files.Rename(from, to, step, origin);
    return true;
  } catch (const Failure& failure) {
    if (failure.code != FAIL_NOT_FOUND) throw;
    return false;
  }
}

std::optional<std::string> ReadIfPresentWithin(Files& files, const std::string& name,
                                               std::uint64_t limit, int step) {
  std::string bytes;
  const ReadResult result = ReadFile(files, name, limit, bytes, step);
  // Missing must be sorted out before FailureOf, which would turn it into a FAIL_NOT_FOUND to
  // throw.
  if (result.IsMissing()) return std::nullopt;
  if (!result.IsRead()) throw FailureOf(result, step, name);
  return bytes;
}

ReadResult ReadFile(Files& files, const std::string& name, std::uint64_t limit, std::string& buffer,
                    int step) {
  try {
    const std::optional<std::uint64_t> size = files.SizeIfPresent(name, step);
    if (!size) return ReadResult::Missing();
    // The limit itself is allowed: with a limit of 1024, a file of 1024 bytes is read and one of
    // 1025 is refused.
    if (*size > limit) return ReadResult::TooLarge(limit);
    files.ReadInto(name, buffer, step);
    // It grew past the limit after its size was taken.
    if (buffer.size() > limit) return ReadResult::TooLarge(limit);
    return ReadResult::Read();
  } catch (const std::bad_alloc&) {
    // A string throws length_error instead when asked to exceed its maximum size, so both
    // exceptions give the same outcome.
    return ReadResult::OutOfMemory();
  } catch (const std::length_error&) {
    return ReadResult::OutOfMemory();
  } catch (const Failure& failure) {
    // Removed after its size was taken, or too large for the layer itself to hold.
    if (failure.code == FAIL_NOT_FOUND) return ReadResult::Missing();
    if (failure.code != FAIL_OUT_OF_MEMORY) throw;
    // A nonzero sizeLimit is the layer's own ceiling, which can differ from the caller's limit, so
    // the result carries the one that refused the file.
    if (failure.sizeLimit != 0) return ReadResult::TooLarge(failure.sizeLimit);
    return ReadResult::OutOfMemory();
  }
}

Failure FailureOf(const ReadResult& result, int step, const std::string& name) {
  if (result.IsMissing()) return Failure(FAIL_NOT_FOUND, step, name);
  // A limit of 0 stands for none known, as FailureWords and ReadFile take it. A Read result would
  // also end up here, so callers rule it out first.
  return Failure(FAIL_OUT_OF_MEMORY, step, name, result.IsTooLarge() ? result.limit : 0);
}

std::string RefusalWords(const ReadResult& result) {
  if (result.IsMissing()) return FailureWords(FAIL_NOT_FOUND);
  if (result.IsTooLarge()) return TooLargeWords(result.limit);
  return OUT_OF_MEMORY_WORDS;
}

std::string TooLargeWords(std::uint64_t limit) {
  constexpr std::uint64_t KB = 1024;
  constexpr std::uint64_t MB = KB * KB;
  std::string amount;
  // Only exact multiples are shortened, so the limit is never rounded: 2097152 gives 2 MB, 1572864
  // gives 1536 KB and 1537 stays 1537 BYTES.
  if (limit >= MB && limit % MB == 0) {
    amount = std::to_string(limit / MB) + " MB";
  } else if (limit >= KB && limit % KB == 0) {
    amount = std::to_string(limit / KB) + " KB";
  } else {
    amount = std::to_string(limit) + " BYTES";
  }
  return "TOO LARGE - OVER " + amount;
}

std::string FailureWords(const Failure& failure) {
  if (failure.code == FAIL_OUT_OF_MEMORY && failure.sizeLimit != 0) {
    return TooLargeWords(failure.sizeLimit);
  }
  return FailureWords(failure.code);
}

const char* FailureWords(int code) {
  switch (code) {
    case FAIL_OUT_OF_MEMORY:
      return "TOO LARGE";
    case FAIL_NOT_FOUND:
      return "NOT FOUND";
    case FAIL_ALREADY_EXISTS:
      return "ALREADY EXISTS";
    case FAIL_DISK_FULL:
      return "DISK FULL";
    case FAIL_PERMISSION:
      return "PERMISSION DENIED";
    case FAIL_PATH_NOT_FOUND:
      return "PATH NOT FOUND";
    case FAIL_SIZE_LIMIT:
      return "FILE TOO LARGE FOR THIS SYSTEM'S LIMIT";
    case FAIL_IS_LINK:
      return "IS A LINK";
    case FAIL_NOT_REGULAR_FILE:
      return "IS NOT A REGULAR FILE";
    case FAIL_OTHER_OWNER:
      return "BELONGS TO ANOTHER USER";
    default:
      return "FILE ACCESS ERROR";
  }
}

void Files::ReadInto(const std::string& name, std::string& buffer, int step) {
  buffer = ReadAll(name, step);
}

// The in-memory layers hold the file whole anyway; the disk reads no more than the head.
void Files::ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                         int step) {
  ReadInto(name, buffer, step);
  // Without the test, resize would pad a shorter file with zero bytes: 10 bytes would become 100
  // for a maxBytes of 100.
  if (buffer.size() > maxBytes) buffer.resize(maxBytes);
}

std::uint64_t ChecksumOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The unsigned type keeps bytes above 0x7F from being sign-extended into the upper bits of the
  // hash. The product wraps modulo 2 to the 64th, which is well defined for unsigned numbers.
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// The plain forms below serve the in-memory files; the disk overrides them.

bool Files::SameFile(const std::string& first, const std::string& second) {
  return first == second && Exists(first);
}

bool Files::IsOwnFile(const std::string& name) { return Exists(name); }

std::optional<std::uint64_t> Files::SizeIfPresent(const std::string& name, int step) {
  auto bytes = ReadIfPresent(*this, name, step);
  if (!bytes) return std::nullopt;
  return bytes->size();
}

std::optional<FileStamp> Files::StampIfPresent(const std::string& name, int step) {
  auto size = SizeIfPresent(name, step);
  if (!size) return std::nullopt;
  // The fileId keeps its default of 0, so two of these stamps are equal whenever the sizes are.
  return FileStamp{*size, 0};
}

std::vector<std::string> Files::FileNames(int /*step*/) { return {}; }

namespace {

// Holds the bytes in memory and replaces the file whole at the commit.
class BufferedReplace : public ReplaceStream {
 public:
  // Keeps the step and origin because Commit passes them to Replace; CommitAll's own step goes
  // unused.
  BufferedReplace(std::string name, int step, NameOrigin origin)
      : name_(std::move(name)), step_(step), origin_(origin) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  // Called once every stream of a commit is known to be one of these.
  SaveResult Commit(Files& files) { return files.Replace(name_, bytes_, step_, origin_); }

 private:
  std::string name_;
  int step_;
  NameOrigin origin_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<ReplaceStream> Files::BeginReplace(const std::string& name, int step,
                                                   NameOrigin origin) {
  return std::make_unique<BufferedReplace>(name, step, origin);
}

SaveResult Files::CommitAll(std::span<ReplaceStream* const> streams, int /*step*/) {
  for (ReplaceStream* stream : streams) {
    // All streams are checked before the first is committed, so a foreign or null one stops the
    // commit with no file replaced. The static_cast below relies on this pass.
    if (dynamic_cast<BufferedReplace*>(stream) == nullptr) {
      throw std::invalid_argument("a stream of other files");
    }
  }
  SaveResult all;
  for (ReplaceStream* stream : streams) {
    const SaveResult one = static_cast<BufferedReplace*>(stream)->Commit(*this);
    // One failed flush makes the whole result false; with no streams it stays true.
    all.directoryFlushed = all.directoryFlushed && one.directoryFlushed;
  }
  return all;
}

}  // namespace platform
