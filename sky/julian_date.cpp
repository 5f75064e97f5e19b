/*
 * Converts between calendar dates and Julian Days by counting days in years that begin in March.
 * Dates go in through CalendarToJd, which Set uses and which obeys the calendar flag. They come
 * out through GregorianCorrectedDay, SplitDay and DayOfMonth, which pick the calendar by day
 * number instead. The readers of one date or time field repeat that whole split on each call,
 * since only the JD and the flag are stored. Leap years and the start of the year follow the flag.
 */
#include "sky/julian_date.h"

#include <cmath>

namespace {

// Reciprocals as the nearest doubles; every division by one of these
// constants is a multiplication, so boundary cases come out the same way
// on every build.
constexpr double kOneOver36524_25 = 1.0 / 36524.25;
constexpr double kOneOver365_25 = 1.0 / 365.25;
constexpr double kOneOver30_6001 = 1.0 / 30.6001;
constexpr double kOneOver24 = 1.0 / 24.0;
constexpr double kOneOver1440 = 1.0 / 1440.0;
constexpr double kOneOver86400 = 1.0 / 86400.0;
constexpr double kOneOver275 = 1.0 / 275.0;
constexpr double kOneOver12 = 1.0 / 12.0;
constexpr double kOneOver9 = 1.0 / 9.0;

// The first day number of the Gregorian calendar (1582 October 15).
constexpr int kFirstGregorianDay = 2299161;

int Int(double x) { return CJulianDate::IntPart(x); }

// Meeus ch. 7: a day number Z to the A of the back conversion, switching to
// the Gregorian calendar at 1582 October 15.
int GregorianCorrectedDay(int z)
{
    if (z < kFirstGregorianDay)
        return z;
    // alpha counts Gregorian centuries, and the return adds back the leap days they dropped: z =
    // 2451545 gives alpha = 15, then 2451545 + 1 + 15 - 3 = 2451558.
    int alpha = Int((z - 1867216.25) * kOneOver36524_25);
    return z + 1 + alpha - Int(alpha * 0.25);
}

// Meeus ch. 7, from B = A + 1524 on: month and year, with the D and E that
// give the day of the month.
struct DayParts {
    int b;
    int d;
    int e;
    int month;
    int year;
};

DayParts SplitDay(int b)
{
    DayParts parts{};
    parts.b = b;
    // c counts years that begin in March: b = 2453082 gives c = 6715, d = 2452653 and e = 14,
    // which is 2000 January 1.
    int c = Int((parts.b - 122.1) * kOneOver365_25);
    parts.d = Int(c * 365.25);
    parts.e = Int((parts.b - parts.d) * kOneOver30_6001);
    // e runs from 4 for March to 15 for February, so 14 and 15 wrap to months 1 and 2, which fall
    // in the next calendar year.
    parts.month = parts.e > 13 ? parts.e - 13 : parts.e - 1;
    parts.year = parts.month > 2 ? c - 4716 : c - 4715;
    return parts;
}

int DayOfMonth(const DayParts& parts) { return parts.b - parts.d - Int(30.6001 * parts.e); }

// The results of CJulianDate::GetDateTime, for the single-field readers.
struct SplitDateTime {
    int year, month, day, hour, minute;
    double second;
};

SplitDateTime Split(const CJulianDate& date)
{
    SplitDateTime split{};
    date.GetDateTime(split.year, split.month, split.day, split.hour, split.minute, split.second);
    return split;
}

} // namespace

CJulianDate::CJulianDate() : jd(0.0), gregorian(1) {}

CJulianDate::CJulianDate(int year, int month, double day, int gregorianFlag) : CJulianDate()
{
    Set(year, month, day, 0.0, 0.0, 0.0, gregorianFlag);
}

CJulianDate::CJulianDate(int year, int month, double day, double hour, double minute, double second, int gregorianFlag)
    : CJulianDate()
{
    Set(year, month, day, hour, minute, second, gregorianFlag);
}

CJulianDate::CJulianDate(double julianDay) : jd(julianDay), gregorian(1) {}

void CJulianDate::Set(int year, int month, double day, double hour, double minute, double second, int gregorianFlag)
{
    gregorian = gregorianFlag;
    double d = ((minute * kOneOver1440 + second * kOneOver86400) + hour * kOneOver24) + day;
    jd = CalendarToJd(year, month, d, gregorianFlag);
}

void CJulianDate::SetJd(double julianDay) { jd = julianDay; }

void CJulianDate::GetDateTime(int& year, int& month, int& day, int& hour, int& minute, double& second) const
{
    double whole = 0.0;
    // Julian Days begin at noon; the added half day makes the whole part change at midnight.
    double fraction = std::modf(jd + 0.5, &whole);
    DayParts parts = SplitDay(GregorianCorrectedDay(static_cast<int>(whole)) + 1524);

    double dd = static_cast<double>(DayOfMonth(parts)) + fraction;
    day = static_cast<int>(dd);
    month = parts.month;
    year = parts.year;

    double f = dd - day;
    hour = Int(f * 24.0);
    // Each smaller unit is what the larger ones leave over; the seconds keep their fraction and
    // are not rounded.
    minute = Int((f - hour * kOneOver24) * 1440.0);
    second = (f - hour * kOneOver24 - minute * kOneOver1440) * 86400.0;
}

