/*
 * Implements two file layers behind one interface: a map from names to bytes, and a wrapper that
 * counts operations and makes a chosen one fail. The wrapper counts first and calls the inner
 * layer second, so an operation it fails by throwing never reaches the files. Streams it begins
 * are wrapped too and count their writes on the same counter; CommitAll unwraps them before
 * passing them on. The map layer numbers changes from one rising counter, and its stamps carry
 * those numbers as times.
 */
#include "platform/memory_files.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

bool MemoryFiles::Exists(const std::string& name) { return files.count(name) != 0; }

std::string MemoryFiles::ReadAll(const std::string& name, int step) {
  auto found = files.find(name);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step, name);
  return found->second;
}

void MemoryFiles::ReadInto(const std::string& name, std::string& buffer, int step) {
  auto found = files.find(name);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step, name);
  buffer.assign(found->second);
}

SaveResult MemoryFiles::Replace(const std::string& name, std::string_view bytes, int,
                                NameOrigin origin) {
  origins[name] = origin;
  files[name] = std::string(bytes);
  // The bytes must already be in `files` here, because Changed computes its checksum from them.
  return SaveResult{true, FileStamp{bytes.size(), Changed(name)}};
}

std::int64_t MemoryFiles::Changed(const std::string& name) {
  Change& change = changes_[name];
  change.checksum = ChecksumOf(files.at(name));
  change.number = ++lastChange_;
  return change.number;
}

// A query that may still write: bytes that no longer match the recorded checksum get a new number.
// After a Replace numbered 1, a test's edit in `files` makes the next stamp 2, and asking again
// gives 2 until the bytes change.
std::optional<FileStamp> MemoryFiles::StampIfPresent(const std::string& name, int) {
  auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  auto change = changes_.find(name);
  const bool seen =
      change != changes_.end() && change->second.checksum == ChecksumOf(found->second);
  return FileStamp{found->second.size(), seen ? change->second.number : Changed(name)};
}

std::vector<std::string> MemoryFiles::FileNames(int) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

void MemoryFiles::Rename(const std::string& from, const std::string& to, int step,
                         NameOrigin origin) {
  // Both names are recorded before the checks, so a rename that throws still leaves its origin
  // behind.
  origins[from] = origins[to] = origin;
  auto found = files.find(from);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step, from);
  // Renaming a file to its own name also ends here, since the name is present.
  if (files.count(to) != 0) throw Failure(FAIL_ALREADY_EXISTS, step, to);
  // Moved out before the erase, which destroys the entry `found` points to.
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  auto change = changes_.find(from);
  if (change != changes_.end()) {
    changes_[to] = std::move(change->second);
    changes_.erase(from);
  } else {
    // The file was never stamped under its old name, so a leftover record for `to` must not lend
    // it an old number; the next stamp assigns a new one.
    changes_.erase(to);
  }
}

void MemoryFiles::Remove(const std::string& name, int step, NameOrigin origin) {
  origins[name] = origin;
  if (files.erase(name) == 0) throw Failure(FAIL_NOT_FOUND, step, name);
  changes_.erase(name);
}

namespace {

// A stream of the inner layer whose every Write is a counted operation.
class CountedStream : public ReplaceStream {
 public:
  // Holds a reference to the counting layer, which must therefore outlive the stream.
  CountedStream(FailingFiles& files, std::unique_ptr<ReplaceStream> inner, std::string name,
                int step)
      : files_(files), inner_(std::move(inner)), name_(std::move(name)), step_(step) {}
  void Write(std::string_view bytes) override {
    // A stream that failed once stays failed; this refusal is not counted and leaves the inner
    // stream alone.
    if (failed_) throw Failure(FAIL_ACCESS, step_, name_);
    // Set ahead of both calls, so a throw from either Count or the inner Write leaves it true.
    failed_ = true;  // until the bytes are written
    files_.Count(step_, name_);
    inner_->Write(bytes);
    failed_ = false;
  }
  // The wrapper keeps ownership; the pointer is valid only as long as the wrapper lives.
  ReplaceStream* Inner() const { return inner_.get(); }
  // Whether a Write failed, so that the stream must not be put in place.
  bool Failed() const { return failed_; }
  const std::string& Name() const { return name_; }

