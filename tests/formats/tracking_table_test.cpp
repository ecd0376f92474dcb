#include "formats/tracking_table.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/mission_file.h"
#include "platform/failure.h"

namespace formats {
namespace {

constexpr int STEP = 7;

TEST(TrackingTable, TwelveRowsAreReadAndWhatFollowsIsNotWhateverTheLineEnds) {
  for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    for (int i = 1; i <= 12; ++i) bytes += "\" Station " + std::to_string(i) + "\", 1" + lineEnd;
    TrackingTable table;
    ParseTrackingTable(bytes + "\"Station 13\",1", STEP, table);
    EXPECT_EQ(table[0], (TrackingEntry{" Station 1", "1"})) << static_cast<int>(lineEnd[0]);
    EXPECT_EQ(table[11], (TrackingEntry{" Station 12", "1"})) << static_cast<int>(lineEnd[0]);
    // The last row needs no line end.
    bytes.resize(bytes.size() - std::string(lineEnd).size());
    ParseTrackingTable(bytes, STEP, table);
    EXPECT_EQ(table[11], (TrackingEntry{" Station 12", "1"})) << static_cast<int>(lineEnd[0]);
  }
}

// A table carried from an earlier conversion keeps the rows a short file does not reach.
TEST(TrackingTable, AShortFileFailsPastEndAndKeepsTheRowsItDidNotReach) {
  TrackingTable table;
  table[5] = {"Kept", "5"};
  try {
    ParseTrackingTable("\"Perth\",12\r\n\"Madrid\"\r\n", STEP, table);
    FAIL() << "a short table was taken";
  } catch (const platform::Failure& failure) {
    EXPECT_EQ(failure.code, platform::FAIL_PAST_END);
    EXPECT_EQ(failure.stepReference, STEP);
  }
  EXPECT_EQ(table[0], (TrackingEntry{"Perth", "12"}));
  EXPECT_EQ(table[5], (TrackingEntry{"Kept", "5"}));
}

// The converter carries the table into every mission file's header; each row
// reads back from there as it was read, whatever its texts hold.
TEST(TrackingTable, EveryRowReadsBackFromTheMissionHeader) {
  MissionHeader header;
  ParseTrackingTable(
      "\"Perth\",12\r\n\"Madrid\",\"3, 4\"\r\n\"Goldstone\",\" 5 \"\r\nCan\"berra,6\"7\r\n"
      "a,b\r\nc,d\r\ne,f\r\ng,h\r\ni,j\r\nk,l\r\nm,n\r\no,\r\n",
      STEP, header.trackingTable);
  std::string written;
  WriteMissionHeader(written, header);
  const std::string rows =
      "\"Perth\",12\r\n\"Madrid\",\"3, 4\"\r\n\"Goldstone\", 5 \r\nCan\"berra,6\"7\r\n";
  EXPECT_EQ(written.substr(written.find("\"Perth"), rows.size()), rows);
  MissionFileReader reader(written, STEP);
  TrackingTable expected = header.trackingTable;
  expected[2].value = "5";  // a bare value is read without its blanks
  EXPECT_EQ(reader.ReadHeader().trackingTable, expected);
}

}  // namespace
}  // namespace formats
