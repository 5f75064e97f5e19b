/*
 * Turns ERFA's arrays and matrices into the Vec3 and Spherical values that tests compare with the
 * series. The ephemeris functions keep only the position row of ERFA's position-velocity pair; the
 * frame functions build a matrix for the date, apply it through Rotate and, for angles, finish in
 * ToSpherical. No state is kept between calls, and the whole Julian Day goes into the first half
 * of ERFA's two-part date.
 */
#include "sky/tests/erfa_oracle.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>

namespace erfa_oracle {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

void ToArray(Vec3 v, double out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vec3 Rotate(double matrix[3][3], Vec3 v)
{
    double p[3];
    double q[3];
    ToArray(v, p);
    eraRxp(matrix, p, q);
    return {q[0], q[1], q[2]};
}

// eraC2s gives a longitude from -pi to pi, so eraAnp folds it into [0, 2 pi) before the scaling to
// degrees; the distance keeps the vector's unit.
Spherical ToSpherical(Vec3 v)
{
    double p[3];
    ToArray(v, p);
    double theta = 0.0;
    double phi = 0.0;
    eraC2s(p, &theta, &phi);
    return {eraAnp(theta) * kDegreesPerRadian, phi * kDegreesPerRadian, eraPm(p)};
}

} // namespace

Vec3 HeliocentricEarth(double jd)
{
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(jd, 0.0, pvh, pvb);
    return {pvh[0][0], pvh[0][1], pvh[0][2]};
}

Vec3 HeliocentricPlanet(int planet, double jd)
{
    double pv[2][3];
    eraPlan94(jd, 0.0, planet, pv);
    return {pv[0][0], pv[0][1], pv[0][2]};
}

Vec3 GeocentricMoon(double jd)
{
    double pv[2][3];
    eraMoon98(jd, 0.0, pv);
    return {pv[0][0], pv[0][1], pv[0][2]};
}

Spherical EclipticOfDate(Vec3 icrs, double dateJd)
{
    double rm[3][3];
    eraEcm06(dateJd, 0.0, rm);
    return ToSpherical(Rotate(rm, icrs));
}

Vec3 ToEquatorOfDate(Vec3 icrs, double dateJd)
{
    double rbp[3][3];
    eraPmat06(dateJd, 0.0, rbp);
    return Rotate(rbp, icrs);
}

Spherical EquatorOfDate(Vec3 icrs, double dateJd) { return ToSpherical(ToEquatorOfDate(icrs, dateJd)); }

double NutationInLongitudeArcsec(double jd)
{
    double dpsi = 0.0;
    double deps = 0.0;
    eraNut06a(jd, 0.0, &dpsi, &deps);
    return dpsi * kDegreesPerRadian * 3600.0;
}

double SeparationArcsec(double lon1, double lat1, double lon2, double lat2)
{
    return eraSeps(lon1 / kDegreesPerRadian, lat1 / kDegreesPerRadian, lon2 / kDegreesPerRadian,
                   lat2 / kDegreesPerRadian) *
           kDegreesPerRadian * 3600.0;
}

double LongitudeDifference(double a, double b)
{
    // fmod keeps the dividend's sign, so one turn either way is enough: 1 - 359 gives -358, then
    // 2. Exactly -180 becomes 180.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

std::vector<double> SweepDates(int count)
{
    constexpr double kFirst = 2415020.5; // 1900 January 1.0
    constexpr double kLast = 2488069.5;  // 2099 December 31.0
    std::vector<double> dates;
    double step = (kLast - kFirst) / (count - 1);
    for (int i = 0; i < count; ++i)
        dates.push_back(kFirst + i * step);
    return dates;
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

} // namespace erfa_oracle
