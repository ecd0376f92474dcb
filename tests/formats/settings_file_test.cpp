#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/memory_files.h"

namespace formats {
namespace {

constexpr int STEP = 7;

int FailureCode(std::string_view bytes) {
  try {
    ParseSettings(bytes, STEP);
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.stepReference, STEP);
    return failure.code;
  }
  return 0;
}

// A file as found on disk, and the bytes that each program's save leaves.
struct SaveCase {
  const char* name;
  std::string file;
  std::string afterLauncher;
  std::string afterTools;
  // The launcher's save after the tools program's, when it differs from
  // afterLauncher (the tools program writes numbers in their print form).
  std::string afterToolsThenLauncher = "";
};

class SettingsSaves : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsSaves, EachProgramWritesExpectedBytes) {
  const SaveCase& c = GetParam();
  platform::MemoryFiles files;
  files.files[SETTINGS_FILE_NAME] = c.file;
  Settings settings = ReadSettings(files, STEP);
  SaveSettings(files, settings, STEP);
  EXPECT_EQ(files.files[SETTINGS_FILE_NAME], c.afterLauncher);

  files.files[SETTINGS_FILE_NAME] = c.file;
  ConsumeLaunchPermit(files, ReadSettings(files, STEP), STEP);
  EXPECT_EQ(files.files[SETTINGS_FILE_NAME], c.afterTools);

