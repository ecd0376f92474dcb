#include "tools/schedule_lines.h"

#include <algorithm>
#include <cstring>

#include "shared/number_text.h"

namespace tools {
namespace {

// The first occurrence of either byte, or the end. Two memchr passes are
// linear and far quicker than a byte loop on long lines.
const char* FindEither(const char* from, const char* end, char a, char b) {
  const char* first = static_cast<const char*>(std::memchr(from, a, end - from));
  const char* second = static_cast<const char*>(std::memchr(from, b, end - from));
  if (first == nullptr) return second == nullptr ? end : second;
  if (second == nullptr) return first;
  return std::min(first, second);
}

// Removes every line feed and double quote, then the leading blanks. Dropping
// a leading run of all three at once gives the same text, and most lines (the
// line feed of CR LF comes first) then need no copy at all.
std::string_view CleanLine(std::string_view line, std::string& scratch) {
  std::size_t start = line.find_first_not_of("\n\" ");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  const char* end = line.data() + line.size();
  const char* unwanted = FindEither(line.data(), end, '\n', '"');
  if (unwanted == end) return line;
  scratch.assign(line.data(), unwanted);
  for (const char* p = unwanted; p < end; ++p) {
    if (*p != '\n' && *p != '"') scratch.push_back(*p);
  }
  return scratch;
}

}  // namespace

bool ScheduleLines::Next(std::string_view& line) {
  if (position_ >= bytes_.size()) return false;
  const char* start = bytes_.data() + position_;
  const void* cr = std::memchr(start, '\r', bytes_.size() - position_);
  if (cr == nullptr) {
    position_ = bytes_.size();
    return false;
  }
  std::size_t length = static_cast<const char*>(cr) - start;
  line = std::string_view(start, length);
  position_ += length + 1;
  return true;
}

ColumnSplit SplitColumns(std::string_view line) {
  ColumnSplit split;
  std::string_view last;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    const char* start = p;
    // The column runs to a gap or to a blank at the end of the line; a single
    // blank between two other characters belongs to it.
    for (;;) {
      const char* blank = static_cast<const char*>(std::memchr(p, ' ', end - p));
      if (blank == nullptr) {
        p = end;
        break;
      }
      p = blank;
      if (blank + 1 == end || blank[1] == ' ') break;
      ++p;
    }
    std::string_view column(start, p - start);
    if (++split.count == 2) split.second = column;
    split.nextToLast = last;
    last = column;
  }
  if (split.count < 2) split.nextToLast = {};
  return split;
}

LineResult ProcessScheduleLine(std::string_view line, std::string& scratch) {
  LineResult result;
  std::string_view text = CleanLine(line, scratch);
  if (text.empty() || text[0] < '1' || text[0] > '9') return result;
  ColumnSplit columns = SplitColumns(text);
  if (columns.count < 2) return result;
  if (columns.count <= 3) {
    result.outcome = LineOutcome::ColumnError;
    return result;
  }
  // The day/hour:minute form "DD/HH:MM" gets its sign and seconds.
  std::string met;
  if (columns.nextToLast.size() == 8) {
    met.reserve(12);
    met += '+';
    met += columns.nextToLast;
    met += ":00";
  } else {
    met = columns.nextToLast;
  }
  if (met[0] != '+') {
    result.outcome = LineOutcome::FormatError;
    return result;
  }
  // Schedules are typed by hand, and the letter O often stands for a zero.
  std::replace(met.begin(), met.end(), 'O', '0');
  std::replace(met.begin(), met.end(), 'o', '0');
  result.outcome = LineOutcome::Written;
  result.eventText = columns.second;
  result.metText = std::move(met);
  return result;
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

void AppendEventLine(std::string& out, std::string_view eventText, std::string_view metText) {
  out += '"';
  out += eventText;
  out += "\",\"";
  out += metText;
  out += "\"\r\n";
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
  std::string name(entry);
  std::size_t dot =
      entry.empty() ? std::string_view::npos : entry.substr(0, entry.size() - 1).rfind('.');
  if (dot != std::string_view::npos) name.resize(dot);
  return name + ".TXT";
}

bool SameFileName(std::string_view a, std::string_view b) {
  auto bare = [](std::string_view name) {
    while (name.substr(0, 2) == "./") name.remove_prefix(2);
    return name;
  };
  a = bare(a);
  b = bare(b);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace tools
