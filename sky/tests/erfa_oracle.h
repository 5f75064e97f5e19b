#pragma once

// Reference positions from ERFA for the sky model's tests: the same quantities
// the series give, built from ERFA's ephemerides and frame matrices. ERFA is
// given the test's Julian Day as its own time argument, so the comparison
// measures the theories alone, not a time scale.

#include <string>
#include <vector>

#include "sky/vec3.h"

namespace erfa_oracle {

// Longitude-like angle, latitude-like angle (degrees), distance.
struct Spherical {
    double lon;
    double lat;
    double distance;
};

// Heliocentric Earth (eraEpv00), ICRS axes, AU.
Vec3 HeliocentricEarth(double jd);
// Heliocentric planet 1 Mercury, 2 Venus, 4 Mars ... 8 Neptune (eraPlan94), ICRS axes, AU.
Vec3 HeliocentricPlanet(int planet, double jd);
// Geocentric Moon (eraMoon98), GCRS axes, AU.
Vec3 GeocentricMoon(double jd);

// An ICRS vector on the mean ecliptic and equinox of a date (eraEcm06), and on
// the mean equator and equinox of a date (eraPmat06).
Spherical EclipticOfDate(Vec3 icrs, double dateJd);
Spherical EquatorOfDate(Vec3 icrs, double dateJd);
Vec3 ToEquatorOfDate(Vec3 icrs, double dateJd);

// Nutation in longitude, arcseconds (IAU 2000A as adjusted for 2006).
double NutationInLongitudeArcsec(double jd);

// Angle between two directions given in degrees, arcseconds.
double SeparationArcsec(double lon1, double lat1, double lon2, double lat2);
// a - b folded into (-180, 180], degrees.
double LongitudeDifference(double a, double b);

// The dates of the comparisons: count dates spread evenly over 1900 to 2099
// (for a few hundred, the step is no whole number of days, so the time of day
// varies too).
std::vector<double> SweepDates(int count);

// A measured difference for the test report, to three significant digits.
std::string Figure(double value);

} // namespace erfa_oracle
