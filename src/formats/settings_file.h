#pragma once
// "VTXMAIN.INI": the 36 fields that carry settings between the programs.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace formats {

inline constexpr const char* SETTINGS_FILE_NAME = "VTXMAIN.INI";
inline constexpr int SETTINGS_FIELDS = 36;

// The fields as text, in file order (line 1 fields 1-5, line 2 fields 6-11,
// line 3 fields 12-24, line 4 fields 25-32, line 5 fields 33-36).
struct Settings {
  std::array<std::string, SETTINGS_FIELDS> fields;

  std::string& versionText() { return fields[0]; }
  std::string& noticeYears() { return fields[1]; }
  std::string& gmtDifference() { return fields[2]; }
  std::string& missionFileName() { return fields[4]; }
  std::string& launchPermit() { return fields[31]; }
  std::string& defaultLaunchDate() { return fields[32]; }
  std::string& defaultLaunchTime() { return fields[33]; }
  std::string& defaultLandingDate() { return fields[34]; }
  std::string& defaultLandingTime() { return fields[35]; }
  const std::string& versionText() const { return fields[0]; }
  const std::string& noticeYears() const { return fields[1]; }
  const std::string& launchPermit() const { return fields[31]; }
};

// Reads the 36 fields with the item reader: commas and line ends separate
// fields, blanks around a field are dropped. Anything after the 36th field is
// ignored. FAIL_PAST_END (with `step`) when the bytes hold fewer than 36 fields.
Settings ParseSettings(std::string_view bytes, int step);
// ParseSettings of the file. FAIL_NOT_FOUND when the file is missing,
// FAIL_OUT_OF_MEMORY, before reading, when it is larger than a settings file
// can be (1 MiB); every failure names the file.
Settings LoadSettings(platform::Files& files, int step);
// LoadSettings, or nothing when the settings file does not exist.
std::optional<Settings> LoadSettingsIfPresent(platform::Files& files, int step);

// The five lines as the launcher writes them: its version stamps on line 1
// and launchPermit "Y".
std::string LauncherSettingsBytes(const Settings& settings);
// The five lines as the tools program writes them: launchPermit "N" and the
// numeric fields 2.5, 2.6 and 4.6 in numeric print form (" 20 "). A numeric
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
