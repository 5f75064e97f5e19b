// The planetary series: Meeus's worked examples, the folding of the results,
// and the heliocentric coordinates against ERFA's ephemerides over 1900-2099.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/planetary_series.h"
#include "sky/tests/erfa_oracle.h"

namespace {

using erfa_oracle::LongitudeDifference;

TEST(PlanetarySeries, EarthOnMeeusExample)
{
    // 1992 October 13.0 (Meeus, example 25.b).
    const double jd = 2448908.5;
    EXPECT_NEAR(EarthLongitude(jd), 19.907372, 0.5e-6);
    EXPECT_NEAR(EarthLatitude(jd), -0.000179, 0.5e-6);
    EXPECT_NEAR(EarthRadius(jd), 0.99760775, 0.5e-8);
}

TEST(PlanetarySeries, VenusOnMeeusExample)
{
    // 1992 December 20.0 (Meeus, example 32.a).
    const double jd = 2448976.5;
    EXPECT_NEAR(VenusLongitude(jd), 26.11428, 0.5e-5);
    EXPECT_NEAR(VenusLatitude(jd), -2.62070, 0.5e-5);
    EXPECT_NEAR(VenusRadius(jd), 0.724603, 0.5e-6);
}

TEST(PlanetarySeries, AtJ2000OnlyTheConstantSeriesCount)
{
    // tau = 0: each coordinate is the sum of A cos B of its first series, 1e-8.
    EXPECT_NEAR(EarthLongitude(2451545.0), 100.3778, 0.5e-4);
    EXPECT_NEAR(EarthLongitude(2451545.0), EarthLongitudeJ2000(2451545.0), 1e-12);
    EXPECT_NEAR(EarthLatitude(2451545.0), EarthLatitudeJ2000(2451545.0), 1e-15);
}

TEST(PlanetarySeries, LongitudesAreFoldedLatitudesKeepTheirSign)
{
    using Function = double (*)(double);
    const Function longitudes[] = {EarthLongitude,  EarthLongitudeJ2000, MercuryLongitude,
                                   VenusLongitude,  MarsLongitude,       JupiterLongitude,
                                   SaturnLongitude, UranusLongitude,     NeptuneLongitude};
    bool negativeLatitudeSeen = false;
    for (double jd = 2415020.5; jd < 2488070.0; jd += 997.3) {
        for (Function longitude : longitudes) {
            double l = longitude(jd);
            EXPECT_GE(l, 0.0);
            EXPECT_LE(l, 360.0);
        }
        negativeLatitudeSeen = negativeLatitudeSeen || VenusLatitude(jd) < 0.0;
    }
    EXPECT_TRUE(negativeLatitudeSeen);
    // Across a passage through longitude 0 the folded values step from below
    // 360 to just above 0 and stay continuous modulo one turn.
    int wraps = 0;
    for (double jd = 2451545.0; jd < 2451545.0 + 200.0; jd += 1.0) {
        double today = MercuryLongitude(jd);
        double tomorrow = MercuryLongitude(jd + 1.0);
        if (tomorrow < today) {
            ++wraps;
            EXPECT_GT(today, 350.0);
            EXPECT_LT(tomorrow, 10.0);
            EXPECT_NEAR(LongitudeDifference(tomorrow, today), 4.0, 2.5);
        }
    }
    EXPECT_EQ(wraps, 2); // two orbits of 88 days
}

// Largest difference per body of the series' L, B (arcseconds) and R (AU)
// against ERFA: the Earth from eraEpv00, the planets from eraPlan94, both
// turned to the mean ecliptic and equinox of the date with eraEcm06. The
// abridged series keep 1 to 3 arcseconds of the full VSOP87 theory; eraPlan94
// is itself an approximate theory, whose own largest errors (17" for Mars,
// 71", 81" and 86" in longitude for Jupiter, Saturn and Uranus, up to
// 0.005 AU in radius) make most of the planets' figures. Each bound is the
// largest difference measured over the sweep plus about 10 percent.
struct HeliocentricCase {
    const char* name;
    int erfaPlanet; // 0: the Earth from eraEpv00
    double (*longitude)(double);
    double (*latitude)(double);
    double (*radius)(double);
    double boundLArcsec;
    double boundBArcsec;
    double boundRAu;
};

const HeliocentricCase kHeliocentricCases[] = {
    {"Earth", 0, EarthLongitude, EarthLatitude, EarthRadius, 0.85, 0.25, 2.5e-6},        // 0.769 0.219 2.26e-6
    {"Mercury", 1, MercuryLongitude, MercuryLatitude, MercuryRadius, 4.9, 1.6, 4.6e-6},  // 4.42 1.45 4.14e-6
    {"Venus", 2, VenusLongitude, VenusLatitude, VenusRadius, 6.6, 1.0, 3.7e-6},          // 6.00 0.921 3.35e-6
    {"Mars", 4, MarsLongitude, MarsLatitude, MarsRadius, 27.0, 2.1, 5.9e-5},             // 24.8 1.91 5.36e-5
    {"Jupiter", 5, JupiterLongitude, JupiterLatitude, JupiterRadius, 71.0, 6.3, 5.7e-4}, // 64.4 5.73 5.18e-4
    {"Saturn", 6, SaturnLongitude, SaturnLatitude, SaturnRadius, 97.0, 15.2, 1.32e-3},   // 87.8 13.8 1.20e-3
    {"Uranus", 7, UranusLongitude, UranusLatitude, UranusRadius, 95.0, 5.6, 3.9e-3},     // 86.0 5.08 3.51e-3
    {"Neptune", 8, NeptuneLongitude, NeptuneLatitude, NeptuneRadius, 11.6, 2.0, 1.9e-3}, // 10.5 1.81 1.73e-3
};

TEST(PlanetarySeries, HeliocentricCoordinatesAgreeWithErfa)
{
    const std::vector<double> dates = erfa_oracle::SweepDates(400);
    for (const HeliocentricCase& c : kHeliocentricCases) {
        SCOPED_TRACE(c.name);
        double maxL = 0.0;
        double maxB = 0.0;
        double maxR = 0.0;
        for (double jd : dates) {
            Vec3 icrs = c.erfaPlanet == 0 ? erfa_oracle::HeliocentricEarth(jd)
                                          : erfa_oracle::HeliocentricPlanet(c.erfaPlanet, jd);
            erfa_oracle::Spherical reference = erfa_oracle::EclipticOfDate(icrs, jd);
            maxL = std::max(maxL, std::fabs(LongitudeDifference(c.longitude(jd), reference.lon)) * 3600.0);
            maxB = std::max(maxB, std::fabs(c.latitude(jd) - reference.lat) * 3600.0);
            maxR = std::max(maxR, std::fabs(c.radius(jd) - reference.distance));
        }
        RecordProperty(std::string(c.name) + "_L_arcsec", erfa_oracle::Figure(maxL));
        RecordProperty(std::string(c.name) + "_B_arcsec", erfa_oracle::Figure(maxB));
        RecordProperty(std::string(c.name) + "_R_au", erfa_oracle::Figure(maxR));
        EXPECT_LE(maxL, c.boundLArcsec);
        EXPECT_LE(maxB, c.boundBArcsec);
        EXPECT_LE(maxR, c.boundRAu);
    }
}

TEST(PlanetarySeries, EarthJ2000CoordinatesAgreeWithErfa)
{
    // The ecliptic of J2000.0 is the ecliptic of date at JD 2451545.0.
    double maxL = 0.0;
    double maxB = 0.0;
    for (double jd : erfa_oracle::SweepDates(400)) {
        erfa_oracle::Spherical reference = erfa_oracle::EclipticOfDate(erfa_oracle::HeliocentricEarth(jd), 2451545.0);
        maxL = std::max(maxL, std::fabs(LongitudeDifference(EarthLongitudeJ2000(jd), reference.lon)) * 3600.0);
        maxB = std::max(maxB, std::fabs(EarthLatitudeJ2000(jd) - reference.lat) * 3600.0);
    }
    RecordProperty("EarthJ2000_L_arcsec", erfa_oracle::Figure(maxL));
    RecordProperty("EarthJ2000_B_arcsec", erfa_oracle::Figure(maxB));
    EXPECT_LE(maxL, 0.7);  // measured 0.638"
    EXPECT_LE(maxB, 0.25); // measured 0.220"
}

} // namespace
