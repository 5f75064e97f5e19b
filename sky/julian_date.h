// A moment as a Julian Day, to and from calendar dates.
//
// Meeus, Astronomical Algorithms (2nd ed.), ch. 7: calendar date to JD and
// back, day of the week, day of the year. Divisions by constants are
// multiplications by the nearest double to the reciprocal, so results at
// exact boundaries are reproducible.
#pragma once

struct CCalendarDate {
    int year;
    int month; // 1..12
    int day;   // 1..31
};

class CJulianDate {
public:
    CJulianDate();
    CJulianDate(int year, int month, double day, int gregorian);
    CJulianDate(int year, int month, double day, double hour, double minute, double second, int gregorian);
    explicit CJulianDate(double jd);

    // Stores the calendar flag, then the JD of the date and time of day.
    void Set(int year, int month, double day, double hour, double minute, double second, int gregorian);
    // Sets the JD only; the calendar flag is kept.
    void SetJd(double jd);

    // Splits the JD into a civil date (Julian calendar before JD 2299160.5,
    // Gregorian from it, whatever the flag) and a time of day.
    void GetDateTime(int& year, int& month, int& day, int& hour, int& minute, double& second) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    double GetSecond() const;

    int GetDayOfWeek() const; // 0 = Sunday .. 6 = Saturday
    int GetDaysInMonth() const;
    int GetDaysInYear() const;
    bool IsLeap() const;
    double GetDayOfYear() const; // 1.0 at 0h of January 1, with the fraction of the day
    double GetFractionalYear() const;

    // JD of a calendar date whose day carries the fraction of the day. The
    // Gregorian term follows the flag alone, for every date.
    static double CalendarToJd(int year, int month, double day, int gregorian);
    static bool IsLeapYear(int year, int gregorian);
    static void DayOfYearToDate(int dayOfYear, bool leap, int& day, int& month);
    // A Julian-calendar date to the civil calendar (Julian before 1582
    // October 15, Gregorian from then).
    static CCalendarDate JulianToCivil(int year, int month, int day);
    // A Gregorian-calendar date to the Julian calendar.
    static CCalendarDate GregorianToJulian(int year, int month, int day);
    // Meeus's INT: truncation for x >= 0, truncation minus one for x < 0, so
    // -2.0 gives -3.
    static int IntPart(double x);

    double jd;     // Julian Day, days
    int gregorian; // non-zero: Gregorian rules; 0: Julian calendar
};

// T: Julian centuries of 36525 days from J2000.0 (JD 2451545.0).
double JulianCenturiesSinceJ2000(double jd);