 private:
  FailingFiles& files_;
  std::unique_ptr<ReplaceStream> inner_;
  std::string name_;
  int step_;
  bool failed_ = false;
};

}  // namespace

void FailingFiles::Count(int step, const std::string& name) {
  // Equality makes the failure happen once: with failAt_ 3, operations 1 and 2 pass, 3 throws and
  // 4 passes again. A failAt_ of 0 never matches, as the count is raised first.
  if (++operations == failAt_) throw Failure(code_, step, name);
}

bool FailingFiles::Exists(const std::string& name) { return inner_.Exists(name); }

std::string FailingFiles::ReadAll(const std::string& name, int step) {
  Count(step, name);
  return inner_.ReadAll(name, step);
}

bool FailingFiles::CountSave(int step, const std::string& name) {
  // Looks one ahead without counting, so that either path raises the counter exactly once.
  if (flushFails && operations + 1 == failAt_) {
    ++operations;
    return true;
  }
  Count(step, name);
  return false;
}

SaveResult FailingFiles::Replace(const std::string& name, std::string_view bytes, int step,
                                 NameOrigin origin) {
  const bool unflushed = CountSave(step, name);
  SaveResult result = inner_.Replace(name, bytes, step, origin);
  if (unflushed) result.directoryFlushed = false;
  return result;
}

void FailingFiles::Rename(const std::string& from, const std::string& to, int step,
                          NameOrigin origin) {
  Count(step, from);
  inner_.Rename(from, to, step, origin);
}

void FailingFiles::Remove(const std::string& name, int step, NameOrigin origin) {
  Count(step, name);
  inner_.Remove(name, step, origin);
}

bool FailingFiles::SameFile(const std::string& first, const std::string& second) {
  Count(0, first);
  return inner_.SameFile(first, second);
}

std::optional<std::uint64_t> FailingFiles::SizeIfPresent(const std::string& name, int step) {
  Count(step, name);
  return inner_.SizeIfPresent(name, step);
}

std::optional<FileStamp> FailingFiles::StampIfPresent(const std::string& name, int step) {
  Count(step, name);
  return inner_.StampIfPresent(name, step);
}

std::vector<std::string> FailingFiles::FileNames(int step) {
  // A listing has no file of its own, so the failure names ".".
  Count(step, ".");
  return inner_.FileNames(step);
}

void FailingFiles::ReadInto(const std::string& name, std::string& buffer, int step) {
  Count(step, name);
  inner_.ReadInto(name, buffer, step);
}

void FailingFiles::ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                                int step) {
  Count(step, name);
  inner_.ReadHeadInto(name, buffer, maxBytes, step);
}

std::unique_ptr<ReplaceStream> FailingFiles::BeginReplace(const std::string& name, int step,
                                                          NameOrigin origin) {
  Count(step, name);
  // Opening is one operation and each write another: with two writes and a commit that makes four,
  // so failAt_ 3 hits the second write.
  return std::make_unique<CountedStream>(*this, inner_.BeginReplace(name, step, origin), name,
                                         step);
}

SaveResult FailingFiles::CommitAll(std::span<ReplaceStream* const> streams, int step) {
  std::vector<ReplaceStream*> inner;
  for (ReplaceStream* stream : streams) {
    // The inner layer must get its own streams back. A null or foreign stream is rejected before
    // anything is counted or committed.
    auto* counted = dynamic_cast<CountedStream*>(stream);
    if (counted == nullptr) throw std::invalid_argument("a stream of other files");
    if (counted->Failed()) throw Failure(FAIL_ACCESS, step, counted->Name());
    inner.push_back(counted->Inner());
  }
  // The loop has already checked every stream's type, which makes the static_cast valid. An empty
  // commit still counts, under an empty name.
  const bool unflushed = CountSave(
      step, streams.empty() ? std::string() : static_cast<CountedStream*>(streams[0])->Name());
  SaveResult result = inner_.CommitAll(inner, step);
  if (unflushed) result.directoryFlushed = false;
  return result;
}

}  // namespace platform
