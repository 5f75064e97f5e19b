// The slider as a control: its numbers from the skin and the setters,
// `on_scroll` on every change of the value and only then, arrows and spaces
// stepping at the press and repeating while held (by the timer on the
// virtual clock), the thumb dragged past both ends, and the parts, which
// take no focus and raise no clicks.
#include "ui/control_slider.h"
#include "ui/tests/rect_test_support.h"
#include "ui/tests/ui_test_support.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using ui_test::rect_of;

namespace {

// A vertical slider at (10, 20), 12 x 168, with 16-pixel arrows and a thumb
// whose picture has fixed borders of 4 + 4 pixels: 128 pixels of travel.
const char* const skin_text = R"(skin Sliders
resolution 240 320

form Sliders
    point Size 240 268
end

kind VSlider
    point Position 10 20
    point Size 12 168
    integer Vertical 1
    integer MinButtonSize 16
    integer MaxButtonSize 16
    integer Min 0
    integer Max 256
    integer Page 64
    string KindMin SliderUp
    string KindMax SliderDown
    string KindSpace SliderSpace
    string KindTrack SliderThumb
end

kind HSlider
    point Position 20 200
    point Size 168 12
    integer MinButtonSize 16
    integer MaxButtonSize 16
    integer Max 1000
    string KindTrack SliderThumb
end

kind SliderThumb
    picture Normal 0 0 4 4 8 8 12 12 stretch thumb
end

kind SliderUp
end

kind SliderDown
end

kind SliderSpace
end
)";

// Records the value of every `on_scroll` that reaches the form, and counts
// the clicks.
class ScrollListener : public ui_test::Listener {
public:
    std::vector<int> scrolls;
    int clicks = 0;
    void on_click(Control*, ArgumentWord) override { ++clicks; }
    void on_scroll(Control* sender) override { scrolls.push_back(static_cast<ControlSlider*>(sender)->get_value()); }
};

class SliderControlTest : public LoggingTest {
protected:
    SliderControlTest()
    {
        root.write_file("skin/thumb.bmp", solid_bmp(12, 12, 0, 0, 255));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        form = std::make_unique<Form>(nullptr, properties.get(), u"Sliders", &listener);
        platform::testing::pump_messages();
    }

    std::unique_ptr<ControlSlider> make_slider(const char16_t* kind = u"VSlider")
    {
        auto slider = std::make_unique<ControlSlider>(form.get(), kind, naming_by_kind);
        listener.scrolls.clear();
        return slider;
    }

    // The stylus pressed and lifted at a point of the form.
    void tap(Point point)
    {
        form->primary_down(point, 0);
        form->primary_up(point, 0);
    }

    platform::testing::UiSession session;
    ScrollListener listener;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Form> form;
};

