// The slider's arithmetic: the numbers made consistent anywhere in the
// 32-bit range, the five parts along either axis, sliders too short for
// their arrows or thumb, and the value under a dragged thumb.
#include "ui/slider_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace slider_geometry {

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << " x " << r.size.y;
}

std::ostream& operator<<(std::ostream& out, const Layout& l)
{
    return out << "min arrow " << l.min_arrow << ", max arrow " << l.max_arrow << ", before " << l.space_before
               << ", after " << l.space_after << ", thumb " << l.thumb;
}

} // namespace slider_geometry

using namespace slider_geometry;

namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// A slider at (10, 20), 12 wide and 168 long (vertical), with 16-pixel
// arrows and a thumb border of 8: 128 pixels are free for the thumb.
Frame vertical_frame(std::int32_t length = 168) { return Frame{{10, 20}, {12, length}, true, 16, 16, 8}; }

// The same slider lying along x.
Frame horizontal_frame(std::int32_t length = 168) { return Frame{{20, 10}, {length, 12}, false, 16, 16, 8}; }

Rect swapped(const Rect& r) { return {{r.position.y, r.position.x}, {r.size.y, r.size.x}}; }

Layout swapped(const Layout& l)
{
    return {swapped(l.min_arrow), swapped(l.max_arrow), swapped(l.space_before), swapped(l.space_after),
            swapped(l.thumb)};
}

TEST(SliderGeometryTest, NormalizedKeepsTheValueWithinMinAndMaxLessThePage)
{
    struct Case {
        Range range;
        std::int64_t requested;
        Range expected;
    };
    const Case cases[] = {
        {{0, 100, 20, 0}, 50, {0, 100, 20, 50}},
        {{0, 100, 20, 0}, 90, {0, 100, 20, 80}},
        {{0, 100, 20, 50}, -5, {0, 100, 20, 0}},
        {{0, 100, 150, 40}, 40, {0, 100, 100, 0}},
        {{0, 100, -3, 0}, 100, {0, 100, 0, 100}},
        // The maximum is raised to the minimum, leaving no page.
        {{10, 5, 1, 0}, 0, {10, 10, 0, 10}},
        {{7, 7, 1, 7}, 8, {7, 7, 0, 7}},
        // The whole 32-bit range: its span does not fit in 32 bits.
        {{int_min, int_max, int_max, 0}, std::int64_t{int_max} + 1, {int_min, int_max, int_max, 0}},
        {{int_min, int_max, int_max, 0}, std::int64_t{int_min} - 1, {int_min, int_max, int_max, int_min}},
        {{int_min, int_max, 1, 0}, std::int64_t{int_max} + int_max, {int_min, int_max, 1, int_max - 1}},
        {{int_max, int_min, 5, 0}, 0, {int_max, int_max, 0, int_max}},
        {{int_min, int_min + 1, int_max, 0}, 0, {int_min, int_min + 1, 1, int_min}},
    };
    for (const Case& c : cases) {
        const Range r = normalized(c.range, c.requested);
        EXPECT_EQ(r, c.expected) << c.range.min << " " << c.range.max << " " << c.range.page << " " << c.requested
                                 << " -> " << r.min << " " << r.max << " " << r.page << " " << r.value;
    }
    EXPECT_EQ(clamp_to_int32(std::int64_t{int_max} * 3), int_max);
    EXPECT_EQ(clamp_to_int32(std::int64_t{int_min} * 3), int_min);
    EXPECT_EQ(clamp_to_int32(-12), -12);
}

