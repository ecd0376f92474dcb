#include "tools/schedule_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/number_text.h"
#include "shared/time_text.h"

namespace tools {
namespace {

bool IsUnwanted(char c) { return c == '\n' || c == '"'; }

bool HasUnwanted(std::string_view line) {
  return std::memchr(line.data(), '\n', line.size()) != nullptr ||
         std::memchr(line.data(), '"', line.size()) != nullptr;
}

// Where the columns the breaker uses lie, as byte places [start, end).
// Plain numbers rather than views: a caller reading a view that was stored as
// two halves would wait for the store to complete.
struct ColumnPlaces {
  bool stopped = false;  // an unwanted byte was met
  std::size_t count = 0;
  std::size_t secondStart = 0, secondEnd = 0;
  std::size_t nextToLastStart = 0, nextToLastEnd = 0;
};

// The rule byte by byte: a column starts at a byte that is not a blank and
// ends at a blank followed by a blank or by the end of the line. memchr finds
// the next blank, so a long column costs little more than a scan.
ColumnPlaces SplitPlain(std::string_view line) {
  ColumnPlaces places;
  std::size_t lastStart = 0, lastEnd = 0;
  const std::size_t size = line.size();
  std::size_t i = 0;
  for (;;) {
    while (i < size && line[i] == ' ') ++i;
    if (i == size) break;
    const std::size_t start = i;
    for (;;) {
      const void* blank = std::memchr(line.data() + i, ' ', size - i);
      i = blank == nullptr ? size : static_cast<const char*>(blank) - line.data();
      if (i + 1 >= size || line[i + 1] == ' ') break;
      ++i;  // a single blank inside the column
    }
    if (++places.count == 2) {
      places.secondStart = start;
      places.secondEnd = i;
    }
    places.nextToLastStart = lastStart;
    places.nextToLastEnd = lastEnd;
    lastStart = start;
    lastEnd = i;
  }
  return places;
}

#if defined(__SSE2__)
// The fast path, where SSE2 is there (every x86-64 processor): 64 bytes at a
// time, one bit per byte, so that the work per byte is a few instructions and
// there is no branch per column. The tests hold it against SplitPlain on
// tables of cases and random lines; elsewhere SplitPlain serves alone.

constexpr std::size_t BLOCK = 64;
constexpr std::size_t SSE2_BYTES = 16;

// One bit per byte of a block of up to 64 bytes: bit i is set when byte i is
// a blank, and for every place past the end of the text, which reads as
// blanks. `unwanted` is set when the block holds a line feed or a double
// quote. Sixteen bytes are compared at a time; the last part of a block is
// read by one load ending at its end, its bits shifted down. That load starts
// inside the text, which holds at least 16 bytes: a part shorter than 16
// bytes either follows a whole one or ends a block after the first.
std::uint64_t BlankBits(std::string_view text, std::size_t position, bool& unwanted) {
  const std::size_t count = std::min(BLOCK, text.size() - std::min(position, text.size()));
  const char* bytes = text.data() + position;
  const __m128i blank = _mm_set1_epi8(' '), lineFeed = _mm_set1_epi8('\n'),
                quote = _mm_set1_epi8('"');
  std::uint64_t blanks = 0, unwantedBits = 0;
  auto chunk = [&](const char* from, unsigned& blankMask, unsigned& unwantedMask) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    blankMask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
    unwantedMask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lineFeed), _mm_cmpeq_epi8(v, quote))));
  };
  std::size_t done = 0;
  for (; done + SSE2_BYTES <= count; done += SSE2_BYTES) {
    unsigned b, u;
    chunk(bytes + done, b, u);
    blanks |= std::uint64_t{b} << done;
    unwantedBits |= u;
  }
  if (done < count) {
    const unsigned shift = static_cast<unsigned>(SSE2_BYTES - (count - done));
    unsigned b, u;
    chunk(bytes + count - SSE2_BYTES, b, u);
    blanks |= std::uint64_t{b >> shift} << done;
    unwantedBits |= u >> shift;
  }
  if (count < BLOCK) blanks |= ~std::uint64_t{0} << count;
  unwanted = unwantedBits != 0;
  return blanks;
}

// Which bytes belong to a column, from the blank bits of a block and of its
// neighbours: a byte that is not a blank, or a single blank between two that
// are not.
std::uint64_t InColumn(std::uint64_t previous, std::uint64_t blanks, std::uint64_t next) {
  const std::uint64_t other = ~blanks;
  const std::uint64_t otherBefore = (other << 1) | (~previous >> 63);
  const std::uint64_t otherAfter = (other >> 1) | (~next << 63);
  return other | (blanks & otherBefore & otherAfter);
}

