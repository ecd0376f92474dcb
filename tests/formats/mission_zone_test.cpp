/*
 * Round-trips zone texts through the writer and parser, then gives the parser malformed bytes.
 */
#include "formats/mission_zone.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(MissionZone, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  for (const char* text : {"-8", "5.5", "0", "+3"}) {
    EXPECT_EQ(ParseMissionZone(MissionZoneBytes(text)), text);
  }
  // The line end may be a lone LF or missing.
  EXPECT_EQ(ParseMissionZone("-5\n"), "-5");
  EXPECT_EQ(ParseMissionZone("-5"), "-5");
  // A second line refuses the whole input, even after a valid first.
  for (const char* bad : {"", "\r\n", "abc\r\n", "-5\r\n-6\r\n", "1.2.3", "--5", "\x1b[6n"}) {
    EXPECT_EQ(ParseMissionZone(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace formats
