#pragma once
// The comma-separated item reader of every text file the suite reads.

#include <string>
#include <string_view>

namespace formats {

class ItemReader {
 public:
  // Reads from the bytes, which must outlive the reader. Failures carry `step`.
  ItemReader(std::string_view bytes, int step);
  // Whether unread data remains.
  bool HasData() const;
  // The next item. Throws platform::Failure(FAIL_PAST_END, step) when no data remains.
  std::string ReadItem();

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  int step_;
};

}  // namespace formats
