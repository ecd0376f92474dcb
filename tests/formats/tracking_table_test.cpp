/*
 * Feeds text straight to ParseTrackingTable and checks which of the table's rows it fills: twelve
 * from a longer text, and from a shorter one those read before it fails, with a later row left
 * alone.
 */
#include "formats/tracking_table.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"

namespace formats {
namespace {

constexpr int STEP = 7;

TEST(TrackingTable, TwelveRowsAreReadAndWhatFollowsIsNot) {
  std::string bytes;
  // The blank after the comma is outside quotes and is dropped from the value; the one inside the
  // quotes stays in the name.
  for (int i = 1; i <= 13; ++i) bytes += "\" Station " + std::to_string(i) + "\", 1" + "\r\n";
  TrackingTable table;
  ParseTrackingTable(bytes, STEP, table);
  EXPECT_EQ(table[0], (TrackingEntry{" Station 1", "1"}));
  EXPECT_EQ(table[11], (TrackingEntry{" Station 12", "1"}));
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

}  // namespace
}  // namespace formats
