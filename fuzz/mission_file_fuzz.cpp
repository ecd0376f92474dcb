// The mission file readers on any bytes. A file that reads whole and whose
// texts the layout can hold is written again as a piece, which must read back
// to the same texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "asan_options.h"
#include "formats/mission_file.h"
#include "platform/failure.h"

namespace {

struct Field {
  std::string text;
  bool quoted;
};

std::vector<Field> Fields(const formats::MissionFile& contents) {
  const formats::MissionHeader& header = contents.header;
  std::vector<Field> fields{{header.missionName, true}};
  for (const auto& row : header.trackingTable) {
    fields.push_back({row.label, true});
    fields.push_back({row.value, false});
  }
  for (const auto& row : header.specialTable) {
    fields.push_back({row.caption, true});
    fields.push_back({row.secondText, true});
    fields.push_back({row.thirdText, true});
    fields.push_back({row.dayNumberText, false});
  }
  for (const auto& text : header.intervalTexts) fields.push_back({text, true});
  for (const auto& text : header.reservedTexts) fields.push_back({text, true});
  fields.push_back({header.launchText, false});
  fields.push_back({header.landingText, false});
  for (const auto& event : contents.events) {
    fields.push_back({event.name, true});
    fields.push_back({event.dayNumberText, false});
  }
  return fields;
}

// Whether the layout holds the field: no quote in any text, and an unquoted
// field also without separators and surrounding blanks.
bool Writable(const Field& field) {
  if (field.text.find('"') != std::string::npos) return false;
  if (field.quoted || field.text.empty()) return true;
  return field.text.find_first_of(",\r\n\x1A") == std::string::npos && field.text.front() != ' ' &&
         field.text.back() != ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    formats::ParseMissionLeading(bytes, 1);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) std::abort();
  }
  formats::MissionFile contents;
  try {
    contents = formats::ParseMissionFile(bytes, 1);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) std::abort();
    return 0;
  }
  std::vector<Field> fields = Fields(contents);
  for (const Field& field : fields) {
    if (!Writable(field)) return 0;
  }
  std::string piece;
  formats::WriteMissionHeader(piece, contents.header);
  for (const auto& event : contents.events) {
    formats::AppendPieceEvent(piece, event.name, event.dayNumberText);
  }
  std::vector<Field> again = Fields(formats::ParseMissionFile(piece, 1));
  if (again.size() != fields.size()) std::abort();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (again[i].text != fields[i].text) std::abort();
  }
  return 0;
}
