/*
 * Checks the interpolated sine and cosine against the standard library and their own symmetries,
 * then the cache of projected results. The cache tests store a result under a pair of angles and
 * look it up again, in one case with view, observer and screen keys set in between. Repeated keys
 * must keep the result, a changed one must drop it.
 */
#include "sky/trig_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// GoogleTest builds a new fixture for each test, so cached results and keys do not carry over.
class TrigTableTest : public ::testing::Test {
protected:
    // The table is large; keep it off the stack.
    std::unique_ptr<CTrigTable> table = std::make_unique<CTrigTable>();
};

TEST_F(TrigTableTest, KnownValues)
{
    EXPECT_EQ(table->Sin(0.0), 0.0);
    // A quarter turn falls on table entry 1000, so no interpolation error enters and the tight
    // bound holds.
    EXPECT_NEAR(table->Sin(1.57079632679485), 1.0, 1e-12);
    EXPECT_NEAR(table->Sin(-1.57079632679485), -1.0, 1e-12);
    EXPECT_NEAR(table->Cos(0.0), 1.0, 1e-12);
    EXPECT_NEAR(table->Cos(3.1415926535897), -1.0, 1e-12);
}

TEST_F(TrigTableTest, CloseToTheLibraryOverTwoTurns)
{
    double worstSin = 0.0, worstCos = 0.0;
    for (int i = -200000; i <= 200000; ++i) {
        // Fifty samples to a table step, so the middle of an interval, where the chord lies
        // furthest from the curve, is covered: the error there is about h^2 / 8 = 3.1e-7 for h =
        // pi / 2000.
        double x = i * (2.0 * M_PI / 200000.0);
        worstSin = std::fmax(worstSin, std::fabs(table->Sin(x) - std::sin(x)));
        worstCos = std::fmax(worstCos, std::fabs(table->Cos(x) - std::cos(x)));
    }
    EXPECT_LT(worstSin, 4e-7);
    EXPECT_LT(worstCos, 4e-7);
}

TEST_F(TrigTableTest, LargeArgumentsAreReducedByHalfTurns)
{
    const double halfTurn = 3.1415926535897;
    for (double x : {0.3, 1.2, 2.9}) {
        // An odd number of half turns flips the sign and an even number keeps it; the bounds widen
        // with the rounding of the larger sums.
        EXPECT_NEAR(table->Sin(x + halfTurn), -table->Sin(x), 1e-12) << x;
        EXPECT_NEAR(table->Sin(x + 7 * halfTurn), -table->Sin(x), 1e-11) << x;
        EXPECT_NEAR(table->Sin(x + 1000 * halfTurn), table->Sin(x), 1e-9) << x;
        EXPECT_NEAR(table->Sin(-x - 3 * halfTurn), table->Sin(x), 1e-11) << x;
    }
    // Doubles near 1e300 lie far more than a turn apart, so only the range is checked.
    double far = table->Sin(1e300);
    EXPECT_GE(far, -1.0);
    EXPECT_LE(far, 1.0);
    EXPECT_NEAR(table->Sin(1e6), std::sin(std::fmod(1e6, 2.0 * halfTurn)), 4e-7);
}

// A damaged setting can bring a NaN or an infinite angle this far.
TEST_F(TrigTableTest, NonFiniteArgumentsGiveNaN)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(table->Sin(std::nan(""))));
    EXPECT_TRUE(std::isnan(table->Sin(inf)));
    EXPECT_TRUE(std::isnan(table->Sin(-inf)));
    EXPECT_TRUE(std::isnan(table->Cos(inf)));
}

TEST_F(TrigTableTest, ResultCacheHoldsExactKeysUntilASetUpValueChanges)
{
    Vec3 view{}, horizontal{};
    POINT screen{};
    EXPECT_EQ(table->FindCached(1.0, 0.5, view, horizontal, screen), 0);

    table->StoreCached(1.0, 0.5, {1, 2, 3}, {4, 5, 6}, {7, 8});
    ASSERT_EQ(table->FindCached(1.0, 0.5, view, horizontal, screen), 1);
    EXPECT_EQ(view.z, 3.0);
    EXPECT_EQ(horizontal.x, 4.0);
    EXPECT_EQ(screen.x, 7);
    EXPECT_EQ(screen.y, 8);
    EXPECT_EQ(table->FindCached(1.0, std::nextafter(0.5, 1.0), view, horizontal, screen), 0);

    table->SetViewKey(0.1, 0.2); // first keys differ from the sentinels
    EXPECT_EQ(table->FindCached(1.0, 0.5, view, horizontal, screen), 0);

    table->StoreCached(1.0, 0.5, {1, 2, 3}, {4, 5, 6}, {7, 8});
    table->SetViewKey(0.1, 0.2);
    // These equal the values the constructor sets, so they count as unchanged although never set
    // before.
    table->SetObserverKey(100.0, 100.0);
    table->SetScreenKey(0.0, {1000, 1000});
    EXPECT_EQ(table->FindCached(1.0, 0.5, view, horizontal, screen), 1) << "unchanged keys keep the cache";
    table->SetScreenKey(0.0, {1000, 999});
    EXPECT_EQ(table->FindCached(1.0, 0.5, view, horizontal, screen), 0);
}

TEST_F(TrigTableTest, ResultCacheTakesAnyKey)
{
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 view{}, horizontal{};
    POINT screen{};
    // Each key is looked up right after it is stored, so keys that share a slot do not disturb
    // each other. NaN is unequal even to itself and so misses.
    for (double key : {std::nan(""), inf, -inf, 1e300, -1e300, -3.0}) {
        table->StoreCached(key, 0.25, {1, 1, 1}, {1, 1, 1}, {1, 1});
        EXPECT_EQ(table->FindCached(key, 0.25, view, horizontal, screen), std::isnan(key) ? 0 : 1) << key;
    }
}

} // namespace
