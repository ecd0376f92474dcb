#include "formats/mission_file.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/failure.h"
#include "shared/number_text.h"

namespace formats {
namespace {

// The quotes and the text in one append: a mission file holds a quoted name on every line.
void AppendQuoted(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  // Fills the whole span with quotes, then the copy overwrites all but the outer two: for "abc"
  // five quotes go in and the middle three are replaced.
  out.append(text.size() + 2, '"');
  text.copy(out.data() + at + 1, text.size());
}

// A tracking row: the label quoted, the value bare, as the converter has
// always written them (a bare value reads back without blanks at its ends).
// A text that would break the line's items is written in the form that keeps
// them: a value holding a comma or a line end is quoted, and a label holding
// a double quote (which no quoted form can hold, and which a bare item holds
// only without commas and line ends) is written bare.
void AppendTrackingRow(std::string& out, const TrackingEntry& row) {
  if (row.label.find('"') == std::string::npos) {
    AppendQuoted(out, row.label);
  } else {
    out += row.label;
  }
  out += ',';
  if (row.value.find_first_of(",\r\n") != std::string::npos &&
      row.value.find('"') == std::string::npos) {
    AppendQuoted(out, row.value);
  } else {
    out += row.value;
  }
  out += "\r\n";
}

// Takes 49 items: the name, 12 rows of two and 6 rows of four. A failure part way leaves the
// earlier items already stored in the arguments.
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
  for (const TrackingEntry& row : mission.trackingTable) AppendTrackingRow(out, row);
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
  // This line is written once per event: the usual one is assembled whole on
  // the stack and added to `out` in one copy.
  constexpr std::size_t NAME_ROOM = 240;
  const std::size_t at = out.size();
  std::size_t number;  // where the print form starts, from `at`
  std::size_t length;
  if (name.size() <= NAME_ROOM) {
    char line[NAME_ROOM + 3 + shared::PRINT_FORM_ROOM + 2];
    line[0] = '"';
    std::memcpy(line + 1, name.data(), name.size());
    line[name.size() + 1] = '"';
    line[name.size() + 2] = ',';
    number = name.size() + 3;
    length = number + static_cast<std::size_t>(shared::WritePrintForm(line + number, dayNumber));
    line[length++] = '\r';
    line[length++] = '\n';
    out.append(line, length);
  } else {
    out.append(name.size() + 3, '"');
    name.copy(out.data() + at + 1, name.size());
    out.back() = ',';
    number = out.size() - at;
    shared::AppendPrintForm(out, dayNumber);
    out.append("\r\n", 2);
    length = out.size() - at;
  }
  // The print form is a blank or a minus sign, the digits and one blank; the reader drops the
  // blanks around an unquoted item.
  const std::size_t start = at + number + (out[at + number] == ' ' ? 1 : 0);
  return std::string_view(out).substr(start, at + length - 3 - start);
}

void AppendPieceEvent(std::string& out, std::string_view name, std::string_view dayNumberText) {
  AppendQuoted(out, name);
  out += ',';
  out += dayNumberText;
  out += "\r\n";
}

// Without a quote, find gives npos and substr keeps the whole text.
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
    // Only running out of items means the head was too short; other failures go on to the caller.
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
  // Replaces the default interval texts that a new header starts with.
  for (std::string& text : header.intervalTexts) text = reader.ReadItem();
  for (std::string& text : header.reservedTexts) text = reader.ReadItem();
  header.launchText = reader.ReadItem();
  header.landingText = reader.ReadItem();
  return header;
}

MissionHeader MissionFileReader::ReadHeader() { return ReadMissionHeader(items_); }

std::optional<double> ParseDayNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  std::optional<double> value = shared::PlainDecimalValue(text);
  if (!value || !(*value >= MIN_DAY_NUMBER && *value <= MAX_DAY_NUMBER)) return std::nullopt;
  return value;
}

MissionInstants InstantsOf(const MissionHeader& header) {
  MissionInstants instants{
      ParseDayNumber(header.launchText), ParseDayNumber(header.landingText), {}};
  for (std::size_t i = 0; i < header.specialTable.size(); ++i) {
    instants.special[i] = ParseDayNumber(header.specialTable[i].dayNumberText);
  }
  return instants;
}

