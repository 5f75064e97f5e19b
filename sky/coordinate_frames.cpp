/*
 * Converts directions between sky frames, as angle pairs and as rectangular vectors. Each pair
 * function takes its longitude-like angle from atan2, which settles the quadrant, and its
 * latitude-like angle from the clamped arcsine. The atan2 result lies between -180 and 180
 * degrees, so one added or subtracted turn is enough to bring it into range. The vector functions
 * multiply by a fixed matrix or by one built for the date.
 */
#include "sky/coordinate_frames.h"

#include <cmath>

#include "sky/angle_units.h"
#include "sky/clamped_trig.h"
#include "sky/precession_matrix.h"

namespace {

// The north galactic pole of B1950.0 (Meeus ch. 13): ra 192.25, dec 27.4;
// the galactic longitude of the north celestial pole is 123.
constexpr double kPoleRaDegrees = 192.25;
constexpr double kPoleDecDegrees = 27.4;
constexpr double kNodeLongitudeDegrees = 123.0;

double SinDeg(double degrees) { return std::sin(DegToRad(degrees)); }
double CosDeg(double degrees) { return std::cos(DegToRad(degrees)); }
double TanDeg(double degrees) { return std::tan(DegToRad(degrees)); }
double Atan2Deg(double y, double x) { return RadToDeg(std::atan2(y, x)); }
double AsinDeg(double x) { return RadToDeg(AsinClamped(x)); }

} // namespace

// Meeus eqs. 13.1 and 13.2.
CoordPair EquatorialToEcliptic(double raHours, double dec, double obliquity)
{
    double ra = HoursToDeg(raHours);
    // Both atan2 arguments are divided by cos(dec), hence the tangent; the quadrant survives
    // because that cosine is not negative for declinations from -90 to 90. For ra 6 h, dec 0 and
    // obliquity 23.44 the arguments are 0.917 and about 0, giving longitude 90, and the latitude
    // below comes to -23.44.
    double longitude = Atan2Deg(SinDeg(ra) * CosDeg(obliquity) + TanDeg(dec) * SinDeg(obliquity), CosDeg(ra));
    if (longitude < 0.0)
        longitude += 360.0;
    double latitude = AsinDeg(SinDeg(dec) * CosDeg(obliquity) - CosDeg(dec) * SinDeg(obliquity) * SinDeg(ra));
    return {longitude, latitude};
}

// Meeus eqs. 13.3 and 13.4.
CoordPair EclipticToEquatorial(double longitude, double latitude, double obliquity)
{
    // The same rotation by the opposite angle, so the obliquity terms change sign: longitude 90,
    // latitude 0 gives back 6 h and a declination equal to the obliquity.
    double raHours = RadToHours(
        std::atan2(SinDeg(longitude) * CosDeg(obliquity) - TanDeg(latitude) * SinDeg(obliquity), CosDeg(longitude)));
    if (raHours < 0.0)
        raHours += 24.0;
    double dec =
        AsinDeg(SinDeg(latitude) * CosDeg(obliquity) + CosDeg(latitude) * SinDeg(obliquity) * SinDeg(longitude));
    return {raHours, dec};
}

// Meeus eqs. 13.5 and 13.6; azimuth from the south towards the west.
CoordPair HourAngleToHorizontal(double hourAngleHours, double dec, double latitude)
{
    double h = HoursToDeg(hourAngleHours);
    // At latitude 50 and hour angle 0, a star at dec 0 has a positive second argument and azimuth
    // 0, due south, at altitude 40. At dec 80 that argument is negative, which gives azimuth 180,
    // due north, at altitude 60.
    double azimuth = Atan2Deg(SinDeg(h), CosDeg(h) * SinDeg(latitude) - TanDeg(dec) * CosDeg(latitude));
    if (azimuth < 0.0)
        azimuth += 360.0;
    double altitude = AsinDeg(SinDeg(latitude) * SinDeg(dec) + CosDeg(latitude) * CosDeg(dec) * CosDeg(h));
    return {azimuth, altitude};
}

