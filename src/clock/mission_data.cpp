#include "clock/mission_data.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "clock/countdown.h"
#include "clock/step_references.h"
#include "formats/event_list_file.h"
#include "formats/file_limits.h"
#include "formats/file_names.h"
#include "formats/mission_zone.h"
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

// A message for the clock's screen: what is wrong, naming the file (first
// line), and what to do or what was found (further lines).
using Problem = std::vector<std::string>;

// How the messages speak of one of the clock's files.
struct FileWording {
  std::string kind;        // "MISSION FILE"
  std::string incomplete;  // what a file that ends too soon is missing
  std::string remedy;      // what to do about a file that ends too soon
};

// Runs `read`, which reads the file of that name: a failure of the file layer
// or of the item reader, or a file too large to hold in memory, becomes the
// message; nothing when the read went through. A missing file is no failure:
// `read` says so by its result.
template <typename Read>
std::optional<Problem> ProblemOfRead(const FileWording& wording, const std::string& name,
                                     Read&& read) {
  // The name is read at the failure: the file tried last.
  auto what = [&] { return wording.kind + " " + name; };
  try {
    read();
    return std::nullopt;
  } catch (const platform::Failure& failure) {
    if (failure.code == platform::FAIL_PAST_END) {
      return Problem{what() + " IS INCOMPLETE - " + wording.remedy, wording.incomplete};
    }
    // Only an event list can be full: the hold list.
    if (failure.code == platform::FAIL_LIST_FULL) {
      return Problem{what() + " HOLDS MORE THAN " + std::to_string(formats::MAX_ENTRIES) +
                     " HOLDS"};
    }
    // Too large for its kind of file, with the limit in words.
    if (failure.code == platform::FAIL_OUT_OF_MEMORY && failure.sizeLimit != 0) {
      return Problem{what() + " " + platform::FailureWords(failure)};
    }
    return Problem{what() + " CANNOT BE READ (ERROR " + std::to_string(failure.code) + ")"};
  } catch (const std::bad_alloc&) {
    return Problem{what() + " IS TOO LARGE TO READ"};
  } catch (const std::length_error&) {
    return Problem{what() + " IS TOO LARGE TO READ"};
  }
}

// The converter writes the mission file under the name as it was typed and
// the editor writes hold lists upper-cased, so a file is read under the name
// as the settings hold it and, when no file has that name, upper-cased:
// `name` becomes the name FindAsTypedOrUpper finds, and stays as given when
// neither file is there.
void FindUnderEitherName(platform::Files& files, std::string& name) {
  if (std::optional<std::string> found = formats::FindAsTypedOrUpper(files, name)) name = *found;
}

// The settings: the version texts, the GMT difference and the mission's
// name (or the one chosen in its place), which names the mission file and
// the hold list.
std::optional<Problem> ReadSettingsInto(platform::Files& files, const std::string& chosenMission,
                                        MissionData& mission) {
  const std::string settingsWhat = std::string("SETTINGS FILE ") + formats::SETTINGS_FILE_NAME;
  const FileWording wording{"SETTINGS FILE", "IT HOLDS FEWER THAN 36 FIELDS",
                            "DELETE IT AND START VTXMAIN"};
  std::optional<formats::Settings> settings;
  std::optional<Problem> problem = ProblemOfRead(wording, formats::SETTINGS_FILE_NAME, [&] {
    settings = formats::ReadSettingsIfPresent(files, STEP_LOAD_SETTINGS);
  });
  if (problem) return problem;
  if (!settings) return Problem{settingsWhat + " NOT FOUND - START VTXMAIN FIRST"};
  mission.versionText = settings->versionText();
  mission.noticeYears = settings->noticeYears();
  mission.gmtDifferenceText = settings->gmtDifference();
  double gmtDifference = shared::FieldValue(settings->gmtDifference());
  if (!(gmtDifference >= -24 && gmtDifference <= 24)) {
    return Problem{settingsWhat + ": GMT DIFFERENCE IS NOT BETWEEN -24 AND 24",
                   "IT HOLDS " + Quoted(settings->gmtDifference(), 40)};
  }
  mission.gmtDifferenceHours = static_cast<float>(gmtDifference);

  if (!chosenMission.empty()) {
    std::optional<std::string> chosen = formats::ChosenMissionFileName(chosenMission);
    if (!chosen) {
      return Problem{"MISSION FILE NAME " + Quoted(chosenMission, 40) +
                     " IS NOT USABLE - A NAME IN THIS DIRECTORY"};
    }
    mission.missionFileName = *chosen;
    mission.holdListName = formats::HoldListFileName(*formats::ChosenMissionBase(chosenMission));
    return std::nullopt;
  }
  const std::string baseName = settings->missionFileName();
  if (baseName.empty()) return Problem{settingsWhat + " NAMES NO MISSION FILE - RUN THE CONVERTER"};
  if (!formats::IsMissionName(baseName)) {
    return Problem{settingsWhat + ": MISSION FILE NAME " + Quoted(baseName, 12) + " IS NOT USABLE",
                   "A MISSION FILE NAME HAS 1 TO 8 CHARACTERS, WITHOUT EXTENSION OR PATH"};
  }
  mission.missionFileName = formats::MissionFileName(baseName);
  mission.holdListName = formats::HoldListFileName(baseName);
  return std::nullopt;
}

