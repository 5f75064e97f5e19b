// The scroll bar: its numbers from the skin, which sliders a content of a
// given size needs (one bar's room may make the other needed), the
// content's rectangle in the viewport, the sliders beside and below it,
// rectangles smaller than the bars, and the sliders' `on_scroll` on its way
// out.
#include "ui/control_scroll_bar.h"
#include "ui/tests/rect_test_support.h"
#include "ui/tests/ui_test_support.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ui_test::Probe;
using ui_test::rect_of;

namespace {

// Bars 10 wide with 1 pixel around each; the content 2 pixels inside the
// viewport.
const char* const skin_text = R"(skin Scrolling
resolution 240 320

form Scrolling
    point Size 240 268
end

kind Scroller
    integer ScrollWidth 10
    point BorderMin 2 2
    point ScrollBorderMin 1 1
    string KindScroll ScrollV
    string KindHScroll ScrollH
end

kind Lopsided
    integer ScrollWidth 10
    integer ScrollHeight 6
    point BorderMin 2 3
    point BorderMax 4 5
    point ScrollBorderMin 1 2
    point ScrollBorderMax 3 1
    string KindScroll ScrollV
    string KindHScroll ScrollH
end

kind ScrollV
    integer Vertical 1
end

kind ScrollH
end
)";

// Keeps the sender of each notification in order, repeats included, so a test can check how many
// arrived as well as from whom.
class ScrollListener : public ControlListener {
public:
    std::vector<Control*> senders;
    void on_scroll(Control* sender) override { senders.push_back(sender); }
};

// A form from the skin with one scroll bar control and a content control in its panel. The content
// is declared last and so is destroyed before the bar that contains it, and the form outlives
// both.
class ScrollBarTest : public LoggingTest {
protected:
    ScrollBarTest()
    {
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        form = std::make_unique<Form>(nullptr, properties.get(), u"Scrolling", &listener);
        // The name is looked up as a kind, so the numbers come from the Scroller block, and the
        // form Scrolling needs no entry for this control.
        bar = std::make_unique<ControlScrollBar>(form.get(), u"Scroller", naming_by_kind);
        content = std::make_unique<Probe>(&bar->get_panel_container(), u"content");
    }

    platform::testing::UiSession session;
    ScrollListener listener;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Form> form;
    std::unique_ptr<ControlScrollBar> bar;
    std::unique_ptr<Probe> content;
};

TEST_F(ScrollBarTest, TheSkinGivesTheBarsAndBordersWithTheirDefaults)
{
    EXPECT_EQ(bar->scroll_width(), 10);
    // Scroller gives no ScrollHeight, so the height falls back to ScrollWidth. In the same way the
    // missing BorderMax and ScrollBorderMax take the values of their Min counterparts.
    EXPECT_EQ(bar->scroll_height(), 10);
    EXPECT_EQ(bar->border_min(), (Point{2, 2}));
    EXPECT_EQ(bar->border_max(), (Point{2, 2}));
    EXPECT_EQ(bar->scroll_border_min(), (Point{1, 1}));
    EXPECT_EQ(bar->scroll_border_max(), (Point{1, 1}));
    EXPECT_EQ(bar->get_vertical_slider().kind(), u"ScrollV");
    // The direction comes from the slider's own kind: ScrollV sets Vertical and ScrollH leaves it
    // out.
    EXPECT_TRUE(bar->get_vertical_slider().is_vertical());
    EXPECT_FALSE(bar->get_horizontal_slider().is_vertical());
    EXPECT_FALSE(bar->get_vertical_slider().wants_focus());
    EXPECT_FALSE(bar->get_horizontal_slider().wants_focus());
}

TEST_F(ScrollBarTest, FitContentTakesRoomForTheBarsTheContentNeeds)
{
    struct Case {
        const char* what;
        Point content_size;
        Rect viewport;
        bool vertical;
        bool horizontal;
    };
    // The bar at (5, 7), 100 x 80; each slider takes 1 + 10 + 1 pixels.
    const Case cases[] = {
        {"fits", {100, 80}, {{5, 7}, {100, 80}}, false, false},
        {"too high", {50, 200}, {{5, 7}, {88, 80}}, true, false},
        {"too wide", {300, 50}, {{5, 7}, {100, 68}}, false, true},
        // The horizontal bar's height leaves too little height.
        {"a little too wide", {101, 75}, {{5, 7}, {88, 68}}, true, true},
        // The vertical bar's width leaves too little width.
        {"a little too high", {95, 85}, {{5, 7}, {88, 68}}, true, true},
        {"too high, wide enough beside the bar", {88, 85}, {{5, 7}, {88, 80}}, true, false},
    };
    // The rectangle has to be set first, since fit_content() divides it between the viewport and
    // the sliders.
    bar->set_rect(Point{5, 7}, Point{100, 80});
    for (const Case& c : cases) {
        // For content of 101 x 75, the width is over 100 and calls for the horizontal bar. That
        // leaves 80 - 12 = 68 of height, less than 75, so the vertical bar is needed too and the
        // width drops to 88. The same control serves all the cases, so a slider shown for one case
        // must be hidden again for a later one that does not need it.
        bar->fit_content(*content, c.content_size);
        const Rect& viewport = bar->viewport();
        EXPECT_EQ((Rect{viewport.position, viewport.size}), c.viewport) << c.what;
        // The content lies 2 pixels inside on all sides: a viewport of 88 x 68 at (5, 7) gives 84
        // x 64 at (7, 9).
        const Rect inside{{viewport.position.x + 2, viewport.position.y + 2},
                          {viewport.size.x - 4, viewport.size.y - 4}};
        EXPECT_EQ(rect_of(*content), inside) << c.what;
        EXPECT_EQ(bar->get_vertical_slider().own_visible(), c.vertical) << c.what;
        EXPECT_EQ(bar->get_horizontal_slider().own_visible(), c.horizontal) << c.what;
    }
}