// The inverse of eqs. 13.5 and 13.6 (Meeus ch. 13).
CoordPair HorizontalToHourAngle(double azimuth, double altitude, double latitude)
{
    double hourAngleHours = RadToHours(
        std::atan2(SinDeg(azimuth), CosDeg(azimuth) * SinDeg(latitude) + TanDeg(altitude) * CosDeg(latitude)));
    if (hourAngleHours < 0.0)
        hourAngleHours += 24.0;
    double dec = AsinDeg(SinDeg(latitude) * SinDeg(altitude) - CosDeg(latitude) * CosDeg(altitude) * CosDeg(azimuth));
    return {hourAngleHours, dec};
}

// Meeus eqs. 13.7 and 13.8, B1950.0.
CoordPair EquatorialToGalactic(double raHours, double dec)
{
    // May be negative, -107.75 for ra 20 h, but needs no folding because it only enters sines and
    // cosines.
    double fromPole = kPoleRaDegrees - HoursToDeg(raHours);
    double x =
        Atan2Deg(SinDeg(fromPole), CosDeg(fromPole) * SinDeg(kPoleDecDegrees) - TanDeg(dec) * CosDeg(kPoleDecDegrees));
    // With x between -180 and 180 this lies between 123 and 483, so only the upper end needs a
    // test: x = -100 gives 403, then 43.
    double l = 303.0 - x;
    if (l >= 360.0)
        l -= 360.0;
    double b =
        AsinDeg(SinDeg(dec) * SinDeg(kPoleDecDegrees) + CosDeg(dec) * CosDeg(kPoleDecDegrees) * CosDeg(fromPole));
    return {l, b};
}

// Meeus ch. 13, the inverse of eqs. 13.7 and 13.8, B1950.0.
CoordPair GalacticToEquatorial(double l, double b)
{
    double fromNode = l - kNodeLongitudeDegrees;
    double y =
        Atan2Deg(SinDeg(fromNode), CosDeg(fromNode) * SinDeg(kPoleDecDegrees) - TanDeg(b) * CosDeg(kPoleDecDegrees));
    // 12.25 is the pole's right ascension less half a turn. The sum lies between -167.75 and
    // 192.25, so only negative values need a turn: y = -90 gives -77.75, then 282.25.
    double ra = y + 12.25;
    if (ra < 0.0)
        ra += 360.0;
    double dec = AsinDeg(SinDeg(b) * SinDeg(kPoleDecDegrees) + CosDeg(b) * CosDeg(kPoleDecDegrees) * CosDeg(fromNode));
    return {DegToHours(ra), dec};
}

// Meeus ch. 26 (eq. 26.2 and the B1950.0 matrix that follows it).
Vec3 EclipticToFk5(Vec3 v)
{
    // Nearly a pure turn about the x axis by the obliquity: 0.9175 and 0.3978 are its cosine and
    // sine.
    return {v.x + 0.000000440360 * v.y - 0.000000190919 * v.z,
            -0.000000479966 * v.x + 0.917482137087 * v.y - 0.397776982902 * v.z,
            0.397776982902 * v.y + 0.917482137087 * v.z};
}

Vec3 EclipticToB1950(Vec3 v)
{
    // Besides the obliquity this matrix holds fifty years of precession: the 0.0122 in the first
    // row is an angle of about 0.7 degrees in radians.
    return {0.999925702634 * v.x + 0.012189716217 * v.y + 0.000011134016 * v.z,
            -0.011179418036 * v.x + 0.917413998946 * v.y - 0.397777041885 * v.z,
            -0.004859003787 * v.x + 0.397747363646 * v.y + 0.917482111428 * v.z};
}

// Meeus ch. 21, rigorous method with the starting epoch J2000.0.
Vec3 PrecessVector(Vec3 v, double jd) { return Transform(PrecessionMatrix(jd), v); }
