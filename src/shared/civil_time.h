#pragma once
// The whole-second civil calendar of the clocks: a platform::DateTime, its
// millisecond aside, in the Gregorian calendar (carried back before 1582),
// counted in seconds from 1 January 1970 00:00:00. The day numbers of the
// lists and mission files, Julian-calendar dates before 15 October 1582, are
// in day_numbers.h.

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace shared {

// The seconds from 1 January 1970 00:00:00 to the date and time, the
// millisecond ignored. Days, hours, minutes and seconds beyond their range
// carry into the next field (day 32 of January is 1 February); months must
// be 1 to 12.
std::int64_t SecondsFromDateTime(const platform::DateTime& civil);
// The date and time that many seconds from 1 January 1970 00:00:00; the
// millisecond is 0.
platform::DateTime DateTimeFromSeconds(std::int64_t seconds);
// The day of the year, 1 for 1 January.
int DayOfYear(const platform::DateTime& civil);

// "MM/DD/YYYY", the year in at least four digits with leading zeros: the form
// the date questions take.
std::string CivilDateText(const platform::DateTime& civil);
// "HH:MM:SS".
std::string CivilTimeText(const platform::DateTime& civil);
// "MM/DD/YYYY  HH:MM:SS", the two texts above with two blanks between them.
std::string CivilDateTimeText(const platform::DateTime& civil);

}  // namespace shared
