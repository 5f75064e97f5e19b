/*
 * Checks conversions between calendar dates and Julian Days, first on fixed dates and then against
 * ERFA over four centuries. Two rules run through the cases: going to a Julian Day, the caller's
 * flag picks the calendar, while reading a date back, the day number picks it, with the switch at
 * 2299160.5. Times of day are compared as total seconds, because a truncated split can land just
 * below a whole minute.
 */
#include "sky/julian_date.h"

#include "sky/tests/sweep_dates.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct CalendarCase {
    int year;
    int month;
    double day;
    int gregorian;
    double jd;
};

// The flag alone decides, even where it contradicts history: 1582 October 4 gives 2299159.5 with
// flag 0 and 2299149.5 with flag 1, ten days apart. Years are counted astronomically, with a year
// 0, so -584 is 585 BC.
TEST(JulianDateTest, CalendarToJdFollowsTheFlagForEveryDate)
{
    const CalendarCase cases[] = {
        {2000, 1, 1.5, 1, 2451545.0},    {1582, 10, 15.0, 1, 2299160.5},
        {1582, 10, 4.0, 0, 2299159.5},   {1582, 10, 4.0, 1, 2299149.5}, // the Gregorian term before the reform
        {1957, 10, 4.81, 1, 2436116.31}, {333, 1, 27.5, 0, 1842713.0},
        {-584, 5, 28.63, 0, 1507900.13}, {-4712, 1, 1.5, 0, 0.0},
    };
    for (const CalendarCase& c : cases) {
        EXPECT_NEAR(CJulianDate::CalendarToJd(c.year, c.month, c.day, c.gregorian), c.jd, 1e-9)
            << c.year << "-" << c.month << "-" << c.day << " flag " << c.gregorian;
    }
}

struct SplitCase {
    double jd;
    int year, month, day, hour, minute;
    double second;
};

TEST(JulianDateTest, GetDateTimeSwitchesCalendarAtTheReform)
{
    const SplitCase cases[] = {
        {2299160.5, 1582, 10, 15, 0, 0, 0.0}, {2299159.5, 1582, 10, 4, 0, 0, 0.0},
        {2451545.0, 2000, 1, 1, 12, 0, 0.0},  {2451544.5, 2000, 1, 1, 0, 0, 0.0}, // an exact midnight
        {0.0, -4712, 1, 1, 12, 0, 0.0},       {2446896.30625, 1987, 4, 10, 19, 21, 0.0},
        {1842713.0, 333, 1, 27, 12, 0, 0.0},
    };
    for (const SplitCase& c : cases) {
        CJulianDate date(c.jd);
        int year, month, day, hour, minute;
        double second;
        date.GetDateTime(year, month, day, hour, minute, second);
        EXPECT_EQ(year, c.year) << c.jd;
        EXPECT_EQ(month, c.month) << c.jd;
        EXPECT_EQ(day, c.day) << c.jd;
        // The split truncates, so 19:21 may read 19:20:59.99999.
        EXPECT_NEAR(hour * 3600.0 + minute * 60.0 + second, c.hour * 3600.0 + c.minute * 60.0 + c.second, 1e-4) << c.jd;
    }
    int year, month, day, hour, minute;
    double second;
    // At midnight the Julian Day ends in .5, which a double holds exactly, so the time fields must
    // be exactly zero and no tolerance is needed.
    CJulianDate(2451544.5).GetDateTime(year, month, day, hour, minute, second);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 0);
    EXPECT_EQ(second, 0.0);
}

TEST(JulianDateTest, SettersAndSingleFieldReaders)
{
    CJulianDate date(1987, 4, 10.0, 19.0, 21.0, 0.0, 1);
    EXPECT_NEAR(date.jd, 2446896.30625, 1e-9);
    EXPECT_EQ(date.gregorian, 1);
    EXPECT_EQ(date.GetYear(), 1987);
    EXPECT_EQ(date.GetMonth(), 4);
    EXPECT_EQ(date.GetDay(), 10);
    EXPECT_EQ(date.GetHour(), 19);
    // Minute and second are joined because truncation may give 20 minutes and 59.99999 seconds for
    // 21 minutes.
    EXPECT_NEAR(date.GetMinute() * 60.0 + date.GetSecond(), 21 * 60.0, 1e-4);

    date.SetJd(2451545.0);
    EXPECT_EQ(date.jd, 2451545.0);
    EXPECT_EQ(date.gregorian, 1);

    CJulianDate julian(333, 1, 27.5, 0);
    EXPECT_EQ(julian.gregorian, 0);
    EXPECT_NEAR(julian.jd, 1842713.0, 1e-9);

    CJulianDate empty;
    EXPECT_EQ(empty.jd, 0.0);
    EXPECT_EQ(empty.gregorian, 1);
}

