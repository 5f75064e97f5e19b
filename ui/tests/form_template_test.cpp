// The form-template control: the skin form it shows, its panel laid out
// with the control or placed without layout, and the painting, input,
// focus, visibility, timer and notification traffic passed to the panel.
#include "ui/control_form_template.h"
#include "ui/tests/rect_test_support.h"
#include "ui/tests/ui_test_support.h"

#include "skin/canvas.h"
#include "skin/canvas_impl.h"
#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

using ui_test::Listener;
using ui_test::Probe;
using ui_test::TestForm;

namespace {

using ui_test::rect_of;

// Inner is the form shown inside Outer's templates. Shown and Small name it, while Plain names
// none and so covers the empty case. Title is 80 wide at x 10 in a form 100 wide, which leaves 10
// free on each side; anchored to both sides, it keeps those margins and its width is the panel's
// width less 20. Red belongs to the controls and blue to Inner, so one pixel tells whose
// background was drawn.
const char* const skin_text = R"(skin Templates
resolution 240 320

form Outer
    point Size 240 268
    control Shown
        string FormTemplate Inner
        point Position 10 20
        point Size 100 50
        picture Background 0 0 0 0 10 10 10 10 stretch red
    end
    control Plain
        point Size 30 30
        picture Background 0 0 0 0 10 10 10 10 stretch red
    end
    control Small
        string FormTemplate Inner
        point Size 60 60
    end
end

form Inner
    point Size 100 50
    picture Background 0 0 0 0 10 10 10 10 stretch blue
    control Title Auto.Frame
        string AnchorX BOTH_SIDE
        point Position 10 10
        point Size 80 20
    end
end
)";

class SkinnedTemplateTest : public LoggingTest {
protected:
    SkinnedTemplateTest()
    {
        // The pictures and the skin are written before Properties is given the skin's path and
        // Outer is built from it.
        root.write_file("skin/red.bmp", solid_bmp(10, 10, 255, 0, 0));
        root.write_file("skin/blue.bmp", solid_bmp(10, 10, 0, 0, 255));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        outer = std::make_unique<Container>(nullptr, properties.get(), u"Outer", naming_by_form, nullptr);
    }

    // The colour in the middle of a 30 x 30 template painted at the origin.
    COLORREF painted_colour(ControlFormTemplate& control)
    {
        // The canvas has the form's own origin, so a control has to lie at 0, 0 and measure 30 x
        // 30 before this is called. Both pictures are of one colour, so stretching them does not
        // affect the pixel read.
        platform::testing::TestCanvas target(30, 30);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{30, 30}));
        control.paint(canvas, Point{0, 0}, Point{30, 30});
        return platform::testing::read_pixels(target.dc(), 15, 15, 1, 1)[0][0];
    }

    platform::testing::UiSession session;
    platform::testing::TempDeviceRoot root;
    // Declared before the container, which keeps a plain pointer to it; members are destroyed in
    // reverse, so the container goes first.
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Container> outer;
};

TEST_F(SkinnedTemplateTest, ThePanelHoldsTheNamedFormAndFollowsTheControlsRectangle)
{
    ControlFormTemplate shown(outer.get(), u"Shown", naming_by_form);
    Container& panel = shown.get_panel_container();
    EXPECT_EQ(&panel, shown.inner_container());
    EXPECT_EQ(shown.template_name(), u"Inner");
    EXPECT_EQ(panel.section_name(), u"Inner");
    EXPECT_EQ(panel.design_size(), (Point{100, 50}));
    // This link carries the notifications of the panel's controls up to the template.
    EXPECT_EQ(panel.listener(), &shown);
    Control* title = panel.find_control(u"Title");
    ASSERT_NE(title, nullptr);
    // Title's 10, 10 is counted from the panel's corner at 10, 20, which gives 20, 30 in the outer
    // form's coordinates.
    EXPECT_EQ(rect_of(*title), (Rect{{20, 30}, {80, 20}}));

    shown.set_rect(Point{0, 5}, Point{130, 50});
    EXPECT_EQ(panel.origin(), (Point{0, 5}));
    // The panel grew from 100 to 130, so Title grows by the same 30, from 80 to 110. Its height
    // has no such anchor and stays 20.
    EXPECT_EQ(rect_of(*title), (Rect{{10, 15}, {110, 20}}));

    // Placed without layout: the panel's area moves, its controls stay.
    shown.place_panel(Point{40, 40}, Point{200, 50});
    EXPECT_EQ(rect_of(shown), (Rect{{40, 40}, {200, 50}}));
    EXPECT_EQ(panel.origin(), (Point{40, 40}));
    EXPECT_EQ(panel.size(), (Point{200, 50}));
    // A layout at this width of 200 would have put Title at 50, 50 with a width of 180.
    EXPECT_EQ(rect_of(*title), (Rect{{10, 15}, {110, 20}}));

    // The template form's own background wins over the control's.
    shown.set_rect(Point{0, 0}, Point{30, 30});
    EXPECT_EQ(painted_colour(shown), RGB(0, 0, 255));

    // The panel itself survives the refresh but its controls do not, so the old Title pointer must
    // be looked up again before it is used.
    shown.refresh_skin();
    title = panel.find_control(u"Title");
    ASSERT_NE(title, nullptr);
    // Made again and laid out in the panel's area of 30 x 30.
    EXPECT_EQ(rect_of(*title), (Rect{{10, 10}, {10, 20}}));
    EXPECT_EQ(painted_colour(shown), RGB(0, 0, 255));
}

