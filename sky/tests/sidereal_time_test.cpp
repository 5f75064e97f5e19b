#include "sky/sidereal_time.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sky/angle_units.h"
#include "sky/tests/sweep_dates.h"

namespace {

double Hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }

// a - b in seconds of time, across the 24 h wrap.
double DifferenceSeconds(double aHours, double bHours)
{
    double d = std::remainder(aHours - bHours, 24.0);
    return d * 3600.0;
}

// Meeus, Astronomical Algorithms, examples 12.a and 12.b.
TEST(SiderealTimeTest, MeeusExamples)
{
    EXPECT_NEAR(DifferenceSeconds(GreenwichMeanSiderealTime(2446895.5), Hms(13, 10, 46.3668)), 0.0, 1e-4);
    EXPECT_NEAR(DifferenceSeconds(GreenwichApparentSiderealTime(2446895.5), Hms(13, 10, 46.1351)), 0.0, 1e-3);
    // 1987 April 10, 19h21m00s UT.
    EXPECT_NEAR(DifferenceSeconds(GreenwichMeanSiderealTime(2446896.30625), Hms(8, 34, 57.0896)), 0.0, 1e-3);
}

TEST(SiderealTimeTest, ResultsStayInRange)
{
    for (double jd : SweepDates1800To2200(500)) {
        double mean = GreenwichMeanSiderealTime(jd);
        double apparent = GreenwichApparentSiderealTime(jd);
        ASSERT_GE(mean, 0.0);
        ASSERT_LE(mean, 24.0);
        ASSERT_GE(apparent, 0.0);
        ASSERT_LE(apparent, 24.0);
    }
}

// The mean time is the IAU 1982 expression (eraGmst82) taken at 0h UT plus
// the sidereal rate over the day; the apparent time adds the 1980 equation of
// the equinoxes of 63 terms, where eraGst94 uses the full series and the
// 1994 terms in the node (up to 0.0002 s).
TEST(SiderealTimeTest, AgreesWithErfaFrom1800To2200)
{
    double worstMean = 0.0;
    double worstApparent = 0.0;
    for (double jd : SweepDates1800To2200(4000)) {
        double mean = RadToHours(eraGmst82(jd, 0.0));
        double apparent = RadToHours(eraGst94(jd, 0.0));
        worstMean = std::fmax(worstMean, std::fabs(DifferenceSeconds(GreenwichMeanSiderealTime(jd), mean)));
        worstApparent =
            std::fmax(worstApparent, std::fabs(DifferenceSeconds(GreenwichApparentSiderealTime(jd), apparent)));
    }
    std::printf("GMST vs eraGmst82: %.3g s; GAST vs eraGst94: %.3g s\n", worstMean, worstApparent);
    EXPECT_LT(worstMean, 5e-5);
    EXPECT_LT(worstApparent, 5e-4);
}

} // namespace
