#include "platform/file_holds.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileHolds::~FileHolds() {
  for (int descriptor : descriptors_) close(descriptor);
}

void FileHolds::Hold(const std::string& name) {
  const int descriptor = open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor >= 0) descriptors_.push_back(descriptor);
}

}  // namespace platform
