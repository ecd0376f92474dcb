#pragma once
// The comma-separated item reader of every text file the suite reads.
//
// Items are separated by commas and by line ends (CR LF, LF or CR, all alike).
// Blanks before an item are skipped. An item that begins with a double quote
// runs to the next double quote (commas, blanks and line ends inside belong to
// the text; a quote never closed runs to the end of the file), and whatever
// follows the closing quote up to the next separator is skipped. Any other
// item runs to the next comma or line end, with trailing blanks dropped.
//
// A comma always promises one more item, so "a," holds two items and a line of
// three commas holds four empty ones even at the very end of the file. A line
// end promises nothing: line ends and blanks after a line end are skipped, so
// blank lines and the line ends at the end of a file are not items.
//
// Bytes 0x1A at the very end of a file (the end-of-file mark of older
// editors) are not read. Anywhere else 0x1A is an ordinary character, so a
// file holding one is read, and saved again, whole.
//
// Every step does work proportional to the bytes it passes: reading a whole
// file is linear in its size.

#include <cstddef>
#include <string>
#include <string_view>

namespace formats {

class ItemReader {
 public:
  // Reads from the bytes, which must outlive the reader. Failures carry `step`.
  ItemReader(std::string_view bytes, int step);
  // Whether unread data remains: an item promised by a comma, or anything but
  // blanks and line ends before the end of the file.
  bool HasData() const;
  // The next item. Throws platform::Failure(FAIL_PAST_END, step) when no data remains.
  std::string ReadItem();
  // The same as a view into the bytes (every item is one stretch of them),
  // for readers that copy the item where it belongs or only look at it.
  std::string_view ReadItemView();
  // The next two items as views, in order, as the two members of a `Pair`: a
  // list's entry, a mission file's event. FAIL_PAST_END when fewer remain.
  template <typename Pair>
  Pair ReadPairView() {
    const std::string_view first = ReadItemView();
    return Pair{first, ReadItemView()};
  }

 private:
  std::size_t FindSeparator(std::size_t from) const;
  void ConsumeSeparator(std::size_t at);

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool itemPromised_ = false;  // the last item was ended by a comma
  int step_;
};

}  // namespace formats
