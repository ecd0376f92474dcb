#include "formats/item_reader.h"

#include <cstring>

#include "platform/failure.h"

namespace formats {
namespace {

constexpr char END_OF_FILE_MARK = 0x1A;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Bytes that end an unquoted item, or the skipped rest after a closing quote.
bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The bytes without the end-of-file marks that older editors put at the end.
// A mark anywhere else is an ordinary byte: taking it as the end would cut a
// list short, and the editor would then save it shorter.
std::string_view WithoutEndMarks(std::string_view bytes) {
  while (!bytes.empty() && bytes.back() == END_OF_FILE_MARK) bytes.remove_suffix(1);
  return bytes;
}

}  // namespace

ItemReader::ItemReader(std::string_view bytes, int step)
    : bytes_(WithoutEndMarks(bytes)), step_(step) {}

bool ItemReader::HasData() const {
  if (itemPromised_) return true;
  std::size_t p = position_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || IsLineEnd(bytes_[p]))) ++p;
  return p < bytes_.size();
}

std::size_t ItemReader::FindSeparator(std::size_t from) const {
  const char* p = bytes_.data() + from;
  const char* end = bytes_.data() + bytes_.size();
  while (p != end && !IsSeparator(*p)) ++p;
  return p - bytes_.data();
}

void ItemReader::ConsumeSeparator(std::size_t at) {
  if (at >= bytes_.size()) {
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

std::string ItemReader::ReadItem() { return std::string(ReadItemView()); }

std::string_view ItemReader::ReadItemView() {
  const char* data = bytes_.data();
  const std::size_t size = bytes_.size();
  // After a comma only blanks are skipped, so "a,<line end>" ends an empty item;
  // after a line end, blank lines are skipped too.
  std::size_t p = position_;
  if (itemPromised_) {
    while (p < size && data[p] == ' ') ++p;
  } else {
    while (p < size && (data[p] == ' ' || IsLineEnd(data[p]))) ++p;
  }
  if (p >= size) {
    if (!itemPromised_) throw platform::Failure(platform::FAIL_PAST_END, step_);
    itemPromised_ = false;
    position_ = size;
    return {};
  }
  itemPromised_ = false;

  if (data[p] == '"') {
    const std::size_t start = p + 1;
    const void* found = std::memchr(data + start, '"', size - start);
    if (found == nullptr) {
      position_ = size;
      return std::string_view(data + start, size - start);
    }
    const std::size_t close = static_cast<const char*>(found) - data;
    // The files the suite writes put the separator right after the quote:
    // a comma, or CR LF at the end of a line.
    if (close + 1 < size && data[close + 1] == ',') {
      position_ = close + 2;
      itemPromised_ = true;
    } else if (close + 2 < size && data[close + 1] == '\r' && data[close + 2] == '\n') {
      position_ = close + 3;
    } else {
      ConsumeSeparator(FindSeparator(close + 1));
    }
    return std::string_view(data + start, close - start);
  }

  const std::size_t separator = FindSeparator(p);
  std::size_t end = separator;
  while (end > p && data[end - 1] == ' ') --end;
  ConsumeSeparator(separator);
  return std::string_view(data + p, end - p);
}

}  // namespace formats