// The larger value is taken for each axis separately: Small is 60 x 60 and Inner 100 x 50, which
// makes 100 x 60, a size neither of them has.
TEST_F(SkinnedTemplateTest, ItAsksForTheLargerOfItsOwnSizeAndTheFormItShows)
{
    const struct {
        const char16_t* name;
        Point size;
    } cases[] = {
        {u"Shown", {100, 50}},
        {u"Plain", {30, 30}},  // no form: its own size
        {u"Small", {100, 60}}, // the form's width, its own height
    };
    for (const auto& c : cases) {
        const ControlFormTemplate control(outer.get(), c.name, naming_by_form);
        EXPECT_EQ(control.get_size(), c.size) << ui_test::narrow(c.name);
    }
}

TEST_F(SkinnedTemplateTest, ATemplateNamingNoFormHasAnEmptyPanelAndDrawsItsBackground)
{
    ControlFormTemplate plain(outer.get(), u"Plain", naming_by_form);
    EXPECT_TRUE(plain.template_name().empty());
    EXPECT_TRUE(plain.get_panel_container().controls().empty());
    EXPECT_EQ(painted_colour(plain), RGB(255, 0, 0));
    // The opaque background takes the stylus.
    EXPECT_TRUE(plain.hit_test(Point{15, 15}));
    // The right edge is excluded: a width of 30 from x 0 covers the columns 0 to 29.
    EXPECT_FALSE(plain.hit_test(Point{30, 15}));
}

// A template on a form, by hand, with probes in its panel.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest()
    {
        form.move_window(Point{0, 26}, Point{240, 268});
        // This runs after the probes below have been added to the panel, and it moves them along:
        // first then covers x 20 to 39 and second x 60 to 79, both y 30 to 49. The points in the
        // tests rely on these ranges.
        tpl.set_design_rect(Point{10, 20}, Point{100, 50});
    }

    platform::testing::UiSession session;
    Listener listener;
    TestForm form{nullptr, &listener};
    // The order of these members matters: the probes live in this template's panel and the
    // template on the form, so each is destroyed before what holds it.
    ControlFormTemplate tpl{&form, u"tpl", naming_none};
    Probe first{&tpl.get_panel_container(), u"first", Point{10, 10}, Point{20, 20}};
    Probe second{&tpl.get_panel_container(), u"second", Point{50, 10}, Point{20, 20}};
};

TEST_F(TemplateTest, PointerKeysAndCharactersReachThePanelsControls)
{
    EXPECT_EQ(rect_of(first), (Rect{{20, 30}, {20, 20}}));
    tpl.on_pointer_move(Point{25, 35});
    // The press captures the stylus for first, so the move and the release at 65, 35 go to it
    // although that point lies in second.
    tpl.on_pointer_down(Point{25, 35}, 1);
    tpl.on_pointer_move(Point{65, 35}); // captured: still the first
    tpl.on_pointer_up(Point{65, 35}, 0);
    // With the capture over, the position decides again, and 65, 35 is in second.
    tpl.on_secondary_down(Point{65, 35}, 0);
    tpl.on_secondary_up(Point{65, 35}, 0);
    tpl.on_hold_down(Point{65, 35}, 0);
    tpl.on_hold_up(Point{65, 35}, 0);
    tpl.on_hover_leave(nullptr);
    // The points arrive unchanged, in the form's coordinates and not the panel's.
    EXPECT_EQ(first.events,
              (std::vector<std::string>{"move 25 35 0", "down 25 35 1", "move 65 35 0", "up 65 35 0", "leave"}));
    EXPECT_EQ(second.events,
              (std::vector<std::string>{"down2 65 35 0", "up2 65 35 0", "hold 65 35 0", "unhold 65 35 0", "leave"}));

    // The second holds the panel's focus (the last press took it).
    first.clear();
    second.clear();
    // A probe records a key even when it refuses it, hence the two equal key entries expected
    // below.
    EXPECT_FALSE(tpl.on_key_down(40, 0));
    second.takes_keys = true;
    EXPECT_TRUE(tpl.on_key_down(40, 0));
    EXPECT_FALSE(tpl.on_key_up(40, 0));
    second.takes_chars = true;
    EXPECT_TRUE(tpl.on_char(u"x"));
    EXPECT_EQ(second.events, (std::vector<std::string>{"key 40 0", "key 40 0", "keyup 40", "char x"}));
    EXPECT_TRUE(first.events.empty());
}

