// The track bar: values set by the owner and pointed at by the stylus,
// the fill and thumb geometry along every orientation, and bars too short
// for their thumb.
#include "ui/control_progress.h"
#include "ui/tests/ui_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ui_test::Listener;

namespace {

// Drives a ControlProgress held by a skinless container and checks the two ways a value travels.
// The owner's set_value stores a clamped value and reports it through on_track_changed, while the
// stylus only reports a proposed value through on_track. The geometry tests then call value_at,
// fill_rect and thumb_rect with tables worked out for one fixed rectangle. Orientations 0 to 3 run
// down, left, up and right, and other numbers give empty results.
constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

// Counts the value changes that reach the container's listener.
class Changes : public Listener {
public:
    // Kept apart from events, so the stylus test can compare events with track reports alone.
    int changed = 0;
    void on_track_changed(Control*) override { ++changed; }
};

class TrackTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the container goes before the listener it points to,
    // and the session outlives both. Bars are locals of the tests, so they are gone before the
    // container.
    platform::testing::UiSession session;
    Changes listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};

    // A bar at (10, 20) of 100 x 40 pixels.
    std::unique_ptr<ControlProgress> make_bar(int orientation, int track_size)
    {
        auto bar = std::make_unique<ControlProgress>(&container, u"bar", naming_none);
        bar->set_design_rect(Point{10, 20}, Point{100, 40});
        bar->set_orientation(orientation);
        bar->set_track_size(track_size);
        return bar;
    }
};

// Only a stored change counts: 1.5 becomes 1.0 (one), 1.0 again is silent, -3.0 becomes 0.0 (two)
// and 0.25 is the third. NaN and the infinities leave both value and count alone; they are not
// clamped to an end.
TEST_F(TrackTest, SetValueClampsReportsOnceAndRefusesNonFiniteValues)
{
    auto bar = make_bar(3, 0);
    EXPECT_EQ(bar->orientation(), 3);
    bar->set_value(1.5);
    EXPECT_EQ(bar->value(), 1.0);
    bar->set_value(1.0);
    EXPECT_EQ(listener.changed, 1);
    bar->set_value(-3.0);
    EXPECT_EQ(bar->value(), 0.0);
    bar->set_value(0.25);
    EXPECT_EQ(listener.changed, 3);
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        bar->set_value(bad);
        EXPECT_EQ(bar->value(), 0.25);
    }
    // The arguments are minimum, maximum and value. Infinity over infinity is not a number, so
    // this call has to be refused like the direct ones above.
    bar->set_value_in_range(0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(bar->value(), 0.25);
    EXPECT_EQ(listener.changed, 3);

    // An empty range gives 0.0 instead of a division by zero. In the next call 15 lies (15 - 10) /
    // (20 - 10) = 0.5 of the way.
    bar->set_value_in_range(5, 5, 7);
    EXPECT_EQ(bar->value(), 0.0);
    bar->set_value_in_range(10, 20, 15);
    EXPECT_EQ(bar->value(), 0.5);
}

// With no thumb length, x 60 on the bar from 10 to 110 reports (60 - 10) / 100 = 0.5.
TEST_F(TrackTest, TheStylusReportsTheValueUnderItAndLeavesTheValueToTheOwner)
{
    auto bar = make_bar(3, 0);
    bar->set_value(0.1);
    listener.events.clear();
    bar->on_pointer_down(Point{60, 30}, 0);
    EXPECT_EQ(bar->value(), 0.1);
    // Drags past both ends report the ends.
    bar->on_pointer_move(Point{500, 30});
    bar->on_pointer_move(Point{-500, 30});
    // The release ends the drag without a report, so the move after it is silent. A press with
    // flags 1 starts no drag either, which is why just three reports are expected.
    bar->on_pointer_up(Point{-500, 30}, 0);
    bar->on_pointer_move(Point{60, 30});
    bar->on_pointer_down(Point{60, 30}, 1);
    bar->on_pointer_move(Point{60, 30});
    EXPECT_EQ(listener.events, (std::vector<std::string>{"track 0.500000", "track 1.000000", "track 0.000000"}));
    EXPECT_EQ(bar->value(), 0.1);
}

