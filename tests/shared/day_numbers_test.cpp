/*
 * Checks the conversions between calendar dates and astronomical day numbers in both directions,
 * the date-time text made from them, and the check that a local date and time exists. Tables of
 * known instants come first. ReferenceDayNumber and ReferenceCalendar then recompute both
 * directions in plain floating point and are compared bit for bit over wide ranges. A walk through
 * the days from -4000 to 3000 compares against ERFA and an integer Julian formula, and collects
 * sample days whose local times are converted there and back. Most comparisons are exact, so
 * reordering floating-point operations can fail them.
 */
#include "shared/day_numbers.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace shared {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Joins both parts into one string, so that a table row compares the whole date and time at once.
std::string Text(const LocalDateTime& local) {
  return DateTimeTextFromParts(local.date, local.time);
}

TEST(DayNumberFromLocalDateTime, GivesTheJulianDateOfTheGmtInstant) {
  // The difference is subtracted to reach GMT: 23:00 at -5 is hour 28, or 4:00 on the next day,
  // and 01:00 at 5 is hour -4, or 20:00 on the day before.
  const struct {
    const char* date;
    const char* time;
    float gmtDifference;
    double dayNumber;
  } cases[] = {
      {"01/01/1900", "12:00:00", 0, 2415021.0},
      {"12/31/1899", "12:00:00", 0, 2415020.0},
      {"10/15/1582", "00:00:00", 0, 2299160.5},  // the first Gregorian day
      {"10/04/1582", "00:00:00", 0, 2299159.5},  // the last Julian day
      {"10/10/1582", "00:00:00", 0, 2299165.5},  // counted as Julian: 20 October
      {"10/14/1582", "00:00:00", 0, 2299169.5},
      {"03/15/-044", "00:00:00", 0, 1705425.5},  // Julian calendar, no year 0
      {"01/01/  -1", "00:00:00", 0, 1721057.5},  // 1 January 1 BC, a leap year
      {"12/31/  -1", "00:00:00", 0, 1721422.5},
      {"01/01/0001", "00:00:00", 0, 1721423.5},
      {"02/29/1000", "00:00:00", 0, 2086366.5},  // a Julian leap day
      {"01/01/2000", "12:00:00", 0, 2451545.0},
      {"02/31/1995", "00:00:00", 0, 2449779.5},  // counts on into March
      {"03/03/1995", "00:00:00", 0, 2449779.5},
      // GMT hour above 24, exactly 24, and below 0 after the difference.
      {"12/31/1999", "23:00:00", -5, 2451545.0 - 0.5 + 4.0 / 24},
      {"12/31/1999", "19:00:00", -5, 2451545.0 - 0.5},
      {"01/01/2000", "01:00:00", 5, 2451545.0 - 0.5 - 4.0 / 24},
      {"10/04/1582", "23:00:00", -5, 2299160.5 + 4.0 / 24},  // lands on 15 October GMT
      {"10/15/1582", "01:00:00", 5, 2299160.5 - 4.0 / 24},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumberFromLocalDateTime(c.date, c.time, c.gmtDifference), c.dayNumber)
        << c.date << " " << c.time << " " << c.gmtDifference;
  }
  // The expected values have seven decimals, so the tolerance is half a unit of the last one,
  // about 4 ms.
  EXPECT_NEAR(DayNumberFromLocalDateTime("07/20/1969", "20:17:40", 0), 2440423.3456019, 5e-8);
  EXPECT_NEAR(DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5), 2444707.0000347, 5e-8);
  // 1900 has no leap day in the Gregorian calendar, so 29 February counts on to the number of 1
  // March.
  EXPECT_EQ(DayNumberFromLocalDateTime("02/29/1900", "00:00:00", 0),
            DayNumberFromLocalDateTime("03/01/1900", "00:00:00", 0));
  // Day number zero is noon on 1 January 4713 BC in the Julian calendar. With no year 0 in this
  // numbering, that year is written -4713.
  EXPECT_EQ(DayNumberFromFields(1, 1, -4713, 12, 0, 0, 0), 0.0);
}

