#pragma once
// The settings file (SETTINGS_FILE_NAME, "VTXMAIN.INI"): the 36 fields that carry settings between
// the programs.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formats/file_names.h"
#include "platform/files.h"

namespace formats {

inline constexpr int SETTINGS_FIELDS = 36;

// The file has five lines of 5, 6, 13, 8 and 4 fields. Field "line.place"
// (4.8: line 4, eighth field) stands at this index of Settings::fields.
constexpr std::size_t SettingsFieldIndex(int line, int place) {
  constexpr int LINE_LENGTHS[] = {5, 6, 13, 8, 4};
  int index = 0;
  for (int i = 1; i < line; ++i) index += LINE_LENGTHS[i - 1];
  return static_cast<std::size_t>(index + place - 1);
}

// The fields as text, in file order. The named ones are those the programs of
// the suite read or write; the others belong to the clock program alone and
// are carried through as read.
struct Settings {
  std::array<std::string, SETTINGS_FIELDS> fields;

  // 1.1 and 1.2: the version and the years of the title blocks.
  static constexpr std::size_t VERSION_TEXT = SettingsFieldIndex(1, 1);
  static constexpr std::size_t NOTICE_YEARS = SettingsFieldIndex(1, 2);
  // 1.3: hours of local time minus GMT, as text ("-5").
  static constexpr std::size_t GMT_DIFFERENCE = SettingsFieldIndex(1, 3);
  // 1.5: the base name of the current mission file.
  static constexpr std::size_t MISSION_FILE_NAME = SettingsFieldIndex(1, 5);
  // 4.8: "Y" once the launcher has handed over, "N" once the tools program has run.
  static constexpr std::size_t LAUNCH_PERMIT = SettingsFieldIndex(4, 8);
  // 5.1 to 5.4: the default launch and landing dates and times, or empty.
  static constexpr std::size_t DEFAULT_LAUNCH_DATE = SettingsFieldIndex(5, 1);
  static constexpr std::size_t DEFAULT_LAUNCH_TIME = SettingsFieldIndex(5, 2);
  static constexpr std::size_t DEFAULT_LANDING_DATE = SettingsFieldIndex(5, 3);
  static constexpr std::size_t DEFAULT_LANDING_TIME = SettingsFieldIndex(5, 4);

  std::string& versionText() { return fields[VERSION_TEXT]; }
  std::string& noticeYears() { return fields[NOTICE_YEARS]; }
  std::string& gmtDifference() { return fields[GMT_DIFFERENCE]; }
  std::string& missionFileName() { return fields[MISSION_FILE_NAME]; }
  std::string& launchPermit() { return fields[LAUNCH_PERMIT]; }
  std::string& defaultLaunchDate() { return fields[DEFAULT_LAUNCH_DATE]; }
  std::string& defaultLaunchTime() { return fields[DEFAULT_LAUNCH_TIME]; }
  std::string& defaultLandingDate() { return fields[DEFAULT_LANDING_DATE]; }
  std::string& defaultLandingTime() { return fields[DEFAULT_LANDING_TIME]; }
  const std::string& versionText() const { return fields[VERSION_TEXT]; }
  const std::string& noticeYears() const { return fields[NOTICE_YEARS]; }
  const std::string& gmtDifference() const { return fields[GMT_DIFFERENCE]; }
  const std::string& missionFileName() const { return fields[MISSION_FILE_NAME]; }
  const std::string& launchPermit() const { return fields[LAUNCH_PERMIT]; }
  const std::string& defaultLaunchDate() const { return fields[DEFAULT_LAUNCH_DATE]; }
  const std::string& defaultLaunchTime() const { return fields[DEFAULT_LAUNCH_TIME]; }
  const std::string& defaultLandingDate() const { return fields[DEFAULT_LANDING_DATE]; }
  const std::string& defaultLandingTime() const { return fields[DEFAULT_LANDING_TIME]; }
};

// Reads the 36 fields with the item reader: commas and line ends separate
// fields, blanks around a field are dropped. Anything after the 36th field is
// ignored. FAIL_PAST_END (with `step`) when the bytes hold fewer than 36 fields.
Settings ParseSettings(std::string_view bytes, int step);
// ParseSettings of the file. FAIL_NOT_FOUND when the file is missing,
// FAIL_OUT_OF_MEMORY, before reading, when it is larger than a settings file
// can be (SETTINGS_LIMIT, carried in the failure), or when memory runs out;
// every failure names the file.
Settings ReadSettings(platform::Files& files, int step);
// ReadSettings, or nothing when the settings file does not exist.
std::optional<Settings> ReadSettingsIfPresent(platform::Files& files, int step);

// The five lines as the launcher writes them: its own version text and years
// in place of those read, and launchPermit "Y".
std::string LauncherSettingsBytes(const Settings& settings);
// The five lines as the tools program writes them: launchPermit "N", and the
// three fields it holds as numbers (the last two of line 2 and the sixth of
// line 4, all the clock program's) in numeric print form (" 20 "). A numeric
// field whose text is not a plain decimal number ("", "abc", "1e3"), or whose
// value the print form would change, is written as read, so that the clock
// program still finds what was there; the tools program never turns a text
// into 0.
std::string ToolsSettingsBytes(const Settings& settings);
// The factory-default file.
std::string DefaultSettingsBytes();

// The field as written into a line. The format has no quoting, but the reader
// takes a quoted field whole, so a value that would not read back as itself
// unquoted (it holds a comma, a line end or 0x1A, or has blanks at an end; it
// can only have come from a quoted field) is written in quotes when it holds
// no quote itself.
std::string SettingsFieldText(const std::string& value);

// The three writers replace the whole file through `files`.
void SaveSettings(platform::Files& files, const Settings& settings, int step);
void ConsumeLaunchPermit(platform::Files& files, const Settings& settings, int step);
void WriteDefaultSettings(platform::Files& files, int step);

}  // namespace formats