TEST_F(TemplateTest, ThePanelsControlsPaintWithTheTemplate)
{
    first.fill = RGB(0, 255, 0);
    platform::testing::TestCanvas target(240, 268);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{240, 268}));
    tpl.paint(canvas, Point{0, 0}, Point{240, 268});
    // The pixel lies inside first. The template has no background, so the green can only come from
    // the probe.
    EXPECT_EQ(platform::testing::read_pixels(target.dc(), 25, 35, 1, 1)[0][0], RGB(0, 255, 0));
    EXPECT_EQ(second.paints, 1);
}

TEST_F(TemplateTest, HitsAndGesturesComeFromThePanelOverATransparentBackground)
{
    second.gestures = true;
    EXPECT_TRUE(tpl.hit_test(Point{25, 35}));
    // x 45 falls in the gap between first, which ends before 40, and second, which begins at 60.
    EXPECT_FALSE(tpl.hit_test(Point{45, 35})); // no background: nothing there
    EXPECT_FALSE(form.gestures_at(Point{25, 35}));
    EXPECT_TRUE(form.gestures_at(Point{65, 35}));
    second.set_visible(false);
    EXPECT_FALSE(form.gestures_at(Point{65, 35}));
    EXPECT_FALSE(tpl.hit_test(Point{65, 35}));
}

TEST_F(TemplateTest, FocusVisibilityAndEnabledStateReachThePanel)
{
    // The panel is active while the template has the focus.
    tpl.set_focus();
    // The focus was set while the form was still inactive; activating the form is what makes the
    // panel active too.
    form.set_active(true);
    EXPECT_TRUE(tpl.has_focus());
    EXPECT_TRUE(tpl.get_panel_container().is_active());
    EXPECT_TRUE(second.has_focus()); // first in tab order: the later of equal z-orders
    form.set_active(false);
    EXPECT_FALSE(tpl.get_panel_container().is_active());
    EXPECT_EQ(second.events.back(), "unfocus");

    // A focus change inside the panel focuses the template in the form.
    Probe other(&form, u"other", Point{150, 150});
    form.set_active(true);
    other.set_focus();
    EXPECT_FALSE(tpl.has_focus());
    // Cleared so that only the next change is counted: the focus moves both in the panel and in
    // the form, yet the listener hears of it once.
    listener.events.clear();
    first.set_focus();
    EXPECT_TRUE(tpl.has_focus());
    EXPECT_TRUE(first.has_focus());
    EXPECT_EQ(listener.events, std::vector<std::string>{"focus changed"});

    first.clear();
    tpl.set_visible(false);
    EXPECT_FALSE(first.is_visible());
    // Showing the template again does not give the focus back: no focus event follows "shown" in
    // the list below.
    tpl.set_visible(true);
    tpl.set_enabled(false);
    EXPECT_FALSE(first.is_enabled());
    tpl.set_enabled(true);
    // Hiding the focused template moved the form's focus away from it.
    EXPECT_EQ(first.events, (std::vector<std::string>{"hidden", "unfocus", "shown", "disabled", "enabled"}));
}

TEST_F(TemplateTest, TimersAndNotificationsOfThePanelsControlsGoThroughTheTemplate)
{
    first.start_timer(0.5);
    ASSERT_NE(first.timer_id(), 0);
    // 600 ms covers one period of half a second but not two, so exactly one timer event is
    // expected.
    platform::testing::run_for(600);
    EXPECT_EQ(first.events, std::vector<std::string>{"timer"});

    // Both calls enter at the probe and come out at the form's listener, two levels up, with the
    // argument and the command text unchanged.
    second.on_click(&second, 7);
    second.on_command(u"go");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"click 7", "command go"}));
}

} // namespace
