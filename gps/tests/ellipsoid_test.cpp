/*
 * Checks CEllipsoid against known geodetic figures, and the degree and radian conversions of
 * CGeoVector. A geodetic vector holds latitude, longitude and height in x, y and z, while an
 * earth-centred one holds metres along the axes. The ellipsoid takes angles in radians, so cases
 * written in degrees are multiplied by kDegree first. Fixed figures pin the single directions, and
 * a round trip through both covers the five kinds at many latitudes and heights.
 */
#include "gps/ellipsoid.h"

#include "gps/gps_angles.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(Ellipsoid, KindsHaveTheirAxesAndFlattening)
{
    struct Case {
        int kind;
        double a, inverseFlattening;
    };
    const Case cases[] = {
        {1, 6378137.0, 298.257223563},
        {2, 6378160.0, 298.25},
        {3, 6378245.0, 298.3},
        {4, 6378160.0, 298.25},
        {5, 6378388.0, 297.0},
        // Kinds outside 1..5 are WGS-84.
        {0, 6378137.0, 298.257223563},
        {9, 6378137.0, 298.257223563},
    };
    for (const Case& c : cases) {
        const CEllipsoid e(c.kind);
        EXPECT_EQ(e.GetSemiMajorAxis(), c.a) << c.kind;
        EXPECT_NEAR(1.0 / e.GetFlattening(), c.inverseFlattening, 1e-6) << c.kind;
        // For WGS-84 the flattening 0.00335281 gives 2f - f * f = 0.00669438.
        EXPECT_DOUBLE_EQ(e.GetEccentricitySquared(), 2 * e.GetFlattening() - e.GetFlattening() * e.GetFlattening());
    }
}

TEST(Ellipsoid, EarthCentredCoordinatesOfKnownPoints)
{
    const CEllipsoid wgs84(CEllipsoid::kWgs84);
    struct Case {
        double latitude, longitude, height;
        double x, y, z;
    };
    // At longitude 90 the equatorial radius plus the height, 6378137 + 100, lies on y; at the
    // south pole z is -(6356752.314 + 10). At 45 degrees x and y are the prime vertical radius
    // times cos 45 * cos 45, half of it.
    const Case cases[] = {
        {0, 0, 0, 6378137.0, 0, 0},
        {0, 90, 100, 0, 6378237.0, 0},
        {90, 0, 0, 0, 0, 6356752.314245179},
        {-90, 0, 10, 0, 0, -6356762.314245179},
        // The prime vertical radius at 45 degrees is 6388838.2901 m.
        {45, 45, 0, 3194419.145061, 3194419.145061, 4487348.408866},
    };
    for (const Case& c : cases) {
        const CGeoVector ecef = wgs84.ToEcef(c.latitude * kDegree, c.longitude * kDegree, c.height);
        EXPECT_NEAR(ecef.x, c.x, 1e-6) << c.latitude << " " << c.longitude;
        EXPECT_NEAR(ecef.y, c.y, 1e-6) << c.latitude << " " << c.longitude;
        EXPECT_NEAR(ecef.z, c.z, 1e-6) << c.latitude << " " << c.longitude;
    }
    // The surface form ignores the height.
    CGeoVector surface;
    wgs84.SurfaceToEcef({0.0, 0.0, 5000.0}, surface);
    EXPECT_EQ(surface.x, 6378137.0);
}

TEST(Ellipsoid, RoundTripsOverLatitudesHeightsAndKinds)
{
    // The list crowds the poles and the equator, where a cosine or the latitude itself nears zero.
    const double latitudes[] = {-90, -89.999999, -89, -60, -45, -10, -1e-9, 0, 1e-9, 23.4, 45, 60, 89, 89.999999, 90};
    const double heights[] = {-400, 0, 1, 8848, 35000};
    for (int kind = 1; kind <= 5; ++kind) {
        const CEllipsoid e(kind);
        for (double latitude : latitudes) {
            for (double height : heights) {
                // At a pole every longitude names the same point, so the one given could not be
                // told from the coordinates; 0 is what is expected back.
                const double longitude = (std::fabs(latitude) == 90) ? 0.0 : 123.4 * kDegree;
                CGeoVector ecef;
                CGeoVector back;
                e.PointToEcef({latitude * kDegree, longitude, height}, ecef);
                e.FromEcef(ecef, back);
                // 1e-11 rad is about 0.06 mm on the ground, close to the 0.1 mm allowed for the
                // height.
                EXPECT_NEAR(back.x, latitude * kDegree, 1e-11) << kind << " " << latitude << " " << height;
                EXPECT_NEAR(back.y, longitude, 1e-12) << kind << " " << latitude << " " << height;
                EXPECT_NEAR(back.z, height, 1e-4) << kind << " " << latitude << " " << height;
            }
        }
    }
}

