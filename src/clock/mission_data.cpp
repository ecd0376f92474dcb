#include "clock/mission_data.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "clock/countdown.h"
#include "clock/step_references.h"
#include "formats/event_list_file.h"
#include "formats/settings_file.h"
#include "platform/failure.h"
#include "shared/time_text.h"

namespace missionclock {
namespace {

// A text from a file shown inside a message: quoted and cut short, so that
// the message keeps to one screen row.
std::string Quoted(std::string_view text, std::size_t longest = 30) {
  if (text.size() > longest) return "\"" + std::string(text.substr(0, longest - 3)) + "...\"";
  return "\"" + std::string(text) + "\"";
}

// The message for a failure of the file layer or the item reader.
std::vector<std::string> ReadProblem(const std::string& what, int code,
                                     const std::string& incomplete, const std::string& remedy) {
  if (code == platform::FAIL_PAST_END) return {what + " IS INCOMPLETE - " + remedy, incomplete};
  return {what + " CANNOT BE READ (ERROR " + std::to_string(code) + ")"};
}

MissionLoad Problem(MissionLoad load, std::vector<std::string> lines) {
  load.loaded = false;
  load.problem = std::move(lines);
  return load;
}

// A mission file name as the converter takes it: at most eight characters,
// no extension, and nothing that could lead out of the current directory.
bool IsMissionFileName(const std::string& name) {
  return name.size() <= 8 && std::none_of(name.begin(), name.end(), [](unsigned char c) {
           return c == '/' || c == '\\' || c == '.' || c == ':' || c < 32;
         });
}

// The converter writes the mission file under the name as it was typed and
// the editor writes hold lists upper-cased, so a file is looked for under
// the name as the settings hold it and then upper-cased.
std::string FileName(platform::Files& files, const std::string& baseName,
                     const std::string& extension) {
  std::string asStored = baseName + extension;
  std::string upper = shared::UppercaseText(asStored);
  if (upper != asStored && !files.Exists(asStored) && files.Exists(upper)) return upper;
  return asStored;
}

}  // namespace

std::optional<std::string> ChosenMissionBase(const std::string& chosenMission) {
  std::string base = chosenMission;
  if (base.size() > 4 && shared::UppercaseText(base.substr(base.size() - 4)) == ".JDF") {
    base.resize(base.size() - 4);
  }
  bool usable = !base.empty() && base.size() <= 64 && base != "." && base != ".." &&
                std::none_of(base.begin(), base.end(), [](unsigned char c) {
                  return c == '/' || c == '\\' || c == ':' || c < 32;
                });
  if (!usable) return std::nullopt;
  return base;
}

MissionLoad LoadMissionData(platform::Files& files, const std::string& chosenMission) {
  MissionLoad load;
  MissionData& mission = load.mission;
  formats::Settings settings = formats::ParseSettings(formats::DefaultSettingsBytes(), 0);
  mission.versionText = settings.versionText();
  mission.noticeYears = settings.noticeYears();

  const std::string settingsWhat = std::string("SETTINGS FILE ") + formats::SETTINGS_FILE_NAME;
  try {
    settings = formats::LoadSettings(files, STEP_LOAD_SETTINGS);
  } catch (const platform::Failure& failure) {
    if (failure.code == platform::FAIL_NOT_FOUND) {
      return Problem(std::move(load), {settingsWhat + " NOT FOUND - START VTXMAIN FIRST"});
    }
    return Problem(std::move(load),
                   ReadProblem(settingsWhat, failure.code, "IT HOLDS FEWER THAN 36 FIELDS",
                               "DELETE IT AND START VTXMAIN"));
  } catch (const std::bad_alloc&) {
    return Problem(std::move(load), {settingsWhat + " IS TOO LARGE TO READ"});
  } catch (const std::length_error&) {
    return Problem(std::move(load), {settingsWhat + " IS TOO LARGE TO READ"});
  }
  mission.versionText = settings.versionText();
  mission.noticeYears = settings.noticeYears();
  mission.gmtDifferenceText = settings.gmtDifference();
  double gmtDifference = shared::FieldValue(settings.gmtDifference());
  if (!(gmtDifference >= -24 && gmtDifference <= 24)) {
    return Problem(std::move(load), {settingsWhat + ": GMT DIFFERENCE IS NOT BETWEEN -24 AND 24",
                                     "IT HOLDS " + Quoted(settings.gmtDifference(), 40)});
  }
  mission.gmtDifferenceHours = static_cast<float>(gmtDifference);

  std::string baseName = settings.missionFileName();
  std::string missionExtension = ".JDF";
  if (!chosenMission.empty()) {
    std::optional<std::string> chosen = ChosenMissionBase(chosenMission);
    if (!chosen) {
      return Problem(std::move(load), {"MISSION FILE NAME " + Quoted(chosenMission, 40) +
                                       " IS NOT USABLE - A NAME IN THIS DIRECTORY"});
    }
    baseName = *chosen;
    if (chosenMission.size() > baseName.size())
      missionExtension = chosenMission.substr(baseName.size());
  } else if (baseName.empty()) {
    return Problem(std::move(load), {settingsWhat + " NAMES NO MISSION FILE - RUN THE CONVERTER"});
  }
  if (chosenMission.empty() && !IsMissionFileName(baseName)) {
    return Problem(std::move(load),
                   {settingsWhat + ": MISSION FILE NAME " + Quoted(baseName, 12) + " IS NOT USABLE",
                    "A MISSION FILE NAME HAS 1 TO 8 CHARACTERS, WITHOUT EXTENSION OR PATH"});
  }
  mission.missionFileName = FileName(files, baseName, missionExtension);
  mission.holdListName = FileName(files, baseName, ".BIH");

  // The mission file.
  const std::string missionWhat = "MISSION FILE " + mission.missionFileName;
  formats::MissionContents contents;
  try {
    contents = formats::ReadMissionFile(files.ReadAll(mission.missionFileName, STEP_READ_MISSION),
                                        STEP_READ_MISSION);
  } catch (const platform::Failure& failure) {
    if (failure.code == platform::FAIL_NOT_FOUND) {
      return Problem(std::move(load), {missionWhat + " NOT FOUND - RUN THE CONVERTER"});
    }
    return Problem(std::move(load),
                   ReadProblem(missionWhat, failure.code,
                               "IT ENDS BEFORE ITS 24 HEADER LINES OR INSIDE AN EVENT LINE",
                               "RUN THE CONVERTER AGAIN"));
  } catch (const std::bad_alloc&) {
    return Problem(std::move(load), {missionWhat + " IS TOO LARGE TO READ"});
  } catch (const std::length_error&) {
    return Problem(std::move(load), {missionWhat + " IS TOO LARGE TO READ"});
  }
  const formats::MissionFile& header = contents.header;
  mission.missionName = header.missionName;
  mission.trackingTable = header.trackingTable;

  std::optional<double> launch = ParseDayNumber(header.launchText);
  if (!launch) {
    return Problem(std::move(load), {missionWhat + " HAS NO VALID LAUNCH DAY NUMBER",
                                     "LINE 24 HOLDS " + Quoted(header.launchText, 40)});
  }
  std::optional<double> landing = ParseDayNumber(header.landingText);
  if (!landing) {
    return Problem(std::move(load), {missionWhat + " HAS NO VALID LANDING DAY NUMBER",
                                     "LINE 24 HOLDS " + Quoted(header.landingText, 40)});
  }
  mission.launchDayNumber = *launch;
  mission.landingDayNumber = *landing;
  mission.launchAt = SecondsFromDayNumber(*launch);
  mission.landingAt = SecondsFromDayNumber(*landing);
  if (mission.landingAt < mission.launchAt) {
    return Problem(std::move(load),
                   {missionWhat + ": THE LANDING COMES BEFORE THE LAUNCH",
                    "LAUNCH " + DateTimeText(mission.launchAt, 0) + " GMT, LANDING " +
                        DateTimeText(mission.landingAt, 0) + " GMT"});
  }

  mission.events.reserve(contents.events.size());
  for (std::size_t i = 0; i < contents.events.size(); ++i) {
    formats::MissionEventText& text = contents.events[i];
    std::optional<double> at = ParseDayNumber(text.dayNumberText);
    if (!at) {
      return Problem(std::move(load),
                     {missionWhat + ": EVENT " + std::to_string(i + 1) + " HAS NO VALID DAY NUMBER",
                      Quoted(text.name) + " HOLDS " + Quoted(text.dayNumberText)});
    }
    mission.events.push_back(ClockEvent{std::move(text.name), SecondsFromDayNumber(*at)});
  }
  std::stable_sort(mission.events.begin(), mission.events.end(),
                   [](const ClockEvent& a, const ClockEvent& b) { return a.at < b.at; });

  // A special row is counted down when it holds a day number; any other
  // text there belongs to the rows this clock only shows.
  for (std::size_t i = 0; i < mission.specialTable.size(); ++i) {
    SpecialRow& row = mission.specialTable[i];
    row.entry = header.specialTable[i];
    std::optional<double> at = ParseDayNumber(row.entry.dayNumberText);
    row.counted = at.has_value() && !row.entry.caption.empty();
    if (row.counted) row.at = SecondsFromDayNumber(*at);
  }

  // The hold list is optional: without one T- equals L-.
  const std::string holdWhat = "HOLD LIST " + mission.holdListName;
  formats::EventList holdList;
  try {
    mission.holdListFound =
        formats::ReadEventFile(files, mission.holdListName, holdList, STEP_READ_HOLD_LIST);
  } catch (const platform::Failure& failure) {
    if (failure.code == platform::FAIL_LIST_FULL) {
      return Problem(std::move(load), {holdWhat + " HOLDS MORE THAN " +
                                       std::to_string(formats::MAX_ENTRIES) + " HOLDS"});
    }
    return Problem(std::move(load), ReadProblem(holdWhat, failure.code, "IT ENDS INSIDE A HOLD",
                                                "CORRECT IT IN THE EDITOR"));
  } catch (const std::bad_alloc&) {
    return Problem(std::move(load), {holdWhat + " IS TOO LARGE TO READ"});
  } catch (const std::length_error&) {
    return Problem(std::move(load), {holdWhat + " IS TOO LARGE TO READ"});
  }
  for (std::size_t i = 0; i < holdList.entries.size(); ++i) {
    const formats::EventEntry& entry = holdList.entries[i];
    std::optional<Seconds> countdown = ParseHoldText(entry.eventText);
    std::optional<Seconds> duration = ParseHoldText(entry.timeText);
    if (!countdown || !duration) {
      return Problem(std::move(load), {holdWhat + ": HOLD " + std::to_string(i + 1) +
                                           " IS NOT IN THE FORM D/HH:MM:SS",
                                       "T- OF HOLD " + Quoted(entry.eventText, 20) + ", DURATION " +
                                           Quoted(entry.timeText, 20)});
    }
    mission.holds.push_back(Hold{*countdown, *duration, 0, 0});
  }
  PrepareHolds(mission.holds);
  load.loaded = true;
  return load;
}

}  // namespace missionclock
