#include "sky/nutation.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "sky/angle_units.h"
#include "sky/nutation_table.h"
#include "sky/obliquity.h"
#include "sky/tests/sweep_dates.h"

namespace {

constexpr double kArcsecPerRadian = 206264.80624709636;

void ExpectTerm(const NutationTerm& term, const NutationTerm& expected, int row)
{
    EXPECT_EQ(term.kD, expected.kD) << "row " << row;
    EXPECT_EQ(term.kM, expected.kM) << "row " << row;
    EXPECT_EQ(term.kMprime, expected.kMprime) << "row " << row;
    EXPECT_EQ(term.kF, expected.kF) << "row " << row;
    EXPECT_EQ(term.kOmega, expected.kOmega) << "row " << row;
    EXPECT_EQ(term.a, expected.a) << "row " << row;
    EXPECT_EQ(term.b, expected.b) << "row " << row;
    EXPECT_EQ(term.c, expected.c) << "row " << row;
    EXPECT_EQ(term.d, expected.d) << "row " << row;
}

TEST(NutationTest, TableHoldsTheRowsOfTable22A)
{
    ASSERT_EQ(kNutationTerms.size(), 63u);
    ExpectTerm(kNutationTerms[0], {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9}, 1);
    ExpectTerm(kNutationTerms[1], {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1}, 2);
    ExpectTerm(kNutationTerms[2], {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5}, 3);
    ExpectTerm(kNutationTerms[3], {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5}, 4);
    ExpectTerm(kNutationTerms[62], {2, -1, 0, 2, 2, -3, 0, 0, 0}, 63);
}

// Meeus, Astronomical Algorithms, example 22.a: 1987 April 10, 0h TD.
TEST(NutationTest, MeeusExample)
{
    const double jd = 2446895.5;
    EXPECT_NEAR(NutationInLongitude(jd), -3.788, 0.0005);
    EXPECT_NEAR(NutationInObliquity(jd), 9.443, 0.0005);
    EXPECT_NEAR(MeanObliquity(jd), DmsToDegrees(23, 26, 27.407, 1), 0.0005 / 3600.0);
    // Meeus adds the two rounded values: 27.407" + 9.443".
    EXPECT_NEAR(TrueObliquity(jd), DmsToDegrees(23, 26, 36.850, 1), 0.002 / 3600.0);
}

// Meeus example 23.a: theta Persei, 2028 November 13.19 TD.
TEST(NutationTest, CorrectionsInRightAscensionAndDeclination)
{
    const double ra = 41.5472 / 15.0;
    const double dec = 49.3485;
    EXPECT_NEAR(NutationInRightAscension(ra, dec, 23.436, 14.861, 2.705), 15.843, 0.005);
    EXPECT_NEAR(NutationInDeclination(ra, dec, 23.436, 14.861, 2.705), 6.218, 0.005);
}

// The 63 largest terms against the full 106 of eraNut80 (the omitted terms
// and Meeus's rounded fundamental arguments give a few thousandths of an
// arcsecond); Laskar's obliquity against the IAU 1980 polynomial of eraObl80
// (they part by some hundredths of an arcsecond two centuries away).
TEST(NutationTest, AgreesWithErfaFrom1800To2200)
{
    double worstLongitude = 0.0;
    double worstObliquity = 0.0;
    double worstMeanObliquity = 0.0;
    for (double jd : SweepDates1800To2200(4000)) {
        double dpsi, deps;
        eraNut80(jd, 0.0, &dpsi, &deps);
        worstLongitude = std::fmax(worstLongitude, std::fabs(NutationInLongitude(jd) - dpsi * kArcsecPerRadian));
        worstObliquity = std::fmax(worstObliquity, std::fabs(NutationInObliquity(jd) - deps * kArcsecPerRadian));
        worstMeanObliquity =
            std::fmax(worstMeanObliquity, std::fabs(MeanObliquity(jd) * 3600.0 - eraObl80(jd, 0.0) * kArcsecPerRadian));
    }
    std::printf("nutation vs eraNut80: dpsi %.3g\", deps %.3g\"; mean obliquity vs eraObl80: %.3g\"\n", worstLongitude,
                worstObliquity, worstMeanObliquity);
    EXPECT_LT(worstLongitude, 0.005);
    EXPECT_LT(worstObliquity, 0.003);
    EXPECT_LT(worstMeanObliquity, 0.03);
}

} // namespace
