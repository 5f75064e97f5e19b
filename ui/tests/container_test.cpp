// Registration, z-order, pointer dispatch with capture and hover, keys and
// Tab order, painting by clip, and handlers that change the controls while
// they are being dispatched to.
#include "ui/tests/ui_test_support.h"

#include "ui/key_code.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using ui_test::Listener;
using ui_test::Probe;

namespace {

using Events = std::vector<std::string>;

// Members are built in the order declared and destroyed in reverse, so the container goes before
// the listener it notifies. The probes a test declares are locals of its body and are gone before
// the fixture's container is.
class ContainerTest : public ::testing::Test {
protected:
    platform::testing::UiSession session;
    Listener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};

    // Paints onto a throwaway canvas of 240 by 320. The tests look at the paint counts of the
    // probes, not at the pixels. Without arguments the clip covers the whole canvas.
    void paint_all(Point clip_position = {0, 0}, Point clip_size = {240, 320})
    {
        platform::testing::TestCanvas target(240, 320);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{240, 320}));
        container.paint(canvas, clip_position, clip_size);
    }
};

TEST_F(ContainerTest, ControlsStandInZOrderAndANewerOneGoesBelowItsEquals)
{
    Probe a(&container, u"a", {0, 0}, {50, 50});
    Probe b(&container, u"b", {0, 0}, {50, 50});
    Probe c(&container, u"c", {100, 0}, {50, 50});
    // a and b have z-order 0; b came later, so it paints first and is hit last.
    EXPECT_EQ(container.controls(), (std::vector<Control*>{&c, &b, &a}));
    // The list is sorted from the lowest to the highest z-order, so -1 brings a to the front of
    // it. Painting walks from the front and hit testing prefers the back, which is why the press
    // at 10,10 now reaches b although a covers the same square.
    a.set_z_order(-1);
    EXPECT_EQ(container.controls(), (std::vector<Control*>{&a, &c, &b}));
    container.primary_down({10, 10}, 0);
    container.primary_up({10, 10}, 0);
    EXPECT_EQ(b.events, (Events{"down 10 10 0", "up 10 10 0"}));
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(container.find_control(u"c"), &c);
    EXPECT_EQ(container.find_control(u"d"), nullptr);

    // Painting: the controls that meet the clip, lowest first.
    a.clear();
    b.clear();
    c.clear();
    // The clip spans 40 to 60 on both axes. It cuts the corner of a and b, which end at 50, and
    // misses c, which starts at x 100.
    paint_all({40, 40}, {20, 20});
    EXPECT_EQ(a.paints, 1);
    EXPECT_EQ(b.paints, 1);
    EXPECT_EQ(c.paints, 0);
    paint_all({50, 0}, {50, 50}); // meets neither a nor c: far edges are outside
    EXPECT_EQ(a.paints, 1);
    EXPECT_EQ(c.paints, 0);
    // One column more than before: the clip now covers x 50 to 100 inclusive, and column 100 is
    // the first one of c.
    paint_all({50, 0}, {51, 50});
    EXPECT_EQ(c.paints, 1);
    c.set_visible(false);
    paint_all();
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(a.paints, 2);
}

TEST_F(ContainerTest, EmptyIdsMayRepeatAndAnEqualIdIsFatal)
{
    Probe first(&container, u"");
    Probe second(&container, u"");
    Probe named(&container, u"ok");
    EXPECT_EQ(container.controls().size(), 3u);
    // The death test runs the constructor in a child process, so the exit with code 1 does not end
    // this test. The braces are escaped because the expected message is a regular expression.
    EXPECT_EXIT(Probe(&container, u"ok"), ::testing::ExitedWithCode(1),
                "control with id \\{ok\\} already exists in container");
}

