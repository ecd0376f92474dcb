#include "clock/mission_list.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/step_references.h"
#include "formats/mission_file.h"
#include "platform/failure.h"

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
  // The header as the clock reads it, the events only looked over: a file a reading would show
  // wrong is marked, never listed with a launch read wrong.
  std::optional<formats::MissionHeader> header;
  formats::MissionStream stream([&](const formats::MissionHeader& read) { header = read; }, {},
                                STEP_LIST_MISSIONS);
  try {
    stream.Feed(bytes);
    stream.Finish();
  } catch (const std::exception&) {
    // A header cut short leaves no header; a last event without its day number leaves the
    // header listed, as the events are not listed here.
  }
  if (const std::optional<formats::MissionDamage>& damage = stream.damage()) {
    listing.mark = "DAMAGED IN LINE " + std::to_string(damage->line);
    return listing;
  }
  if (!header) return listing;
  listing.missionName = header->missionName;
  if (std::optional<double> launch = formats::InstantsOf(*header).launch) {
    listing.readable = true;
    listing.mark.clear();
    listing.launchAt = SecondsFromDayNumber(*launch);
  }
  return listing;
}

}  // namespace

std::vector<MissionListing> ListMissionFiles(platform::Files& files) {
  std::vector<std::string> names;
  try {
    names = files.FileNames(STEP_LIST_MISSIONS);
  } catch (const platform::Failure&) {
    return {};
  }
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) { return !HasMissionExtension(name); }),
              names.end());
  std::sort(names.begin(), names.end());
  std::vector<MissionListing> listings;
  listings.reserve(names.size());
  for (const std::string& name : names) listings.push_back(ReadListing(files, name));
  return listings;
}

}  // namespace missionclock
