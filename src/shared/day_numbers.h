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

// The instants every program of the suite can show and write: the clock takes
// day numbers from 0 to 4,400,000 (to the year 7333) and the calendar file
// years 1 to 9999 of GMT. The range lies inside both, starting a day into
// year 1 (Gregorian, as the clock counts) so that a local time at any GMT
// difference stays in year 1.
struct DayNumberRange {
  double first, last;
  bool Holds(double dayNumber) const { return dayNumber >= first && dayNumber <= last; }
};
inline constexpr DayNumberRange SHOWN_DAY_NUMBERS{1721426.5, 4400000};

// Whether a month, day and year name a day of the suite's calendar: years 1 to
// 9999, Julian before 15 October 1582 and Gregorian from then (the ten days
// between left out), the day within its month. The one rule of which days
// exist: the validators, the editor and the converter ask it.
bool DayExists(int month, int day, int year);

// Whether "MM/DD/YYYY" and "HH:MM:SS", their fields read as
// DayNumberFromLocalDateTime reads them, are a date of the suite's calendar
// (Julian before 15 October 1582) in years 1 to 9999 and a time of the day:
// whole fields, a month of 1 to 12, a day the month has, hours 0 to 23,
// minutes and seconds 0 to 59.
bool LocalDateTimeExists(std::string_view dateText, std::string_view timeText);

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