TEST_F(ContainerTest, APressCapturesUntilEveryButtonIsUp)
{
    Probe a(&container, u"a", {0, 0}, {20, 20});
    Probe b(&container, u"b", {30, 0}, {20, 20});
    // With no button down the move goes to the control under the pointer, which becomes the hover.
    container.pointer_move({5, 5});
    EXPECT_EQ(container.hover(), &a);
    container.primary_down({5, 5}, 1);
    EXPECT_EQ(container.captured(), &a);
    EXPECT_EQ(container.focused(), &a);
    container.pointer_move({35, 5}); // over b, but a holds the capture
    EXPECT_EQ(container.hover(), &a);
    // The second button goes down outside a while the first is held. It joins the capture a
    // already has instead of starting one on b, so both buttons must come up before the capture
    // ends.
    container.secondary_down({35, 5}, 0);
    container.primary_up({35, 5}, 1);
    EXPECT_EQ(container.captured(), &a); // the secondary button is still down
    container.secondary_up({36, 6}, 0);
    EXPECT_EQ(container.captured(), nullptr);
    // The third number is the second argument of the press or release, and 0 for a move. Every
    // event reached a with its coordinates unchanged, even those at x 35, which is inside b.
    EXPECT_EQ(a.events, (Events{"move 5 5 0", "down 5 5 1", "move 35 5 0", "down2 35 5 0", "up 35 5 1", "up2 36 6 0"}));
    EXPECT_TRUE(b.events.empty());

    // A release with nothing captured goes nowhere.
    container.primary_up({35, 5}, 0);
    EXPECT_TRUE(b.events.empty());
}

TEST_F(ContainerTest, ADisabledControlClearsTheHoverAndCapturesNothing)
{
    Probe a(&container, u"a", {0, 0}, {20, 20});
    Probe off(&container, u"off", {30, 0}, {20, 20});
    off.set_enabled(false);
    container.pointer_move({5, 5});
    ASSERT_EQ(container.hover(), &a);
    // The press lands on the disabled control without a move before it, so the press itself has to
    // refresh the hover. That is why a hears "leave" although the pointer was never reported as
    // moving off it.
    container.primary_down({35, 5}, 0);
    EXPECT_EQ(container.hover(), nullptr);
    EXPECT_EQ(container.captured(), nullptr);
    container.primary_up({35, 5}, 0);
    // The one event is from set_enabled above; neither the press nor the release was passed on.
    EXPECT_EQ(off.events, (Events{"disabled"}));
    EXPECT_EQ(a.events, (Events{"move 5 5 0", "leave"}));
}

TEST_F(ContainerTest, DisablingTheContainerMidCaptureReleasesEveryButton)
{
    Probe a(&container, u"a", {0, 0}, {20, 20});
    container.primary_down({5, 5}, 1);
    // The last position is remembered. Disabling brings no coordinates of its own, so the forced
    // releases below are reported at 7,8.
    container.pointer_move({7, 8});
    a.clear();
    container.set_enabled(false);
    EXPECT_EQ(container.captured(), nullptr);
    // The order matters: the control is left and let go of before it hears that it is disabled.
    // The secondary release is sent too, although that button was never pressed, so a control must
    // accept a release without a press.
    EXPECT_EQ(a.events, (Events{"leave", "up 7 8 0", "up2 7 8 0", "unhold 7 8 0", "disabled"}));
    container.primary_up({7, 8}, 0);
    // The real release arrives after the capture has ended, and the count stays at five.
    EXPECT_EQ(a.events.size(), 5u);
    // The effective state combines the control's own flag with the container's. Only the container
    // was disabled, so the own flag stays true and the control would come back with its container.
    EXPECT_FALSE(a.is_enabled());
    EXPECT_TRUE(a.own_enabled());
}

TEST_F(ContainerTest, AControlDeletedFromItsOwnHandlerLeavesNothingBehind)
{
    auto doomed = std::make_unique<Probe>(&container, u"doomed", Point{0, 0}, Point{20, 20});
    Probe other(&container, u"other", {30, 0}, {20, 20});
    container.set_active(true);
    // The handler runs while primary_down is still on the stack, so the container has to cope with
    // the control vanishing before the call that told it returns. The prefix test is needed
    // because the event text also carries the coordinates.
    doomed->action = [&](const std::string& event) {
        if (event.rfind("down", 0) == 0)
            doomed.reset();
    };
    container.primary_down({5, 5}, 0);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(container.captured(), nullptr);
    // The focus is dropped and not handed to the other control, although that one is still there.
    EXPECT_EQ(container.focused(), nullptr);
    EXPECT_EQ(container.hover(), nullptr);
    // A capture left pointing at the deleted control would be used here.
    container.primary_up({5, 5}, 0);
    EXPECT_EQ(container.controls(), (std::vector<Control*>{&other}));
}