std::size_t HighestBit(std::uint64_t bits) { return 63 - std::countl_zero(bits); }

// The number of set bits. std::popcount becomes a library call on processors
// without a population count instruction; this is a dozen plain operations.
std::size_t CountBits(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((bits * 0x0101010101010101ULL) >> 56);
}

// The last two set bits seen so far, as positions, across blocks.
struct LastTwo {
  std::size_t last = 0, beforeLast = 0;
  void Take(std::uint64_t bits, std::size_t base) {
    if (bits == 0) return;
    const std::size_t top = HighestBit(bits);
    bits &= ~(std::uint64_t{1} << top);
    beforeLast = bits != 0 ? base + HighestBit(bits) : last;
    last = base + top;
  }
};

// The second set bit overall, once `seen` bits came before this block.
void TakeSecond(std::uint64_t bits, std::size_t base, std::size_t& seen, std::size_t& second) {
  const std::size_t count = CountBits(bits);
  if (seen < 2 && seen + count >= 2) {
    if (seen == 0) bits &= bits - 1;
    second = base + std::countr_zero(bits);
  }
  seen += count;
}

// SplitPlain with bit masks, for a line of at least 16 bytes. A column starts
// at a byte that belongs to one after a byte that does not, and its last byte
// is followed by one that does not. With `stopAtUnwanted`, gives up
// (`stopped`) when the line holds a line feed or double quote, which the
// caller must remove first.
ColumnPlaces SplitWithMasks(std::string_view line, bool stopAtUnwanted) {
  constexpr std::uint64_t ALL = ~std::uint64_t{0};
  ColumnPlaces places;
  bool unwanted = false;
  std::uint64_t blanks = BlankBits(line, 0, unwanted);
  if (stopAtUnwanted && unwanted) {
    places.stopped = true;
    return places;
  }
  if (line.size() <= BLOCK) {
    // One block, the common case: every column is in this mask.
    const std::uint64_t inColumn = InColumn(ALL, blanks, ALL);
    std::uint64_t starts = inColumn & ~(inColumn << 1);
    std::uint64_t lastBytes = inColumn & ~(inColumn >> 1);
    places.count = CountBits(starts);
    if (places.count < 2) return places;
    places.secondStart = std::countr_zero(starts & (starts - 1));
    places.secondEnd = std::countr_zero(lastBytes & (lastBytes - 1)) + 1;
    starts &= ~(std::uint64_t{1} << HighestBit(starts));
    lastBytes &= ~(std::uint64_t{1} << HighestBit(lastBytes));
    places.nextToLastStart = HighestBit(starts);
    places.nextToLastEnd = HighestBit(lastBytes) + 1;
    return places;
  }
  std::uint64_t previousBlanks = ALL, previousTopInColumn = 0;
  std::size_t startsSeen = 0, endsSeen = 0, secondStart = 0, secondEnd = 0;
  LastTwo starts, ends;
  for (std::size_t base = 0; base < line.size(); base += BLOCK) {
    const std::uint64_t nextBlanks =
        base + BLOCK < line.size() ? BlankBits(line, base + BLOCK, unwanted) : ALL;
    if (stopAtUnwanted && unwanted) {
      places.stopped = true;
      return places;
    }
    const std::uint64_t inColumn = InColumn(previousBlanks, blanks, nextBlanks);
    // Whether the first byte of the next block belongs to a column.
    const std::uint64_t nextFirstInColumn = InColumn(blanks, nextBlanks, ALL) & 1;
    const std::uint64_t columnStarts = inColumn & ~((inColumn << 1) | previousTopInColumn);
    const std::uint64_t columnLastBytes = inColumn & ~((inColumn >> 1) | (nextFirstInColumn << 63));
    TakeSecond(columnStarts, base, startsSeen, secondStart);
    TakeSecond(columnLastBytes, base, endsSeen, secondEnd);
    starts.Take(columnStarts, base);
    ends.Take(columnLastBytes, base);
    previousTopInColumn = inColumn >> 63;
    previousBlanks = blanks;
    blanks = nextBlanks;
  }
  places.count = startsSeen;
  if (startsSeen >= 2) {
    places.secondStart = secondStart;
    places.secondEnd = secondEnd + 1;
    places.nextToLastStart = starts.beforeLast;
    places.nextToLastEnd = ends.beforeLast + 1;
  }
  return places;
}
#endif

