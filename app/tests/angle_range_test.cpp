/*
 * Checks how a set of angles becomes a span and how grid lines step over it. Samples are added in
 * radians, while bounds and lines are read back in degrees. Resolve must succeed before lines are
 * walked; a walk starts at or below the span and ends with the first line past it.
 */
#include "app/angle_range.h"

#include "sky/projection_constants.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CAngleRange RangeOf(std::initializer_list<double> degrees)
{
    CAngleRange range;
    for (double d : degrees)
        range.Add(d * kProjectionDegToRad);
    return range;
}

// The lines a range steps over, as the grid walks them; at most `limit`.
std::vector<double> Lines(CAngleRange& range, double step, int limit = 100)
{
    // The walk's position lives in the range itself, hence the non-const reference; the limit
    // turns an endless walk into a failed comparison.
    std::vector<double> lines;
    for (range.FirstLine(step); range.InRange() && static_cast<int>(lines.size()) < limit; range.NextLine())
        lines.push_back(range.Current());
    return lines;
}

TEST(AngleRangeTest, EmptyRangeHoldsItsSentinels)
{
    CAngleRange range;
    EXPECT_EQ(range.Minimum(), 1000.0);
    EXPECT_EQ(range.Maximum(), -1000.0);
    EXPECT_EQ(range.LowPartTop(), -1000.0);
    EXPECT_EQ(range.HighPartBottom(), 1000.0);
    EXPECT_TRUE(range.IsContiguous());
}

TEST(AngleRangeTest, NarrowSpreadIsContiguousAndBracketedByLines)
{
    CAngleRange range = RangeOf({20.0, 47.0, 33.0});
    ASSERT_TRUE(range.Resolve());
    EXPECT_TRUE(range.IsContiguous());
    EXPECT_EQ(Lines(range, 15.0), (std::vector<double>{15.0, 30.0, 45.0, 60.0}));
}

TEST(AngleRangeTest, NegativeMinimumStartsOneStepLower)
{
    CAngleRange range = RangeOf({-20.0, 10.0});
    ASSERT_TRUE(range.Resolve());
    // Truncating -20 / 15 would give -15, above the minimum, so the walk starts at -30.
    EXPECT_EQ(Lines(range, 15.0), (std::vector<double>{-30.0, -15.0, 0.0, 15.0}));
    EXPECT_EQ(range.FirstLineFrom(15.0, -25.0), -25.0);
}

TEST(AngleRangeTest, SpreadAcrossZeroWrapsOnceThroughZero)
{
    // A view across RA 0h: samples near 350 and near 10 degrees.
    CAngleRange range = RangeOf({350.0, 352.0, 8.0, 10.0});
    ASSERT_TRUE(range.Resolve());
    EXPECT_FALSE(range.IsContiguous());
    // 345 + 15 reaches 360 and restarts at 0; 15 is the first line past 10.
    EXPECT_EQ(Lines(range, 15.0), (std::vector<double>{345.0, 0.0, 15.0}));
}

TEST(AngleRangeTest, SpreadAllRoundDoesNotResolve)
{
    CAngleRange range = RangeOf({10.0, 100.0, 190.0, 280.0});
    // Neighbours are all 90 degrees apart, 280 to 10 included, so no gap stands out to bound the
    // span.
    EXPECT_FALSE(range.Resolve());
}

TEST(AngleRangeTest, StepWiderThanTheLowPartStillEnds)
{
    // Past 360 the line restarts at 0 once only; a second pass of 360
    // would restart it for ever.
    CAngleRange range = RangeOf({350.0, 10.0});
    ASSERT_TRUE(range.Resolve());
    const std::vector<double> lines = Lines(range, 200.0);
    EXPECT_EQ(lines, (std::vector<double>{200.0, 0.0, 200.0}));
}

TEST(AngleRangeTest, WidenGrowsBothEnds)
{
    CAngleRange range;
    range.Set(10.0, 50.0, true);
    range.Widen(0.5);
    // Each end moves by 10, a quarter of the 40 degree spread.
    EXPECT_EQ(range.Minimum(), 0.0);
    EXPECT_EQ(range.Maximum(), 60.0);

    range.Set(20.0, 340.0, false);
    range.Widen(1.0);
    EXPECT_EQ(range.Minimum(), 0.0);
    EXPECT_EQ(range.Maximum(), 360.0);
}

} // namespace
