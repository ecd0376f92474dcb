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

}  // namespace formats
