/*
 * Converts between calendar fields and a signed count of seconds from 1970, and writes the fields
 * as text. Both directions pass through a whole day count of the chrono calendar, and the day of
 * the year is the difference of two such counts.
 */
#include "shared/civil_time.h"

#include <chrono>
#include <cstdio>

namespace shared {
namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days and seconds floored, so that instants before 1970 fall in their own day.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

std::int64_t SecondsFromDateTime(const platform::DateTime& civil) {
  using namespace std::chrono;
  // The first of the month, then the day and the time added as counts, so
  // that fields beyond their range carry.
  const sys_days firstOfMonth =
      year_month_day{year{civil.year}, month{static_cast<unsigned>(civil.month)}, day{1}};
  // Day 1 adds nothing, hence the - 1: day 32 of January 1970 gives 0 + 32 - 1 = 31, the count of
  // 1 February.
  const std::int64_t days = firstOfMonth.time_since_epoch().count() + civil.day - 1;
  return days * SECONDS_PER_DAY + std::int64_t{civil.hour} * 3600 +
         std::int64_t{civil.minute} * 60 + civil.second;
}

platform::DateTime DateTimeFromSeconds(std::int64_t seconds) {
  using namespace std::chrono;
  // For -1 second the floored day is -1, which leaves 86399 in the day, or 23:59:59; plain
  // division would give day 0 and a negative time.
  const std::int64_t days = FloorDivide(seconds, SECONDS_PER_DAY);
  const std::int64_t inDay = seconds - days * SECONDS_PER_DAY;
  const year_month_day date{sys_days{std::chrono::days{days}}};
  return platform::DateTime{static_cast<int>(date.year()),
                            static_cast<int>(static_cast<unsigned>(date.month())),
                            static_cast<int>(static_cast<unsigned>(date.day())),
                            static_cast<int>(inDay / 3600),
                            static_cast<int>(inDay / 60 % 60),
                            static_cast<int>(inDay % 60),
                            0};
}

int DayOfYear(const platform::DateTime& civil) {
  const platform::DateTime newYear{civil.year, 1, 1, 0, 0, 0, 0};
  const platform::DateTime midnight{civil.year, civil.month, civil.day, 0, 0, 0, 0};
  // Both instants are midnights, so the division leaves no remainder; 1 February gives 31 + 1 =
  // 32.
  return static_cast<int>((SecondsFromDateTime(midnight) - SecondsFromDateTime(newYear)) /
                          SECONDS_PER_DAY) +
         1;
}

std::string CivilDateText(const platform::DateTime& civil) {
  // Room for three int fields of up to 11 characters, two separators and the final zero.
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", civil.month, civil.day, civil.year);
  return text;
}

std::string CivilTimeText(const platform::DateTime& civil) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", civil.hour, civil.minute, civil.second);
  return text;
}

std::string CivilDateTimeText(const platform::DateTime& civil) {
  return CivilDateText(civil) + "  " + CivilTimeText(civil);
}

}  // namespace shared
