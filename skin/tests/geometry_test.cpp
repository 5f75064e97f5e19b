/*
 * Pins down the point and rectangle helpers with fixed numbers: building a rectangle, arithmetic
 * on both coordinates, and the text form of a point. The cases are independent of each other; the
 * writing and parsing ones cover the two directions of the same form, a number, a blank and
 * another number.
 */
#include "skin/geometry.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Compares field by field, because RECT is a plain C struct without an equality operator.
bool same_rect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The far edges are origin plus size, so {10, 20} with size {100, 50} ends at 110 and 70. A
// negative size is not normalised: 4 + -6 puts the bottom at -2, above the top.
TEST(Geometry, MakeRectExcludesTheFarEdges)
{
    EXPECT_TRUE(same_rect(make_rect({10, 20}, {100, 50}), RECT{10, 20, 110, 70}));
    EXPECT_TRUE(same_rect(make_rect({5, 5}, {0, 0}), RECT{5, 5, 5, 5}));
    EXPECT_TRUE(same_rect(make_rect({-3, 4}, {2, -6}), RECT{-3, 4, -1, -2}));
}

TEST(Geometry, PointArithmetic)
{
    Point a{3, -4};
    point_add(a, {10, 20});
    EXPECT_EQ(a, (Point{13, 16}));
    point_sub(a, {20, 10});
    EXPECT_EQ(a, (Point{-7, 6}));
    EXPECT_EQ(point_max({1, 9}, {5, -2}), (Point{5, 9}));
    EXPECT_EQ(point_min({1, 9}, {5, -2}), (Point{1, -2}));
    EXPECT_EQ(point_abs({-7, 6}), (Point{7, 6}));
    EXPECT_EQ(point_clamp({-5, 50}, {0, 0}, {10, 10}), (Point{0, 10}));
    EXPECT_EQ(point_clamp({4, 7}, {0, 0}, {10, 10}), (Point{4, 7}));
    // An inverted range: the upper bound has the last word.
    EXPECT_EQ(point_clamp({4, 7}, {10, 10}, {0, 0}), (Point{0, 0}));
}

TEST(Geometry, WritePointAppendsXBlankY)
{
    NarrowString text = "at ";
    EXPECT_TRUE(write_point(text, {3, -4}));
    EXPECT_EQ(text, "at 3 -4");
    // Writing appends, so the earlier text has to go first.
    text.clear();
    EXPECT_TRUE(write_point(text, {INT32_MIN, INT32_MAX}));
    EXPECT_EQ(text, "-2147483648 2147483647");
}

TEST(Geometry, ParsePointReadsTwoNumbersAndStopsAfterTheSecond)
{
    const std::u16string_view wide = u" 12 -7 rest";
    const auto parsed = parse_point(wide.data(), wide.data() + wide.size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->point, (Point{12, -7}));
    // Offset 6 is the blank right after "-7", so a caller can go on reading from there.
    EXPECT_EQ(parsed->end, wide.data() + 6);

    const std::string_view narrow = "+4\t5";
    const auto narrow_parsed = parse_point(narrow.data(), narrow.data() + narrow.size());
    ASSERT_TRUE(narrow_parsed.has_value());
    EXPECT_EQ(narrow_parsed->point, (Point{4, 5}));
    EXPECT_EQ(narrow_parsed->end, narrow.data() + narrow.size());
}

TEST(Geometry, ParsePointFailsWithoutTwoNumbers)
{
    for (std::string_view text : {"12", "12 ", "", "   ", "x 3", "12 -", "12 y"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_FALSE(parse_point(text.data(), text.data() + text.size()).has_value());
    }
    const std::u16string_view wide = u"12";
    EXPECT_FALSE(parse_point(wide.data(), wide.data() + wide.size()).has_value());
}

} // namespace
