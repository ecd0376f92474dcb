#include "formats/event_list_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include "formats/file_limits.h"
#include "formats/list_kind.h"
#include "formats/time_form.h"
#include "platform/failure.h"

namespace formats {
namespace {

constexpr std::size_t MIN_LINE_GUESS = 24;

}  // namespace

ListKind ListKindAfterEntry(std::string_view listName, std::string_view timeText) {
  if (IsHoldListName(listName)) return ListKind::Hold;
  if (TimeFormOf(timeText) == TimeForm::DateTime) return ListKind::DateTime;
  return ListKind::Met;
}

void ParseEventList(std::string_view bytes, const std::string& listName, EventList& list, int step,
                    int maxEntries) {
  const std::size_t before = list.entries.size();
  const std::size_t limit =
      maxEntries == NO_ENTRY_LIMIT ? list.entries.max_size() : static_cast<std::size_t>(maxEntries);
  EventEntryReader reader(bytes, step);
  try {
    // A guess at the room needed, so that a long list does not grow step by
    // step: lines the suite writes are rarely shorter than MIN_LINE_GUESS bytes.
    // Counting the line ends would come closer, but that pass over the bytes
    // costs about as much as copying them twice, while room reserved and never
    // used costs no memory the system has to give.
    const std::size_t guess = bytes.size() / MIN_LINE_GUESS;
    list.entries.reserve(before + std::min(guess, limit > before ? limit - before : 0));
    while (reader.HasEntry()) {
      if (list.entries.size() >= limit) throw platform::Failure(platform::FAIL_LIST_FULL, step);
      // Built from the views in one step, so each text gets a block of its own
      // size rather than a grown one.
      const EventEntryView entry = reader.ReadEntry();
      list.entries.push_back({std::string(entry.eventText), std::string(entry.timeText)});
    }
  } catch (const std::bad_alloc&) {
    list.entries.resize(before);
    throw platform::Failure(platform::FAIL_OUT_OF_MEMORY, step);
  } catch (...) {
    list.entries.resize(before);
    throw;
  }
  if (list.entries.size() > before) {
    list.listKind = ListKindAfterEntry(listName, list.entries.back().timeText);
  }
}

platform::ReadResult ReadEventListFile(platform::Files& files, const std::string& fileName,
                                       const std::string& listName, EventList& list, int step) {
  std::string bytes;
  const platform::ReadResult result =
      platform::ReadFile(files, fileName, EVENT_LIST_LIMIT, bytes, step);
  if (!result.IsRead()) return result;
  try {
    ParseEventList(bytes, listName, list, step);
  } catch (platform::Failure& failure) {
    if (failure.code == platform::FAIL_OUT_OF_MEMORY) return platform::ReadResult::OutOfMemory();
    failure.fileName = fileName;
    throw;
  }
  return result;
}

bool ReadEventFile(platform::Files& files, const std::string& name, EventList& list, int step) {
  const platform::ReadResult result = ReadEventListFile(files, name, name, list, step);
  if (result.IsMissing()) return false;
  if (!result.IsRead()) throw platform::FailureOf(result, step, name);
  return true;
}

namespace {

// How a text is written so that the item reader gives it back. In quotes, as
// the format has it, unless it holds a double quote, which would end it there.
// Such a text stands unquoted when the unquoted reading keeps it whole: no
// comma or line end (either would end it), no blank at either end (blanks
// there are dropped) and no quote first (that would open a quoted item).
// Where neither form can hold it, each quote becomes an apostrophe and the
// text is quoted: the nearest text that reads back, with nothing after a quote
// lost.
enum class TextForm { Quoted, Unquoted, QuotesAsApostrophes };

TextForm FormOf(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return TextForm::Quoted;
  const bool readsBackUnquoted = text.find_first_of(",\r\n") == std::string_view::npos &&
                                 text.front() != '"' && text.front() != ' ' && text.back() != ' ';
  return readsBackUnquoted ? TextForm::Unquoted : TextForm::QuotesAsApostrophes;
}

std::size_t WrittenSize(std::string_view text, TextForm form) {
  return form == TextForm::Unquoted ? text.size() : text.size() + 2;
}

// Writes the text in its form at `p` and returns the place after it.
char* PutText(char* p, std::string_view text, TextForm form) {
  if (form != TextForm::Unquoted) *p++ = '"';
  std::memcpy(p, text.data(), text.size());
  if (form == TextForm::QuotesAsApostrophes) std::replace(p, p + text.size(), '"', '\'');
  p += text.size();
  if (form != TextForm::Unquoted) *p++ = '"';
  return p;
}

std::size_t LineSize(std::string_view eventText, TextForm eventForm, std::string_view timeText,
                     TextForm timeForm) {
  return WrittenSize(eventText, eventForm) + 1 + WrittenSize(timeText, timeForm) + 2;
}

// Writes the line at `p` and returns the place after it.
char* PutLine(char* p, std::string_view eventText, TextForm eventForm, std::string_view timeText,
              TextForm timeForm) {
  p = PutText(p, eventText, eventForm);
  *p++ = ',';
  p = PutText(p, timeText, timeForm);
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

}  // namespace

void AppendEventLine(std::string& out, std::string_view eventText, std::string_view timeText) {
  const TextForm eventForm = FormOf(eventText), timeForm = FormOf(timeText);
  const std::size_t at = out.size();
  out.resize(at + LineSize(eventText, eventForm, timeText, timeForm));
  PutLine(out.data() + at, eventText, eventForm, timeText, timeForm);
}

std::string EventFileBytes(const EventList& list) {
  // Room for every text in quotes, from the sizes alone: a text written
  // unquoted takes two bytes less, and the bytes are cut to their size at the
  // end. So each text is looked at once, as it is written.
  std::size_t room = 0;
  for (const EventEntry& entry : list.entries) {
    room += LineSize(entry.eventText, TextForm::Quoted, entry.timeText, TextForm::Quoted);
  }
  // Filled through a pointer: a long list is written at close to copying speed.
  std::string out(room, '\0');
  char* p = out.data();
  for (const EventEntry& entry : list.entries) {
    p = PutLine(p, entry.eventText, FormOf(entry.eventText), entry.timeText,
                FormOf(entry.timeText));
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return out;
}

}  // namespace formats