  // The launcher's next save takes the blanks of the tools program away again.
  SaveSettings(files, ReadSettings(files, STEP), STEP);
  EXPECT_EQ(files.files[SETTINGS_FILE_NAME],
            c.afterToolsThenLauncher.empty() ? c.afterLauncher : c.afterToolsThenLauncher);
  // The name is the program's own: a link there is never written through.
  EXPECT_EQ(files.origins[SETTINGS_FILE_NAME], platform::NameOrigin::Picked);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsSaves,
    testing::Values(
        SaveCase{"FactoryDefaults", DefaultSettingsBytes(),
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0,0,1,Y\r\n,,,\r\n",
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N, 20 , 10 \r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0, 0 ,1,N\r\n,,,\r\n"},
        // Other version texts, "N" permit, blanks around fields, LF line ends,
        // no line end at the very end, dates filled in.
        SaveCase{"OtherStampsAndBlanks",
                 "9601 , 2001 ,-3.5,X,APOLLO\nY,N,N,Y, 20 ,-7\nA,B,C,D,E,F,G,H,I,J,K,L,M\n"
                 "1,2,3,4,5,+012,7,N\n03/15/1990,10:30:00,03/20/1990,  08:00:00",
                 "9509,1993-1995,-3.5,X,APOLLO\r\nY,N,N,Y,20,-7\r\nA,B,C,D,E,F,G,H,I,J,K,L,M\r\n"
                 "1,2,3,4,5,+012,7,Y\r\n03/15/1990,10:30:00,03/20/1990,08:00:00\r\n",
                 "9601,2001,-3.5,X,APOLLO\r\nY,N,N,Y, 20 ,-7 \r\nA,B,C,D,E,F,G,H,I,J,K,L,M\r\n"
                 "1,2,3,4,5, 12 ,7,N\r\n03/15/1990,10:30:00,03/20/1990,08:00:00\r\n",
                 "9509,1993-1995,-3.5,X,APOLLO\r\nY,N,N,Y,20,-7\r\nA,B,C,D,E,F,G,H,I,J,K,L,M\r\n"
                 "1,2,3,4,5,12,7,Y\r\n03/15/1990,10:30:00,03/20/1990,08:00:00\r\n"},
        // Numeric fields that are not whole numbers or not numbers at all are
        // never turned into 0; a decimal keeps its value.
        SaveCase{"NumericFieldsThatAreNotWholeNumbers",
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,2.50,abc\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0,,1,Y\r\n,,,\r\n",
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,2.50,abc\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0,,1,Y\r\n,,,\r\n",
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N, 2.5 ,abc\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0,,1,N\r\n,,,\r\n",
                 "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,2.5,abc\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
                 "3,21,22,0,0,,1,Y\r\n,,,\r\n"},
        // A value that came from a quoted field keeps its comma and stays one field.
        SaveCase{
            "QuotedValueWithComma",
            "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\n\"a,b\",2,1,3,N,21,3,22,3,0,6,4,1\r\n"
            "3,21,22,0,0,0,1,Y\r\n,,,\r\n",
            "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\n\"a,b\",2,1,3,N,21,3,22,3,0,6,4,1\r\n"
            "3,21,22,0,0,0,1,Y\r\n,,,\r\n",
            "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N, 20 , 10 \r\n\"a,b\",2,1,3,N,21,3,22,3,0,6,4,"
            "1\r\n3,21,22,0,0, 0 ,1,N\r\n,,,\r\n"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST(SettingsFile, ReadsNamedFieldsOfTheDefaults) {
  Settings settings = ParseSettings(DefaultSettingsBytes(), STEP);
  EXPECT_EQ(settings.versionText(), "9509");
  EXPECT_EQ(settings.noticeYears(), "1993-1995");
  EXPECT_EQ(settings.gmtDifference(), "-5");
  EXPECT_EQ(settings.fields[3], "N");
  EXPECT_EQ(settings.missionFileName(), "DEMO");
  EXPECT_EQ(settings.fields[9], "20");
  EXPECT_EQ(settings.fields[29], "0");
  EXPECT_EQ(settings.fields[30], "1");
  EXPECT_EQ(settings.launchPermit(), "N");
  EXPECT_EQ(settings.defaultLaunchDate(), "");
  EXPECT_EQ(settings.defaultLandingTime(), "");
  // The same fields from a file of LF or CR line ends, as other systems write it.
  for (const char* lineEnd : {"\n", "\r"}) {
    std::string bytes = DefaultSettingsBytes();
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos;) {
      bytes.replace(at, 2, lineEnd);
    }
    EXPECT_EQ(ParseSettings(bytes, STEP).fields, settings.fields) << static_cast<int>(lineEnd[0]);
  }
}

TEST(SettingsFile, LastLineOfThreeCommasIsFourEmptyFieldsWithOrWithoutLineEnd) {
  std::string lines =
      "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
      "3,21,22,0,0,0,1,x\r\n";
  for (std::string tail : {",,,", ",,,\r\n", ",,,\r\n\r\n", ",,,\n", ",,,\r", ",,,\x1A"}) {
    Settings settings = ParseSettings(lines + tail, STEP);
    EXPECT_EQ(settings.launchPermit(), "x");
    for (int i = 32; i < 36; ++i) EXPECT_EQ(settings.fields[i], "") << i;
  }
  // A line 5 of dates: its last field ends at the end of the file.
  Settings settings = ParseSettings(lines + "a,b,c,d", STEP);
  EXPECT_EQ(settings.defaultLandingTime(), "d");
}

TEST(SettingsFile, FewerThan36FieldsFailsPastEnd) {
  std::string defaults = DefaultSettingsBytes();
  EXPECT_EQ(FailureCode(""), platform::FAIL_PAST_END);
  EXPECT_EQ(FailureCode("\r\n\r\n"), platform::FAIL_PAST_END);
  // Line 5 of only two commas: 35 fields.
  EXPECT_EQ(FailureCode(defaults.substr(0, defaults.size() - 3) + "\r\n"), platform::FAIL_PAST_END);
  // Four lines only.
  EXPECT_EQ(FailureCode(defaults.substr(0, defaults.find(",,,"))), platform::FAIL_PAST_END);
}

TEST(SettingsFile, MissingFileFailsNotFound) {
  platform::MemoryFiles files;
  try {
    ReadSettings(files, STEP);
    FAIL() << "no failure";
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_NOT_FOUND);
    EXPECT_EQ(failure.stepReference, STEP);
  }
}

TEST(SettingsFile, WriteDefaultSettingsWritesFactoryLines) {
  platform::MemoryFiles files;
  files.files[SETTINGS_FILE_NAME] = "old";
  WriteDefaultSettings(files, STEP);
  EXPECT_EQ(files.files[SETTINGS_FILE_NAME],
            "9509,1993-1995,-5,N,DEMO\r\nY,Y,N,N,20,10\r\nN,2,1,3,N,21,3,22,3,0,6,4,1\r\n"
            "3,21,22,0,0,0,1,N\r\n,,,\r\n");
}

// A failed save leaves the previous file as it was.
TEST(SettingsFile, FailedSaveKeepsPreviousFile) {
  platform::MemoryFiles memory;
  memory.files[SETTINGS_FILE_NAME] = "previous";
  Settings settings = ParseSettings(DefaultSettingsBytes(), STEP);
  platform::FailingFiles launcherDisk(memory, 1);
  EXPECT_THROW(SaveSettings(launcherDisk, settings, STEP), platform::Failure);
  platform::FailingFiles toolsDisk(memory, 1);
  EXPECT_THROW(ConsumeLaunchPermit(toolsDisk, settings, STEP), platform::Failure);
  platform::FailingFiles resetDisk(memory, 1);
  EXPECT_THROW(WriteDefaultSettings(resetDisk, STEP), platform::Failure);
  EXPECT_EQ(memory.files[SETTINGS_FILE_NAME], "previous");
}

}  // namespace
}  // namespace formats
