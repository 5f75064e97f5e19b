/*
 * Checks CGpsPoint's reading and writing of NMEA angles, its texts, its assignment and its quick
 * earth geometry. Angles are held in radians, so figures in degrees are converted on the way in.
 * The geometry is compared partly with fixed metres and partly with values built from the point's
 * own EarthRadius and ParallelFactor, which have a test of their own.
 */
#include "gps/gps_point.h"

#include "gps/gps_angles.h"
#include "gps_test_time.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Slightly below pi / 180 = 0.01745329251994; the parsed angles are compared exactly, so the true
// quotient would not match.
constexpr double kNmeaFactor = 0.01745329251388889;

TEST(GpsPoint, ParsesNmeaAngles)
{
    // The two digits before the point are minutes and what precedes them is degrees, so both two
    // and three degree digits are read: 44 and 4.14066 here, 121 and 18.85478 next.
    EXPECT_EQ(CGpsPoint::ParseNmeaAngle(u"4404.14066"), (44 + 4.14066 / 60) * kNmeaFactor);
    EXPECT_EQ(CGpsPoint::ParseNmeaAngle(u"12118.85478"), (121 + 18.85478 / 60) * kNmeaFactor);
    EXPECT_EQ(CGpsPoint::ParseNmeaAngle(u"00000.0000"), 0.0);
    EXPECT_EQ(CGpsPoint::ParseNmeaAngle(u"0530"), (5 + 30 / 60.0) * kNmeaFactor);

    const CGpsPoint point(u"3747.0873", u"17518.8938");
    EXPECT_EQ(point.latitude, (37 + 47.0873 / 60) * kNmeaFactor);
    EXPECT_EQ(point.longitude, (175 + 18.8938 / 60) * kNmeaFactor);
    EXPECT_EQ(point.altitude, 0.0);
    EXPECT_EQ(point.speed, 0.0);
}

TEST(GpsPoint, FormatsNmeaNotation)
{
    struct Case {
        double latitudeDegrees, longitudeDegrees;
        const char16_t* text;
    };
    // The sign becomes the letter and the fraction minutes: -33.5 gives 33 and 0.5 * 60 = 30, so
    // "3330.0000,S". Degrees get no leading zeros, and a zero longitude counts as E.
    const Case cases[] = {
        {-33.5, -70.25, u"3330.0000,S,7015.0000,W"},
        {5.5, 0.0, u"530.0000,N,0.0000,E"},
        {52.85, 175.3, u"5251.0000,N,17518.0000,E"},
    };
    for (const Case& c : cases) {
        const CGpsPoint point(c.latitudeDegrees * kGpsRadiansPerDegree, c.longitudeDegrees * kGpsRadiansPerDegree, 0);
        EXPECT_EQ(point.FormatNmea(), CString(c.text)) << c.latitudeDegrees;
    }
}

TEST(GpsPoint, TextsOfTimeNameAndDescription)
{
    CGpsPoint point;
    point.time = MakeGpsTime(6, 5, 4, 14, 3, 7.5);
    EXPECT_EQ(point.FormatTime(), CString(u"4/5/6 14:3:7.500000"));
    EXPECT_EQ(point.GetName().GetLength(), 0);
    EXPECT_EQ(point.GetDescription().GetLength(), 0);
}

TEST(GpsPoint, AssignCopiesPositionTimeAndSpeed)
{
    CGpsPoint source(0.5, -0.25, 12.0);
    source.time.hour = 7;
    source.speed = 3.5;
    CGpsPoint copy;
    copy = source;
    EXPECT_EQ(copy.latitude, 0.5);
    EXPECT_EQ(copy.longitude, -0.25);
    EXPECT_EQ(copy.altitude, 12.0);
    EXPECT_EQ(copy.time.hour, 7);
    EXPECT_EQ(copy.speed, 3.5);
    copy = copy;
    EXPECT_EQ(copy.speed, 3.5);
}

TEST(GpsPoint, QuickRadiusAndParallel)
{
    EXPECT_EQ(CGpsPoint(0, 0, 0).EarthRadius(), 6378245.0);
    // At the pole the radius is smaller by 21382 / 4 = 5345.5, which gives 6372899.5.
    EXPECT_NEAR(CGpsPoint(-kGpsPi / 2, 0, 0).EarthRadius(), 6378245.0 - 21382.0 / 4, 1e-6);
    EXPECT_NEAR(CGpsPoint(0, 0, 0).ParallelFactor(), 1.0, 1e-15);
    // Close to the cosine of the latitude, a little less.
    for (double degrees : {10.0, 45.0, 60.0, 85.0}) {
        const double latitude = degrees * kGpsRadiansPerDegree;
        const double factor = CGpsPoint(latitude, 0, 0).ParallelFactor();
        EXPECT_LT(factor, std::cos(latitude)) << degrees;
        EXPECT_GT(factor, std::cos(latitude) * 0.99) << degrees;
    }
}

TEST(GpsPoint, QuickDistances)
{
    const CGpsPoint here(52 * kGpsRadiansPerDegree, 5 * kGpsRadiansPerDegree, 0);
    const CGpsPoint north(here.latitude + 0.0001, here.longitude, 0);
    const CGpsPoint east(here.latitude, here.longitude + 0.0001, 0);
    EXPECT_EQ(here.DistanceTo(here), 0.0);
    // About 0.0001 * 6378 km; NorthDistance has a smaller factor and gives 636.76 for the same
    // pair.
    EXPECT_NEAR(north.DistanceTo(here), 637.8, 0.5);
    EXPECT_NEAR(north.NorthDistance(here), 0.0001 * 6367553.999999999, 1e-6);
    EXPECT_NEAR(here.NorthDistance(north), -636.7554, 1e-4);
    EXPECT_NEAR(east.EastDistance(here), 0.0001 * here.ParallelFactor() * 6378244.999999999, 1e-6);
    EXPECT_NEAR(here.GetZ(), std::sin(here.latitude) * here.EarthRadius(), 1e-6);
    EXPECT_NEAR(std::hypot(here.GetX(), here.GetY()), std::cos(here.latitude) * here.EarthRadius(), 1e-6);
}

TEST(GpsPoint, DirectionCounterClockwiseFromEast)
{
    const CGpsPoint here(0.1, 0.2, 0);
    const double f = here.ParallelFactor();
    struct Case {
        double north, east, direction;
    };
    // Angles are signed, south being -pi / 2 and west +pi. An east step of 0.01 / f is as long as
    // a north step of 0.01, because f shrinks the parallel, so the pair makes 45 degrees.
    const Case cases[] = {
        {0, 0, 0.0},
        {0, 0.01, 0.0},
        {0.01, 0, std::acos(0.0)},
        {0, -0.01, kGpsPi},
        {-0.01, 0, -std::acos(0.0)},
        {0.01, 0.01 / f, std::acos(std::sqrt(0.5))},
        {-0.01, -0.01 / f, -3 * kGpsPi / 4},
    };
    for (const Case& c : cases) {
        const CGpsPoint other(here.latitude + c.north, here.longitude + c.east, 0);
        EXPECT_NEAR(here.DirectionTo(other), c.direction, 1e-9) << c.north << " " << c.east;
    }
}

} // namespace