int CJulianDate::GetYear() const { return Split(*this).year; }
int CJulianDate::GetMonth() const { return Split(*this).month; }
int CJulianDate::GetDay() const { return Split(*this).day; }
int CJulianDate::GetHour() const { return Split(*this).hour; }
int CJulianDate::GetMinute() const { return Split(*this).minute; }
double CJulianDate::GetSecond() const { return Split(*this).second; }

// The shift of 1.5 puts the change at midnight and Sunday at 0: JD 2451545.0 gives 2451546 % 7 =
// 6, a Saturday. The sum must not be negative.
int CJulianDate::GetDayOfWeek() const { return static_cast<int>(jd + 1.5) % 7; }

int CJulianDate::GetDaysInMonth() const
{
    static constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    SplitDateTime split = Split(*this);
    int days = kDaysInMonth[split.month - 1];
    if (split.month == 2 && IsLeapYear(split.year, gregorian))
        ++days;
    return days;
}

int CJulianDate::GetDaysInYear() const { return IsLeapYear(GetYear(), gregorian) ? 366 : 365; }

bool CJulianDate::IsLeap() const { return IsLeapYear(GetYear(), gregorian); }

double CJulianDate::GetDayOfYear() const { return jd - CalendarToJd(GetYear(), 1, 1.0, gregorian) + 1.0; }

double CJulianDate::GetFractionalYear() const
{
    int year = GetYear();
    return year + (jd - CalendarToJd(year, 1, 1.0, gregorian)) / GetDaysInYear();
}

double CJulianDate::CalendarToJd(int year, int month, double day, int gregorianFlag)
{
    int y = year;
    int m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end.
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    int b = 0;
    if (gregorianFlag != 0) {
        int a = Int(y * 0.01);
        b = 2 - a + Int(a * 0.25);
    }
    // Gregorian 2000 January 1.5 has y = 1999, m = 13 and b = -13: 2452653 + 428 - 13 + 1.5 -
    // 1524.5 = 2451545.0.
    return static_cast<double>(Int(365.25 * (y + 4716)) + Int(30.6001 * (m + 1))) + static_cast<double>(b) + day -
           1524.5;
}

bool CJulianDate::IsLeapYear(int year, int gregorianFlag)
{
    // 1900 is a common year under Gregorian rules, as 1900 % 400 is 300, but a leap year with flag
    // 0.
    int divisor = (gregorianFlag != 0 && year % 100 == 0) ? 400 : 4;
    return year % divisor == 0;
}

void CJulianDate::DayOfYearToDate(int dayOfYear, bool leap, int& day, int& month)
{
    int k = leap ? 1 : 2;
    // January is set apart because the formula already gives month 2 for day 31. Day 60 of a leap
    // year gives month 2 and day 0 + 60 - 61 + 30 = 29.
    month = dayOfYear < 32 ? 1 : Int((k + dayOfYear) * 9 * kOneOver275 + 0.98);
    day = k * Int((month + 9) * kOneOver12) + dayOfYear - Int(275 * month * kOneOver9) + 30;
}

CCalendarDate CJulianDate::JulianToCivil(int year, int month, int day)
{
    double dayOfYear = CalendarToJd(year, month, day, 0) - CalendarToJd(year, 1, 1.0, 0) + 1.0;
    // Julian 1582 October 5 is day 278 of its year: 577460 + 278 + 1721423 = 2299161, the first
    // Gregorian day, so it comes out as October 15.
    int dayNumber = Int((year - 1) * 365.25) + static_cast<int>(dayOfYear) + 1721423;
    DayParts parts = SplitDay(GregorianCorrectedDay(dayNumber) + 1524);
    return {parts.year, parts.month, DayOfMonth(parts)};
}

CCalendarDate CJulianDate::GregorianToJulian(int year, int month, int day)
{
    int y = year;
    int m = month;
    if (month < 3) {
        y = year - 1;
        m = month + 12;
    }
    int a = Int(y * 0.01);
    // 1722521 = 365.25 x 4716 (1722519) plus the 2 of the Gregorian term.
    int b = Int(365.25 * y) + Int(30.6001 * (m + 1)) + Int(a * 0.25) + day - a + 1722521;
    // b already includes the 1524 and bypasses GregorianCorrectedDay, so the split stays Julian:
    // 1582 October 15 gives b = 2300685 and comes out as October 5.
    DayParts parts = SplitDay(b);
    return {parts.year, parts.month, DayOfMonth(parts)};
}

int CJulianDate::IntPart(double x) { return x >= 0.0 ? static_cast<int>(x) : static_cast<int>(x) - 1; }

double JulianCenturiesSinceJ2000(double jd)
{
    // 1 / 36525 as its nearest double.
    return (jd - 2451545.0) * 2.7378507871321012e-05;
}
