// The clock's loading of its three files on any bytes, and every format drawn
// from what it loaded. The input is the settings file, the mission file and
// the hold list, separated by lines "====": one part alone is the mission
// file (with the factory settings and no hold list), two parts are the
// mission file and the hold list, three parts are all three files. Whatever
// the settings name, the mission and hold list are found.
//
// Loading must never throw, and no screen may wrap or scroll: the title
// block stays on rows 1 to 5 and the key line on row 25.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "asan_options.h"
#include "clock/countdown.h"
#include "clock/mission_data.h"
#include "clock/view_screen.h"
#include "formats/settings_file.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace {

constexpr std::string_view SEPARATOR = "\n====\n";

bool EndsWith(const std::string& name, std::string_view end) {
  return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// Reads the parts by kind of name; a part that is not given does not exist.
class PartFiles : public platform::Files {
 public:
  const std::string* settings = nullptr;
  const std::string* mission = nullptr;
  const std::string* holds = nullptr;

  bool Exists(const std::string& name) override { return Find(name) != nullptr; }
  std::string ReadAll(const std::string& name, int step) override {
    const std::string* part = Find(name);
    if (part == nullptr) throw platform::Failure(platform::FAIL_NOT_FOUND, step);
    return *part;
  }
  platform::SaveResult Replace(const std::string&, std::string_view, int,
                               platform::NameOrigin) override {
    std::abort();
  }
  void Rename(const std::string&, const std::string&, int, platform::NameOrigin) override {
    std::abort();
  }
  void Remove(const std::string&, int, platform::NameOrigin) override { std::abort(); }

 private:
  const std::string* Find(const std::string& name) const {
    if (name == formats::SETTINGS_FILE_NAME) return settings;
    if (EndsWith(name, ".JDF")) return mission;
    if (EndsWith(name, ".BIH")) return holds;
    return nullptr;
  }
};

void CheckFrame(const platform::Screen& screen) {
  if (screen.At(1, 1).ch != 0xC9 || screen.At(5, 1).ch != 0xC8 || screen.At(5, 80).ch != 0xBC) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (;;) {
    std::size_t end = parts.size() < 2 ? input.find(SEPARATOR) : std::string_view::npos;
    parts.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + SEPARATOR.size());
  }
  const std::string defaults = formats::DefaultSettingsBytes();
  PartFiles files;
  files.settings = parts.size() == 3 ? &parts[0] : &defaults;
  files.mission = &parts[parts.size() == 3 ? 1 : 0];
  if (parts.size() >= 2) files.holds = &parts.back();

  missionclock::MissionLoad load = missionclock::ReadMissionData(files);
  platform::Screen screen;
  if (!load.loaded) {
    if (load.problem.empty()) std::abort();
    missionclock::DrawProblemScreen(screen, load);
    CheckFrame(screen);
    return 0;
  }
  const missionclock::MissionData& mission = load.mission;
  const missionclock::Seconds instants[] = {
      0,
      mission.launchAt - 1000,
      mission.launchAt,
      mission.launchAt + (mission.landingAt - mission.launchAt) / 2,
      mission.landingAt + 1,
      missionclock::SecondsFromDayNumber(missionclock::MAX_DAY_NUMBER),
  };
  for (missionclock::Format format :
       {missionclock::Format::Countdown, missionclock::Format::BigCount,
        missionclock::Format::ComingEvents, missionclock::Format::PastEvents,
        missionclock::Format::MissionData, missionclock::Format::TrackingTable,
        missionclock::Format::HoldList, missionclock::Format::Help}) {
    for (missionclock::Seconds now : instants) {
      missionclock::DrawClockScreen(screen, mission, {format, format}, now);
      CheckFrame(screen);
      if (screen.RowText(25).find("F1 Help") == std::string::npos) std::abort();
    }
  }
  return 0;
}