// Where the columns lie: with masks where the processor has them and the line
// is long enough for one 16-byte load, else byte by byte. With
// `stopAtUnwanted`, gives up (`stopped`) when the line holds a line feed or a
// double quote, which the caller must remove first.
ColumnPlaces Split(std::string_view line, bool stopAtUnwanted) {
#if defined(__SSE2__)
  if (line.size() >= SSE2_BYTES) return SplitWithMasks(line, stopAtUnwanted);
#endif
  if (stopAtUnwanted && HasUnwanted(line)) return ColumnPlaces{.stopped = true};
  return SplitPlain(line);
}

std::string_view Column(std::string_view line, std::size_t start, std::size_t end) {
  return std::string_view(line.data() + start, end - start);
}

ColumnSplit ToColumnSplit(std::string_view line, const ColumnPlaces& places) {
  ColumnSplit split;
  split.count = places.count;
  if (places.count >= 2) {
    split.second = Column(line, places.secondStart, places.secondEnd);
    split.nextToLast = Column(line, places.nextToLastStart, places.nextToLastEnd);
  }
  return split;
}

// Schedules are typed by hand, and the letter O often stands for a zero.
// Copies `count` bytes with every "O" and "o" made "0"; safe when `to` lies
// before `from` in one buffer, since each byte is read before it is written.
void CopyWithZerosForO(char* to, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) to[i] = (from[i] | 0x20) == 'o' ? '0' : from[i];
}

// What a line gives, with the MET still as its column stands.
struct LineParts {
  LineOutcome outcome = LineOutcome::Ignored;
  std::string_view eventText, metColumn;
};

// The MET's length once written: the 8-character form "DD/HH:MM" gets its
// sign and seconds.
std::size_t MetLength(std::string_view column) { return column.size() == 8 ? 12 : column.size(); }

// Writes the MET of the column, MetLength bytes, with the letters O made
// zeros. Safe when `to` lies before the column in one buffer.
void WriteMet(char* to, std::string_view column) {
  if (column.size() != 8) {
    CopyWithZerosForO(to, column.data(), column.size());
    return;
  }
  // The sign goes first and would overwrite the column's first byte when the
  // column starts right at `to`, so the eight bytes are moved one place on
  // first.
  std::memmove(to + 1, column.data(), 8);
  CopyWithZerosForO(to + 1, to + 1, 8);
  to[0] = '+';
  std::memcpy(to + 9, ":00", 3);
}

// Writes the event list line, EventLineLength bytes. Safe when `to` lies
// before the texts in one buffer, and the event text before the MET column.
std::size_t EventLineLength(const LineParts& parts) {
  return parts.eventText.size() + MetLength(parts.metColumn) + 7;
}
void WriteEventLine(char* to, const LineParts& parts) {
  to[0] = '"';
  std::memmove(to + 1, parts.eventText.data(), parts.eventText.size());
  to += 1 + parts.eventText.size();
  std::memcpy(to, "\",\"", 3);
  WriteMet(to + 3, parts.metColumn);
  std::memcpy(to + 3 + MetLength(parts.metColumn), "\"\r\n", 3);
}

// The line without line feeds and double quotes.
std::string_view RemoveUnwanted(std::string_view line, std::string& scratch) {
  scratch.clear();
  for (char c : line) {
    if (!IsUnwanted(c)) scratch.push_back(c);
  }
  return scratch;
}

}  // namespace

std::size_t ScheduleLines::NextAtOrAfter(char end, std::size_t& cached) const {
  if (cached == std::string_view::npos || cached < position_) {
    const void* found = std::memchr(bytes_.data() + position_, end, bytes_.size() - position_);
    cached = found == nullptr
                 ? bytes_.size()
                 : static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
  }
  return cached;
}

bool ScheduleLines::Next(std::string_view& line) {
  if (position_ >= bytes_.size()) return false;
  const std::size_t cr = NextAtOrAfter('\r', nextCarriageReturn_);
  const std::size_t lf = NextAtOrAfter('\n', nextLineFeed_);
  const std::size_t end = std::min(cr, lf);
  line = bytes_.substr(position_, end - position_);
  position_ = end;
  if (end < bytes_.size()) {
    // CR LF is one line end; a CR or an LF alone is one too.
    position_ +=
        (bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n') ? 2 : 1;
  }
  return true;
}

ColumnSplit SplitColumns(std::string_view line) { return ToColumnSplit(line, Split(line, false)); }

ColumnSplit SplitColumnsPlain(std::string_view line) {
  return ToColumnSplit(line, SplitPlain(line));
}

namespace {

LineParts ParseScheduleLine(std::string_view line, std::string& scratch) {
  LineParts parts;
  // Line feeds and double quotes are removed wherever they stand, then the
  // leading blanks; a leading run of all three can simply be passed over.
  std::size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || IsUnwanted(line[start]))) ++start;
  line.remove_prefix(start);
  if (line.empty() || line[0] < '1' || line[0] > '9') return parts;
  // Most lines hold neither and are split where they stand.
  ColumnPlaces places = Split(line, true);
  if (places.stopped) {
    line = RemoveUnwanted(line, scratch);
    places = Split(line, false);
  }
  if (places.count < 2) return parts;
  if (places.count <= 3) {
    parts.outcome = LineOutcome::ColumnError;
    return parts;
  }
  // A MET starts with "+", which the 8-character form is given.
  const std::string_view met = Column(line, places.nextToLastStart, places.nextToLastEnd);
  if (met.size() != 8 && met[0] != '+') {
    parts.outcome = LineOutcome::FormatError;
    return parts;
  }
  parts.outcome = LineOutcome::Written;
  parts.eventText = Column(line, places.secondStart, places.secondEnd);
  parts.metColumn = met;
  return parts;
}

}  // namespace

