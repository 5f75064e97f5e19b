// The view's tick counter on the virtual clock.
#include "app/tick_gate.h"

#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

class TickGateTest : public ::testing::Test {
protected:
    // Ticks at `now`, returning how far the count moved.
    DWORD TickAt(DWORD now)
    {
        clock_.setTickCount(now);
        const DWORD before = gate_.count;
        gate_.Tick();
        return gate_.count - before;
    }

    platform::testing::VirtualClock clock_;
    CTickGate gate_;
};

TEST_F(TickGateTest, CountsAbout33PerSecond)
{
    EXPECT_EQ(TickAt(10000), 1u); // the first tick counts one
    DWORD total = 0;
    for (DWORD t = 10030; t <= 11020; t += 30)
        total += TickAt(t);
    EXPECT_EQ(total, 34u);         // 34 steps of 30 ms, one count each
    EXPECT_EQ(TickAt(13020), 66u); // a 2 s gap
}

TEST_F(TickGateTest, SliceIsDueAfter30CountsAndWaitsAnother30)
{
    TickAt(5000);
    EXPECT_FALSE(gate_.IsDue());
    TickAt(7000); // 66 counts later
    ASSERT_TRUE(gate_.IsDue());
    gate_.StartSlice();
    EXPECT_FALSE(gate_.IsDue());
    TickAt(7000 + 29 * 30);
    EXPECT_FALSE(gate_.IsDue());
    TickAt(7000 + 31 * 30);
    EXPECT_TRUE(gate_.IsDue());
}

TEST_F(TickGateTest, ProductsWrappingKeepTheCountRight)
{
    // now x 33 passes 2^32 between these two ticks (at 130,150,524.2 ms).
    TickAt(130150500);
    EXPECT_EQ(TickAt(130150530), 1u);
    EXPECT_EQ(TickAt(130152530), 66u);
    // Far beyond the products' first wrap.
    TickAt(4000000000u);
    EXPECT_EQ(TickAt(4000001000u), 33u);
}

TEST_F(TickGateTest, TickCounterWrapCountsOne)
{
    TickAt(0xFFFFFFF0u);
    EXPECT_EQ(TickAt(0x00000010u), 1u);
    EXPECT_EQ(TickAt(0x00000010u + 1000), 33u);
    EXPECT_EQ(TickAt(0x00000010u + 1000), 1u); // a clock that did not move
    // A long step across the wrap (8.2 s, which the difference alone would
    // count as 270) still counts one.
    TickAt(0xFFFFF000u);
    EXPECT_EQ(TickAt(0x00001000u), 1u);
}

TEST_F(TickGateTest, AClockThatStepsBackCountsOne)
{
    TickAt(5000);
    EXPECT_EQ(TickAt(4000), 1u);
    EXPECT_EQ(TickAt(4990), 33u); // and counts on from where it now stands
}

TEST_F(TickGateTest, ResetClearsEverything)
{
    TickAt(100);
    TickAt(5000);
    gate_.StartSlice();
    gate_.Reset();
    EXPECT_EQ(gate_.last, 0u);
    EXPECT_EQ(gate_.count, 0u);
    EXPECT_EQ(gate_.base, 0u);
}

} // namespace