TEST(ContainerLifetime, AControlMadeByCodeMayOutliveItsContainer)
{
    platform::testing::UiSession session;
    Listener listener;
    auto panel = std::make_unique<Container>(nullptr, nullptr, u"Panel", naming_none, &listener);
    // Declared after the panel, the survivor would normally be destroyed first. The explicit reset
    // further down turns that order round.
    Probe survivor(panel.get(), u"survivor", {0, 0}, {20, 20});
    panel->set_active(true);
    survivor.set_focus();
    // The press makes the panel hold the survivor as captured as well as focused, so the panel is
    // destroyed with both links in place.
    panel->primary_down({5, 5}, 0);
    ASSERT_EQ(panel->captured(), &survivor);
    panel.reset();
    // Under ASan any reach into the freed panel, here or in the survivor's
    // destructor, fails the test.
    EXPECT_EQ(survivor.get_form(), nullptr);
    EXPECT_EQ(survivor.get_properties(), nullptr);
    // With no container to pass the request to, this must simply return.
    survivor.invalidate();
}

// A page's button that closes the page's host destroys the container in
// the middle of its dispatch. Under ASan any later reach into it fails.
TEST(ContainerLifetime, AHandlerMayDestroyTheContainerThatDispatchesToIt)
{
    platform::testing::UiSession session;
    Listener listener;
    // Each case pairs the start of an event's text with the call that delivers that event. The
    // closer destroys the panel as soon as it hears a text starting that way.
    struct Case {
        const char* event;
        std::function<void(Container&)> dispatch;
    };
    const Case cases[] = {
        {"up",
         [](Container& panel) {
             panel.primary_up({5, 5}, 0);
         }},
        {"down",
         [](Container& panel) {
             panel.primary_down({5, 5}, 0);
         }},
        {"move",
         [](Container& panel) {
             panel.pointer_move({6, 6});
         }},
        {"key", [](Container& panel) { panel.on_key_down(key_tab, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        auto panel = std::make_unique<Container>(nullptr, nullptr, u"Panel", naming_none, &listener);
        // The raw pointer is taken because the handler empties panel during the call. After the
        // dispatch it dangles and must not be used again.
        Container* dispatcher = panel.get();
        Probe closer(dispatcher, u"closer", {0, 0}, {20, 20});
        Probe other(dispatcher, u"other", {30, 0}, {20, 20});
        dispatcher->set_active(true);
        // Keys are offered to the focused control first, so the "key" case reaches the closer only
        // if it has the focus.
        closer.set_focus();
        // A release goes nowhere without a capture, so this case needs a press beforehand.
        if (std::string(c.event) == "up")
            dispatcher->primary_down({5, 5}, 0);
        // Set only now, after the preparation, so that no event from activating, focusing or
        // pressing can destroy the panel early.
        closer.action = [&](const std::string& event) {
            if (event.rfind(c.event, 0) == 0)
                panel.reset();
        };
        c.dispatch(*dispatcher);
        EXPECT_EQ(panel, nullptr);
        // The closer outlived the panel and must have been detached from it.
        EXPECT_EQ(closer.get_form(), nullptr);
    }
}

TEST_F(ContainerTest, TabFollowsTabOrderShiftGoesBackCtrlIsNotTaken)
{
    Probe a(&container, u"a");
    Probe b(&container, u"b");
    Probe c(&container, u"c");
    Probe skipped(&container, u"skipped");
    // This probe declines the focus and has to be passed over by the Tab walk.
    skipped.focus_wish = false;
    container.set_active(true); // focuses the first candidate in tab order
    // The test doesn't assume which probe comes first; it records the order it meets and checks
    // the later steps against that.
    const Control* first = container.focused();
    ASSERT_NE(first, nullptr);

    std::vector<const Control*> order{first};
    // Three candidates give two steps that return true. The third Tab returns to the first one and
    // gives false, so false here means wrapped, not that the focus stayed put.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(container.on_key_down(key_tab, 9));
        order.push_back(container.focused());
    }
    EXPECT_FALSE(container.on_key_down(key_tab, 9)); // wrapped to the first
    EXPECT_EQ(container.focused(), first);
    EXPECT_EQ(std::count(order.begin(), order.end(), &skipped), 0);

    // Shift and Ctrl are not among the arguments of on_key_down; they are read from the keyboard
    // state. Each must be released again, or it would change the steps that follow.
    platform::testing::key_down(VK_SHIFT);
    EXPECT_FALSE(container.on_key_down(key_tab, 9)); // back from the first wraps to the last
    EXPECT_EQ(container.focused(), order.back());
    platform::testing::key_up(VK_SHIFT);

    platform::testing::key_down(VK_CONTROL);
    // False as with a wrap, but this time the focus has not moved.
    EXPECT_FALSE(container.on_key_down(key_tab, 9));
    EXPECT_EQ(container.focused(), order.back());
    platform::testing::key_up(VK_CONTROL);

    // The focused control takes its keys first.
    Probe* focused = static_cast<Probe*>(container.focused());
    // The probe now claims the key, so the result is true and the Tab walk never starts.
    focused->takes_keys = true;
    EXPECT_TRUE(container.on_key_down(key_tab, 9));
    EXPECT_EQ(container.focused(), focused);
}

TEST_F(ContainerTest, FocusNextWithOneCandidateFocusesItAgainAndSaysItWrapped)
{
    Probe only(&container, u"only");
    container.set_active(true);
    EXPECT_EQ(only.events, (Events{"focus", "focus"})); // focused by set_active's walk, then told again
    // The walk from the only candidate ends at itself, which counts as wrapping.
    EXPECT_FALSE(container.focus_next(true));
    EXPECT_EQ(container.focused(), &only);
}

TEST_F(ContainerTest, HidingOrDisablingTheFocusedControlMovesTheFocus)
{
    Probe a(&container, u"a");
    Probe b(&container, u"b");
    container.set_active(true);
    Probe* focused = static_cast<Probe*>(container.focused());
    // Either probe may have been focused first, so the other one is worked out here.
    Probe* next = focused == &a ? &b : &a;
    focused->set_visible(false);
    EXPECT_EQ(container.focused(), next);
    next->set_enabled(false);
    EXPECT_EQ(container.focused(), next); // no candidate left: the focus stays where it is
}

TEST_F(ContainerTest, VisibilityChangesAreTheEffectiveOnes)
{
    Probe a(&container, u"a");
    container.set_visible(false);
    EXPECT_EQ(a.events, (Events{"hidden"}));
    // Both calls change only the control's own flag while the container hides it, so neither is an
    // event. The flag ends up true, which is why showing the container later shows the control.
    a.set_visible(false); // hidden already: nothing changes that shows
    a.set_visible(true);
    EXPECT_EQ(a.events, (Events{"hidden"}));
    EXPECT_FALSE(a.is_visible());
    container.set_visible(true);
    EXPECT_EQ(a.events, (Events{"hidden", "shown"}));
}

TEST_F(ContainerTest, NotificationsTravelUpToTheListener)
{
    Probe a(&container, u"a");
    a.on_click(&a, 7);
    a.on_command(u"#Go#");
    a.on_track(&a, 0.25);
    a.on_focus_changed(); // a control keeps this one
    // Only this call adds "focus changed" to the list; the direct call before it adds nothing.
    a.set_focus();        // ...and the container passes its own on
    EXPECT_EQ(listener.events, (Events{"click 7", "command #Go#", "track 0.250000", "focus changed"}));
    Container silent(nullptr, nullptr, u"Silent", naming_none, nullptr);
    Probe lonely(&silent, u"lonely");
    lonely.on_click(&lonely, 1); // no listener: nothing happens
}

TEST_F(ContainerTest, ControlWithoutSkinKeepsItsDefaultsAndHitTestsHalfOpen)
{
    Probe a(&container, u"a", {10, 20}, {30, 40});
    EXPECT_TRUE(a.own_visible());
    EXPECT_TRUE(a.own_enabled());
    // The qualified call bypasses virtual dispatch, so it reads the default of Control whatever
    // Probe overrides.
    EXPECT_TRUE(a.Control::wants_focus());
    EXPECT_EQ(a.get_tab_order(), 0);
    EXPECT_EQ(a.z_order(), 0);
    EXPECT_FALSE(a.Control::get_gestures());
    EXPECT_EQ(a.anchor_x(), anchor_min_side);
    // The field covers x 10 to 39 and y 20 to 59. The far edges, 10 + 30 = 40 and 20 + 40 = 60,
    // are already outside.
    EXPECT_TRUE(a.hit_test({10, 20}));
    EXPECT_TRUE(a.hit_test({39, 59}));
    EXPECT_FALSE(a.hit_test({40, 20}));
    EXPECT_FALSE(a.hit_test({10, 60}));
    EXPECT_FALSE(a.get_cursor().is_set());
}

} // namespace
