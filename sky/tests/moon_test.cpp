// The Moon: Meeus's worked example and the series against ERFA's eraMoon98.

#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sky/moon.h"
#include "sky/nutation.h"
#include "sky/tests/erfa_oracle.h"

namespace {

TEST(Moon, PositionOnMeeusExample)
{
    // 1992 April 12.0 (Meeus, example 47.a).
    const double jd = 2448724.5;
    EXPECT_NEAR(MoonLongitude(jd), 133.16726, 0.5e-5);
    EXPECT_NEAR(MoonLongitude(jd) - NutationInLongitude(jd) / 3600.0, 133.162655, 0.5e-6);
    EXPECT_NEAR(MoonLatitude(jd), -3.229126, 0.5e-6);
    EXPECT_NEAR(MoonDistance(jd), 368409.7, 0.05);
    EXPECT_NEAR(MoonParallax(MoonDistance(jd)), 0.991990, 0.5e-6);
}

TEST(Moon, FundamentalArgumentsOnMeeusExample)
{
    const double jd = 2448724.5;
    EXPECT_NEAR(MoonMeanLongitude(jd), 134.290182, 0.5e-6);
    EXPECT_NEAR(MoonMeanElongation(jd), 113.842304, 0.5e-6);
    EXPECT_NEAR(SunMeanAnomaly(jd), 97.643514, 0.5e-6);
    EXPECT_NEAR(MoonMeanAnomaly(jd), 5.150833, 0.5e-6);
    EXPECT_NEAR(MoonArgumentOfLatitude(jd), 219.889721, 0.5e-6);
    EXPECT_NEAR(EccentricityFactor(jd), 1.000194, 0.5e-6);
}

TEST(Moon, EccentricityFactorIsExactlyOneAtJ2000) { EXPECT_EQ(EccentricityFactor(2451545.0), 1.0); }

TEST(Moon, ParallaxAndDistanceAreInverse)
{
    for (double distance : {356400.0, 384400.0, 406700.0}) {
        EXPECT_NEAR(MoonDistanceFromParallax(MoonParallax(distance)), distance, 1e-6);
    }
}

TEST(Moon, NodesAndPerigeeAreFoldedAndTheTrueNodeStaysNearTheMeanOne)
{
    for (double jd = 2415020.5; jd < 2488070.0; jd += 731.7) {
        for (double angle : {MoonMeanNode(jd), MoonMeanPerigee(jd), MoonTrueNode(jd)}) {
            EXPECT_GE(angle, 0.0);
            EXPECT_LE(angle, 360.0);
        }
        // The periodic terms of the true node add up to less than 2 degrees.
        double offset = erfa_oracle::LongitudeDifference(MoonTrueNode(jd), MoonMeanNode(jd));
        EXPECT_LT(std::fabs(offset), 2.0);
    }
}

// The fundamental arguments and the mean node against ERFA's IERS 2003
// expressions (eraFad03 ...), which differ from Meeus's polynomials by less
// than an arcsecond over 1900-2099.
TEST(Moon, FundamentalArgumentsAgreeWithErfa)
{
    struct Case {
        const char* name;
        double (*ours)(double jd);
        double (*erfa)(double t);
        double boundArcsec;
    };
    const Case cases[] = {
        {"D", MoonMeanElongation, eraFad03, 0.65},    // measured 0.573"
        {"M", SunMeanAnomaly, eraFalp03, 0.002},      // 0.00117"
        {"Mprime", MoonMeanAnomaly, eraFal03, 0.7},   // 0.630"
        {"F", MoonArgumentOfLatitude, eraFaf03, 0.7}, // 0.623"
        {"Omega", MoonMeanNode, eraFaom03, 0.14},     // 0.124"
    };
    for (const Case& c : cases) {
        double largest = 0.0;
        for (double jd : erfa_oracle::SweepDates(400)) {
            double reference = c.erfa((jd - 2451545.0) / 36525.0) * 57.29577951308232;
            largest = std::max(largest, std::fabs(erfa_oracle::LongitudeDifference(c.ours(jd), reference)) * 3600.0);
        }
        RecordProperty(std::string(c.name) + "_arcsec", erfa_oracle::Figure(largest));
        EXPECT_LE(largest, c.boundArcsec) << c.name;
    }
}

// The Moon's series against eraMoon98 over 1900-2099, both on the ecliptic of
// date. eraMoon98 sums the same abridged ELP-2000/82 series (Meeus ch. 47)
// with ERFA's own mean arguments, so latitude and distance agree to rounding
// and the longitude differs by a constant 0.744" (ERFA's origin of the Moon's
// mean longitude); the longitude with the nutation adds the difference of
// ERFA's fuller nutation model (IAU 2000A) from the 63-term one.
TEST(Moon, GeocentricPositionAgreesWithErfa)
{
    constexpr double kKmPerAu = 149597870.7;
    double maxSeriesL = 0.0;
    double maxApparentL = 0.0;
    double maxB = 0.0;
    double maxDistanceKm = 0.0;
    for (double jd : erfa_oracle::SweepDates(400)) {
        erfa_oracle::Spherical reference = erfa_oracle::EclipticOfDate(erfa_oracle::GeocentricMoon(jd), jd);
        double seriesL = MoonLongitude(jd) - NutationInLongitude(jd) / 3600.0;
        double referenceApparentL = reference.lon + erfa_oracle::NutationInLongitudeArcsec(jd) / 3600.0;
        maxSeriesL = std::max(maxSeriesL, std::fabs(erfa_oracle::LongitudeDifference(seriesL, reference.lon)) * 3600.0);
        maxApparentL = std::max(
            maxApparentL, std::fabs(erfa_oracle::LongitudeDifference(MoonLongitude(jd), referenceApparentL)) * 3600.0);
        maxB = std::max(maxB, std::fabs(MoonLatitude(jd) - reference.lat) * 3600.0);
        maxDistanceKm = std::max(maxDistanceKm, std::fabs(MoonDistance(jd) - reference.distance * kKmPerAu));
    }
    RecordProperty("Moon_series_L_arcsec", erfa_oracle::Figure(maxSeriesL));
    RecordProperty("Moon_apparent_L_arcsec", erfa_oracle::Figure(maxApparentL));
    RecordProperty("Moon_B_arcsec", erfa_oracle::Figure(maxB));
    RecordProperty("Moon_distance_km", erfa_oracle::Figure(maxDistanceKm));
    EXPECT_LE(maxSeriesL, 0.75);    // measured 0.744"
    EXPECT_LE(maxApparentL, 0.85);  // measured 0.756"
    EXPECT_LE(maxB, 0.001);         // measured 0.000174"
    EXPECT_LE(maxDistanceKm, 1e-4); // measured 4.2e-6 km
}

} // namespace
