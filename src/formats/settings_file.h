#pragma once
// "VTXMAIN.INI": the 36 fields that carry settings between the programs.

#include <array>
#include <string>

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

// Reads the 36 fields. FAIL_NOT_FOUND when the file is missing, FAIL_PAST_END
// when it holds fewer than 36 fields.
Settings LoadSettings(platform::Files& files, int step);

// The five lines as the launcher writes them: its version stamps on line 1
// and launchPermit "Y".
std::string LauncherSettingsBytes(const Settings& settings);
// The five lines as the tools program writes them: launchPermit "N" and the
// numeric fields 2.5, 2.6 and 4.6 in numeric print form.
std::string ToolsSettingsBytes(const Settings& settings);
// The factory-default file.
std::string DefaultSettingsBytes();

void SaveSettings(platform::Files& files, const Settings& settings, int step);
void ConsumeLaunchPermit(platform::Files& files, const Settings& settings, int step);
void WriteDefaultSettings(platform::Files& files, int step);

}  // namespace formats