// The pointer stands for the thumb's middle, so half the track size comes off at the starting end.
// For orientation 3 and x 24 that is (24 - 10 - 5) / 90 = 0.1. Points beyond the free length clamp
// to 0 or 1. The extreme coordinates matter because int_min - 25 does not fit in an int.
TEST_F(TrackTest, ValueAtFollowsEachOrientation)
{
    struct Case {
        int orientation;
        Point point;
        double expected;
    };
    // Track size 10: the free length is 90 across and 30 down.
    const Case cases[] = {
        {0, {0, 20 + 5 + 15}, 0.5},
        {0, {0, 0}, 0.0},
        {0, {0, 999}, 1.0},
        {1, {10 + 100 - 5 - 45, 0}, 0.5},
        {1, {999, 0}, 0.0},
        {1, {-999, 0}, 1.0},
        {2, {0, 20 + 40 - 5 - 15}, 0.5},
        {2, {0, 999}, 0.0},
        {2, {0, -999}, 1.0},
        {3, {10 + 5 + 45, 0}, 0.5},
        {3, {10 + 5 + 9, 0}, 0.1},
        {3, {999, 0}, 1.0},
        {7, {60, 40}, 0.0},
        // The stylus at the ends of the coordinates' range.
        {0, {0, int_min}, 0.0},
        {1, {int_min, 0}, 1.0},
        {2, {0, int_min}, 1.0},
        {3, {int_max, 0}, 1.0},
    };
    for (const Case& c : cases) {
        auto bar = make_bar(c.orientation, 10);
        EXPECT_DOUBLE_EQ(bar->value_at(c.point), c.expected) << c.orientation << " " << c.point.x << " " << c.point.y;
    }
}

// Value and orientation are passed in, so the bar's own value plays no part. Offsets are whole
// pixels: 0.25 of the free 90 is 22.5, giving a fill of 22 and a thumb at 10 + 22 = 32. In
// orientations 0 and 3 the thumb starts where the fill ends; in 1 and 2 both start at the same
// edge.
TEST_F(TrackTest, FillAndThumbRectanglesFollowEachOrientation)
{
    struct Case {
        int orientation;
        double value;
        Rect fill;
        Rect thumb;
    };
    // Track size 10 on the bar at (10, 20), 100 x 40.
    const Case cases[] = {
        {0, 0.5, {{10, 20}, {100, 15}}, {{10, 35}, {100, 10}}}, {0, 1.0, {{10, 20}, {100, 30}}, {{10, 50}, {100, 10}}},
        {1, 0.5, {{55, 20}, {45, 40}}, {{55, 20}, {10, 40}}},   {1, 0.0, {{100, 20}, {0, 40}}, {{100, 20}, {10, 40}}},
        {2, 0.0, {{10, 50}, {100, 0}}, {{10, 50}, {100, 10}}},  {2, 1.0, {{10, 20}, {100, 30}}, {{10, 20}, {100, 10}}},
        {3, 0.25, {{10, 20}, {22, 40}}, {{32, 20}, {10, 40}}},  {3, 1.0, {{10, 20}, {90, 40}}, {{100, 20}, {10, 40}}},
        {5, 0.5, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        auto bar = make_bar(c.orientation, 10);
        EXPECT_EQ(bar->fill_rect(c.value, c.orientation), c.fill) << c.orientation << " " << c.value;
        EXPECT_EQ(bar->thumb_rect(c.value, c.orientation), c.thumb) << c.orientation << " " << c.value;
    }
}

// The free length is 100 - 100 = 0 or 100 - 150 = -50. Neither may be divided by or become a
// width, so each point gives 0.0 and the thumb stays at the bar's start, x 10.
TEST_F(TrackTest, AThumbAsLongAsOrLongerThanTheBarLeavesAnEmptyFill)
{
    for (int track_size : {100, 150}) {
        auto bar = make_bar(3, track_size);
        for (int x : {0, 10, 60, 110, 500})
            EXPECT_EQ(bar->value_at(Point{x, 30}), 0.0) << track_size << " " << x;
        for (double v : {0.0, 0.5, 1.0}) {
            const Rect fill = bar->fill_rect(v, 3);
            EXPECT_EQ(fill.size.x, 0);
            EXPECT_EQ(bar->fill_rect(1.0 - v, 1).size.x, 0);
            EXPECT_EQ(bar->thumb_rect(v, 3).position.x, 10);
        }
    }
}

TEST_F(TrackTest, WithoutASkinTheBarRunsLeftToRightAndASkinRefreshKeepsTheValue)
{
    ControlProgress bar(&container, u"bar", naming_none);
    EXPECT_EQ(bar.orientation(), 3);
    EXPECT_EQ(bar.track_size(), 0);
    bar.set_value(0.75);
    bar.set_orientation(1);
    bar.set_track_size(12);
    // Orientation and track size set by hand fall back to the skinless defaults, 3 and 0, while
    // the value belongs to the owner and must survive.
    bar.refresh_skin();
    EXPECT_EQ(bar.value(), 0.75);
    EXPECT_EQ(bar.orientation(), 3);
    EXPECT_EQ(bar.track_size(), 0);
}

TEST(OrientationVector, StepsAlongEachOrientation)
{
    // Unequal components show which one is used: vertical orientations keep only y, horizontal
    // ones only x, and 1 and 2 negate it. Index 4 is no orientation and gives no step.
    const Point d{3, 4};
    const Point expected[] = {{0, 4}, {-3, 0}, {0, -4}, {3, 0}, {0, 0}};
    for (int orientation = 0; orientation < 5; ++orientation) {
        const Point step = orientation_vector(d, orientation);
        EXPECT_EQ(step.x, expected[orientation].x) << orientation;
        EXPECT_EQ(step.y, expected[orientation].y) << orientation;
    }
}

} // namespace
