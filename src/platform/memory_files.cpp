/*
 * Keeps whole files as strings in a map, and wraps another file layer so that one chosen operation
 * throws. The wrapper passes each counted call through Count before the inner layer sees it, so a
 * failing call leaves that layer untouched. Streams it begins are wrapped too and share its
 * counter, which makes a begin, two writes and a commit operations 1 to 4. At commit the wrappers
 * are taken off again, since the inner layer is handed the streams it made itself.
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

// A missing name throws before the buffer is touched, so the caller's old contents survive the
// failure.
void MemoryFiles::ReadInto(const std::string& name, std::string& buffer, int step) {
  auto found = files.find(name);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step, name);
  buffer.assign(found->second);
}

void MemoryFiles::Replace(const std::string& name, std::string_view bytes, int) {
  files[name] = std::string(bytes);
}

void MemoryFiles::Rename(const std::string& from, const std::string& to, int step) {
  auto found = files.find(from);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step, from);
  // Renaming an existing file to its own name ends here too, because the source is still in the
  // map.
  if (files.count(to) != 0) throw Failure(FAIL_ALREADY_EXISTS, step, to);
  // The bytes are moved out first, since erasing the entry invalidates `found`.
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
}

void MemoryFiles::Remove(const std::string& name, int step) {
  if (files.erase(name) == 0) throw Failure(FAIL_NOT_FOUND, step, name);
}

namespace {

// A stream of the inner layer whose every Write is a counted operation.
class CountedStream : public ReplaceStream {
 public:
  CountedStream(FailingFiles& files, std::unique_ptr<ReplaceStream> inner, std::string name,
                int step)
      : files_(files), inner_(std::move(inner)), name_(std::move(name)), step_(step) {}
  // The flag is raised before counting, so a throw from Count or from the inner Write leaves it
  // set. Later writes are then refused without being counted.
  void Write(std::string_view bytes) override {
    if (failed_) throw Failure(FAIL_ACCESS, step_, name_);
    failed_ = true;  // until the bytes are written
    files_.Count(step_, name_);
    inner_->Write(bytes);
    failed_ = false;
  }
  ReplaceStream* Inner() const { return inner_.get(); }
  // Whether a Write failed, so that the stream must not be put in place.
  bool Failed() const { return failed_; }
  const std::string& Name() const { return name_; }

 private:
  // Held by reference: the FailingFiles must outlive the streams it began.
  FailingFiles& files_;
  std::unique_ptr<ReplaceStream> inner_;
  std::string name_;
  int step_;
  bool failed_ = false;
};

}  // namespace

void FailingFiles::Count(int step, const std::string& name) {
  // Equality makes the failure single: with failAt_ 3 the third call throws and the fourth goes
  // through. A failAt_ of 0 is not reached by counting up from 0.
  if (++operations == failAt_) throw Failure(code_, step, name);
}

bool FailingFiles::Exists(const std::string& name) { return inner_.Exists(name); }

std::string FailingFiles::ReadAll(const std::string& name, int step) {
  Count(step, name);
  return inner_.ReadAll(name, step);
}

void FailingFiles::Replace(const std::string& name, std::string_view bytes, int step) {
  Count(step, name);
  inner_.Replace(name, bytes, step);
}

void FailingFiles::Rename(const std::string& from, const std::string& to, int step) {
  Count(step, from);
  inner_.Rename(from, to, step);
}

void FailingFiles::Remove(const std::string& name, int step) {
  Count(step, name);
  inner_.Remove(name, step);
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

void FailingFiles::ReadInto(const std::string& name, std::string& buffer, int step) {
  Count(step, name);
  inner_.ReadInto(name, buffer, step);
}

void FailingFiles::ReadHeadInto(const std::string& name, std::string& buffer, std::size_t maxBytes,
                                int step) {
  Count(step, name);
  inner_.ReadHeadInto(name, buffer, maxBytes, step);
}

std::unique_ptr<ReplaceStream> FailingFiles::BeginReplace(const std::string& name, int step) {
  Count(step, name);
  return std::make_unique<CountedStream>(*this, inner_.BeginReplace(name, step), name, step);
}

void FailingFiles::CommitAll(std::span<ReplaceStream* const> streams, int step) {
  std::vector<ReplaceStream*> inner;
  for (ReplaceStream* stream : streams) {
    auto* counted = dynamic_cast<CountedStream*>(stream);
    // The cast also yields null for a null entry, so that is rejected as well.
    if (counted == nullptr) throw std::invalid_argument("a stream of other files");
    // Thrown before Count, so refusing a broken stream uses up no operation number.
    if (counted->Failed()) throw Failure(FAIL_ACCESS, step, counted->Name());
    inner.push_back(counted->Inner());
  }
  // The static_cast relies on the loop having checked every stream. An empty list still counts,
  // under an empty name.
  Count(step, streams.empty() ? std::string() : static_cast<CountedStream*>(streams[0])->Name());
  inner_.CommitAll(inner, step);
}

}  // namespace platform
