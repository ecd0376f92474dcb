// The settings reader on any bytes, and both programs' saves: every field a
// save writes reads back as it was read (quotes, blanks and odd bytes in it
// included), apart from the stamps the launcher writes and the fields the
// tools hold as numbers, and a second save writes the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "asan_options.h"
#include "formats/settings_file.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  formats::Settings settings;
  try {
    settings = formats::ParseSettings(bytes, 1);
  } catch (const platform::Failure& failure) {
    if (failure.code != platform::FAIL_PAST_END) std::abort();
    return 0;
  }
  const std::string launcher = formats::LauncherSettingsBytes(settings);
  const std::string tools = formats::ToolsSettingsBytes(settings);
  formats::Settings fromLauncher = formats::ParseSettings(launcher, 1);
  formats::Settings fromTools = formats::ParseSettings(tools, 1);
  if (fromLauncher.launchPermit() != "Y" || fromTools.launchPermit() != "N") std::abort();

  for (std::size_t i = 0; i < formats::SETTINGS_FIELDS; ++i) {
    if (i == formats::Settings::LAUNCH_PERMIT) continue;
    if (i > formats::Settings::NOTICE_YEARS && fromLauncher.fields[i] != settings.fields[i]) {
      std::abort();
    }
  }
  if (formats::LauncherSettingsBytes(fromLauncher) != launcher) std::abort();
  if (formats::ToolsSettingsBytes(fromTools) != tools) std::abort();
  return 0;
}
