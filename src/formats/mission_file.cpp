#include "formats/mission_file.h"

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

}  // namespace formats
