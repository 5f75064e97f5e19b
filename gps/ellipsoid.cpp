/*
 * Converts positions between geodetic and earth-centred Cartesian coordinates on a chosen
 * reference ellipsoid, and derives distances, local offsets and bearings from them. A geodetic
 * CGeoVector holds latitude in x, longitude in y, both in radians, and height in z in metres. The
 * constructor fixes the axes and the eccentricity; the other methods only read them. Distances are
 * taken between Cartesian points, and the bearing builds on the local scale, which is itself
 * measured with such distances.
 */
#include "gps/ellipsoid.h"

#include "gps/gps_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Semi-axes in metres: a equatorial, b polar.
struct Axes {
    double a;
    double b;
};

Axes AxesOfKind(int kind)
{
    switch (kind) {
    case 2:
    case 4: return {6378160.0, 6356774.719195306};  // 1/f = 298.25
    case 3: return {6378245.0, 6356863.018773047};  // Krassovsky, 1/f = 298.3
    case 5: return {6378388.0, 6356911.9461279465}; // International 1924, 1/f = 297
    default: return {6378137.0, 6356752.314245179}; // WGS-84, 1/f = 298.257223563
    }
}

double ChordLength(const CGeoVector& u, const CGeoVector& v)
{
    const double dx = u.x - v.x;
    const double dy = u.y - v.y;
    const double dz = u.z - v.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Half of 0.01 degree in radians: DegreeScale measures over 0.01 degree.
constexpr double kHalfScaleStep = 8.726646259971388e-05;

} // namespace

CEllipsoid::CEllipsoid(int kind)
{
    // An unknown kind becomes kWgs84, so m_kind always matches a supported ellipsoid.
    m_kind = (kind >= 1 && kind <= 5) ? kind : kWgs84;
    const Axes axes = AxesOfKind(m_kind);
    m_a = axes.a;
    m_b = axes.b;
    m_f = (m_a - m_b) / m_a;
    m_e2 = 2.0 * m_f - m_f * m_f;
}

CEllipsoid::~CEllipsoid() = default;

// Equals a at the equator and grows to a * a / b at the poles, about 6399594 m for WGS-84.
double CEllipsoid::PrimeVerticalRadius(double latitude) const
{
    const double s = std::sin(latitude);
    return m_a / std::sqrt(1.0 - m_e2 * s * s);
}

// The factor 1 - e2 accounts for the flattening: at a pole n * (1 - e2) is exactly b, so a point
// at height 0 lands on the polar semi-axis.
CGeoVector CEllipsoid::ToEcef(double latitude, double longitude, double height) const
{
    const double n = PrimeVerticalRadius(latitude);
    const double cosLat = std::cos(latitude);
    return {(n + height) * cosLat * std::cos(longitude), (n + height) * cosLat * std::sin(longitude),
            (n * (1.0 - m_e2) + height) * std::sin(latitude)};
}

void CEllipsoid::PointToEcef(const CGeoVector& geodetic, CGeoVector& ecef) const
{
    ecef = ToEcef(geodetic.x, geodetic.y, geodetic.z);
}

void CEllipsoid::SurfaceToEcef(const CGeoVector& geodetic, CGeoVector& ecef) const
{
    ecef = ToEcef(geodetic.x, geodetic.y, 0.0);
}

// Bowring's closed form (Bowring 1976, Survey Review 23 no. 181), written with
// atan2 so that both hemispheres keep their sign on and near the polar axis,
// and with the height as p cos(lat) + z sin(lat) - a^2 / N, which holds at
// every latitude (p / cos(lat) - N divides by zero at the poles).
void CEllipsoid::FromEcef(const CGeoVector& ecef, CGeoVector& geodetic) const
{
    // Copied first, so that the result may be written over the input.
    const double x = ecef.x;
    const double y = ecef.y;
    const double z = ecef.z;
    const double p = std::sqrt(x * x + y * y);
    if (p == 0.0) {
        // On the polar axis: the longitude is undefined and taken as 0.
        geodetic.x = (z < 0.0) ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
        geodetic.y = 0.0;
        // The centre itself, with z = 0, comes out as the north pole at height -b.
        geodetic.z = std::fabs(z) - m_b;
        return;
    }
    // The parametric latitude serves as the starting angle for a single correction step; nothing
    // is iterated.
    const double theta = std::atan2(z * m_a, p * m_b);
    const double ep2 = (m_a * m_a - m_b * m_b) / (m_b * m_b);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double latitude =
        std::atan2(z + ep2 * m_b * sinTheta * sinTheta * sinTheta, p - m_e2 * m_a * cosTheta * cosTheta * cosTheta);
    const double sinLat = std::sin(latitude);
    geodetic.x = latitude;
    geodetic.y = std::atan2(y, x);
    geodetic.z = p * std::cos(latitude) + z * sinLat - m_a * std::sqrt(1.0 - m_e2 * sinLat * sinLat);
}

