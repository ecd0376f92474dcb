#include "platform/memory_files.h"

namespace platform {

bool MemoryFiles::Exists(const std::string& name) { return files.count(name) != 0; }

std::string MemoryFiles::ReadAll(const std::string& name, int step) {
  auto found = files.find(name);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step);
  return found->second;
}

void MemoryFiles::Replace(const std::string& name, std::string_view bytes, int) {
  files[name] = std::string(bytes);
}

void MemoryFiles::Rename(const std::string& from, const std::string& to, int step) {
  auto found = files.find(from);
  if (found == files.end()) throw Failure(FAIL_NOT_FOUND, step);
  if (files.count(to) != 0) throw Failure(FAIL_ALREADY_EXISTS, step);
  std::string bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
}

void MemoryFiles::Remove(const std::string& name, int step) {
  if (files.erase(name) == 0) throw Failure(FAIL_NOT_FOUND, step);
}

void FailingFiles::Count(int step) {
  if (++operations == failAt_) throw Failure(code_, step);
}

bool FailingFiles::Exists(const std::string& name) { return inner_.Exists(name); }

std::optional<std::uint64_t> FailingFiles::SizeIfPresent(const std::string& name, int step) {
  return inner_.SizeIfPresent(name, step);
}

std::string FailingFiles::ReadAll(const std::string& name, int step) {
  Count(step);
  return inner_.ReadAll(name, step);
}

void FailingFiles::Replace(const std::string& name, std::string_view bytes, int step) {
  Count(step);
  inner_.Replace(name, bytes, step);
}

void FailingFiles::Rename(const std::string& from, const std::string& to, int step) {
  Count(step);
  inner_.Rename(from, to, step);
}

void FailingFiles::Remove(const std::string& name, int step) {
  Count(step);
  inner_.Remove(name, step);
}

}  // namespace platform
