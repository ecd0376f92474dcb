/*
 * Checks the text form of a live count: a planned launch, a launch and, during a hold, the time it
 * began. The tests write records to bytes, compare the exact lines, and read the bytes back to an
 * equal record. Altered bytes must give no record at all.
 */
#include "formats/live_state_file.h"

#include <gtest/gtest.h>

#include "shared/civil_time.h"

namespace formats {
namespace {

// The seconds from Julian Date 0 of a GMT date and time.
std::int64_t At(int year, int month, int day, int hour, int minute, int second) {
  // A Julian day begins at noon, so 1970-01-01 00:00 is Julian Date 2440587.5: 2440587 days and
  // 43200 seconds. The days alone make 210,866,716,800 seconds, too many for 32 bits, hence the
  // 64-bit factor.
  return shared::SecondsFromDateTime({year, month, day, hour, minute, second, 0}) +
         2440587 * std::int64_t{86400} + 43200;
}

TEST(LiveStateFile, WritesFourLines) {
  const LiveStateRecord counting{At(1996, 6, 30, 16, 3, 30), At(1996, 6, 30, 16, 4, 40), {}};
  EXPECT_EQ(LiveStateFileBytes(counting),
            "VANTORIX LIVE COUNT\r\n"
            "PLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\n"
            "LAUNCH 06/30/1996 16:04:40 GMT\r\n"
            "COUNTING\r\n");
  LiveStateRecord holding = counting;
  holding.holdingSince = At(1996, 6, 30, 15, 0, 0);
  // The first three lines take 21, 40 and 32 bytes with their line ends, so the fourth starts at
  // 93.
  EXPECT_EQ(LiveStateFileBytes(holding).substr(93), "HOLDING SINCE 06/30/1996 15:00:00 GMT\r\n");
}

TEST(LiveStateFile, ReadsBackWhatItWritesWhateverTheLineEnds) {
  // The launch lies a year before the planned one, and the reader accepts it: it sets no order
  // between the times.
  const LiveStateRecord record{At(1996, 6, 30, 16, 3, 30), At(1995, 5, 26, 16, 3, 30),
                               At(1996, 2, 29, 23, 59, 59)};
  std::string bytes = LiveStateFileBytes(record);
  EXPECT_EQ(ParseLiveStateFile(bytes), record);
  std::string lf = bytes;
  std::erase(lf, '\r');
  EXPECT_EQ(ParseLiveStateFile(lf), record);
  std::string cr = bytes;
  std::erase(cr, '\n');
  EXPECT_EQ(ParseLiveStateFile(cr), record);
  // The last line end may be missing.
  EXPECT_EQ(ParseLiveStateFile(bytes.substr(0, bytes.size() - 2)), record);
  // Nothing, a fifth line, a first line without its first letter, and a time that has become
  // "230:99".
  for (std::string bad : {std::string(), bytes + "MORE\r\n", bytes.substr(1),
                          bytes.substr(0, bytes.size() - 12) + "0:99 GMT\r\n"}) {
    EXPECT_FALSE(ParseLiveStateFile(bad)) << bad;
  }
  // A day or time that does not exist is damage, not a carry into the next field.
  for (const char* launch : {"13/01/1996 00:00:00", "00/10/1996 00:00:00", "02/29/1997 00:00:00",
                             "04/31/1996 00:00:00", "06/30/1996 24:00:00", "06/30/1996 23:60:00"}) {
    std::string bad = "VANTORIX LIVE COUNT\r\nPLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\nLAUNCH " +
                      std::string(launch) + " GMT\r\nCOUNTING\r\n";
    EXPECT_FALSE(ParseLiveStateFile(bad)) << launch;
  }
  // 2000 is a leap year although it is divisible by 100, because it is divisible by 400.
  EXPECT_EQ(ParseLiveStateFile("VANTORIX LIVE COUNT\r\nPLANNED LAUNCH 06/30/1996 16:03:30 GMT\r\n"
                               "LAUNCH 02/29/2000 23:59:59 GMT\r\nCOUNTING\r\n"),
            (LiveStateRecord{At(1996, 6, 30, 16, 3, 30), At(2000, 2, 29, 23, 59, 59), {}}));
}

}  // namespace
}  // namespace formats
