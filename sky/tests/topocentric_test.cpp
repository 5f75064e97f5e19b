// The Moon from the observer's place: the parallax correction against the
// same vector sum built with ERFA's geodetic-to-geocentric routine on the
// WGS84 ellipsoid.
#include "sky/topocentric.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kArcsecPerRadian = 206264.80624709636;
constexpr double kDegToRad = 0.017453292519943295;

TEST(Topocentric, MoonSeenFromTheSurfaceAgreesWithErfa)
{
    const double latitudes[] = {-89.5, -33.9, 0.0, 19.8, 52.5, 78.2};
    const double siderealAngles[] = {0.0, 1.3, 3.9, 5.6};
    const double distancesKm[] = {356500.0, 384400.0, 406700.0};
    const double directions[][2] = {{0.2, 0.1}, {2.5, -0.45}, {4.4, 0.49}, {5.5, -0.2}};
    double worst = 0.0;
    double largestParallax = 0.0;
    for (double latitude : latitudes) {
        for (double sidereal : siderealAngles) {
            // ERFA's observer on the equator of date: longitude and Earth
            // rotation together make the local sidereal angle.
            double observer[3];
            ASSERT_EQ(eraGd2gc(ERFA_WGS84, sidereal, latitude * kDegToRad, 0.0, observer), 0);
            for (double distance : distancesKm) {
                for (const auto& direction : directions) {
                    double geocentric[3];
                    eraS2c(direction[0], direction[1], geocentric);
                    double seen[3];
                    for (int k = 0; k < 3; ++k)
                        seen[k] = geocentric[k] * distance * 1000.0 - observer[k];

                    const Vec3 unit{geocentric[0], -geocentric[1], geocentric[2]};
                    const Vec3 ours = TopocentricDirection(unit, distance, latitude * kDegToRad, sidereal);
                    double mine[3] = {ours.x, -ours.y, ours.z};
                    worst = std::fmax(worst, eraSepp(mine, seen) * kArcsecPerRadian);
                    largestParallax = std::fmax(largestParallax, eraSepp(geocentric, seen) * kArcsecPerRadian);
                    EXPECT_NEAR(ours.x * ours.x + ours.y * ours.y + ours.z * ours.z, 1.0, 1e-12);
                }
            }
        }
    }
    RecordProperty("largest_arcsec", std::to_string(worst));
    EXPECT_LT(worst, 0.05);
    // Near the horizon the Moon moves by nearly a degree.
    EXPECT_GT(largestParallax, 3000.0);
}

TEST(Topocentric, ObserverOnTheEllipsoid)
{
    // At the equator the observer is one equatorial radius out towards the
    // sidereal angle; at the pole the polar radius up the axis.
    const Vec3 equator = ObserverGeocentricVector(0.0, 1.0);
    EXPECT_NEAR(equator.x, std::cos(1.0), 1e-15);
    EXPECT_NEAR(equator.y, -std::sin(1.0), 1e-15);
    EXPECT_NEAR(equator.z, 0.0, 1e-15);
    const Vec3 pole = ObserverGeocentricVector(90.0 * kDegToRad, 0.0);
    EXPECT_NEAR(pole.x, 0.0, 1e-9);
    EXPECT_NEAR(pole.z, kEarthPolarRatio, 1e-12);
}

} // namespace