TEST(JulianDateTest, GregorianFlagBeforeTheReformReadsBackInTheJulianCalendar)
{
    // 1200 March 1 (Gregorian rules) is 1200 February 23 of the Julian calendar.
    CJulianDate date(1200, 3, 1.0, 1);
    // The stored flag is 1, yet the readers go by the day number, which lies before the reform.
    // The result is seven days earlier, counted back through a 29-day February.
    EXPECT_EQ(date.GetYear(), 1200);
    EXPECT_EQ(date.GetMonth(), 2);
    EXPECT_EQ(date.GetDay(), 23);
}

TEST(JulianDateTest, DayOfWeekAndOfYear)
{
    // The weekday numbers fit a count that starts with Sunday as 0.
    EXPECT_EQ(CJulianDate(2451544.5).GetDayOfWeek(), 6); // Saturday
    EXPECT_EQ(CJulianDate(2299160.5).GetDayOfWeek(), 5); // Friday
    EXPECT_EQ(CJulianDate(2434923.5).GetDayOfWeek(), 3); // 1954 June 30, Wednesday

    // Days count from 1 and carry the time of day, so noon on January 1 is 1.5. 1988 April 22 is
    // 31 + 29 + 31 + 22 = 113.
    EXPECT_DOUBLE_EQ(CJulianDate(1978, 11, 14.0, 1).GetDayOfYear(), 318.0);
    EXPECT_DOUBLE_EQ(CJulianDate(1988, 4, 22.0, 1).GetDayOfYear(), 113.0);
    EXPECT_DOUBLE_EQ(CJulianDate(2000, 1, 1.0, 1).GetDayOfYear(), 1.0);
    EXPECT_DOUBLE_EQ(CJulianDate(2000, 1, 1.0, 12.0, 0.0, 0.0, 1).GetDayOfYear(), 1.5);
    // July 2 is day 184 of a leap year, and (184 - 1) / 366 is exactly one half.
    EXPECT_DOUBLE_EQ(CJulianDate(2000, 7, 2.0, 1).GetFractionalYear(), 2000.5);
}

TEST(JulianDateTest, LeapYearsAndMonthLengths)
{
    // The century rule applies only with flag 1, so 1900 is leap with flag 0 alone. Negative years
    // follow the same divisibility by 4: -4 is leap, -1 is not.
    EXPECT_FALSE(CJulianDate::IsLeapYear(1900, 1));
    EXPECT_TRUE(CJulianDate::IsLeapYear(1900, 0));
    EXPECT_TRUE(CJulianDate::IsLeapYear(2000, 1));
    EXPECT_TRUE(CJulianDate::IsLeapYear(-4, 1));
    EXPECT_FALSE(CJulianDate::IsLeapYear(-1, 0));

    EXPECT_EQ(CJulianDate(2000, 2, 10.0, 1).GetDaysInMonth(), 29);
    EXPECT_EQ(CJulianDate(1900, 2, 10.0, 1).GetDaysInMonth(), 28);
    EXPECT_EQ(CJulianDate(2001, 12, 31.0, 1).GetDaysInMonth(), 31);
    EXPECT_EQ(CJulianDate(2001, 4, 1.0, 1).GetDaysInMonth(), 30);
    EXPECT_EQ(CJulianDate(2000, 6, 1.0, 1).GetDaysInYear(), 366);
    EXPECT_EQ(CJulianDate(1900, 6, 1.0, 1).GetDaysInYear(), 365);
    EXPECT_TRUE(CJulianDate(2024, 6, 1.0, 1).IsLeap());
    EXPECT_FALSE(CJulianDate(2023, 6, 1.0, 1).IsLeap());
}

TEST(JulianDateTest, DayOfYearToDate)
{
    struct Case {
        int dayOfYear;
        bool leap;
        int day;
        int month;
    };
    // Day 60 is where the two kinds of year part: February 29 in a leap year, March 1 otherwise.
    const Case cases[] = {
        {60, true, 29, 2}, {60, false, 1, 3},    {31, false, 31, 1},  {1, true, 1, 1},
        {32, false, 1, 2}, {365, false, 31, 12}, {366, true, 31, 12}, {113, true, 22, 4},
    };
    for (const Case& c : cases) {
        int day = 0, month = 0;
        CJulianDate::DayOfYearToDate(c.dayOfYear, c.leap, day, month);
        EXPECT_EQ(day, c.day) << c.dayOfYear << " leap " << c.leap;
        EXPECT_EQ(month, c.month) << c.dayOfYear << " leap " << c.leap;
    }
    // Every day of both kinds of year against the calendar.
    for (int leap = 0; leap <= 1; ++leap) {
        int year = leap ? 2000 : 2001;
        for (int n = 1; n <= (leap ? 366 : 365); ++n) {
            int day = 0, month = 0;
            CJulianDate::DayOfYearToDate(n, leap != 0, day, month);
            // Day n is January 1 plus n - 1 days, so the expected date comes from the Julian Day
            // conversion and not from a second month table.
            CJulianDate date(CJulianDate::CalendarToJd(year, 1, 1.0, 1) + (n - 1));
            ASSERT_EQ(month, date.GetMonth()) << year << " day " << n;
            ASSERT_EQ(day, date.GetDay()) << year << " day " << n;
        }
    }
}

