#include "platform/files.h"

#include "platform/failure.h"

namespace platform {

std::optional<std::string> ReadIfPresent(Files& files, const std::string& name, int step) {
  try {
    return files.ReadAll(name, step);
  } catch (const Failure& failure) {
    if (failure.code != FAIL_NOT_FOUND) throw;
    return std::nullopt;
  }
}

}  // namespace platform