TEST(DayNumberFromLocalDateTime, KeepsTheOrderOfTheAdditionsToTheLastBit) {
  // 2415020 + n + (h + mi / 60 + s / 3600) / 24, n = 29686.5 for 12 April 1981 0h GMT.
  // This instant is one of those whose last bit depends on that order.
  const double n = 29686.5;
  const double fraction = (0 + 1.0 / 60 + 55.0 / 3600) / 24;
  const double inOrder = 2415020 + n + fraction;
  // If both orders gave the same double, the comparison below would prove nothing, so the test
  // first makes sure that this instant tells them apart.
  ASSERT_NE(inOrder, 2415020 + (n + fraction));
  EXPECT_EQ(DayNumberFromLocalDateTime("04/12/1981", "00:01:55", 0), inOrder);
}

TEST(CalendarFromDayNumber, GivesTheGmtDateWithTheFractionOfTheDay) {
  const CalendarWithFraction moon = CalendarFromDayNumber(2440423.3456019);
  EXPECT_EQ(moon.date.month, 7);
  EXPECT_EQ(moon.date.year, 1969);
  // The day field carries the time of day as well: 20.8456019 is 20 July plus the fraction.
  // Doubles of this size lie about 5e-10 apart, so the fraction is not exactly the decimal written
  // here.
  EXPECT_NEAR(moon.date.day, 20.8456019, 1e-7);
  EXPECT_NEAR(moon.fraction, 0.8456019, 1e-7);

  // The single-precision multipliers gave 02/31/1001 for this one.
  const CalendarWithFraction leap = CalendarFromDayNumber(2086366.5);
  EXPECT_EQ(leap.date.month, 2);
  EXPECT_EQ(leap.date.day, 29);
  EXPECT_EQ(leap.date.year, 1000);
  EXPECT_EQ(leap.fraction, 0);

  // Day numbers change at noon but calendar days at midnight, so number 0 is the middle of 1
  // January and gives day 1.5.
  const CalendarWithFraction zero = CalendarFromDayNumber(0);
  EXPECT_EQ(zero.date.year, -4713);
  EXPECT_EQ(zero.date.month, 1);
  EXPECT_EQ(zero.date.day, 1.5);
}