MissionFile ParseMissionFile(std::string_view bytes, int step) {
  MissionFileReader reader(bytes, step);
  MissionFile contents;
  contents.header = reader.ReadHeader();
  while (reader.HasEvent()) {
    const MissionEventView event = reader.ReadEvent();
    contents.events.push_back({std::string(event.name), std::string(event.dayNumberText),
                               ParseDayNumber(event.dayNumberText)});
  }
  return contents;
}

namespace {

constexpr char END_OF_FILE_MARK = 0x1A;

std::string_view WithoutEndMarks(std::string_view bytes) {
  while (!bytes.empty() && bytes.back() == END_OF_FILE_MARK) bytes.remove_suffix(1);
  return bytes;
}

bool IsBlankText(std::string_view text) {
  for (char c : text) {
    if (c != ' ') return false;
  }
  return true;
}

// The events' day numbers stand in every second item after the header. (Line 24's are the
// readers' to check: they name the line and what it holds.)
bool IsDayNumberItem(std::size_t index) {
  return index >= MISSION_HEADER_ITEMS && (index - MISSION_HEADER_ITEMS) % 2 == 1;
}

// The first line end (CR or LF) from `p` on, or nothing when the line has none before `end`.
// The files the suite writes end their lines with CR LF: the LF is found first, then a CR
// before it (a lone CR ends a line too).
const char* LineEndFrom(const char* p, const char* end) {
  const char* feed = static_cast<const char*>(std::memchr(p, '\n', end - p));
  const char* stop =
      static_cast<const char*>(std::memchr(p, '\r', (feed != nullptr ? feed : end) - p));
  return stop != nullptr ? stop : feed;
}

// Where the next line starts after the line end at `stop`: CR LF counts as one.
const char* AfterLineEnd(const char* stop, const char* end) {
  const char* next = stop + 1;
  return *stop == '\r' && next != end && *next == '\n' ? next + 1 : next;
}

// Calls `line` for every line of `bytes` that ends with a line end (CR LF, LF or CR) and
// returns what follows the last one.
template <typename Line>
std::string_view ForEachLine(std::string_view bytes, Line&& line) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p != end) {
    const char* stop = LineEndFrom(p, end);
    if (stop == nullptr) break;
    if (!line(std::string_view(p, stop - p))) return {};
    p = AfterLineEnd(stop, end);
  }
  return std::string_view(p, end - p);
}

// Powers of ten held exactly by a double.
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The largest whole number below which every whole number is an exact double.
constexpr std::uint64_t EXACT_WHOLE_LIMIT = std::uint64_t{1} << 53;

// A day number's value as shared::PlainDecimalValue gives it. The converter's form (digits, a
// point, digits: 16 significant digits) is worked out directly when the digits as a whole
// number and the power of ten are both exact doubles: their quotient is then rounded once, as
// the general reading rounds it.
std::optional<double> DayNumberValue(std::string_view text) {
  std::uint64_t digits = 0;
  std::size_t count = 0, point = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (++count > 16) return shared::PlainDecimalValue(text);
    } else if (c == '.' && point == text.size()) {
      point = i;
    } else {
      return shared::PlainDecimalValue(text);
    }
  }
  const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
  if (count == 0 || digits >= EXACT_WHOLE_LIMIT || decimals >= std::size(POWERS_OF_TEN)) {
    return shared::PlainDecimalValue(text);
  }
  return static_cast<double>(digits) / POWERS_OF_TEN[decimals];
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
    if (index >= MISSION_HEADER_ITEMS) pendingName_ = item;
    return true;
  }
  std::optional<double> value = DayNumberValue(item);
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
  // A name whose day number stands on a later line outlives this line's bytes.
  if (items_ > MISSION_HEADER_ITEMS && (items_ - MISSION_HEADER_ITEMS) % 2 == 1) {
    pendingStore_.assign(pendingName_);
    pendingName_ = pendingStore_;
  }
  if (items_ == MISSION_HEADER_ITEMS) EndHeader();
  return true;
}

