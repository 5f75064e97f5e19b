#include "gps/moving_average.h"

#include <gtest/gtest.h>

TEST(MovingAverage, MeanOfTheLastValues)
{
    CMovingAverage average(3);
    EXPECT_EQ(average.Add(6.0), 6.0); // an empty average gives the value
    EXPECT_EQ(average.Add(3.0), 4.5);
    EXPECT_EQ(average.Add(0.0), 3.0);
    // The fourth value overwrites the first.
    EXPECT_EQ(average.Add(9.0), 4.0);
    EXPECT_EQ(average.Add(9.0), 6.0);
    EXPECT_EQ(average.GetMean(), 6.0);
    EXPECT_EQ(average.GetCount(), 3);
}

TEST(MovingAverage, CapacityBelowOneHoldsOneValue)
{
    CMovingAverage average(0);
    EXPECT_EQ(average.GetCapacity(), 1);
    average.Add(1.0);
    EXPECT_EQ(average.Add(2.0), 2.0);
}
