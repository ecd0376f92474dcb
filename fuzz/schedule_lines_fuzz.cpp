// The breaker's line processing on any bytes taken as a schedule. Every line
// gives an event, a message or nothing; an event's texts hold no quote or line
// end and its MET starts with "+"; and the list written from the events reads
// back to the same entries.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<formats::EventEntry> written;
  std::string output, scratch, listingScratch;
  std::size_t lines = 0;
  tools::ScheduleLines reader(bytes);
  std::string_view line;
  while (reader.Next(line)) {
    ++lines;
    Check(line.find('\r') == std::string_view::npos);
    std::string_view shown = tools::RemoveLineFeeds(line, listingScratch);
    Check(shown.find('\n') == std::string_view::npos);
    tools::LineResult result = tools::ProcessScheduleLine(line, scratch);
    std::string message = tools::LineMessage(result.outcome, static_cast<long long>(lines));
    bool reported = result.outcome == tools::LineOutcome::ColumnError ||
                    result.outcome == tools::LineOutcome::FormatError;
    Check(message.empty() != reported);
    if (result.outcome != tools::LineOutcome::Written) continue;
    Check(!result.eventText.empty() && result.eventText.front() != ' ' &&
          result.eventText.back() != ' ');
    Check(!result.metText.empty() && result.metText[0] == '+');
    Check(!HasLineEndOrQuote(result.eventText) && !HasLineEndOrQuote(result.metText));
    Check(result.metText.find_first_of("Oo") == std::string::npos);
    tools::AppendEventLine(output, result.eventText, result.metText);
    written.push_back({std::string(result.eventText), result.metText});
  }
  Check(lines == static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r')));

  formats::EventList list;
  formats::ReadEventBytes(output, "FUZZ.TXT", list, 1, formats::NO_ENTRY_LIMIT);
  Check(list.entries == written);

  std::string destination = tools::DestinationName(bytes.substr(0, 64));
  Check(destination.size() >= 4 && destination.substr(destination.size() - 4) == ".TXT");
  return 0;
}
