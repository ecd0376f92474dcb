// The settings saved before a program switch: after a conversion in the same
// run they name the mission just converted and its GMT difference, so that
// the clock shows that mission; every other field is the one reloaded.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "platform/memory_files.h"
#include "platform/script_console.h"
#include "settings_builder.h"

namespace launcher {
namespace {

const std::string ESC(1, platform::KEY_ESCAPE);
using vtx_testing::SettingsBytes;

struct HandOverCase {
  const char* what;
  bool firstRun;
  std::string keys;
  // The GMT difference and mission file name saved; the launcher's stamps and
  // the permit are written with them, every other field as reloaded.
  std::string savedGmtDifference, savedMission;
};

class HandOverTest : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverTest, TheSavedSettingsNameTheMissionJustConverted) {
  for (const char* program : {"2", "3"}) {
    platform::ScriptConsole console;
    platform::MemoryFiles files;
    files.files["VTXMAIN.INI"] = SettingsBytes({.versionText = "7777",
                                                .noticeYears = "2000",
                                                .gmtDifference = "-3",
                                                .missionFileName = "APOLLO",
                                                .defaultLaunchDate = "01/02/1996"});
    files.files["LAUNCH.TXT"] = "\"LIFTOFF\",\"+0/00:00:00\"\r\n";
    if (GetParam().firstRun) files.files["DEMO.DOC"] = "notes\r\n";
    console.Type(GetParam().keys + program);
    EXPECT_EQ(RunLauncher(console, files), 0) << GetParam().what;
    ASSERT_EQ(console.startedPrograms.size(), 1u);
    EXPECT_EQ(files.files["VTXMAIN.INI"],
              SettingsBytes({.gmtDifference = GetParam().savedGmtDifference,
                             .missionFileName = GetParam().savedMission,
                             .launchPermit = "Y",
                             .defaultLaunchDate = "01/02/1996"}))
        << GetParam().what << ", then " << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HandOverTest,
    ::testing::Values(
        HandOverCase{"no conversion", false, "", "-3", "APOLLO"},
        HandOverCase{"a conversion left at its first question", false, "1\r", "-3", "APOLLO"},
        // The typed name is kept as typed; the typed difference as its number text.
        HandOverCase{"a conversion", false,
                     "1LAUNCH.TXT\rSTS\r+2.50\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\r"
                     "Sts1\r" +
                         ESC,
                     "2.5", "Sts1"},
        HandOverCase{"a conversion taking the settings' difference", false,
                     "1LAUNCH.TXT\rSTS\r\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rSTS1\r" + ESC,
                     "-3", "STS1"},
        HandOverCase{"two conversions, the last counts", false,
                     "1LAUNCH.TXT\rSTS\r1\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rONE\r\r"
                     "LAUNCH.TXT\rSTS\r-7\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rTWO\r" +
                         ESC,
                     "-7", "TWO"},
        HandOverCase{"the first run's demonstration", true, ESC, "-5", "DEMO"},
        HandOverCase{"the defaults editor after a conversion", false,
                     "1LAUNCH.TXT\rSTS\r4\r04/12/1981\r07:00:03\r04/14/1981\r10:20:57\rSTS1\r" +
                         ESC + "5y9\r*\r*\r*\r*\r",
                     "4", "STS1"}),
    [](const auto& info) {
      std::string name;
      for (char c : std::string(info.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

}  // namespace
}  // namespace launcher
