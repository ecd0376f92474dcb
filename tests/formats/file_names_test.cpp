/*
 * Checks how file names are formed and looked up. One mission name leads to the mission file, the
 * hold list and the files beside them, and these tests fix the extension and the letter case each
 * one gets. They also fix which typed names are refused, and how a name is looked for among files
 * held in memory.
 */
#include "formats/file_names.h"

#include <gtest/gtest.h>

#include "platform/memory_files.h"

namespace formats {
namespace {

TEST(FileNames, AMissionNameIsOneToEightCharactersWithoutADot) {
  // "STS-1234" has exactly eight characters, "NINECHARS" nine.
  for (const char* name : {"A", "DEMO", "mymiss", "STS-1234"}) EXPECT_TRUE(IsMissionName(name));
  for (const char* name : {"", "NINECHARS", "DEMO.JDF", ".", "A/B", "A\\B", "C:", "A\tB"}) {
    EXPECT_FALSE(IsMissionName(name)) << name;
  }
}

// The case follows the extension, not the name: "Sts9.JDF" gives "Sts9.LIV". The calendar's ICS
// stays in capitals even beside "apollo.jdf". In "MY.DIR/STS" the dot belongs to the directory, so
// there is no extension to replace and capitals are added.
TEST(FileNames, TheFilesBesideAMissionFileTakeTheCaseOfItsName) {
  struct Case {
    const char* mission;
    const char* live;
    const char* calendar;
    const char* zone;
    const char* key;
  };
  const Case cases[] = {
      {"DEMO.JDF", "DEMO.LIV", "DEMO.ICS", "DEMO.GMT", "DEMO.KEY"},
      {"apollo.jdf", "apollo.liv", "apollo.ICS", "apollo.gmt", "apollo.key"},
      {"Sts9.JDF", "Sts9.LIV", "Sts9.ICS", "Sts9.GMT", "Sts9.KEY"},
      {"MY.DIR/STS", "MY.DIR/STS.LIV", "MY.DIR/STS.ICS", "MY.DIR/STS.GMT", "MY.DIR/STS.KEY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LiveFileName(c.mission), c.live);
    EXPECT_EQ(CalendarFileName(c.mission), c.calendar);
    EXPECT_EQ(MissionZoneFileName(c.mission), c.zone);
    EXPECT_EQ(KeyFileName(c.mission), c.key);
  }
  EXPECT_EQ(MissionFileName("DEMO"), "DEMO.JDF");
  EXPECT_EQ(HoldListFileName("DEMO"), "DEMO.BIH");
}

// With SAV for both, LAUNCH.TXT and LAUNCH.BIH would share one rescue file.
TEST(FileNames, AnEventListAndAHoldListOfOneNameHaveTheirOwnRescue) {
  EXPECT_EQ(RescueFileName("LAUNCH.TXT"), "LAUNCH.SAV");
  EXPECT_EQ(RescueFileName("DEMO.BIH"), "DEMO.SAH");
  EXPECT_EQ(RescueFileName("demo.bih"), "demo.SAH");
  EXPECT_EQ(StagedName("DEMO.JDF"), "DEMO.JDF.NEW");
}

TEST(FileNames, AChosenMissionKeepsItsExtensionAsTypedAndStaysInTheDirectory) {
  EXPECT_EQ(ChosenMissionFileName("demo"), "demo.JDF");
  EXPECT_EQ(ChosenMissionFileName("demo.jdf"), "demo.jdf");
  EXPECT_EQ(ChosenMissionBase("demo.jdf"), "demo");
  // Only a JDF extension counts as one already typed; any other dot is part of the name.
  EXPECT_EQ(ChosenMissionFileName("LONGER.NAME"), "LONGER.NAME.JDF");
  for (const char* name : {"", ".", "..", "../DEMO", "DIR/DEMO", "C:DEMO", "A\x1b"}) {
    EXPECT_EQ(ChosenMissionFileName(name), std::nullopt) << name;
  }
  // The limit is 64 characters here, not the eight of IsMissionName.
  EXPECT_EQ(ChosenMissionBase(std::string(64, 'A')), std::string(64, 'A'));
  EXPECT_EQ(ChosenMissionBase(std::string(65, 'A')), std::nullopt);
}

TEST(FileNames, AFileIsFoundAsTypedThenUpperCased) {
  platform::MemoryFiles files;
  files.files["MYMISS.JDF"] = "";
  files.files["both.jdf"] = "";
  files.files["BOTH.JDF"] = "";
  EXPECT_EQ(FindAsTypedOrUpper(files, "mymiss.jdf"), "MYMISS.JDF");
  EXPECT_EQ(FindAsTypedOrUpper(files, "MYMISS.JDF"), "MYMISS.JDF");
  // The name as typed wins when both files exist.
  EXPECT_EQ(FindAsTypedOrUpper(files, "both.jdf"), "both.jdf");
  EXPECT_EQ(FindAsTypedOrUpper(files, "MyMiss.jdf"), "MYMISS.JDF");
  EXPECT_EQ(FindAsTypedOrUpper(files, "other.jdf"), std::nullopt);
  EXPECT_EQ(FindAsTypedOrUpper(files, "OTHER.JDF"), std::nullopt);
}

}  // namespace
}  // namespace formats