TEST_F(ScrollBarTest, SlidersGoBesideAndBelowTheViewportInsideTheirBorders)
{
    bar->set_rect(Point{5, 7}, Point{100, 80});
    bar->fit_content(*content, Point{101, 75});
    // place_sliders() goes by the viewport that fit_content() left, so it has to come second.
    bar->place_sliders();
    // The viewport is 88 x 68 at (5, 7). The vertical slider starts at 5 + 88 + 1 = 94 and is 68 -
    // 2 = 66 high; the horizontal one starts at 7 + 68 + 1 = 76 and is 88 - 2 = 86 wide.
    EXPECT_EQ(rect_of(bar->get_vertical_slider()), (Rect{{94, 8}, {10, 66}}));
    EXPECT_EQ(rect_of(bar->get_horizontal_slider()), (Rect{{6, 76}, {86, 10}}));
}

// All the borders and both thicknesses differ here, so mixing up two sides or two directions
// changes a number, which the even borders of Scroller would hide.
TEST_F(ScrollBarTest, EachBorderAndBarCountsOnItsOwnSide)
{
    ControlScrollBar lopsided(form.get(), u"Lopsided", naming_by_kind);
    EXPECT_EQ(lopsided.scroll_height(), 6);
    EXPECT_EQ(lopsided.border_max(), (Point{4, 5}));
    EXPECT_EQ(lopsided.scroll_border_max(), (Point{3, 1}));
    Probe inside(&lopsided.get_panel_container(), u"content");

    struct Case {
        const char* what;
        Point content_size;
        Rect viewport;
        Rect content;
        Rect vertical;
        Rect horizontal;
    };
    // The bar at (5, 7), 100 x 80; the vertical slider takes 1 + 10 + 3
    // pixels of width, the horizontal one 2 + 6 + 1 of height.
    const Case cases[] = {
        {"too high", {50, 200}, {{5, 7}, {86, 80}}, {{7, 10}, {80, 72}}, {{92, 9}, {10, 77}}, {{6, 89}, {82, 6}}},
        {"too wide", {300, 50}, {{5, 7}, {100, 71}}, {{7, 10}, {94, 63}}, {{106, 9}, {10, 68}}, {{6, 80}, {96, 6}}},
        {"both", {101, 75}, {{5, 7}, {86, 71}}, {{7, 10}, {80, 63}}, {{92, 9}, {10, 68}}, {{6, 80}, {82, 6}}},
    };
    lopsided.set_rect(Point{5, 7}, Point{100, 80});
    for (const Case& c : cases) {
        // In the case "too high" the viewport is 100 - 14 = 86 wide and the content 86 - 2 - 4 =
        // 80 by 80 - 3 - 5 = 72. The vertical slider stands at x = 5 + 86 + 1 = 92 and is 80 - 2 -
        // 1 = 77 high.
        lopsided.fit_content(inside, c.content_size);
        // Both sliders get a place even when one is not needed: in the first case the horizontal
        // one goes to y = 7 + 80 + 2 = 89, below the control's own bottom edge at 87.
        lopsided.place_sliders();
        EXPECT_EQ((Rect{lopsided.viewport().position, lopsided.viewport().size}), c.viewport) << c.what;
        EXPECT_EQ(rect_of(inside), c.content) << c.what;
        EXPECT_EQ(rect_of(lopsided.get_vertical_slider()), c.vertical) << c.what;
        EXPECT_EQ(rect_of(lopsided.get_horizontal_slider()), c.horizontal) << c.what;
    }
}

TEST_F(ScrollBarTest, ARectangleSmallerThanTheBarsLeavesEmptySizes)
{
    bar->set_rect(Point{5, 7}, Point{8, 6});
    // Each slider wants 12 pixels, but the control has just 8 x 6, so the plain subtraction would
    // give -4 and -6. The sizes stop at 0 instead.
    bar->fit_content(*content, Point{50, 50});
    EXPECT_EQ(bar->viewport().size, (Point{0, 0}));
    EXPECT_EQ(rect_of(*content), (Rect{{7, 9}, {0, 0}}));
    EXPECT_TRUE(bar->get_vertical_slider().own_visible());
    EXPECT_TRUE(bar->get_horizontal_slider().own_visible());
    bar->place_sliders();
    // The slider keeps its thickness of 10 and loses its whole length, 0 - 2 being held at 0 as
    // well.
    EXPECT_EQ(rect_of(bar->get_vertical_slider()), (Rect{{6, 8}, {10, 0}}));
    EXPECT_EQ(rect_of(bar->get_horizontal_slider()), (Rect{{6, 8}, {0, 10}}));
    // With no length to move along, the thumb is empty too and does not get a negative size.
    EXPECT_EQ(bar->get_vertical_slider().thumb_size(), (Point{0, 0}));
}

TEST_F(ScrollBarTest, TheSlidersScrollingReachesTheBarsContainer)
{
    ControlSlider& vertical = bar->get_vertical_slider();
    vertical.set_range(0, 10);
    vertical.set_value(3);
    // Setting the value it already has is no scroll, so this second call must not add a sender to
    // the list.
    vertical.set_value(3);
    bar->get_horizontal_slider().set_range(0, 10);
    bar->get_horizontal_slider().set_value(4);
    // Two entries for the two real changes, in order, each naming the slider itself and not the
    // scroll bar around it. The listener was given to the form alone, so the notifications have
    // passed through the bar on their way out.
    EXPECT_EQ(listener.senders, (std::vector<Control*>{&vertical, &bar->get_horizontal_slider()}));
}

} // namespace
