/*
 * Checks the angle conversions and the folding of degrees and hours into one turn. Folding must
 * equal, to the last bit, the result of adding or subtracting whole turns one by one, and both
 * ends of the range are allowed: 0 stays 0 and 360 stays 360. Infinities and huge values, on which
 * such a loop would never end, are checked apart.
 */
#include "sky/angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AngleUnitsTest, ConversionsUseTheFullPi)
{
    EXPECT_EQ(Pi(), 3.141592653589793);
    EXPECT_EQ(DegToRad(180.0), 180.0 * 0.017453292519943295);
    EXPECT_DOUBLE_EQ(DegToRad(180.0), Pi());
    EXPECT_DOUBLE_EQ(RadToDeg(Pi()), 180.0);
    EXPECT_DOUBLE_EQ(RadToHours(Pi()), 12.0);
    EXPECT_DOUBLE_EQ(HoursToRad(12.0), Pi());
    EXPECT_EQ(HoursToDeg(1.5), 22.5);
    EXPECT_DOUBLE_EQ(DegToHours(22.5), 1.5);
}

TEST(AngleUnitsTest, DmsToDegreesNegatesAllThreeParts)
{
    EXPECT_NEAR(DmsToDegrees(23, 26, 21.448, 1), 23.439291111, 1e-9);
    EXPECT_EQ(DmsToDegrees(23, 26, 21.448, 0), -DmsToDegrees(23, 26, 21.448, 1));
    // The last argument carries the sign, because 0 degrees could not show it: 0, 30, 0 with a 0
    // there is -0.5.
    EXPECT_NEAR(DmsToDegrees(0, 30, 0, 0), -0.5, 1e-15);
}

TEST(AngleUnitsTest, FoldingByWholeTurns)
{
    struct Case {
        double in;
        double degrees;
        double hours;
    };
    // Only values above a full turn are reduced, so 720 stops at 360, not 0. -720.5 gains 3 turns
    // as degrees (359.5) but 31 as hours (23.5).
    const Case cases[] = {
        {-30.0, 330.0, 18.0},       {0.0, 0.0, 0.0},       {24.0, 24.0, 24.0},
        {360.0, 360.0, 24.0},       {720.0, 360.0, 24.0},  {725.0, 5.0, 5.0},
        {-360.0, 0.0, 0.0},         {-720.5, 359.5, 23.5}, {1e6 + 0.25, 280.25, 16.25},
        {-1e6 - 0.25, 79.75, 7.75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeDegrees(c.in), c.degrees) << c.in;
        EXPECT_EQ(NormalizeHours(c.in), c.hours) << c.in;
    }
    // A tiny negative angle gains one turn, rounded to the turn itself.
    EXPECT_EQ(NormalizeDegrees(-1e-300), 360.0);
}

TEST(AngleUnitsTest, FoldingMatchesOneTurnAtATime)
{
    for (double x = -5000.0; x < 5000.0; x += 7.31) {
        double expected = x;
        while (expected < 0)
            expected += 360.0;
        while (expected > 360)
            expected -= 360.0;
        ASSERT_EQ(NormalizeDegrees(x), expected) << x;
    }
}

TEST(AngleUnitsTest, FoldingEndsForAnyInput)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(NormalizeDegrees(std::nan(""))));
    EXPECT_TRUE(std::isnan(NormalizeDegrees(inf)));
    EXPECT_TRUE(std::isnan(NormalizeDegrees(-inf)));
    EXPECT_TRUE(std::isnan(NormalizeHours(inf)));
    // Far beyond the range where one turn changes the double at all.
    double huge = NormalizeDegrees(1e300);
    // Only the range is checked, as neighbouring doubles near 1e300 lie far more than a turn
    // apart.
    EXPECT_GE(huge, 0.0);
    EXPECT_LE(huge, 360.0);
    double hugeNegative = NormalizeHours(-1e300);
    EXPECT_GE(hugeNegative, 0.0);
    EXPECT_LE(hugeNegative, 24.0);
}

} // namespace