TEST_F(SliderControlTest, TheSkinGivesTheAxisTheArrowsAndTheRangeAndThePartsAreLaidOut)
{
    auto slider = make_slider();
    EXPECT_TRUE(slider->is_vertical());
    // The arrows' sizes, as laid out.
    EXPECT_EQ(slider->min_button_size(), (Point{12, 16}));
    EXPECT_EQ(slider->max_button_size(), (Point{12, 16}));
    EXPECT_EQ(slider->get_min(), 0);
    EXPECT_EQ(slider->get_max(), 256);
    EXPECT_EQ(slider->get_page(), 64);
    EXPECT_EQ(slider->get_step(), 1);
    EXPECT_EQ(slider->get_value(), 0);
    EXPECT_EQ(slider->thumb().kind(), u"SliderThumb");
    EXPECT_EQ(slider->space_before().kind(), u"SliderSpace");
    EXPECT_EQ(slider->space_after().kind(), u"SliderSpace");
    EXPECT_EQ(slider->thumb().repeat_period(), 0.1);
    EXPECT_EQ(slider->travel(), 128);

    EXPECT_EQ(rect_of(*slider), (Rect{{10, 20}, {12, 168}}));
    EXPECT_EQ(rect_of(slider->min_arrow()), (Rect{{10, 20}, {12, 16}}));
    EXPECT_EQ(rect_of(slider->max_arrow()), (Rect{{10, 172}, {12, 16}}));
    EXPECT_EQ(rect_of(slider->space_before()), (Rect{{10, 36}, {12, 0}}));
    EXPECT_EQ(rect_of(slider->thumb()), (Rect{{10, 36}, {12, 40}}));
    EXPECT_EQ(rect_of(slider->space_after()), (Rect{{10, 76}, {12, 96}}));
    EXPECT_EQ(slider->thumb_size(), (Point{12, 40}));

    // A skin refresh reads the numbers again and lays the parts out anew.
    slider->set_value(96);
    slider->refresh_skin();
    EXPECT_EQ(slider->get_value(), 96);
    EXPECT_EQ(rect_of(slider->thumb()), (Rect{{10, 84}, {12, 40}}));

    // A move lays the parts out again; a slider of no length shows no thumb.
    slider->set_rect(Point{0, 0}, Point{12, 0});
    EXPECT_EQ(slider->thumb_size(), (Point{0, 0}));
    EXPECT_EQ(rect_of(slider->space_after()), (Rect{{0, 0}, {0, 0}}));
    EXPECT_EQ(slider->min_button_size(), (Point{0, 0}));
    // The skin's arrow lengths still hold when the length comes back.
    slider->set_rect(Point{10, 20}, Point{12, 168});
    EXPECT_EQ(rect_of(slider->max_arrow()), (Rect{{10, 172}, {12, 16}}));

    auto horizontal = make_slider(u"HSlider");
    EXPECT_FALSE(horizontal->is_vertical());
    EXPECT_EQ(horizontal->get_page(), 1);
    EXPECT_EQ(rect_of(horizontal->max_arrow()), (Rect{{172, 200}, {16, 12}}));
    EXPECT_EQ(horizontal->max_button_size(), (Point{16, 12}));
    // 8 + 128 / 1000, the space after rounded down.
    EXPECT_EQ(horizontal->thumb_size(), (Point{9, 12}));
}

TEST_F(SliderControlTest, OnScrollComesWithEveryChangeOfTheValueAndOnlyThen)
{
    auto slider = make_slider();
    slider->set_value(100);
    slider->set_value(100);
    slider->set_value(500); // beyond max - page
    slider->set_value(192);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{100, 192}));
    EXPECT_EQ(rect_of(slider->thumb()), (Rect{{10, 132}, {12, 40}}));

    // The same value lays nothing out: the parts stay where they were
    // when the slider is placed without its layout.
    slider->place_panel(Point{50, 20}, Point{12, 168});
    slider->set_value(192);
    EXPECT_EQ(slider->thumb().position(), (Point{10, 132}));
    slider->set_value(0);
    EXPECT_EQ(slider->thumb().position(), (Point{50, 36}));

    // A page bigger than the range is cut to it and takes the value to min;
    // a narrower range clamps the value.
    listener.scrolls.clear();
    slider->set_value(150);
    slider->set_page(300);
    EXPECT_EQ(slider->get_page(), 256);
    EXPECT_EQ(slider->get_value(), 0);
    slider->set_page(20);
    slider->set_value(80);
    slider->set_range(0, 50);
    EXPECT_EQ(slider->get_value(), 30);
    slider->set_range(0, 50);
    // A maximum below the minimum is raised to it.
    slider->set_range(10, 5);
    EXPECT_EQ(slider->get_max(), 10);
    EXPECT_EQ(slider->get_page(), 0);
    EXPECT_EQ(slider->get_value(), 10);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{150, 0, 80, 30, 10}));

    slider->set_step(-4);
    EXPECT_EQ(slider->get_step(), 0);
}