TEST(LocalDateTimeFromDayNumber, GivesTheLocalDateAndTimeToTheNearestSecond) {
  const double launch = DayNumberFromLocalDateTime("04/12/1981", "07:00:03", -5);
  const double gmt19950301 = DayNumberFromLocalDateTime("03/01/1995", "03:00:00", 0);
  const double gmt19960301 = DayNumberFromLocalDateTime("03/01/1996", "03:00:00", 0);
  const double late = DayNumberFromLocalDateTime("06/15/1995", "23:58:00", 0);
  // This instant is 23:59:59.6. Rounding to the nearest second must carry through minute, hour and
  // day to 16 June; 0.2 s earlier it is 59.4 and stays on 15 June.
  const double beforeMidnight =
      DayNumberFromLocalDateTime("06/15/1995", "23:59:59", 0) + 0.6 / 86400;
  // The difference is added to GMT here: 03:00 GMT on 1 March at -5 is 22:00 on the last day of
  // February, the 28th in 1995 and the 29th in 1996. The last row goes back 36500 days from 29
  // February 1000; a Julian century has 36525, so it lands 25 days after 29 February 900, on 25
  // March.
  const struct {
    double dayNumber;
    float gmtDifference;
    const char* text;
  } cases[] = {
      {launch, -5, "04/12/1981  07:00:03"},
      {launch, 0, "04/12/1981  12:00:03"},
      {gmt19950301, -5, "02/28/1995  22:00:00"},
      {gmt19960301, -5, "02/29/1996  22:00:00"},
      {DayNumberFromLocalDateTime("06/15/1995", "23:00:00", 0), 2, "06/16/1995  01:00:00"},
      {late, 0, "06/15/1995  23:58:00"},
      {beforeMidnight, 0, "06/16/1995  00:00:00"},
      {beforeMidnight - 0.2 / 86400, 0, "06/15/1995  23:59:59"},
      {2299165.5, 0, "10/20/1582  00:00:00"},
      {2299159.5 + 0.875, 5.5, "10/15/1582  02:30:00"},  // 4 October 21:00 GMT
      {2449779.5, 0, "03/03/1995  00:00:00"},
      {2440423.3456019, 0, "07/20/1969  20:17:40"},
      {1705425.5, 0, "03/15/-44  00:00:00"},
      {2086366.5 - 365 * 100, 0, "03/25/ 900  00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(LocalDateTimeFromDayNumber(c.dayNumber, c.gmtDifference)), c.text)
        << c.dayNumber << " " << c.gmtDifference;
  }
}

// Converting such values straight to an integer type is undefined in C++. The wording of the
// result is left open; only an empty text fails.
TEST(LocalDateTimeFromDayNumber, InstantsFarOutOfRangeGiveSomeTextInsteadOfFailing) {
  for (double dayNumber : {1e300, -1e300, INFINITE, NOT_A_NUMBER}) {
    EXPECT_FALSE(Text(LocalDateTimeFromDayNumber(dayNumber, 0)).empty());
  }
}

// Number texts start with a blank or a minus: 999 gives " 999" and keeps its blank, while -44 has
// only three characters and makes the whole text one shorter, as in the table above.
TEST(DateTimeTextFromParts, WritesTheLastFourCharactersOfTheYearsNumberText) {
  EXPECT_EQ(DateTimeTextFromParts({4, 14, 1981}, {13, 20, 56}), "04/14/1981  13:20:56");
  EXPECT_EQ(DateTimeTextFromParts({12, 31, 999}, {0, 0, 0}), "12/31/ 999  00:00:00");
  EXPECT_EQ(DateTimeTextFromParts({1, 2, -123}, {1, 2, 3}), "01/02/-123  01:02:03");
  EXPECT_EQ(DateTimeTextFromParts({1, 2, 9999}, {23, 59, 59}), "01/02/9999  23:59:59");
}

// The day count and calendar split written plainly in floating point, with
// division, as the reference for the whole-number arithmetic of the library.
double ReferenceDayNumber(double mo, double d, double y, double h, double mi, double s, float gmt) {
  // Only an hour above 24 moves to the next day. Exactly 24 and negative hours stay as they are
  // and are settled by the final sum, where -4 simply takes off 4/24 of a day.
  h = h - static_cast<double>(gmt);
  if (h > 24) {
    h -= 24;
    d += 1;
  }
  // Negative years move up by one to close the gap at year 0. January and February become months
  // 13 and 14 of the year before, which puts the leap day at the end of the counting year.
  double m = mo, yy = y;
  if (y < 0) yy += 1;
  if (mo < 3) {
    m = mo + 12;
    yy -= 1;
  }
  double b = 0;
  // The calendar is chosen from the year and month as given and the day after the carry. 4 October
  // 1582 23:00 at -5 has become day 5, still Julian, and so gets the number of 15 October
  // Gregorian.
  if (!(y < 1582 || (y == 1582 && mo < 10) || (y == 1582 && mo == 10 && d < 15))) {
    const double a = std::floor(yy / 100);
    b = 2 - a + std::floor(a / 4);
  }
  // trunc cuts towards zero, so the 0.75 makes whole negative years round down: yy = -1 gives
  // -366, the same as floor(-365.25).
  const double c =
      yy >= 0 ? std::floor(365.25 * yy) - 694025 : std::trunc(365.25 * yy - 0.75) - 694025;
  // The steps of this product are the month lengths counted from March: 122 for March and 153 for
  // April differ by 31.
  const double e = std::floor(30.6001 * (m + 1));
  // For 1 January 1900, yy is 1899 and m is 13, so c = -416, b = -12 and e = 428. With d = 1 this
  // gives n = 0.5, and noon adds the other half to reach 2415021.
  const double n = c + b + e + d - 0.5;
  return 2415020 + n + (h + mi / 60 + s / 3600) / 24;
}

CalendarWithFraction ReferenceCalendar(double dayNumber) {
  // The added half moves the change of the whole part from noon to midnight, so i counts calendar
  // days and f is the time of day.
  const double dd = dayNumber - 2415020 + 0.5;
  double i = std::floor(dd);
  const double f = dd - i;
  // 15 October 1582 has i = -115859 and 4 October has -115860, so this limit is the calendar
  // change. The correction puts back the leap days that Gregorian centuries drop, and the steps
  // below can then count in Julian years of 365.25 days.
  if (i > -115860) {
    const double a = std::floor(i / 36524.25 + 0.99835726) + 14;
    i = i + 1 + a - std::floor(a / 4);
  }
  // For i = 1, 1 January 1900, the correction above gives 13. Then b = 0, c = 429 and g = 14,
  // which leaves day 429 - 428 = 1, month 1 and year 1900.
  const double b = std::floor(i / 365.25 + 0.802601);
  const double c = i - std::floor(365.25 * b + 0.750001) + 416;
  const double g = std::floor(c / 30.6001);
  double month = g - 1;
  const double day = c - std::floor(30.6001 * g) + f;
  double year = b + 1899;
  // The month has to be final before the year is chosen, since January and February belong to the
  // year after the one counted from March. Year 0 and those before it then move down by one,
  // because the calendar has no year 0.
  if (g > 13.5) month = g - 13;
  if (month < 2.5) year = b + 1900;
  if (year < 1) year -= 1;
  return {{static_cast<int>(month), day, static_cast<int>(year)}, f};
}

TEST(DayNumbers, TheWholeNumberArithmeticGivesTheFloatingPointResultsToTheLastBit) {
  // One counter serves the loops below. Only the first few faults are printed, so a broad failure
  // does not flood the output, and the check at the end still sees the total.
  int faults = 0;
  for (double count = -2500000; count <= 2000000; count += 1) {
    for (double fraction : {0.0, 0.3, 0.99999}) {
      const double dayNumber = 2415020 + count + fraction;
      const CalendarWithFraction ours = CalendarFromDayNumber(dayNumber);
      const CalendarWithFraction reference = ReferenceCalendar(dayNumber);
      if (ours.date.month != reference.date.month || ours.date.day != reference.date.day ||
          ours.date.year != reference.date.year || ours.fraction != reference.fraction) {
        if (++faults < 5) ADD_FAILURE() << "day count " << count + fraction;
      }
    }
  }
  // These counts reach about 2.7 million years to either side, far outside the range swept above.
  for (double count : {-1e9, -123456789.0, 987654321.0, 1e9}) {
    const CalendarWithFraction ours = CalendarFromDayNumber(2415020 + count);
    const CalendarWithFraction reference = ReferenceCalendar(2415020 + count);
    EXPECT_EQ(ours.date.year, reference.date.year) << count;
    EXPECT_EQ(ours.date.day, reference.date.day) << count;
  }
  // Whole and fractional fields, months beyond 1..12 and days beyond the month.
  for (double year = -6000; year <= 6000; year += 1) {
    if (year == 0) continue;
    // Months out of range run on into neighbouring years: month 13 is January of the next year and
    // month 0 is December of the one before.
    for (double month : {-13.0, -12.0, -11.0, -1.0, 0.0, 1.0, 2.0, 3.0, 7.0, 10.0, 12.0, 13.0, 14.0,
                         99.0, 1979.0, 1980.0, 5000.0}) {
      for (double day : {1.0, 15.0, 31.0, 40.0}) {
        const double ours = DayNumberFromFields(month, day, year, 13, 7, 59, -5.5f);
        if (ours != ReferenceDayNumber(month, day, year, 13, 7, 59, -5.5f)) {
          if (++faults < 10) ADD_FAILURE() << month << "/" << day << "/" << year;
        }
      }
    }
  }
  // The same odd value stands in two fields at once, first month and year, then day and hour. An
  // hour such as 1581.75 gives up only one 24 to the day, and the rest stays in the fraction.
  for (const double field : {1.5, -2.25, 99.0, 1581.75, 1582.5, 12345678.0}) {
    EXPECT_EQ(DayNumberFromFields(field, 10, field, 1, 2, 3, 0),
              ReferenceDayNumber(field, 10, field, 1, 2, 3, 0))
        << field;
    EXPECT_EQ(DayNumberFromFields(10, field, 1582, field, 2, 3, 1),
              ReferenceDayNumber(10, field, 1582, field, 2, 3, 1))
        << field;
  }
  EXPECT_EQ(faults, 0);
}

// Julian-calendar day number of a date at 0h, by the integer method; years
// are astronomical here (0 is 1 BC).
double JulianCalendarMidnight(int year, int month, int day) {
  // a is 1 for January and February, which moves them to the end of the year before. Adding 4800
  // keeps y positive for the years used here, so integer division rounds down. 1 January of year 1
  // gives 1 + 306 + 1752000 + 1200 - 32083 - 0.5 = 1721423.5.
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083 - 0.5;
}

int MonthLength(int year, int month, bool gregorian) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Year -1 becomes 0 and is a leap year, as the table at the top expects. The century rule can
  // use the year as given, because callers ask for Gregorian lengths only from 1582 on.
  const int astronomical = year < 0 ? year + 1 : year;
  bool leap = ((astronomical % 4) + 4) % 4 == 0;
  if (gregorian) leap = leap && (year % 100 != 0 || year % 400 == 0);
  return lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

TEST(DayNumbers, EveryDayFromMinus4000To3000CountsOnByOneAgreesWithErfaAndTurnsBack) {
  std::vector<std::string> faults;
  // Keeps the first ten faults only; an empty list at the end is what passes the test.
  auto fault = [&](int y, int m, int d, const std::string& what) {
    if (faults.size() < 10) {
      std::ostringstream text;
      text << m << "/" << d << "/" << y << ": " << what;
      faults.push_back(text.str());
    }
  };
  struct Day {
    int year, month, day;
  };
  std::vector<Day> sample;
  long index = 0;
  double previous = 0;
  bool first = true;
  for (int year = -4000; year <= 3000; ++year) {
    if (year == 0) continue;
    for (int month = 1; month <= 12; ++month) {
      const bool gregorian = year > 1582 || (year == 1582 && month >= 10);
      for (int day = 1; day <= MonthLength(year, month, gregorian); ++day) {
        // The days from 5 to 14 October 1582 do not exist. With them left out, 15 October must
        // follow 4 October by exactly one.
        if (year == 1582 && month == 10 && day > 4 && day < 15) continue;
        const double midnight = DayNumberFromFields(month, day, year, 0, 0, 0, 0);
        if (!first && midnight != previous + 1) fault(year, month, day, "not one day after");
        first = false;
        previous = midnight;

        double reference;
        // eraCal2jd reckons in the Gregorian calendar for all years, so it can serve as the
        // reference only from 15 October 1582. It returns the date in two parts that have to be
        // added.
        if (year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)))) {
          double djm0, djm;
          eraCal2jd(year, month, day, &djm0, &djm);
          reference = djm0 + djm;
        } else {
          reference = JulianCalendarMidnight(year < 0 ? year + 1 : year, month, day);
        }
        if (midnight != reference) fault(year, month, day, "differs from the reference");

        const CalendarDate back = CalendarFromDayNumber(midnight).date;
        if (back.year != year || back.month != month || back.day != day) {
          fault(year, month, day, "turns back as " + DateTimeTextFromParts(back, {}));
        }
        // Keeps the days at the calendar's turns and one in 1999 of the others. The index advances
        // only for days that are not special.
        const bool special = (year == 1582 && month == 10 && (day == 4 || day == 15)) ||
                             (month == 2 && day >= 28) || (month == 12 && day == 31) ||
                             (month == 1 && day == 1 && (year == 1 || year == -1));
        if (special || ++index % 1999 == 0) sample.push_back({year, month, day});
      }
    }
  }

  // Whole-second local times at every GMT difference in half hours.
  int checked = 0;
  for (const Day& day : sample) {
    for (int halfHours = -47; halfHours <= 47; ++halfHours) {
      const float gmtDifference = halfHours / 2.0f;
      // The ends of the day, noon, and one second that varies with day and difference. Adding 47
      // keeps that sum from going negative, so the remainder is a valid second of the day.
      for (int second :
           {0, 1, 43200, 86399, (day.day * 7919 + (halfHours + 47) * 104729) % 86400}) {
        const int hour = second / 3600, minute = second / 60 % 60, s = second % 60;
        const double dayNumber =
            DayNumberFromFields(day.month, day.day, day.year, hour, minute, s, gmtDifference);
        const LocalDateTime back = LocalDateTimeFromDayNumber(dayNumber, gmtDifference);
        ++checked;
        if (back.date.year != day.year || back.date.month != day.month ||
            back.date.day != day.day || back.time.hour != hour || back.time.minute != minute ||
            back.time.second != s) {
          fault(day.year, day.month, day.day,
                "at " + std::to_string(second) + " s, difference " + std::to_string(gmtDifference) +
                    " turns back as " + DateTimeTextFromParts(back.date, back.time));
        }
      }
    }
  }
  // Fails if the sample or the loops shrink so far that an empty fault list would mean little.
  EXPECT_GT(checked, 500000);
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
}  // namespace shared

