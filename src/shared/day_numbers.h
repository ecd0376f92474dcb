#pragma once
// Calendar day numbers: an instant as its Julian Date in days, GMT, double
// precision. Dates before 15 October 1582 are Julian-calendar dates.

#include <string>
#include <string_view>

namespace shared {

inline constexpr double DAY_NUMBER_BASE = 2415020;

// Years are historical: there is no year 0, year -1 precedes year 1.
struct CalendarDate {
  int month = 1;
  double day = 1;  // whole, or with the fraction of the day where stated
  int year = 1900;
};

struct ClockTime {
  int hour = 0, minute = 0, second = 0;
};

// The day number of a local date and time ("MM/DD/YYYY", "HH:MM:SS"), whose
// fields are read with FieldValue; local time = GMT + gmtDifferenceHours.
double DayNumberFromLocalDateTime(std::string_view dateText, std::string_view timeText,
                                  float gmtDifferenceHours);
// The same from the field values themselves, for years that a four-character
// year field cannot hold (-4713).
double DayNumberFromFields(double month, double day, double year, double hour, double minute,
                           double second, float gmtDifferenceHours);

// The GMT date of an instant, the fraction of the day added to its day, and
// that fraction (0 <= fraction < 1). Instants more than a billion days from
// 1900 are taken at that distance, and one that is not a number as 1900.
struct CalendarWithFraction {
  CalendarDate date;
  double fraction = 0;
};
CalendarWithFraction CalendarFromDayNumber(double dayNumber);

// The local date (whole day) and time, to the nearest second.
struct LocalDateTime {
  CalendarDate date;
  ClockTime time;
};
LocalDateTime LocalDateTimeFromDayNumber(double dayNumber, float gmtDifferenceHours);

// "MM/DD/YYYY  HH:MM:SS"; a year below 1000 is written after a blank (" 999").
std::string DateTimeTextFromParts(const CalendarDate& date, const ClockTime& time);
// The same text appended to `out`, for loops that reuse one buffer.
void AppendDateTimeText(std::string& out, const CalendarDate& date, const ClockTime& time);

}  // namespace shared