TEST(SliderGeometryTest, PartsFollowTheValueAndThePageAlongBothAxes)
{
    struct Case {
        Range range;
        Layout expected; // vertical; the horizontal slider is the same with x and y swapped
    };
    // Arrows at 20..36 and 172..188; the thumb is 8 plus its page's share
    // of 128 long.
    const Rect min_arrow{{10, 20}, {12, 16}};
    const Rect max_arrow{{10, 172}, {12, 16}};
    const Case cases[] = {
        // At min, max - page and in the middle of 0 .. 256 with a page of 64.
        {{0, 256, 64, 0}, {min_arrow, max_arrow, {{10, 36}, {12, 0}}, {{10, 76}, {12, 96}}, {{10, 36}, {12, 40}}}},
        {{0, 256, 64, 192}, {min_arrow, max_arrow, {{10, 36}, {12, 96}}, {{10, 172}, {12, 0}}, {{10, 132}, {12, 40}}}},
        {{0, 256, 64, 96}, {min_arrow, max_arrow, {{10, 36}, {12, 48}}, {{10, 124}, {12, 48}}, {{10, 84}, {12, 40}}}},
        {{-128, 128, 64, -32},
         {min_arrow, max_arrow, {{10, 36}, {12, 48}}, {{10, 124}, {12, 48}}, {{10, 84}, {12, 40}}}},
        // A page as big as the range, and an empty range: the thumb fills
        // the room between the arrows.
        {{0, 256, 256, 0}, {min_arrow, max_arrow, {{10, 36}, {12, 0}}, {{10, 172}, {12, 0}}, {{10, 36}, {12, 136}}}},
        {{5, 5, 0, 5}, {min_arrow, max_arrow, {{10, 36}, {12, 0}}, {{10, 172}, {12, 0}}, {{10, 36}, {12, 136}}}},
        // No page: the thumb is its border long.
        {{0, 128, 0, 64}, {min_arrow, max_arrow, {{10, 36}, {12, 64}}, {{10, 108}, {12, 64}}, {{10, 100}, {12, 8}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout(vertical_frame(), c.range), c.expected) << c.range.value << " of " << c.range.max;
        EXPECT_EQ(layout(horizontal_frame(), c.range), swapped(c.expected)) << c.range.value << " of " << c.range.max;
    }
}

TEST(SliderGeometryTest, ShortSlidersGiveEmptyPartsNeverNegativeOnes)
{
    struct Case {
        std::int32_t length;
        Layout expected;
    };
    const Case cases[] = {
        // Room for the arrows, not for the thumb's border: a thumb shorter
        // than its border.
        {36,
         {{{10, 20}, {12, 16}}, {{10, 40}, {12, 16}}, {{10, 36}, {12, 0}}, {{10, 40}, {12, 0}}, {{10, 36}, {12, 4}}}},
        // Shorter than both arrows: they share the length, nothing else shows.
        {30,
         {{{10, 20}, {12, 15}}, {{10, 35}, {12, 15}}, {{10, 35}, {12, 0}}, {{10, 35}, {12, 0}}, {{10, 35}, {12, 0}}}},
        {1, {{{10, 20}, {12, 0}}, {{10, 20}, {12, 1}}, {{10, 20}, {12, 0}}, {{10, 20}, {12, 0}}, {{10, 20}, {12, 0}}}},
        // No length at all: no part shows.
        {0, Layout{}},
        {-40, Layout{}},
    };
    for (const Case& c : cases) {
        for (const Range& range : {Range{0, 256, 64, 0}, Range{0, 256, 64, 192}, Range{0, 0, 0, 0}}) {
            EXPECT_EQ(layout(vertical_frame(c.length), range), c.expected) << c.length << " " << range.value;
            EXPECT_EQ(layout(horizontal_frame(c.length), range), swapped(c.expected)) << c.length;
        }
    }
    // Nothing across the axis, and arrows and borders the skin gave as
    // negative numbers, take no room.
    Frame flat{{0, 0}, {-3, 100}, true, -16, -16, -8};
    const Layout parts = layout(flat, Range{0, 10, 10, 0});
    EXPECT_EQ(parts.min_arrow, (Rect{{0, 0}, {0, 0}}));
    EXPECT_EQ(parts.thumb, (Rect{{0, 0}, {0, 100}}));
}

TEST(SliderGeometryTest, TheWholeThirtyTwoBitRangeLaysOutInOrder)
{
    for (const std::int32_t page : {0, 1, 1 << 30, int_max}) {
        for (const std::int64_t requested : {std::int64_t{int_min}, std::int64_t{0}, std::int64_t{int_max}}) {
            const Range range = normalized(Range{int_min, int_max, page, 0}, requested);
            const Layout parts = layout(vertical_frame(), range);
            // The parts follow one another from arrow to arrow.
            EXPECT_EQ(parts.space_before.position.y, 36);
            EXPECT_EQ(parts.thumb.position.y, 36 + parts.space_before.size.y);
            EXPECT_EQ(parts.space_after.position.y, parts.thumb.position.y + parts.thumb.size.y);
            EXPECT_EQ(parts.space_after.position.y + parts.space_after.size.y, 172);
            EXPECT_GE(parts.thumb.size.y, 8) << page << " " << requested;
            EXPECT_GE(parts.space_before.size.y, 0);
            EXPECT_GE(parts.space_after.size.y, 0);
        }
    }
    const Layout at_end = layout(vertical_frame(), normalized(Range{int_min, int_max, 0, 0}, int_max));
    EXPECT_EQ(at_end.thumb, (Rect{{10, 164}, {12, 8}}));
}

TEST(SliderGeometryTest, ArrowsOfDifferentLengthsEachKeepTheirOwnEnd)
{
    // 10 before and 30 after along 168, a thumb border of 8: 120 free.
    const Frame vertical{{10, 20}, {12, 168}, true, 10, 30, 8};
    const Frame horizontal{{20, 10}, {168, 12}, false, 10, 30, 8};
    const Range half_way{0, 240, 60, 120};
    const Layout expected{
        {{10, 20}, {12, 10}}, {{10, 158}, {12, 30}}, {{10, 30}, {12, 60}}, {{10, 128}, {12, 30}}, {{10, 90}, {12, 38}}};
    EXPECT_EQ(layout(vertical, half_way), expected);
    EXPECT_EQ(layout(horizontal, half_way), swapped(expected));

    EXPECT_EQ(travel(vertical), 120);
    for (const Frame& frame : {vertical, horizontal}) {
        EXPECT_EQ(dragged_value(frame, half_way, 30), 0);
        EXPECT_EQ(dragged_value(frame, half_way, 90), 120);
        EXPECT_EQ(dragged_value(frame, half_way, 150), 240);
    }

    // Too short for both: they share the length as the skin weighs them.
    const Frame short_one{{10, 20}, {12, 20}, true, 10, 30, 8};
    const Layout shared = layout(short_one, half_way);
    EXPECT_EQ(shared.min_arrow, (Rect{{10, 20}, {12, 5}}));
    EXPECT_EQ(shared.max_arrow, (Rect{{10, 25}, {12, 15}}));
    EXPECT_EQ(shared.thumb, (Rect{{10, 25}, {12, 0}}));
}

TEST(SliderGeometryTest, ADraggedThumbStandsForTheValueUnderItsCorner)
{
    const Range range{0, 256, 64, 0};
    struct Case {
        Frame frame;
        std::int32_t corner;
        std::int64_t expected;
    };
    const Case cases[] = {
        // Travel 128 from 36 (vertical) or 36 (horizontal, from x = 20 + 16).
        {vertical_frame(), 36, 0},
        {vertical_frame(), 100, 128},
        {vertical_frame(), 164, 256},
        {vertical_frame(), -5000, 0},
        {vertical_frame(), 5000, 256},
        {horizontal_frame(), 37, 2},
        {horizontal_frame(), 5000, 256},
        // No room to move: the minimum.
        {vertical_frame(40), 60, 0},
        {vertical_frame(20), 60, 0},
        {vertical_frame(0), 60, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragged_value(c.frame, range, c.corner), c.expected) << c.frame.size.y << " " << c.corner;

    EXPECT_EQ(travel(vertical_frame()), 128);
    EXPECT_EQ(travel(vertical_frame(40)), 0);
    EXPECT_EQ(travel(vertical_frame(20)), -8);

    const Range whole{int_min, int_max, 0, 0};
    EXPECT_EQ(dragged_value(vertical_frame(), whole, 5000), int_max);
    EXPECT_EQ(dragged_value(vertical_frame(), whole, -5000), int_min);
    EXPECT_EQ(dragged_value(vertical_frame(), whole, 100), -1);
}

} // namespace
