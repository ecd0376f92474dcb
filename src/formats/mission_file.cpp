#include "formats/mission_file.h"

#include <cstring>

#include "platform/failure.h"
#include "shared/number_text.h"

namespace formats {
namespace {

// The quotes and the text in one append: a mission file holds a quoted name on every line.
void AppendQuoted(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  out.append(text.size() + 2, '"');
  text.copy(out.data() + at + 1, text.size());
}

void ReadLeading(ItemReader& reader, std::string& missionName, TrackingTable& trackingTable,
                 std::array<SpecialEntry, 6>& specialTable) {
  missionName = reader.ReadItem();
  ParseTrackingRows(reader, trackingTable);
  for (SpecialEntry& row : specialTable) {
    row.caption = reader.ReadItem();
    row.secondText = reader.ReadItem();
    row.thirdText = reader.ReadItem();
    row.dayNumberText = reader.ReadItem();
  }
}

}  // namespace

void SetMissionDayNumbers(MissionHeader& mission, double launchDayNumber, double landingDayNumber) {
  mission.launchText = shared::PrintForm(launchDayNumber);
  mission.landingText = shared::PrintForm(landingDayNumber);
}

void WriteMissionHeader(std::string& out, const MissionHeader& mission) {
  AppendQuoted(out, mission.missionName);
  out += "\r\n";
  for (const TrackingEntry& row : mission.trackingTable) {
    AppendQuoted(out, row.label);
    out += ',';
    out += row.value;
    out += "\r\n";
  }
  for (const SpecialEntry& row : mission.specialTable) {
    AppendQuoted(out, row.caption);
    out += ',';
    AppendQuoted(out, row.secondText);
    out += ',';
    AppendQuoted(out, row.thirdText);
    out += ',';
    out += row.dayNumberText;
    out += "\r\n";
  }
  for (std::size_t i = 0; i < mission.intervalTexts.size(); ++i) {
    if (i != 0) out += ',';
    AppendQuoted(out, mission.intervalTexts[i]);
  }
  out += "\r\n";
  for (const std::string& text : mission.reservedTexts) {
    AppendQuoted(out, text);
    out += "\r\n";
  }
  out += mission.launchText;
  out += ',';
  out += mission.landingText;
  out += "\r\n";
}

std::string_view AppendMissionEvent(std::string& out, std::string_view name, double dayNumber) {
  // Quote, name, quote and comma in one append: this line is written once per event.
  const std::size_t at = out.size();
  out.append(name.size() + 3, '"');
  name.copy(out.data() + at + 1, name.size());
  out.back() = ',';
  const std::size_t number = out.size();
  shared::AppendPrintForm(out, dayNumber);
  // The print form is a blank or a minus sign, the digits and one blank; the reader drops the
  // blanks around an unquoted item.
  const std::size_t start = out[number] == ' ' ? number + 1 : number;
  const std::size_t length = out.size() - 1 - start;
  out.append("\r\n", 2);
  return std::string_view(out).substr(start, length);
}

void AppendPieceEvent(std::string& out, std::string_view name, std::string_view dayNumberText) {
  AppendQuoted(out, name);
  out += ',';
  out += dayNumberText;
  out += "\r\n";
}

std::string_view QuotedTextAsRead(std::string_view text) { return text.substr(0, text.find('"')); }

MissionLeading ParseMissionLeading(std::string_view bytes, int step) {
  ItemReader reader(bytes, step);
  MissionLeading leading;
  ReadLeading(reader, leading.missionName, leading.trackingTable, leading.specialTable);
  return leading;
}

std::optional<MissionLeading> ParseMissionLeadingOfHead(std::string_view head, int step) {
  ItemReader reader(head, step);
  MissionLeading leading;
  try {
    ReadLeading(reader, leading.missionName, leading.trackingTable, leading.specialTable);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) throw;
    return std::nullopt;
  }
  // Data left after the last item means its separator was found within the head.
  if (!reader.HasData()) return std::nullopt;
  return leading;
}

MissionHeader ReadMissionHeader(ItemReader& reader) {
  MissionHeader header;
  ReadLeading(reader, header.missionName, header.trackingTable, header.specialTable);
  for (std::string& text : header.intervalTexts) text = reader.ReadItem();
  for (std::string& text : header.reservedTexts) text = reader.ReadItem();
  header.launchText = reader.ReadItem();
  header.landingText = reader.ReadItem();
  return header;
}

MissionHeader MissionFileReader::ReadHeader() { return ReadMissionHeader(items_); }

MissionFile ParseMissionFile(std::string_view bytes, int step) {
  MissionFileReader reader(bytes, step);
  MissionFile contents;
  contents.header = reader.ReadHeader();
  while (reader.HasEvent()) {
    const MissionEventView event = reader.ReadEvent();
    contents.events.push_back({std::string(event.name), std::string(event.dayNumberText)});
  }
  return contents;
}

namespace {

constexpr char END_OF_FILE_MARK = 0x1A;

std::string_view WithoutEndMarks(std::string_view bytes) {
  while (!bytes.empty() && bytes.back() == END_OF_FILE_MARK) bytes.remove_suffix(1);
  return bytes;
}

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

// The events' day numbers stand in every second item after the header. (Line 24's are the
// readers' to check: they name the line and what it holds.)
bool IsDayNumberItem(std::size_t index) {
  return index >= MISSION_HEADER_ITEMS && (index - MISSION_HEADER_ITEMS) % 2 == 1;
}

// Calls `line` for every line of `bytes` that ends with a line end (CR LF, LF or CR) and
// returns what follows the last one.
template <typename Line>
std::string_view ForEachLine(std::string_view bytes, Line&& line) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  for (;;) {
    const char* stop = p;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    if (stop == end) break;
    if (!line(std::string_view(p, stop - p))) return {};
    p = stop + 1;
    if (*stop == '\r' && p != end && *p == '\n') ++p;
  }
  return std::string_view(p, end - p);
}

}  // namespace

