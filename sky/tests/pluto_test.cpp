// Pluto: Meeus's worked example, and a series that runs smoothly over the
// years it is fitted for (ERFA has no Pluto).

#include <gtest/gtest.h>

#include <cmath>

#include "sky/pluto.h"
#include "sky/tests/erfa_oracle.h"

namespace {

TEST(Pluto, PositionOnMeeusExample)
{
    // 1992 October 13.0 (Meeus, example 37.a).
    const double jd = 2448908.5;
    EXPECT_NEAR(PlutoLongitude(jd), 232.74071, 0.5e-5);
    EXPECT_NEAR(PlutoLatitude(jd), 14.58782, 0.5e-5);
    EXPECT_NEAR(PlutoRadius(jd), 29.711111, 0.5e-6);
}

// Day by day from 1885 to 2099 no coordinate jumps: each day's step stays
// below Pluto's greatest motion and the steps change smoothly.
TEST(Pluto, MovesSmoothlyOverTheFittedYears)
{
    const double first = 2409542.5; // 1885 January 1.0
    const double last = 2488069.5;  // 2099 December 31.0
    double previousL = PlutoLongitude(first);
    double previousB = PlutoLatitude(first);
    double previousR = PlutoRadius(first);
    double previousStepL = NAN;
    double largestStepL = 0.0;
    double largestStepChangeL = 0.0;
    for (double jd = first + 1.0; jd <= last; jd += 1.0) {
        double l = PlutoLongitude(jd);
        double b = PlutoLatitude(jd);
        double r = PlutoRadius(jd);
        double stepL = erfa_oracle::LongitudeDifference(l, previousL);
        largestStepL = std::max(largestStepL, std::fabs(stepL));
        if (!std::isnan(previousStepL)) {
            largestStepChangeL = std::max(largestStepChangeL, std::fabs(stepL - previousStepL));
        }
        ASSERT_LT(std::fabs(b - previousB), 0.005) << "JD " << jd;
        ASSERT_LT(std::fabs(r - previousR), 0.005) << "JD " << jd;
        previousL = l;
        previousB = b;
        previousR = r;
        previousStepL = stepL;
    }
    // Heliocentric motion near perihelion is about 0.007 degree a day.
    EXPECT_LT(largestStepL, 0.01);
    EXPECT_LT(largestStepChangeL, 1e-5);
}

} // namespace