// The refusal of a mission file that a reading would show wrong.
Problem DamageProblem(const std::string& fileName, const formats::MissionDamage& damage) {
  return Problem{"MISSION FILE " + fileName + " IS DAMAGED IN LINE " + std::to_string(damage.line),
                 damage.what, "RUN THE CONVERTER AGAIN"};
}

const FileWording MISSION_WORDING{"MISSION FILE",
                                  "IT ENDS BEFORE ITS 24 HEADER LINES OR INSIDE AN EVENT LINE",
                                  "RUN THE CONVERTER AGAIN"};

// The header's part of the mission: its name, tables, launch and landing.
std::optional<Problem> TakeHeader(const formats::MissionHeader& header, MissionData& mission) {
  const std::string missionWhat = "MISSION FILE " + mission.missionFileName;
  mission.missionName = header.missionName;
  mission.trackingTable = header.trackingTable;
  const formats::MissionInstants instants = formats::InstantsOf(header);
  const std::optional<double> launch = instants.launch;
  if (!launch) {
    return Problem{missionWhat + " HAS NO VALID LAUNCH DAY NUMBER",
                   "LINE 24 HOLDS " + Quoted(header.launchText, 40)};
  }
  const std::optional<double> landing = instants.landing;
  if (!landing) {
    return Problem{missionWhat + " HAS NO VALID LANDING DAY NUMBER",
                   "LINE 24 HOLDS " + Quoted(header.landingText, 40)};
  }
  mission.launchDayNumber = *launch;
  mission.landingDayNumber = *landing;
  mission.launchAt = SecondsFromDayNumber(*launch);
  mission.landingAt = SecondsFromDayNumber(*landing);
  if (mission.landingAt < mission.launchAt) {
    return Problem{missionWhat + ": THE LANDING COMES BEFORE THE LAUNCH",
                   "LAUNCH " + DateTimeText(mission.launchAt, 0) + " GMT, LANDING " +
                       DateTimeText(mission.landingAt, 0) + " GMT"};
  }
  // A special row is counted down when it holds a day number; any other
  // text there belongs to the rows this clock only shows.
  for (std::size_t i = 0; i < mission.specialTable.size(); ++i) {
    SpecialRow& row = mission.specialTable[i];
    row.entry = header.specialTable[i];
    const std::optional<double> at = instants.special[i];
    row.counted = at.has_value() && !row.entry.caption.empty();
    if (row.counted) row.at = SecondsFromDayNumber(*at);
  }
  return std::nullopt;
}

Problem EventProblem(const MissionData& mission, std::size_t index, std::string_view name,
                     std::string_view dayNumberText) {
  return Problem{"MISSION FILE " + mission.missionFileName + ": EVENT " +
                     std::to_string(index + 1) + " HAS NO VALID DAY NUMBER",
                 Quoted(name) + " HOLDS " + Quoted(dayNumberText)};
}