bool MissionLineCheck::Damage(std::string what) {
  damage_ = MissionDamage{line_, std::move(what)};
  return false;
}

void MissionLineCheck::EndHeader() {
  if (headerEnded_) return;
  headerEnded_ = true;
  if (onHeaderEnd) onHeaderEnd();
}

bool MissionLineCheck::TakeItem(std::string_view item) {
  const std::size_t index = items_++;
  if (index == MISSION_HEADER_ITEMS) EndHeader();
  if (!IsDayNumberItem(index)) {
    if (index >= MISSION_HEADER_ITEMS) pendingName_.assign(item);
    return true;
  }
  std::optional<double> value = shared::PlainDecimalValue(item);
  if (!value) {
    const std::string shown(item.substr(0, 20));
    return Damage(
        std::string(index < MISSION_HEADER_ITEMS ? "THE LAUNCH OR LANDING" : "AN EVENT'S") +
        " DAY NUMBER \"" + shown + (item.size() > 20 ? "...\"" : "\"") + " IS NOT A NUMBER");
  }
  if (index >= MISSION_HEADER_ITEMS && onEvent_) onEvent_(pendingName_, item, *value, line_);
  return true;
}

bool MissionLineCheck::TakeLine(std::string_view line) {
  if (damage_) return false;
  ++line_;
  // Blank lines hold no item: a comma's promised item was counted on its own line.
  if (IsBlankText(line)) return true;
  std::size_t p = 0;
  const std::size_t n = line.size();
  for (;;) {
    while (p < n && line[p] == ' ') ++p;
    std::string_view item;
    if (p < n && line[p] == '"') {
      const std::size_t close = line.find('"', p + 1);
      if (close == line.npos) return Damage("A QUOTE IS NOT CLOSED ON ITS LINE");
      item = line.substr(p + 1, close - p - 1);
      p = close + 1;
      while (p < n && line[p] == ' ') ++p;
      if (p < n && line[p] != ',') return Damage("TEXT FOLLOWS A CLOSING QUOTE");
    } else {
      std::size_t stop = line.find(',', p);
      if (stop == line.npos) stop = n;
      item = line.substr(p, stop - p);
      if (item.find('"') != item.npos) return Damage("A QUOTE STANDS INSIDE AN UNQUOTED TEXT");
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      p = stop;
    }
    if (!TakeItem(item)) return false;
    if (p >= n) break;
    ++p;  // the comma, which promises one more item, if only an empty one
  }
  if (items_ == MISSION_HEADER_ITEMS) EndHeader();
  return true;
}

void MissionLineCheck::Finish(std::string_view rest) {
  if (damage_ || IsBlankText(rest)) return;
  ++line_;
  Damage("THE LAST LINE HAS NO LINE END - THE FILE IS CUT SHORT");
}

std::optional<MissionDamage> FindMissionDamage(std::string_view bytes) {
  MissionLineCheck check;
  std::string_view rest = ForEachLine(WithoutEndMarks(bytes),
                                      [&](std::string_view line) { return check.TakeLine(line); });
  check.Finish(rest);
  return check.damage();
}

MissionStream::MissionStream(std::function<void(const MissionHeader&)> onHeader,
                             MissionLineCheck::EventSink onEvent, int step)
    : onHeader_(std::move(onHeader)), check_(std::move(onEvent)), step_(step) {
  check_.onHeaderEnd = [this] {
    headerDone_ = true;
    ItemReader reader(head_, step_);
    const MissionHeader header = ReadMissionHeader(reader);
    head_.clear();
    head_.shrink_to_fit();
    if (onHeader_) onHeader_(header);
  };
}

bool MissionStream::TakeLine(std::string_view line) {
  // The header's lines are kept until the item reader has read them.
  if (!headerDone_) {
    head_.append(line);
    head_ += '\n';
  }
  return check_.TakeLine(line);
}

bool MissionStream::Feed(std::string_view piece) {
  if (check_.damage()) return false;
  if (piece.empty()) return true;
  // A CR that ended the last piece and an LF that starts this one are one line end.
  if (lineFeedOwed_ && piece.front() == '\n') piece.remove_prefix(1);
  lineFeedOwed_ = false;
  if (piece.empty()) return true;
  if (!carry_.empty()) {
    // Only the line the last piece ended inside is joined to this one.
    const std::size_t end = piece.find_first_of("\r\n");
    if (end == piece.npos) {
      carry_.append(piece);
      return true;
    }
    carry_.append(piece.substr(0, end));
    if (!TakeLine(carry_)) return false;
    carry_.clear();
    std::size_t take = end + 1;
    if (piece[end] == '\r' && take < piece.size() && piece[take] == '\n') ++take;
    lineFeedOwed_ = piece[end] == '\r' && take == piece.size();
    piece.remove_prefix(take);
  }
  const std::string_view rest =
      ForEachLine(piece, [&](std::string_view line) { return TakeLine(line); });
  if (check_.damage()) return false;
  if (rest.empty() && !piece.empty() && piece.back() == '\r') lineFeedOwed_ = true;
  carry_.assign(rest);
  return true;
}

void MissionStream::Finish() {
  // End-of-file marks are not read at the very end of the file only.
  check_.Finish(WithoutEndMarks(carry_));
  if (check_.damage()) return;
  if (!headerDone_ || (check_.items() - MISSION_HEADER_ITEMS) % 2 != 0) {
    throw platform::Failure(platform::FAIL_PAST_END, step_);
  }
}

}  // namespace formats
