#include "clock/mission_list.h"

#include <algorithm>
#include <exception>

#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "formats/item_reader.h"
#include "formats/mission_file.h"

namespace missionclock {
namespace {

MissionListing ReadListing(platform::Files& files, const std::string& name) {
  MissionListing listing;
  listing.fileName = name;
  listing.mark = "CANNOT BE READ";
  std::string bytes;
  try {
    bytes = files.ReadAll(name, STEP_LIST_MISSIONS);
  } catch (const std::exception&) {
    listing.mark = "CANNOT BE OPENED";
    return listing;
  }
  // A file a reading would show wrong is marked, never listed with a launch read wrong.
  if (std::optional<formats::MissionDamage> damage = formats::FindMissionDamage(bytes)) {
    listing.mark = "DAMAGED IN LINE " + std::to_string(damage->line);
    return listing;
  }
  try {
    // Only the header is read as items; a mission file of many events is
    // read as bytes but never split into its events here.
    formats::ItemReader reader(bytes, STEP_LIST_MISSIONS);
    formats::MissionHeader header = formats::ReadMissionHeader(reader);
    listing.missionName = header.missionName;
    std::optional<double> launch = ParseDayNumber(header.launchText);
    if (launch) {
      listing.readable = true;
      listing.mark.clear();
      listing.launchAt = SecondsFromDayNumber(*launch);
    }
  } catch (const std::exception&) {
    listing.readable = false;
  }
  return listing;
}

}  // namespace

std::vector<MissionListing> ListMissionFiles(Directory& directory, platform::Files& files) {
  std::vector<std::string> names = directory.FileNames();
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) { return !HasMissionExtension(name); }),
              names.end());
  // The directory promises no order. The comparison is by character code, so "Z.JDF" comes before
  // "a.JDF".
  std::sort(names.begin(), names.end());
  std::vector<MissionListing> listings;
  listings.reserve(names.size());
  for (const std::string& name : names) listings.push_back(ReadListing(files, name));
  return listings;
}

}  // namespace missionclock
