// The settings reader on any bytes, and both programs' saves: what a save
// writes must read back, and a launcher's save after either must be stable.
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

  // Fields without quotes (the only ones a quoted write cannot keep) read back
  // as they were, apart from the stamps and the numeric fields.
  bool quoteFree = true;
  for (const std::string& field : settings.fields) {
    if (field.find('"') != std::string::npos) quoteFree = false;
  }
  if (quoteFree) {
    for (int i = 2; i < formats::SETTINGS_FIELDS - 4; ++i) {
      if (i == 31) continue;
      if (fromLauncher.fields[i] != settings.fields[i]) std::abort();
    }
    if (formats::LauncherSettingsBytes(fromLauncher) != launcher) std::abort();
    if (formats::ToolsSettingsBytes(fromTools) != tools) std::abort();
  }
  return 0;
}