TEST_F(SliderControlTest, ArrowsAndSpacesStepAtThePressAndRepeatWhileHeld)
{
    auto slider = make_slider();
    slider->set_range(0, 1000);
    slider->set_step(5);
    // Three quick taps on the space after the thumb: three pages.
    for (int i = 0; i < 3; ++i)
        tap(Point{15, 170});
    EXPECT_EQ(listener.scrolls, (std::vector<int>{64, 128, 192}));
    tap(Point{15, 40});  // the space before
    tap(Point{15, 180}); // the max arrow
    tap(Point{15, 25});  // the min arrow
    tap(Point{15, 25});
    EXPECT_EQ(slider->get_value(), 123);

    // Held: once at the press, again at the sixth tick, then at every tick.
    listener.scrolls.clear();
    form->primary_down(Point{15, 180}, 0);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{128}));
    platform::testing::run_for(550);
    EXPECT_EQ(listener.scrolls.size(), 1u);
    platform::testing::run_for(100);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{128, 133}));
    platform::testing::run_for(300);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{128, 133, 138, 143, 148}));
    // Released: the timer stops.
    form->primary_up(Point{15, 180}, 0);
    EXPECT_EQ(slider->max_arrow().timer_id(), 0);
    platform::testing::run_for(1000);
    EXPECT_EQ(slider->get_value(), 148);

    // A held space stops at the end of the range and says so once.
    listener.scrolls.clear();
    form->primary_down(Point{15, 171}, 0);
    platform::testing::run_for(3000);
    form->primary_up(Point{15, 171}, 0);
    EXPECT_EQ(slider->get_value(), 936);
    EXPECT_EQ(listener.scrolls.back(), 936);
    EXPECT_EQ(std::count(listener.scrolls.begin(), listener.scrolls.end(), 936), 1);

    // A part disabled while held stops repeating.
    listener.scrolls.clear();
    form->primary_down(Point{15, 25}, 0);
    slider->min_arrow().set_enabled(false);
    platform::testing::run_for(1000);
    form->primary_up(Point{15, 25}, 0);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{931}));

    // The parts neither take the focus nor click.
    EXPECT_FALSE(slider->max_arrow().wants_focus());
    EXPECT_EQ(slider->get_panel_container().focused(), nullptr);
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(SliderControlTest, TheDraggedThumbFollowsTheStylusAndStopsAtBothEnds)
{
    auto slider = make_slider();
    // Pressed 14 pixels below its top: that grip is kept.
    form->primary_down(Point{15, 50}, 0);
    EXPECT_EQ(slider->thumb().grab_offset(), (Point{5, 14}));
    EXPECT_EQ(slider->get_value(), 0);
    form->pointer_move(Point{15, 50 + 64}); // half the travel
    EXPECT_EQ(slider->get_value(), 128);
    EXPECT_EQ(rect_of(slider->thumb()), (Rect{{10, 100}, {12, 40}}));
    form->pointer_move(Point{15, 5000});
    EXPECT_EQ(slider->get_value(), 192);
    form->pointer_move(Point{15, 6000});
    form->pointer_move(Point{15, -5000});
    EXPECT_EQ(slider->get_value(), 0);
    // The stylus at the ends of the coordinates' range.
    form->pointer_move(Point{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()});
    EXPECT_EQ(slider->get_value(), 192);
    form->pointer_move(Point{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()});
    EXPECT_EQ(slider->get_value(), 0);
    form->primary_up(Point{15, -5000}, 0);
    // After the release the stylus drags nothing.
    form->pointer_move(Point{15, 114});
    EXPECT_EQ(slider->get_value(), 0);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{128, 192, 0, 192, 0}));
    // The press on the thumb itself changes nothing, however long.
    form->primary_down(Point{15, 50}, 0);
    platform::testing::run_for(1000);
    form->primary_up(Point{15, 50}, 0);
    EXPECT_EQ(listener.scrolls.size(), 5u);
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(SliderControlTest, ASliderDestroyedWhileAPartIsHeldLeavesNoTimerAndNoCapture)
{
    auto slider = make_slider();
    form->primary_down(Point{15, 180}, 0);
    ASSERT_NE(slider->max_arrow().timer_id(), 0);
    slider.reset();
    // The held part's timer would have stepped by now, and the stylus
    // goes on and comes up over where the slider was.
    platform::testing::run_for(2000);
    form->pointer_move(Point{15, 100});
    form->primary_up(Point{15, 100}, 0);
    EXPECT_EQ(listener.scrolls, (std::vector<int>{1}));

    // The form takes the next press anew.
    auto next = make_slider();
    tap(Point{15, 180});
    EXPECT_EQ(listener.scrolls, (std::vector<int>{1}));
    EXPECT_EQ(next->get_value(), 1);
}

} // namespace