TEST(JulianDateTest, CalendarConversions)
{
    struct Case {
        CCalendarDate (*convert)(int year, int month, int day);
        CCalendarDate from;
        CCalendarDate to;
    };
    const auto toJulian = &CJulianDate::GregorianToJulian;
    const auto toCivil = &CJulianDate::JulianToCivil;
    // The gap between the calendars is 10 days in 1582 and 13 days from 1900 March 1 (Julian) on,
    // so 2000 January 1 goes back to 1999 December 19. Converting to the civil calendar leaves
    // 1582 October 4 alone, but moves October 5 to October 15.
    const Case cases[] = {
        {toJulian, {1582, 10, 15}, {1582, 10, 5}}, {toJulian, {2000, 1, 1}, {1999, 12, 19}},
        {toJulian, {1900, 3, 14}, {1900, 3, 1}},   {toCivil, {1582, 10, 5}, {1582, 10, 15}},
        {toCivil, {1582, 10, 4}, {1582, 10, 4}},   {toCivil, {2000, 12, 19}, {2001, 1, 1}},
        {toCivil, {2000, 12, 25}, {2001, 1, 7}},
    };
    for (const Case& c : cases) {
        CCalendarDate d = c.convert(c.from.year, c.from.month, c.from.day);
        std::string from =
            std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + "-" + std::to_string(c.from.day);
        EXPECT_EQ(d.year, c.to.year) << from;
        EXPECT_EQ(d.month, c.to.month) << from;
        EXPECT_EQ(d.day, c.to.day) << from;
    }
}

// Not a floor: any negative input is truncated and then lowered by one, so -2.0 gives -3 just as
// -2.5 does.
TEST(JulianDateTest, IntPartRoundsNegativeWholeNumbersDownToo)
{
    EXPECT_EQ(CJulianDate::IntPart(-2.0), -3);
    EXPECT_EQ(CJulianDate::IntPart(-2.5), -3);
    EXPECT_EQ(CJulianDate::IntPart(0.0), 0);
    EXPECT_EQ(CJulianDate::IntPart(2.9), 2);
}

// 1800 to 2200 against ERFA's calendar routines (Gregorian calendar): the day
// numbers are exact, the times of day agree to the resolution of a JD double.
TEST(JulianDateTest, AgreesWithErfaFrom1800To2200)
{
    double worstJdDays = 0.0;
    double worstSeconds = 0.0;
    for (double jd : SweepDates1800To2200(4000)) {
        int iy, im, id;
        double fd;
        // A status of 0 means ERFA accepted the date; the assertion stops the test before the
        // outputs are used.
        ASSERT_EQ(eraJd2cal(jd, 0.0, &iy, &im, &id, &fd), 0);

        CJulianDate date(jd);
        int year, month, day, hour, minute;
        double second;
        date.GetDateTime(year, month, day, hour, minute, second);
        ASSERT_EQ(year, iy) << jd;
        ASSERT_EQ(month, im) << jd;
        ASSERT_EQ(day, id) << jd;
        double seconds = hour * 3600.0 + minute * 60.0 + second;
        worstSeconds = std::fmax(worstSeconds, std::fabs(seconds - fd * 86400.0));

        double mjd0, mjd;
        ASSERT_EQ(eraCal2jd(iy, im, id, &mjd0, &mjd), 0);
        double ours = CJulianDate::CalendarToJd(iy, im, id + fd, 1);
        worstJdDays = std::fmax(worstJdDays, std::fabs(ours - (mjd0 + mjd + fd)));
        // Whole dates fall on midnight, a value ending in .5 that a double holds exactly, so
        // equality is required here, while the fractional day above gets a tolerance.
        ASSERT_EQ(CJulianDate::CalendarToJd(iy, im, id, 1), mjd0 + mjd);
    }
    std::printf("calendar vs eraJd2cal: time of day %.3g s; vs eraCal2jd: %.3g days\n", worstSeconds, worstJdDays);
    EXPECT_LT(worstSeconds, 1e-4); // a JD double near 2.4e6 resolves 4e-5 s
    EXPECT_LT(worstJdDays, 1e-9);
}

} // namespace