namespace {

// The value of eight decimal digits at `p`, or nothing when any of them is not a digit: the
// bytes are taken as one 64-bit word and combined pairwise, so that no digit waits on the one
// before it.
std::optional<std::uint32_t> EightDigits(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  const std::uint64_t low = word - 0x3030303030303030ULL;
  // Every byte below '0' borrows into its top bit; every byte above '9' carries there once 0x46
  // is added.
  if (((low | (word + 0x4646464646464646ULL)) & 0x8080808080808080ULL) != 0) return std::nullopt;
  std::uint64_t v = low;
  // The first digit stands in the lowest byte (the word is read little-endian).
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  return static_cast<std::uint32_t>(v);
}

}  // namespace

bool MissionLineCheck::TakeEventLine(const char*& p, const char* end) {
  if (!headerEnded_ || (items_ - MISSION_HEADER_ITEMS) % 2 != 0) return false;
  const char* q = p;
  if (q == end || *q != '"') return false;
  const char* name = ++q;
  while (q != end && *q != '"' && *q != '\r' && *q != '\n') ++q;
  if (q == end || *q != '"') return false;
  const std::string_view nameText(name, q - name);
  if (++q == end || *q != ',') return false;
  ++q;
  while (q != end && *q == ' ') ++q;
  // The whole part and the decimals as two whole numbers, worked out side by side.
  const char* number = q;
  std::uint64_t whole = 0, decimals = 0;
  while (q != end && *q >= '0' && *q <= '9') whole = whole * 10 + static_cast<unsigned>(*q++ - '0');
  const char* point = q;
  if (q == number || q - number > 16) return false;
  std::size_t decimalCount = 0;
  if (q != end && *q == '.') {
    ++q;
    // Eight decimals at once where there are eight, then one at a time.
    if (end - q >= 8) {
      if (std::optional<std::uint32_t> eight = EightDigits(q)) {
        decimals = *eight;
        decimalCount = 8;
        q += 8;
      }
    }
    while (q != end && *q >= '0' && *q <= '9') {
      decimals = decimals * 10 + static_cast<unsigned>(*q++ - '0');
      ++decimalCount;
    }
  }
  const char* numberEnd = q;
  while (q != end && *q == ' ') ++q;
  // The line end must be whole within the bytes: CR LF, or LF, or CR before another line.
  if (q == end || (*q != '\r' && *q != '\n')) return false;
  const char* next = q + 1;
  if (*q == '\r') {
    if (next == end) return false;
    if (*next == '\n') ++next;
  }
  if ((point - number) + decimalCount > 16) return false;
  const std::uint64_t digits =
      whole * static_cast<std::uint64_t>(POWERS_OF_TEN[decimalCount]) + decimals;
  if (digits >= EXACT_WHOLE_LIMIT) return false;
  const double value = static_cast<double>(digits) / POWERS_OF_TEN[decimalCount];
  ++line_;
  items_ += 2;
  if (onEvent_) onEvent_(nameText, std::string_view(number, numberEnd - number), value, line_);
  p = next;
  return true;
}

std::string_view MissionLineCheck::TakeLines(std::string_view bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p != end) {
    if (TakeEventLine(p, end)) continue;
    // Any other line, as ForEachLine finds it.
    const char* stop = LineEndFrom(p, end);
    if (stop == nullptr) break;
    if (!TakeLine(std::string_view(p, stop - p))) return {};
    p = AfterLineEnd(stop, end);
  }
  return std::string_view(p, end - p);
}

void MissionLineCheck::Finish(std::string_view rest) {
  if (damage_ || IsBlankText(rest)) return;
  ++line_;
  Damage("THE LAST LINE HAS NO LINE END - THE FILE IS CUT SHORT");
}

std::optional<MissionDamage> FindMissionDamage(std::string_view bytes) {
  MissionLineCheck check;
  std::string_view rest = check.TakeLines(WithoutEndMarks(bytes));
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
    // A CR as the piece's last byte may be the first half of a CR LF.
    lineFeedOwed_ = piece[end] == '\r' && take == piece.size();
    if (piece[end] == '\r' && take < piece.size() && piece[take] == '\n') ++take;
    piece.remove_prefix(take);
  }
  // Once the header is read, the lines are the check's alone.
  const std::string_view rest =
      headerDone_ ? check_.TakeLines(piece)
                  : ForEachLine(piece, [&](std::string_view line) { return TakeLine(line); });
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