// Unlike the day count, which carries 02/31 on into March, this check refuses dates that are not
// in the calendar, the ten dropped days of 1582 among them.
TEST(LocalDateTimeExists, TakesOnlyDatesOfTheCalendarAndTimesOfTheDay) {
  struct Case {
    const char *date, *time;
    bool exists;
  };
  const Case cases[] = {
      {"02/29/2028", "10:00:00", true},  {"02/29/2027", "10:00:00", false},
      {"02/29/2000", "00:00:00", true},  {"02/29/1900", "00:00:00", false},
      {"02/29/1500", "00:00:00", true},  // a Julian leap year
      {"04/31/2027", "10:00:00", false}, {"12/31/9999", "23:59:59", true},
      {"10/04/1582", "12:00:00", true},  {"10/05/1582", "12:00:00", false},
      {"10/14/1582", "12:00:00", false}, {"10/15/1582", "00:00:00", true},
      {"01/01/0001", "00:00:00", true},  {"01/01/0000", "00:00:00", false},
      {"13/01/2000", "00:00:00", false}, {"00/10/2000", "00:00:00", false},
      {"01/00/2000", "00:00:00", false}, {"01/01/2000", "24:00:00", false},
      {"01/01/2000", "23:60:00", false}, {"01/01/2000", "23:59:60", false},
      {"01/01/-011", "05:00:00", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shared::LocalDateTimeExists(c.date, c.time), c.exists) << c.date << " " << c.time;
  }
}

// The plain-digit reading and the reading of fields in any form agree on every
// date of years at the calendar's turns (" 0:00:00" takes the second reading).
TEST(LocalDateTimeExists, BothReadingsAgree) {
  for (int year : {1, 4, 100, 400, 1500, 1582, 1583, 1600, 1700, 1900, 2000, 2023, 2024, 9999}) {
    // Months and days go one past each end, so the two readings are compared on refused dates too.
    for (int month = 0; month <= 13; ++month) {
      for (int day = 0; day <= 32; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
        EXPECT_EQ(shared::LocalDateTimeExists(date, "00:00:00"),
                  shared::LocalDateTimeExists(date, " 0:00:00"))
            << date;
      }
    }
  }
}