LineResult ProcessScheduleLine(std::string_view line, std::string& scratch) {
  const LineParts parts = ParseScheduleLine(line, scratch);
  LineResult result;
  result.outcome = parts.outcome;
  if (parts.outcome == LineOutcome::Written) {
    result.eventText = parts.eventText;
    result.metText.resize(MetLength(parts.metColumn));
    WriteMet(result.metText.data(), parts.metColumn);
  }
  return result;
}

std::size_t BreakScheduleInPlace(std::string& schedule, const ReportLine& report) {
  std::string separate;
  bool inPlace = true;
  std::size_t written = 0;  // bytes of the list at the front of `schedule`, while in place
  std::size_t events = 0;
  std::string scratch;
  long long lineNumber = 0;
  ScheduleLines lines(schedule);
  std::string_view line;
  while (lines.Next(line)) {
    ++lineNumber;
    const LineParts parts = ParseScheduleLine(line, scratch);
    if (parts.outcome == LineOutcome::ColumnError || parts.outcome == LineOutcome::FormatError) {
      report(parts.outcome, lineNumber);
    }
    if (parts.outcome != LineOutcome::Written) continue;
    ++events;
    const std::size_t length = EventLineLength(parts);
    // Everything up to and including this line's end has been read; the
    // event line may take that place (its texts lie after the place they move
    // to, or in the scratch buffer).
    const std::size_t consumed = lines.Consumed();
    if (inPlace && written + length > consumed) {
      separate.reserve(schedule.size() + length);
      separate.assign(schedule.data(), written);
      inPlace = false;
    }
    if (inPlace) {
      WriteEventLine(schedule.data() + written, parts);
      written += length;
    } else {
      const std::size_t at = separate.size();
      separate.resize(at + length);
      WriteEventLine(separate.data() + at, parts);
    }
  }
  if (inPlace) {
    schedule.resize(written);
  } else {
    schedule.swap(separate);
  }
  return events;
}

std::string BreakScheduleText(std::string schedule, const ReportLine& report) {
  BreakScheduleInPlace(schedule, report);
  return schedule;
}

std::string LineMessage(LineOutcome outcome, long long lineNumber) {
  const std::string number = shared::NumberText(static_cast<double>(lineNumber));
  switch (outcome) {
    case LineOutcome::ColumnError:
      return "Error detected in LINE " + number;
    case LineOutcome::FormatError:
      return "Error Detected in Line " + number + " DOES NOT MEET FORMAT STANDARDS";
    case LineOutcome::Ignored:
    case LineOutcome::Written:
      break;
  }
  return {};
}

std::string_view RemoveLineFeeds(std::string_view line, std::string& scratch) {
  if (line.find('\n') == std::string_view::npos) return line;
  scratch.clear();
  for (char c : line) {
    if (c != '\n') scratch.push_back(c);
  }
  return scratch;
}

std::string DestinationName(std::string_view entry) {
  // Only the file's own name has an extension: a dot in a directory's name
  // ("my.lists/OUT") is no extension of the file.
  const std::size_t slash = entry.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view file = entry.substr(start);
  std::string name(entry);
  const std::size_t dot =
      file.empty() ? std::string_view::npos : file.substr(0, file.size() - 1).rfind('.');
  if (dot != std::string_view::npos) name.resize(start + dot);
  return name + ".TXT";
}

bool SameFileName(std::string_view a, std::string_view b) {
  auto bare = [](std::string_view name) {
    while (name.substr(0, 2) == "./") name.remove_prefix(2);
    return name;
  };
  a = bare(a);
  b = bare(b);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return shared::UppercaseLetter(x) == shared::UppercaseLetter(y);
         });
}

}  // namespace tools