// The mission file: the mission's name, tables, launch, landing and events.
std::optional<Problem> ReadMissionFileInto(platform::Files& files, MissionData& mission) {
  std::optional<formats::MissionFile> contents;
  std::optional<formats::MissionDamage> damage;
  std::optional<Problem> problem = ProblemOfRead(MISSION_WORDING, mission.missionFileName, [&] {
    FindUnderEitherName(files, mission.missionFileName);
    std::string bytes;
    const platform::ReadResult read = platform::ReadFile(
        files, mission.missionFileName, formats::MISSION_FILE_LIMIT, bytes, STEP_READ_MISSION);
    if (read.IsMissing()) return;
    if (!read.IsRead()) throw platform::FailureOf(read, STEP_READ_MISSION, mission.missionFileName);
    damage = formats::FindMissionDamage(bytes);
    if (!damage) contents = formats::ParseMissionFile(bytes, STEP_READ_MISSION);
  });
  if (problem) return problem;
  if (damage) return DamageProblem(mission.missionFileName, *damage);
  if (!contents)
    return Problem{"MISSION FILE " + mission.missionFileName + " NOT FOUND - RUN THE CONVERTER"};
  problem = TakeHeader(contents->header, mission);
  if (problem) return problem;

  mission.events.reserve(contents->events.size());
  for (std::size_t i = 0; i < contents->events.size(); ++i) {
    formats::MissionEventText& text = contents->events[i];
    if (!text.dayNumber) return EventProblem(mission, i, text.name, text.dayNumberText);
    mission.events.push_back(
        ClockEvent{std::move(text.name), SecondsFromDayNumber(*text.dayNumber)});
  }
  std::stable_sort(mission.events.begin(), mission.events.end(),
                   [](const ClockEvent& a, const ClockEvent& b) { return a.at < b.at; });
  return std::nullopt;
}

// The mission file read a piece at a time: the header, and of the events only the first to
// come at the instant of the plan that `planNow` gives once the header is read.
std::optional<Problem> ReadMissionHeadInto(platform::Files& files, std::size_t pieceBytes,
                                           MissionData& mission, const PlanNow& planNow) {
  std::optional<Problem> eventProblem;
  std::optional<formats::MissionDamage> damage;
  Seconds now = 0;
  std::size_t index = 0;
  std::optional<ClockEvent> next;
  double nextDayNumber = 0;
  double pastBelow = 0;  // day numbers below this one stand before `now`
  auto onHeader = [&](const formats::MissionHeader& header) {
    eventProblem = TakeHeader(header, mission);
    if (!eventProblem) {
      now = planNow(mission);
      pastBelow = (static_cast<double>(now) - 1) / SECONDS_PER_DAY - 1e-6;
    }
  };
  auto onEvent = [&](std::string_view name, std::string_view text, double dayNumber, std::size_t) {
    const std::size_t at = index++;
    if (eventProblem) return;
    if (!(dayNumber >= MIN_DAY_NUMBER && dayNumber <= MAX_DAY_NUMBER)) {
      eventProblem = EventProblem(mission, at, name, text);
      return;
    }
    // The first in time order, the first in the file among events at the same second. The
    // second of a day number never falls as the number grows, so a day number no smaller than
    // the next event's, or clearly before `now` (by more than the rounding of a product, with a
    // tenth of a second to spare), needs no second worked out.
    if ((next && dayNumber >= nextDayNumber) || dayNumber < pastBelow) return;
    const Seconds seconds = SecondsFromDayNumber(dayNumber);
    if (seconds >= now && (!next || seconds < next->at)) {
      next = ClockEvent{std::string(name), seconds};
      nextDayNumber = dayNumber;
    }
  };
  bool found = false;
  std::optional<Problem> problem = ProblemOfRead(MISSION_WORDING, mission.missionFileName, [&] {
    FindUnderEitherName(files, mission.missionFileName);
    formats::MissionStream stream(onHeader, onEvent, STEP_READ_MISSION);
    found = files.ReadInPieces(
        mission.missionFileName, pieceBytes, [&](std::string_view piece) { stream.Feed(piece); },
        STEP_READ_MISSION);
    if (found) {
      stream.Finish();
      damage = stream.damage();
    }
  });
  if (problem) return problem;
  if (!found)
    return Problem{"MISSION FILE " + mission.missionFileName + " NOT FOUND - RUN THE CONVERTER"};
  if (damage) return DamageProblem(mission.missionFileName, *damage);
  if (eventProblem) return eventProblem;
  if (next) mission.events.push_back(std::move(*next));
  return std::nullopt;
}

