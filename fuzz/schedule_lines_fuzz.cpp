// The breaker's line processing on any bytes taken as a schedule. The fast
// splitting agrees with the plain splitter, and the processing with a plain
// step-by-step reading of the rules over the plain splitter; an event's texts
// hold no quote or line end and its MET starts with "+"; the list built in
// place over the schedule is the list built line by line; and it reads back
// to the same entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "asan_options.h"
#include "formats/event_list_file.h"
#include "tools/schedule_lines.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HasLineEndOrQuote(std::string_view text) {
  return text.find_first_of("\r\n\"") != std::string_view::npos;
}

// The lines of a schedule counted as the rule says: one for each line end (CR
// LF, a CR alone or an LF alone), and one for text after the last of them.
std::size_t LineCount(std::string_view bytes) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++count;
    start = i + 1;
  }
  return count + (start < bytes.size() ? 1 : 0);
}

// One line processed step by step as the rules are written.
tools::LineResult PlainProcess(std::string_view raw, std::string& text) {
  tools::LineResult result;
  text.clear();
  for (char c : raw) {
    if (c != '\n' && c != '"') text += c;
  }
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                 : text.find_first_not_of(' '));
  if (text.empty() || text[0] < '1' || text[0] > '9') return result;
  const tools::ColumnSplit columns = tools::SplitColumnsPlain(text);
  if (columns.count == 1) return result;
  if (columns.count <= 3) {
    result.outcome = tools::LineOutcome::ColumnError;
    return result;
  }
  std::string met(columns.nextToLast);
  if (met.size() == 8) met = "+" + met + ":00";
  if (met[0] != '+') {
    result.outcome = tools::LineOutcome::FormatError;
    return result;
  }
  for (char& c : met) {
    if (c == 'O' || c == 'o') c = '0';
  }
  result.outcome = tools::LineOutcome::Written;
  result.eventText = columns.second;
  result.metText = met;
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<formats::EventEntry> written;
  std::vector<long long> reportedLines;
  std::string output, scratch, listingScratch, plainText;
  std::size_t lines = 0;
  tools::ScheduleLines reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    ++lines;
    Check(line.find('\r') == std::string_view::npos && line.find('\n') == std::string_view::npos);
    std::string_view shown = tools::RemoveLineFeeds(line, listingScratch);
    Check(shown.find('\n') == std::string_view::npos);
    const tools::ColumnSplit split = tools::SplitColumns(line);
    const tools::ColumnSplit plain = tools::SplitColumnsPlain(line);
    Check(split.count == plain.count && split.second.data() == plain.second.data() &&
          split.second.size() == plain.second.size() &&
          split.nextToLast.data() == plain.nextToLast.data() &&
          split.nextToLast.size() == plain.nextToLast.size());
    tools::LineResult result = tools::ProcessScheduleLine(line, scratch);
    const tools::LineResult plainResult = PlainProcess(line, plainText);
    Check(result.outcome == plainResult.outcome && result.eventText == plainResult.eventText &&
          result.metText == plainResult.metText);
    std::string message = tools::LineMessage(result.outcome, static_cast<long long>(lines));
    bool reported = result.outcome == tools::LineOutcome::ColumnError ||
                    result.outcome == tools::LineOutcome::FormatError;
    Check(message.empty() != reported);
    if (reported) reportedLines.push_back(static_cast<long long>(lines));
    if (result.outcome != tools::LineOutcome::Written) continue;
    Check(!result.eventText.empty() && result.eventText.front() != ' ' &&
          result.eventText.back() != ' ');
    Check(!result.metText.empty() && result.metText[0] == '+');
    Check(!HasLineEndOrQuote(result.eventText) && !HasLineEndOrQuote(result.metText));
    Check(result.metText.find_first_of("Oo") == std::string::npos);
    formats::AppendEventLine(output, result.eventText, result.metText);
    written.push_back({std::string(result.eventText), result.metText});
  }
  Check(lines == LineCount(bytes));

  // Building the list over the schedule's own bytes gives the same list.
  std::vector<long long> reportedByBreak;
  std::string broken = tools::BreakScheduleText(
      std::string(bytes), [&](tools::LineOutcome, long long n) { reportedByBreak.push_back(n); });
  Check(broken == output);
  Check(reportedByBreak == reportedLines);

  // The same in a buffer kept from a longer schedule, with the events counted.
  std::string kept(bytes.size() + 64, 'x');
  kept.assign(bytes);
  Check(tools::BreakScheduleInPlace(kept, [](tools::LineOutcome, long long) {}) == written.size());
  Check(kept == output);

  formats::EventList list;
  formats::ParseEventList(output, "FUZZ.TXT", list, 1, formats::NO_ENTRY_LIMIT);
  Check(list.entries == written);

  std::string destination = tools::DestinationName(bytes.substr(0, 64));
  Check(destination.size() >= 4 && destination.substr(destination.size() - 4) == ".TXT");
  return 0;
}
