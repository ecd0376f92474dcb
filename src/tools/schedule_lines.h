#pragma once
// The breaker's pure part: how a television schedule text is cut into lines,
// how one line is split into columns and turned into an MET event, and the
// destination's name. No screen and no files, so that every rule can be
// tested and fuzzed on its own.
//
// Any bytes are a schedule. A line ends at a carriage return, a line feed or
// the two together, as the systems that write schedules end them; text after
// the last line end is a last line of its own. Every operation here is linear in the
// bytes it is given and keeps no more than one line's copy, so a line of many
// megabytes costs time in proportion and no more memory than itself.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tools {

// The lines of a schedule, in order: each is the text up to (not including)
// its line end (CR LF, LF or CR). The bytes must outlive the reader.
class ScheduleLines {
 public:
  explicit ScheduleLines(std::string_view bytes) : bytes_(bytes) {}
  // The next line, or false when every byte has been read.
  bool Next(std::string_view& line);
  // The bytes read so far: the lines given and their line ends.
  std::size_t Consumed() const { return position_; }

 private:
  // Where the next `end` byte at or after the position stands (the size when
  // there is none), searched for again only once the position has passed the
  // last one found (npos: not searched yet), so that the bytes are searched
  // once for each kind of line end.
  std::size_t NextAtOrAfter(char end, std::size_t& cached) const;

  std::string_view bytes_;
  std::size_t position_ = 0;
  std::size_t nextCarriageReturn_ = std::string_view::npos;
  std::size_t nextLineFeed_ = std::string_view::npos;
};

// The columns of a line: texts separated by gaps of two or more blanks, each
// without blanks at either end. Only the blank (32) counts; blanks at the
// start or end of the line make no empty column. Holds only what the breaker
// uses, so that a line of millions of columns needs no more memory.
struct ColumnSplit {
  std::size_t count = 0;
  std::string_view second;      // column 2, empty when count < 2
  std::string_view nextToLast;  // column count - 1, empty when count < 2
};
// Splits with bit masks where the processor compares 16 bytes at once (SSE2),
// else byte by byte as SplitColumnsPlain.
ColumnSplit SplitColumns(std::string_view line);
// The same byte by byte: the rule as it reads, the fallback of SplitColumns
// and the reference its tests hold it against.
ColumnSplit SplitColumnsPlain(std::string_view line);

enum class LineOutcome {
  Ignored,      // blank, a heading, starts with 0, or a single column: no message
  ColumnError,  // two or three columns
  FormatError,  // the MET column does not start with "+"
  Written,      // gives an event
};

struct LineResult {
  LineOutcome outcome = LineOutcome::Ignored;
  std::string_view eventText;  // when Written: column 2 (points into the line or the scratch)
  std::string metText;         // when Written: the MET, starting with "+"
};

// Processes one line as read (line feeds and double quotes still in it). The
// scratch buffer holds a cleaned copy when one is needed; the event text may
// point into it or into the line, so both must live until the result is used.
LineResult ProcessScheduleLine(std::string_view line, std::string& scratch);

// Processes every line of the schedule held in `bytes`; calls `report` with
// the line number of each line to be reported, in order, leaves the event
// list's bytes in `bytes` in place of the schedule, and returns the number of
// events. The list is built over the schedule's own buffer, behind the line
// being read, for as long as it fits there: a second buffer of that size
// would cost as much again as reading the file, and a buffer kept from an
// earlier schedule is used again without new memory. Once an event line would
// reach bytes not yet read, the list moves to a buffer of its own.
using ReportLine = std::function<void(LineOutcome outcome, long long lineNumber)>;
std::size_t BreakScheduleInPlace(std::string& bytes, const ReportLine& report);
// The same on a schedule of its own, returning the event list's bytes.
std::string BreakScheduleText(std::string schedule, const ReportLine& report);

// The message shown for a line that is reported, or "" for the other outcomes.
std::string LineMessage(LineOutcome outcome, long long lineNumber);

// The line as the listing shows it: line feeds removed, everything else kept.
std::string_view RemoveLineFeeds(std::string_view line, std::string& scratch);

// The destination's file name: the extension ".TXT" replaces everything from
// the last dot of the file's own name (the path's last part) that is not its
// final character, or is appended when there is none ("SCHED" and "SCHED.ASC"
// give "SCHED.TXT", "SCHED." gives "SCHED..TXT", "my.lists/OUT" gives
// "my.lists/OUT.TXT").
std::string DestinationName(std::string_view entry);

// Whether two typed names could name the same file in the working directory:
// equal after dropping leading "./" and ignoring the case of letters, so a
// schedule is never replaced by its own output on a file system that folds case.
bool SameFileName(std::string_view a, std::string_view b);

}  // namespace tools