// The zone file beside the mission file, which is optional: the GMT difference the mission
// was converted with, in place of the settings' one. A damaged one is reported and left aside.
void ReadZoneInto(platform::Files& files, MissionData& mission) {
  mission.zoneFileName = formats::MissionZoneFileName(mission.missionFileName);
  std::string bytes;
  try {
    const platform::ReadResult read = platform::ReadFile(
        files, mission.zoneFileName, formats::MISSION_ZONE_LIMIT, bytes, STEP_READ_MISSION);
    if (read.IsMissing()) return;
    if (!read.IsRead()) {
      mission.zoneProblem = "ZONE FILE " + mission.zoneFileName + " " +
                            platform::RefusalWords(read) + " - GMT DIFFERENCE " +
                            mission.gmtDifferenceText + " OF THE SETTINGS USED";
      return;
    }
  } catch (const platform::Failure& failure) {
    mission.zoneProblem = "ZONE FILE " + mission.zoneFileName + " CANNOT BE READ (ERROR " +
                          std::to_string(failure.code) + ") - GMT DIFFERENCE " +
                          mission.gmtDifferenceText + " OF THE SETTINGS USED";
    return;
  }
  std::optional<std::string> text = formats::ParseMissionZone(bytes);
  const double hours = text ? shared::FieldValue(*text) : 0;
  if (!text || !(hours >= -24 && hours <= 24)) {
    mission.zoneProblem = "ZONE FILE " + mission.zoneFileName + " IS DAMAGED - GMT DIFFERENCE " +
                          mission.gmtDifferenceText + " OF THE SETTINGS USED";
    return;
  }
  mission.gmtDifferenceText = *text;
  mission.gmtDifferenceHours = static_cast<float>(hours);
}

// The hold list, which is optional: without one T- equals L-.
std::optional<Problem> ReadHoldListInto(platform::Files& files, MissionData& mission) {
  const FileWording wording{"HOLD LIST", "IT ENDS INSIDE A HOLD", "CORRECT IT IN THE EDITOR"};
  formats::EventList holdList;
  std::optional<Problem> problem = ProblemOfRead(wording, mission.holdListName, [&] {
    FindUnderEitherName(files, mission.holdListName);
    mission.holdListFound =
        formats::ReadEventFile(files, mission.holdListName, holdList, STEP_READ_HOLD_LIST);
  });
  if (problem) return problem;
  const std::string holdWhat = "HOLD LIST " + mission.holdListName;
  for (std::size_t i = 0; i < holdList.entries.size(); ++i) {
    const formats::EventEntry& entry = holdList.entries[i];
    std::optional<Seconds> countdown = ParseHoldText(entry.eventText);
    std::optional<Seconds> duration = ParseHoldText(entry.timeText);
    if (!countdown || !duration) {
      return Problem{
          holdWhat + ": HOLD " + std::to_string(i + 1) + " IS NOT IN THE FORM D/HH:MM:SS",
          "T- OF HOLD " + Quoted(entry.eventText, 20) + ", DURATION " + Quoted(entry.timeText, 20)};
    }
    mission.holds.push_back(Hold{*countdown, *duration, 0, 0});
  }
  PrepareHolds(mission.holds);
  return std::nullopt;
}

}  // namespace

namespace {

// The version texts of the factory settings, which stand in the title until the settings are read.
MissionLoad StartLoad() {
  MissionLoad load;
  const formats::Settings defaults = formats::ParseSettings(formats::DefaultSettingsBytes(), 0);
  load.mission.versionText = defaults.versionText();
  load.mission.noticeYears = defaults.noticeYears();
  return load;
}

}  // namespace

MissionLoad ReadMissionHead(platform::Files& files, const std::string& chosenMission,
                            std::size_t pieceBytes, const PlanNow& planNow) {
  MissionLoad load = StartLoad();
  MissionData& mission = load.mission;
  std::optional<Problem> problem = ReadSettingsInto(files, chosenMission, mission);
  // The hold list comes first here: the instant of the plan may depend on it.
  if (!problem) problem = ReadHoldListInto(files, mission);
  if (!problem) problem = ReadMissionHeadInto(files, pieceBytes, mission, planNow);
  if (!problem) ReadZoneInto(files, mission);
  if (problem) {
    load.problem = std::move(*problem);
    return load;
  }
  load.loaded = true;
  return load;
}

MissionLoad ReadMissionData(platform::Files& files, const std::string& chosenMission) {
  MissionLoad load;
  MissionData& mission = load.mission;
  // The factory settings' version texts stand in the title until the settings are read.
  const formats::Settings defaults = formats::ParseSettings(formats::DefaultSettingsBytes(), 0);
  mission.versionText = defaults.versionText();
  mission.noticeYears = defaults.noticeYears();

  std::optional<Problem> problem = ReadSettingsInto(files, chosenMission, mission);
  if (!problem) problem = ReadMissionFileInto(files, mission);
  if (!problem) ReadZoneInto(files, mission);
  if (!problem) problem = ReadHoldListInto(files, mission);
  if (problem) {
    load.problem = std::move(*problem);
    return load;
  }
  load.loaded = true;
  return load;
}

}  // namespace missionclock
