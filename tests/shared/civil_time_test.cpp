#include "shared/civil_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace shared {
namespace {

std::vector<int> Fields(const platform::DateTime& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// Seconds and dates both ways, across leap days, centuries and 1970.
TEST(CivilTimeTest, SecondsAndDatesBothWays) {
  struct Case {
    platform::DateTime civil;
    std::int64_t seconds;
  };
  for (const Case& c : {
           Case{{1970, 1, 1, 0, 0, 0}, 0}, Case{{1969, 12, 31, 23, 59, 59}, -1},
           Case{{1996, 2, 29, 12, 0, 0}, 825595200}, Case{{2000, 3, 1, 0, 0, 0}, 951868800},
           Case{{1900, 3, 1, 0, 0, 0}, -2203891200},    // 1900 has no 29 February
           Case{{1582, 10, 4, 0, 0, 0}, -12220243200},  // Gregorian before 1582 as well
       }) {
    EXPECT_EQ(SecondsFromDateTime(c.civil), c.seconds) << CivilDateTimeText(c.civil);
    EXPECT_EQ(Fields(DateTimeFromSeconds(c.seconds)), Fields(c.civil)) << c.seconds;
  }
}

// Fields beyond their range carry, which is how a time is moved on.
TEST(CivilTimeTest, FieldsBeyondTheirRangeCarry) {
  struct Case {
    platform::DateTime given, carried;
  };
  for (const Case& c : {
           Case{{1996, 2, 28, 23, 65, 0}, {1996, 2, 29, 0, 5, 0}},
           Case{{1997, 2, 28, 24, 0, 0}, {1997, 3, 1, 0, 0, 0}},
           Case{{1996, 12, 31, 23, 59, 60}, {1997, 1, 1, 0, 0, 0}},
           Case{{1900, 2, 20, 0, 0, 0 + 9 * 86400}, {1900, 3, 1, 0, 0, 0}},
           Case{{2024, 4, 41, 0, 0, 0}, {2024, 5, 11, 0, 0, 0}},
       }) {
    EXPECT_EQ(Fields(DateTimeFromSeconds(SecondsFromDateTime(c.given))), Fields(c.carried))
        << CivilDateTimeText(c.carried);
  }
}

TEST(CivilTimeTest, DayOfYear) {
  EXPECT_EQ(DayOfYear({1997, 1, 1, 23, 0, 0}), 1);
  EXPECT_EQ(DayOfYear({1996, 3, 1, 0, 0, 0}), 61);
  EXPECT_EQ(DayOfYear({1997, 3, 1, 0, 0, 0}), 60);
  EXPECT_EQ(DayOfYear({1996, 12, 31, 0, 0, 0}), 366);
}

// The year keeps four digits with leading zeros, as the date questions take it.
TEST(CivilTimeTest, TextsInTheFormsTheQuestionsTake) {
  EXPECT_EQ(CivilDateTimeText({1981, 4, 12, 7, 0, 3}), "04/12/1981  07:00:03");
  EXPECT_EQ(CivilDateText({999, 12, 31, 0, 0, 0}), "12/31/0999");
  EXPECT_EQ(CivilTimeText({2000, 1, 1, 0, 5, 9}), "00:05:09");
  EXPECT_EQ(CivilDateText({10000, 1, 2, 0, 0, 0}), "01/02/10000");
}

}  // namespace
}  // namespace shared
