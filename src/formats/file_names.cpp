/*
 * Builds the suite's file names by adding, cutting or replacing extensions, and decides which
 * names are acceptable. A name chosen by the user goes through ChosenMissionBase, and
 * ChosenMissionFileName builds on its answer. The names of files kept beside a mission file are
 * derived from that file's name without checking it again. Only FindAsTypedOrUpper looks at the
 * files themselves; the rest is work on text.
 */
#include "formats/file_names.h"

#include <algorithm>

#include "formats/list_kind.h"
#include "shared/time_text.h"

namespace formats {
namespace {

// A byte that could make a name lead out of the working directory, or show as something else.
bool LeadsAway(unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < 32; }

// The name without its extension, then `extension`, lower-cased when the name ends in a
// lower-case letter.
std::string WithCaseOfName(std::string name, std::string_view upperExtension) {
  // Only the last character decides: "demo" takes ".liv", while "demo1" takes ".LIV" because a
  // digit is not a lower-case letter.
  const bool lower = !name.empty() && name.back() >= 'a' && name.back() <= 'z';
  std::string extension(upperExtension);
  if (lower) {
    for (char& c : extension) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name + extension;
}

}  // namespace

// The target's own extension stays, so "DEMO.JDF" and "DEMO.BIH" get different staged names.
std::string StagedName(const std::string& target) { return target + ".NEW"; }

std::string RescueFileName(std::string_view listFileName) {
  const bool holdList = IsHoldListName(listFileName);
  // The last four characters go without a check for a dot, so the name must carry a
  // three-character extension. The size test keeps the subtraction from wrapping on a shorter
  // name.
  std::string name(listFileName.substr(0, listFileName.size() >= 4 ? listFileName.size() - 4 : 0));
  return name + (holdList ? ".SAH" : ".SAV");
}

bool IsMissionName(std::string_view name) {
  return !name.empty() && name.size() <= MAX_MISSION_NAME_LENGTH &&
         std::none_of(name.begin(), name.end(),
                      [](unsigned char c) { return c == '.' || LeadsAway(c); });
}

std::string MissionFileName(std::string_view missionName) {
  return std::string(missionName) + ".JDF";
}

// The index is not checked here, so the caller keeps it below MAX_PIECES. Index 2 of "DEMO" gives
// "DEMOC.JDF".
std::string PieceFileName(std::string_view missionName, int index) {
  return MissionFileName(std::string(missionName) + static_cast<char>('A' + index));
}

std::string HoldListFileName(std::string_view missionName) {
  return std::string(missionName) + ".BIH";
}

bool HasMissionExtension(std::string_view fileName) {
  // More than four characters, so a bare ".JDF" does not count as a mission file.
  return fileName.size() > 4 &&
         shared::UppercaseText(fileName.substr(fileName.size() - 4)) == ".JDF";
}

std::string WithoutExtension(std::string_view fileName) {
  const std::size_t size = fileName.size();
  return std::string(size >= 4 && fileName[size - 4] == '.' ? fileName.substr(0, size - 4)
                                                            : fileName);
}

std::optional<std::string> ChosenMissionBase(std::string_view chosenMission) {
  std::string base = HasMissionExtension(chosenMission) ? WithoutExtension(chosenMission)
                                                        : std::string(chosenMission);
  // Dots inside the name are allowed here, unlike in IsMissionName, but "." and ".." are refused
  // because they stand for directories.
  const bool usable = !base.empty() && base.size() <= 64 && base != "." && base != ".." &&
                      std::none_of(base.begin(), base.end(), LeadsAway);
  if (!usable) return std::nullopt;
  return base;
}

std::optional<std::string> ChosenMissionFileName(std::string_view chosenMission) {
  // The base is shorter than the typed name only when an extension was cut, so the sizes tell the
  // cases apart: "demo.jdf" stays as typed, "demo" becomes "demo.JDF".
  std::optional<std::string> base = ChosenMissionBase(chosenMission);
  if (!base) return std::nullopt;
  // The extension as typed, ".JDF" when none was.
  return chosenMission.size() > base->size() ? std::string(chosenMission) : MissionFileName(*base);
}

std::string LiveFileName(std::string_view missionFileName) {
  return WithCaseOfName(WithoutExtension(missionFileName), ".LIV");
}

std::string KeyFileName(std::string_view missionFileName) {
  return WithCaseOfName(WithoutExtension(missionFileName), ".KEY");
}

std::string CalendarFileName(std::string_view missionFileName) {
  return WithoutExtension(missionFileName) + ".ICS";
}

std::string MissionZoneFileName(std::string_view missionFileName) {
  const std::size_t dot = missionFileName.rfind('.');
  const std::size_t slash = missionFileName.find_last_of("/\\");
  std::string name(missionFileName);
  // A dot before the last slash belongs to a directory: "a.b/demo" keeps its whole name and
  // becomes "a.b/demo.gmt".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    name.resize(dot);
  }
  return WithCaseOfName(std::move(name), ".GMT");
}

std::optional<std::string> FindAsTypedOrUpper(platform::Files& files, const std::string& typed) {
  if (files.Exists(typed)) return typed;
  const std::string upper = shared::UppercaseText(typed);
  // The name as typed wins when both exist, and one already in upper case is not looked up twice.
  if (upper != typed && files.Exists(upper)) return upper;
  return std::nullopt;
}

}  // namespace formats