// The straight line through the earth, not the way over its surface: a quarter of the WGS-84
// equator gives about 9020 km, where the arc is about 10019 km.
double CEllipsoid::Distance(const CGeoVector& p1, const CGeoVector& p2) const
{
    CGeoVector e1;
    CGeoVector e2;
    PointToEcef(p1, e1);
    PointToEcef(p2, e2);
    return ChordLength(e1, e2);
}

double CEllipsoid::SurfaceDistance(const CGeoVector& p1, const CGeoVector& p2) const
{
    return Distance({p1.x, p1.y, 0.0}, {p2.x, p2.y, 0.0});
}

CGeoVector CEllipsoid::LocalOffsets(const CGeoVector& p1, const CGeoVector& p2) const
{
    CGeoVector origin;
    CGeoVector alongMeridian;
    CGeoVector alongParallel;
    PointToEcef(p1, origin);
    // Changing one coordinate at a time, at the height of p1, separates the north part from the
    // east part. A chord has no sign, so the comparisons below supply it.
    PointToEcef({p2.x, p1.y, p1.z}, alongMeridian);
    PointToEcef({p1.x, p2.y, p1.z}, alongParallel);

    double north = ChordLength(origin, alongMeridian);
    if (p2.x < p1.x)
        north = -north;
    double east = ChordLength(origin, alongParallel);
    if (p2.y < p1.y)
        east = -east;
    return {north, east, p2.z - p1.z};
}

CGeoVector CEllipsoid::DegreeScale(const CGeoVector& p) const
{
    // Measured across 0.01 degree centred on the point, so times 100 gives metres per degree. The
    // result holds longitude in x and latitude in y, the reverse of a geodetic vector.
    const double perLongitude = Distance({p.x, p.y - kHalfScaleStep, p.z}, {p.x, p.y + kHalfScaleStep, p.z}) * 100.0;
    const double perLatitude = Distance({p.x - kHalfScaleStep, p.y, p.z}, {p.x + kHalfScaleStep, p.y, p.z}) * 100.0;
    return {perLongitude, perLatitude, 0.0};
}

double CEllipsoid::Azimuth(const CGeoVector& p1, const CGeoVector& p2) const
{
    // Without this, equal positions would reach the east == 0 case and give kGpsPi.
    if (p1.x == p2.x && p1.y == p2.y)
        return 0.0;
    const CGeoVector scale = DegreeScale(p1);
    // Radians times metres per degree is not a length, but both parts carry the same factor and
    // only their ratio is used.
    const double east = (p2.y - p1.y) * scale.x;
    const double north = (p2.x - p1.x) * scale.y;
    const double d = std::sqrt(east * east + north * north);
    if (east == 0.0)
        return (north > 0.0) ? 0.0 : kGpsPi;
    // Rounding can put |north| a hair above d.
    const double sine = std::clamp(north / d, -1.0, 1.0);
    // The arcsine is the angle above the east-west line; taken from a quarter turn it gives the
    // bearing clockwise from north. Equal north and east parts give pi/2 - pi/4 = pi/4,
    // north-east.
    if (east > 0.0)
        return 1.57079632679485 - std::asin(sine);
    // On the western side the angle is added to three quarters of a turn, so north-west gives 7
    // pi/4.
    return std::asin(sine) + 4.712388980384549;
}
