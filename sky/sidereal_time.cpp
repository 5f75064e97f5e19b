#include "sky/sidereal_time.h"

#include <cmath>

#include "sky/angle_units.h"
#include "sky/julian_date.h"
#include "sky/nutation.h"
#include "sky/obliquity.h"

namespace {

// The calendar in which CJulianDate::GetDateTime splits a JD: Julian before
// day number 2299161 (1582 October 15), Gregorian from it.
int SplitCalendarIsGregorian(double jd)
{
    double whole = 0.0;
    std::modf(jd + 0.5, &whole);
    return whole >= 2299161.0 ? 1 : 0;
}

} // namespace

// Meeus ch. 12, eq. 12.3 at 0h UT of the date, then the time of day in
// sidereal measure.
double GreenwichMeanSiderealTime(double jd)
{
    CJulianDate date;
    date.SetJd(jd);
    int year, month, day, hour, minute;
    double second;
    date.GetDateTime(year, month, day, hour, minute, second);

    double jd0 = CJulianDate::CalendarToJd(year, month, day, SplitCalendarIsGregorian(jd));
    double t = JulianCenturiesSinceJ2000(jd0);
    double theta0 =
        100.46061837 + 36000.770053608 * t + 0.000387933 * t * t - t * t * t * 2.5833118057349522e-08; // T^3 / 38710000
    double timeOfDayDegrees = minute * 0.25 + second / 240.0 + hour * 15.0;
    double theta = theta0 + 1.00273790935 * timeOfDayDegrees;
    return NormalizeHours(theta / 15.0);
}

// The equation of the equinoxes, delta psi cos(epsilon), added in hours
// (Meeus ch. 12).
double GreenwichApparentSiderealTime(double jd)
{
    double epsilon = MeanObliquity(jd) + NutationInObliquity(jd) / 3600.0;
    double equationOfEquinoxesHours = std::cos(DegToRad(epsilon)) * NutationInLongitude(jd) / 54000.0;
    return NormalizeHours(GreenwichMeanSiderealTime(jd) + equationOfEquinoxesHours);
}
