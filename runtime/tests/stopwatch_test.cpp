/*
 * Measures with a VirtualClock that the tests advance in milliseconds, so the seconds expected are
 * exact and nothing has to wait.
 */
#include "runtime/stopwatch.h"

#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::VirtualClock;

TEST(Stopwatch, MeasuresSecondsAndLaps)
{
    VirtualClock clock;
    Stopwatch watch;
    EXPECT_EQ(watch.elapsed(), 0.0);
    clock.advance(1500);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 1.5);
    // A lap returns the elapsed time and starts again from zero, which elapsed() does not do.
    EXPECT_DOUBLE_EQ(watch.lap(), 1.5);
    EXPECT_EQ(watch.elapsed(), 0.0);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(watch.lap(), 0.25);
    clock.advance(40);
    watch.restart();
    clock.advance(10);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 0.01);
}

TEST(Stopwatch, CorrectAcrossTheWrapOfTheTickCount)
{
    VirtualClock clock;
    // 500 ms before the 32-bit count wraps; 2000 ms later it stands at 1500.
    clock.setTickCount(0xFFFFFFFFu - 499);
    Stopwatch watch;
    clock.advance(2000);
    EXPECT_LT(GetTickCount(), 2000u);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 2.0);
    EXPECT_DOUBLE_EQ(watch.lap(), 2.0);
}

TEST(Stopwatch, ProgramStartIsBehindUs)
{
    VirtualClock clock;
    // The start time is unknown here, so only the difference is checked.
    const double before = seconds_since_start();
    clock.advance(3000);
    EXPECT_NEAR(seconds_since_start() - before, 3.0, 1e-9);
}

} // namespace
