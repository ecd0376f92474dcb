#include "formats/item_reader.h"

#include <cstring>

#include "platform/failure.h"

namespace formats {
namespace {

constexpr char END_OF_FILE_MARK = 0x1A;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Bytes that end an unquoted item, or the skipped rest after a closing quote.
bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n' || c == END_OF_FILE_MARK; }

}  // namespace

ItemReader::ItemReader(std::string_view bytes, int step) : bytes_(bytes), step_(step) {}

bool ItemReader::HasData() const {
  if (itemPromised_) return true;
  std::size_t p = position_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || IsLineEnd(bytes_[p]))) ++p;
  return p < bytes_.size() && bytes_[p] != END_OF_FILE_MARK;
}

void ItemReader::SkipBlanks(bool lineEndsToo) {
  while (position_ < bytes_.size() &&
         (bytes_[position_] == ' ' || (lineEndsToo && IsLineEnd(bytes_[position_])))) {
    ++position_;
  }
}

std::size_t ItemReader::FindSeparator(std::size_t from) const {
  while (from < bytes_.size() && !IsSeparator(bytes_[from])) ++from;
  return from;
}

void ItemReader::ConsumeSeparator(std::size_t at) {
  if (at >= bytes_.size() || bytes_[at] == END_OF_FILE_MARK) {
    position_ = bytes_.size();
  } else if (bytes_[at] == ',') {
    position_ = at + 1;
    itemPromised_ = true;
  } else {
    // One line end: CR LF counts once, a lone CR or LF likewise.
    position_ = at + 1;
    if (bytes_[at] == '\r' && position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  }
}

std::string ItemReader::ReadItem() {
  // After a comma only blanks are skipped, so "a,<line end>" ends an empty item;
  // after a line end, blank lines are skipped too.
  SkipBlanks(!itemPromised_);
  if (position_ >= bytes_.size() || bytes_[position_] == END_OF_FILE_MARK) {
    if (!itemPromised_) throw platform::Failure(platform::FAIL_PAST_END, step_);
    itemPromised_ = false;
    position_ = bytes_.size();
    return {};
  }
  itemPromised_ = false;

  if (bytes_[position_] == '"') {
    std::size_t start = position_ + 1;
    const void* found = std::memchr(bytes_.data() + start, '"', bytes_.size() - start);
    if (found == nullptr) {
      position_ = bytes_.size();
      return std::string(bytes_.substr(start));
    }
    std::size_t close = static_cast<const char*>(found) - bytes_.data();
    std::string item(bytes_.substr(start, close - start));
    ConsumeSeparator(FindSeparator(close + 1));
    return item;
  }

  std::size_t separator = FindSeparator(position_);
  std::size_t end = separator;
  while (end > position_ && bytes_[end - 1] == ' ') --end;
  std::string item(bytes_.substr(position_, end - position_));
  ConsumeSeparator(separator);
  return item;
}

}  // namespace formats
