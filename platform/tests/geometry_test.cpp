/*
 * Checks rectangle arithmetic and colour packing against literal values. A rectangle is written as
 * left, top, right, bottom, with right and bottom lying just outside it, and that convention
 * decides the expected results for hits, emptiness and overlap. The tests share no variables and
 * can run in any order, but inside a test a step may start from the rectangle that the step before
 * it left behind.
 */
#include "platform/base/colour.h"
#include "platform/base/geometry.h"

#include <gtest/gtest.h>

namespace {

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(Geometry, RightAndBottomEdgesAreExcluded)
{
    RECT r;
    SetRect(&r, 10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 25}));
    EXPECT_FALSE(PtInRect(&r, POINT{15, 40}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 25}));
    EXPECT_FALSE(IsRectEmpty(&r));

    // Emptiness means no width or no height, not just all zeros. The last rectangle is inverted:
    // its right edge 5 lies left of its left edge 10, so its width is -5 and it can contain no
    // point.
    for (RECT empty : {RECT{0, 0, 0, 0}, RECT{5, 5, 5, 10}, RECT{5, 5, 10, 5}, RECT{10, 0, 5, 5}}) {
        EXPECT_TRUE(IsRectEmpty(&empty));
        EXPECT_FALSE(PtInRect(&empty, POINT{5, 5}));
    }
    SetRectEmpty(&r);
    EXPECT_TRUE(same(r, RECT{0, 0, 0, 0}));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

TEST(Geometry, MovingAndSizing)
{
    RECT r{0, 0, 240, 270};
    OffsetRect(&r, 5, -10);
    EXPECT_TRUE(same(r, RECT{5, -10, 245, 260}));
    // A negative amount shrinks and a positive one grows, on both sides at once. Left goes from 5
    // to 10 and right from 245 to 240, while top goes from -10 to -20 and bottom from 260 to 270.
    InflateRect(&r, -5, 10);
    EXPECT_TRUE(same(r, RECT{10, -20, 240, 270}));
    RECT copy;
    CopyRect(&copy, &r);
    EXPECT_TRUE(same(copy, r));
    EXPECT_FALSE(EqualRect(&copy, nullptr));
}

TEST(Geometry, IntersectionUnionSubtraction)
{
    struct Case {
        RECT a, b;
        BOOL intersects;
        RECT intersection;
        RECT union_;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {2, 2, 4, 4}, {0, 0, 10, 10}},
        // Touching edges do not overlap: the right edge is outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, {0, 0, 30, 30}},
        // An empty rectangle does not widen the union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
        {{50, 50, 50, 60}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        // The -1 filler matches no expected result, so a call that fails to write its output is
        // noticed, also where the answer is the zero rectangle.
        RECT out{-1, -1, -1, -1};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
        EXPECT_TRUE(same(out, c.intersection));
        EXPECT_EQ(UnionRect(&out, &c.a, &c.b), TRUE);
        EXPECT_TRUE(same(out, c.union_));
    }
    RECT empty1{0, 0, 0, 0}, empty2{5, 5, 5, 5}, out{1, 1, 1, 1};
    EXPECT_FALSE(UnionRect(&out, &empty1, &empty2));
    EXPECT_TRUE(same(out, RECT{0, 0, 0, 0}));

    RECT a{0, 0, 10, 10};
    // The first cuts off a full-width strip at the top, which leaves one rectangle. The second
    // takes rows 3 to 5 and would leave two pieces, which one RECT cannot hold. The third reaches
    // one unit past each edge, so nothing is left and the call returns FALSE.
    RECT top{0, 0, 10, 4}, middle{0, 3, 10, 6}, covers{-1, -1, 11, 11};
    EXPECT_TRUE(SubtractRect(&out, &a, &top));
    EXPECT_TRUE(same(out, RECT{0, 4, 10, 10}));
    EXPECT_TRUE(SubtractRect(&out, &a, &middle)); // would split: a unchanged
    EXPECT_TRUE(same(out, a));
    EXPECT_FALSE(SubtractRect(&out, &a, &covers));
}

TEST(Colour, ChannelsPackRedFirst)
{
    constexpr COLORREF key = RGB(8, 8, 8);
    static_assert(key == 0x080808);
    static_assert(RGB(0x12, 0x34, 0x56) == 0x563412);
    static_assert(GetRValue(RGB(1, 2, 3)) == 1 && GetGValue(RGB(1, 2, 3)) == 2 && GetBValue(RGB(1, 2, 3)) == 3);
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(RGB(256 + 7, 0, 0), 7u); // each channel is a byte
}

} // namespace