TEST(Ellipsoid, FromEcefAtThePolesKeepsTheHemisphere)
{
    const CEllipsoid wgs84(CEllipsoid::kWgs84);
    const double b = wgs84.GetSemiMinorAxis();
    struct Case {
        CGeoVector ecef;
        double latitude, height;
    };
    // The height is positive outside the ellipsoid in both hemispheres: z = -b - 100 is 100 m
    // above the south pole. A sideways step of 1e-9 m turns the latitude by some 1.6e-16 rad,
    // within the 1e-15 allowed.
    const Case cases[] = {
        {{0, 0, b}, std::numbers::pi / 2, 0},
        {{0, 0, -b - 100}, -std::numbers::pi / 2, 100},
        {{1e-9, 0, b + 5}, std::numbers::pi / 2, 5},
        {{0, -1e-9, -b}, -std::numbers::pi / 2, 0},
    };
    for (const Case& c : cases) {
        CGeoVector geodetic;
        wgs84.FromEcef(c.ecef, geodetic);
        EXPECT_NEAR(geodetic.x, c.latitude, 1e-15) << c.ecef.z;
        EXPECT_NEAR(geodetic.z, c.height, 1e-8) << c.ecef.z;
    }
}

TEST(Ellipsoid, DistancesOffsetsAndScales)
{
    const CEllipsoid wgs84(CEllipsoid::kWgs84);
    const CGeoVector low{52 * kDegree, 5 * kDegree, 0};
    const CGeoVector high{52 * kDegree, 5 * kDegree, 250};
    EXPECT_NEAR(wgs84.Distance(low, high), 250.0, 1e-8);
    EXPECT_EQ(wgs84.SurfaceDistance(low, high), 0.0);

    const CGeoVector northEast{52.01 * kDegree, 5.01 * kDegree, 20};
    const CGeoVector offsets = wgs84.LocalOffsets(low, northEast);
    // 0.01 degree is about 1113 m along the meridian; the parallel is shorter by cos 52 = 0.616,
    // which leaves about 686 m.
    EXPECT_NEAR(offsets.x, 1113.0, 1.0); // metres north
    EXPECT_NEAR(offsets.y, 686.5, 1.0);  // metres east
    EXPECT_EQ(offsets.z, 20.0);
    const CGeoVector back = wgs84.LocalOffsets(northEast, low);
    EXPECT_LT(back.x, 0.0);
    EXPECT_LT(back.y, 0.0);
    EXPECT_EQ(back.z, -20.0);

    // A degree at the equator: 111319.49 m along it, 110574.3 m across it.
    const CGeoVector scale = wgs84.DegreeScale({0, 0, 0});
    // Here x belongs to a degree of longitude and y to one of latitude, the other way round from
    // LocalOffsets, where x is north.
    EXPECT_NEAR(scale.x, 111319.49, 0.01);
    EXPECT_NEAR(scale.y, 110574.3, 0.1);
    EXPECT_EQ(scale.z, 0.0);
}

TEST(Ellipsoid, AzimuthFromNorthThroughEast)
{
    const CEllipsoid wgs84(CEllipsoid::kWgs84);
    const CGeoVector here{52 * kDegree, 5 * kDegree, 0};
    const auto toward = [&](double north, double east) {
        return wgs84.Azimuth(here, {here.x + north * kDegree, here.y + east * kDegree, 0});
    };
    EXPECT_EQ(toward(0, 0), 0.0);
    EXPECT_EQ(toward(1, 0), 0.0);
    // These are exact comparisons with constants slightly below the true multiples of pi: the one
    // for south is about 9e-14 short, so std::numbers::pi would not pass.
    EXPECT_EQ(toward(-1, 0), 3.1415926535897);
    EXPECT_EQ(toward(0, 1), 1.57079632679485);
    EXPECT_EQ(toward(0, -1), 4.712388980384549);
    // North-east where a degree of longitude is 0.616 of a degree of latitude.
    EXPECT_NEAR(toward(0.616, 1), std::numbers::pi / 4, 0.01);
    EXPECT_NEAR(toward(-0.616, -1), 5 * std::numbers::pi / 4, 0.01);
}

TEST(GeoVector, DegreesAndRadiansConvertTheAnglesOnly)
{
    const CGeoVector radians = GeoDegreesToRadians({180, -90, 12.5});
    EXPECT_EQ(radians.x, 180 * kGpsRadiansPerDegree);
    EXPECT_EQ(radians.y, -90 * kGpsRadiansPerDegree);
    EXPECT_EQ(radians.z, 12.5);
    const CGeoVector degrees = GeoRadiansToDegrees({1, -2, -3});
    EXPECT_EQ(degrees.x, kGpsDegreesPerRadian);
    EXPECT_EQ(degrees.y, -2 * kGpsDegreesPerRadian);
    EXPECT_EQ(degrees.z, -3);
}

} // namespace
