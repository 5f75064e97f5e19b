// Forms on the platform's screen: the registry, timers, the modal loop, the
// form window's translation of messages, hooks, and painting through the
// back buffer.
#include "ui/tests/ui_test_support.h"

#include "ui/form_combo.h"
#include "ui/form_window.h"
#include "ui/key_code.h"
#include "ui/private_messages.h"
#include "ui/window_hook.h"

#include "runtime/registry_path.h"

#include "platform/framework/controls/control_messages.h"
#include "platform/testing/device_kind.h"
#include "platform/testing/memory_registry.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/timers.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <memory>

using ui_test::Listener;
using ui_test::Probe;
using ui_test::TestForm;

namespace {

using Events = std::vector<std::string>;

// Drives forms with platform messages and compares what they did with what was expected. A form or
// control under test is a local of the test body, so it is gone before the fixture's session ends.
// SendMessageW returns after the form has reacted, so its effects are checked at once. Posted
// messages and timers need a pump, run_for or a modal loop first. Probe controls write each event
// down as a short string, and setting a Probe's action lets a test act from inside a running loop.
class FormTest : public ::testing::Test {
protected:
    platform::testing::UiSession session;

    // Places the form by hand (it has no skin): the window moves, WM_SIZE
    // lays the controls out.
    static void put(Form& form, Point position, Point size)
    {
        form.move_window(position, size);
        // Handles what the move left in the queue, so that the checks that follow see the form
        // settled.
        platform::testing::pump_messages();
    }
    // Packs a point as mouse messages carry it: x in the low word, y in the high word.
    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
};

TEST_F(FormTest, FormsStandInTheRegistryWhileTheyLive)
{
    // Held by pointer so that the owner can be deleted while the form it owns is still alive.
    auto first = std::make_unique<TestForm>();
    TestForm second(first.get());
    EXPECT_EQ(Form::forms(), (std::vector<Form*>{first.get(), &second}));
    EXPECT_EQ(GetParent(second.hwnd()), first->hwnd());
    EXPECT_EQ(FormWindow::of(second.hwnd()), second.window());
    // The handle is kept because the form can no longer be asked for it after the reset.
    HWND window = first->hwnd();
    first.reset();
    EXPECT_EQ(Form::forms(), (std::vector<Form*>{&second}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormTest, TimerIdsAreNeverUsedTwice)
{
    TestForm form;
    Probe a(&form, u"a");
    Probe b(&form, u"b");
    a.start_timer(0.1);
    b.start_timer(0.25);
    // Remembered across the restart: the new timer of the same control must get an id different
    // from both this one and b's.
    const int first = a.timer_id();
    EXPECT_NE(first, b.timer_id());
    a.stop_timer();
    a.start_timer(0.1);
    EXPECT_NE(a.timer_id(), first);
    EXPECT_NE(a.timer_id(), b.timer_id());
    form.stop_timer(0); // nothing

    // a ticks every 100 ms, at 100 and 200, and b once at 250, so 260 ms give the counts 2 and 1.
    platform::testing::run_for(260);
    EXPECT_EQ(std::count(a.events.begin(), a.events.end(), "timer"), 2);
    EXPECT_EQ(std::count(b.events.begin(), b.events.end(), "timer"), 1);
    b.dispatch_timer(a.timer_id()); // another control's id
    EXPECT_EQ(std::count(b.events.begin(), b.events.end(), "timer"), 1);

    // A timer handler that deletes a control the walk has not reached.
    auto later = std::make_unique<Probe>(&form, u"later");
    // Started at about 260 ms, this timer is due near 360, while a ticks at 300. a's handler
    // therefore deletes the control before its own timer has ever fired.
    later->start_timer(0.1);
    a.action = [&](const std::string& event) {
        if (event == "timer")
            later.reset();
    };
    b.stop_timer();
    platform::testing::run_for(100);
    EXPECT_EQ(later, nullptr);
}

TEST_F(FormTest, TheModalLoopDisablesOnlyWhatItMustAndEnablesOnlyWhatItDisabled)
{
    TestForm parent;
    TestForm bystander;
    TestForm disabled;
    // Disabled before the loop starts, so the loop must remember which windows it disabled itself;
    // enabling every form at the end would wrongly wake this one.
    EnableWindow(disabled.hwnd(), FALSE);
    auto gone = std::make_unique<TestForm>();
    TestForm modal(&parent);
    Probe closer(&modal, u"closer");
    bool checked = false;
    // do_modal does not return before the form closes, so the state during the loop can only be
    // looked at from an event that the loop itself delivers.
    closer.action = [&](const std::string& event) {
        if (event != "timer")
            return;
        // Stopped first, so that the checks and the close below run once.
        closer.stop_timer();
        EXPECT_EQ(Form::modal_form(), &modal);
        EXPECT_FALSE(IsWindowEnabled(parent.hwnd()));
        EXPECT_FALSE(IsWindowEnabled(bystander.hwnd()));
        EXPECT_TRUE(IsWindowEnabled(modal.hwnd()));
        gone.reset(); // a disabled form deleted meanwhile is forgotten
        checked = true;
        modal.close();
    };
    // Must be running before do_modal, since this tick is the only thing that closes the form.
    closer.start_timer(0.05);
    modal.do_modal();
    // Shows that the handler ran at all; without it the expectations inside could be skipped
    // unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_EQ(Form::modal_form(), nullptr);
    EXPECT_FALSE(modal.is_modal());
    EXPECT_FALSE(modal.is_visible());
    EXPECT_TRUE(IsWindowEnabled(parent.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(bystander.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(disabled.hwnd()));
}

TEST_F(FormTest, NestedModalLoopsEachEndOnlyWithTheirOwnForm)
{
    TestForm outer;
    Probe outer_timer(&outer, u"t");
    Events order;
    int outer_ticks = 0;
    // The first tick runs a whole inner modal loop inside this handler, and the second closes the
    // outer form. The order list therefore records the inner close, the return of the inner
    // do_modal, and only then the outer close.
    outer_timer.action = [&](const std::string& event) {
        if (event != "timer")
            return;
        if (++outer_ticks == 2) {
            // The outer loop went on after the inner form's close message.
            outer_timer.stop_timer();
            order.push_back("outer closes");
            outer.close();
            return;
        }
        // The inner loop would deliver this form's ticks too. A tick there would raise outer_ticks
        // to 2 and close the outer form while the inner one is still running.
        outer_timer.stop_timer(); // started again once the inner form is done
        TestForm inner(&outer);
        Probe inner_timer(&inner, u"t");
        inner_timer.action = [&](const std::string& e) {
            if (e != "timer")
                return;
            inner_timer.stop_timer();
            order.push_back("inner closes");
            inner.close();
        };
        inner_timer.start_timer(0.05);
        inner.do_modal();
        order.push_back("inner ended");
        // The end of the inner loop must put the outer form back as the modal one, not clear it.
        EXPECT_EQ(Form::modal_form(), &outer);
        EXPECT_TRUE(outer.is_modal());
        outer_timer.start_timer(0.05);
    };
    outer_timer.start_timer(0.05);
    outer.do_modal();
    EXPECT_EQ(order, (Events{"inner closes", "inner ended", "outer closes"}));
    EXPECT_EQ(Form::modal_form(), nullptr);
}

TEST_F(FormTest, QuitEndsTheModalLoopAndIsPassedOn)
{
    TestForm form;
    Probe quitter(&form, u"q");
    quitter.action = [&](const std::string& event) {
        if (event == "timer") {
            quitter.stop_timer();
            PostQuitMessage(3);
        }
    };
    quitter.start_timer(0.05);
    form.do_modal();
    MSG message{};
    // The loop has taken WM_QUIT off the queue to notice it, so it must post it again with the
    // same exit code for the loop outside. An assertion, because the message is read next;
    // PM_REMOVE leaves no quit behind.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(FormTest, TheMessageLoopEndsWithItsOwnFormOrAtQuit)
{
    TestForm own;
    TestForm other;
    Probe timer(&own, u"t");
    int ticks = 0;
    timer.action = [&](const std::string& event) {
        if (event != "timer")
            return;
        // Tick 1 closes the other form and tick 2 the loop's own, so a count of 2 shows that the
        // loop outlived the first close.
        if (++ticks == 1) {
            other.close(); // another form's close message: the loop goes on
        } else {
            timer.stop_timer();
            own.close();
        }
    };
    timer.start_timer(0.05);
    // Ending with its own form gives 0; ending at quit gives the code passed to PostQuitMessage, 5
    // below.
    EXPECT_EQ(run_message_loop(&own), 0);
    EXPECT_EQ(ticks, 2);

    // Without a form of its own it runs until WM_QUIT, which it passes on.
    timer.action = [&](const std::string& event) {
        if (event == "timer") {
            timer.stop_timer();
            PostQuitMessage(5);
        }
    };
    // close() hid the form but left its window in place, so its timer can drive the second loop
    // too.
    timer.start_timer(0.05);
    EXPECT_EQ(run_message_loop(), 5);
    MSG message{};
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(FormTest, CloseThatTheFormRefusesLeavesItOpen)
{
    TestForm form;
    form.closable = false;
    SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(form.is_visible());
    MSG message{};
    // An accepted close hides the window and posts WM_FORM_CLOSED. The message is posted, not
    // sent, so it can be found in the queue; a refused close must leave none there. PM_NOREMOVE
    // only looks.
    EXPECT_FALSE(PeekMessageW(&message, form.hwnd(), WM_FORM_CLOSED, WM_FORM_CLOSED, PM_NOREMOVE));
    form.closable = true;
    SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.is_visible());
    EXPECT_TRUE(PeekMessageW(&message, form.hwnd(), WM_FORM_CLOSED, WM_FORM_CLOSED, PM_NOREMOVE));
}

TEST_F(FormTest, MessagesBecomeTheFormsEvents)
{
    Listener listener;
    TestForm form(nullptr, &listener);
    put(form, {0, 26}, {240, 268});
    EXPECT_EQ(form.get_size(), (Point{240, 268}));
    Probe a(&form, u"a", {0, 0}, {50, 50});
    Probe b(&form, u"b", {60, 0}, {50, 50});
    SendMessageW(form.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(form.is_active());
    // The cast holds because both controls put on this form are Probes.
    Probe* focused = static_cast<Probe*>(form.focused());
    ASSERT_NE(focused, nullptr);
    // Drops the events that activation caused.
    a.clear();
    b.clear();

    struct Step {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Probe* probe;
        Events expected;
    };
    // The steps share state and their order matters: the double tap moves the focus from a to b,
    // which is why the keys after it reach b. Points stay in the form's coordinates, so b, which
    // starts at x 60, reports 70 and not 10. Lost capture has no point and gives -1 -1.
    // WM_FORM_KEY carries the virtual key in wParam and its character in lParam; 'A' with 'a'
    // gives the character first, then the form's code 20 with the virtual key 65, while a
    // character of 0 gives the key event alone.
    const Step steps[] = {
        {"press", WM_LBUTTONDOWN, 0, at(10, 12), &a, {"focus", "down 10 12 0"}},
        {"capture lost", WM_CAPTURECHANGED, 0, 0, &a, {"up -1 -1 0"}},
        {"double tap", WM_LBUTTONDBLCLK, 0, at(70, 5), &b, {"focus", "down 70 5 1"}},
        {"release", WM_LBUTTONUP, 0, at(71, 6), &b, {"up 71 6 1"}},
        {"key with its character", WM_FORM_KEY, 'A', 'a', &b, {"char a", "key 20 65"}},
        {"key without one", WM_FORM_KEY, VK_LEFT, 0, &b, {"key 4 37"}},
        {"key up", WM_KEYUP, VK_RIGHT, 0, &b, {"keyup 5"}},
    };
    for (const Step& step : steps) {
        step.probe->clear();
        SendMessageW(form.hwnd(), step.message, step.wParam, step.lParam);
        EXPECT_EQ(step.probe->events, step.expected) << step.what;
    }

    // Tab moves the focus when the focused control leaves the key.
    Control* before = form.focused();
    SendMessageW(form.hwnd(), WM_FORM_KEY, VK_TAB, 0);
    // Only a change is checked, not which control comes next.
    EXPECT_NE(form.focused(), before);

    // A setting change: the form hears of the new resolution and is placed.
    SendMessageW(form.hwnd(), WM_WININICHANGE, setting_screen_orientation, 0);
    // The list holds everything since the form was made, so this also shows that the mouse and key
    // steps told the listener nothing.
    EXPECT_EQ(listener.events, (Events{"command #ScreenResolution#"}));
    // A nonzero answer tells the platform that the background is dealt with, so it does not erase
    // the window before the form paints.
    EXPECT_EQ(SendMessageW(form.hwnd(), WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(FormTest, TapAndHoldOnAGestureControlGivesTheHoldEventsOnly)
{
    TestForm form;
    put(form, {0, 26}, {240, 268});
    Probe plain(&form, u"plain", {0, 0}, {50, 50});
    Probe holding(&form, u"holding", {100, 0}, {50, 50});
    holding.gestures = true;
    // Screen coordinates: the form's top is at 26, so y 36 is y 10 in the form, and x 110 falls in
    // the control that spans 100 to 150. The full list is compared, so a "down" or "up" beside the
    // hold events would fail.
    platform::testing::hold(POINT{110, 36});
    EXPECT_EQ(holding.events, (Events{"hold 110 10 0", "unhold 110 10 0"}));
    platform::testing::hold(POINT{10, 36});
    EXPECT_EQ(plain.events.front(), "down 10 10 0");
}

TEST_F(FormTest, TextFromOutsideIsCheckedAndTakenOnce)
{
    TestForm form;
    put(form, {0, 26}, {240, 268});
    Probe edit(&form, u"edit");
    edit.takes_chars = true;
    SendMessageW(form.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    // Activation gives the edit the focus within the form; this gives the form's window the
    // keyboard focus on the platform.
    SetFocus(form.hwnd());
    edit.clear();
    // Both characters must come in one event, the second as the single byte E9.
    platform::testing::input_method_text(u"h\u00e9");
    // Once, not again as characters.
    EXPECT_EQ(edit.events, (Events{std::string("char h") + char(0xe9)}));

    const char16_t text[] = u"open";
    struct Case {
        ULONG_PTR tag;
        DWORD bytes;
        const void* data;
        bool taken;
    };
    // The size counts bytes: "open" is 4 units of 2 bytes, hence 8. Refused are another tag, a
    // null pointer, 7 bytes, which would cut a unit in half, and 1 << 20 bytes, which must be
    // turned down before reading because the array is far shorter.
    const Case cases[] = {
        {0, 8, text, true}, {1, 8, text, false}, {0, 8, nullptr, false}, {0, 7, text, false}, {0, 1 << 20, text, false},
    };
    for (const Case& c : cases) {
        COPYDATASTRUCT data{c.tag, c.bytes, const_cast<void*>(c.data)};
        SendMessageW(form.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    // Looked at after all five messages: a single entry means that the refused ones left nothing
    // behind.
    EXPECT_EQ(form.copied, (Events{"open"}));
}

TEST_F(FormTest, KeysReachFormWindowsWithTheirCharacterAndOtherWindowsAsTheyAre)
{
    TestForm form;
    Probe edit(&form, u"edit");
    SendMessageW(form.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    edit.clear();
    // A key and its character, as the keyboard gives them: one message.
    PostMessageW(form.hwnd(), WM_KEYDOWN, 'B', 0); // TranslateMessage adds its WM_CHAR
    pump_messages();
    // One posted key gives the character and then the key: 66 is the virtual key B and 21 the
    // form's own code for it.
    EXPECT_EQ(edit.events, (Events{"char b", "key 21 66"}));

    // A window without a form hook never gets the private message.
    WNDCLASSW plain_class{};
    std::vector<UINT> seen;
    // A window procedure must be a plain function pointer, so the lambda cannot capture seen and
    // reaches it through a static. It is set before the window is created, because creation
    // already sends messages.
    static std::vector<UINT>* log = nullptr;
    log = &seen;
    plain_class.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        log->push_back(m);
        return DefWindowProcW(w, m, wp, lp);
    };
    plain_class.lpszClassName = u"Plain";
    RegisterClassW(&plain_class);
    HWND plain = CreateWindowExW(0, u"Plain", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Drops the messages that came with the window's creation.
    seen.clear();
    PostMessageW(plain, WM_KEYDOWN, 'C', 0);
    pump_messages();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_FORM_KEY), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), static_cast<UINT>(WM_CHAR)), 1);
    // Destroyed while seen still exists, since the window procedure writes to it for each message.
    DestroyWindow(plain);
}

// Reacts to WM_USER + 50 alone and lets everything else through with pass_on untouched. Its answer
// counts only when it also clears pass_on; the watcher's 3 is never what the sender gets.
class Consumer : public WindowHook {
public:
    Consumer(LRESULT answer, bool consume) : answer(answer), consume(consume) {}
    LRESULT answer;
    bool consume;
    int seen = 0;
    std::function<void()> action;
    LRESULT handle_message(UINT message, WPARAM, LPARAM, bool& pass_on) override
    {
        if (message != WM_USER + 50)
            return 0;
        ++seen;
        if (action)
            action();
        if (consume)
            pass_on = false;
        return answer;
    }
};

TEST_F(FormTest, HooksSeeEveryMessageAndTheEarliestConsumerAnswers)
{
    static int previous_calls = 0;
    WNDCLASSW hooked_class{};
    hooked_class.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 50) {
            ++previous_calls;
            return 99;
        }
        return DefWindowProcW(w, m, wp, lp);
    };
    hooked_class.lpszClassName = u"Hooked";
    RegisterClassW(&hooked_class);
    HWND window = CreateWindowExW(0, u"Hooked", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The procedure before any hook, to compare with once all hooks are off again.
    const LONG_PTR own = GetWindowLongW(window, GWL_WNDPROC);

    Consumer first(1, true);
    auto second = std::make_unique<Consumer>(2, true);
    Consumer watcher(3, false);
    first.attach(window);
    second->attach(window);
    watcher.attach(window);
    // Two hooks consume, with 1 and 2; the one attached first wins, the window's own procedure is
    // not called, and still all three have seen the message.
    EXPECT_EQ(SendMessageW(window, WM_USER + 50, 0, 0), 1);
    EXPECT_EQ(previous_calls, 0);
    EXPECT_EQ(first.seen + second->seen + watcher.seen, 3);

    // A hook that deletes another while the message goes round.
    watcher.action = [&] { second.reset(); };
    // The round must survive losing one of its hooks halfway, and still return the first hook's
    // answer.
    EXPECT_EQ(SendMessageW(window, WM_USER + 50, 0, 0), 1);
    EXPECT_EQ(first.seen, 2);
    watcher.action = nullptr;

    // second is deleted and the watcher never consumes, so nobody holds the message back now and
    // the window's own procedure answers with 99.
    first.consume = false;
    EXPECT_EQ(SendMessageW(window, WM_USER + 50, 0, 0), 99);
    first.detach();
    watcher.detach();
    // With the last hook detached, the window has its old procedure back.
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), own);

    first.attach(window);
    // The hook object outlives its window here, so it must drop the handle by itself when the
    // window goes.
    DestroyWindow(window);
    EXPECT_EQ(first.window(), nullptr);
}

TEST_F(FormTest, TheBackBufferShowsItsOwnColourWhereNothingPaints)
{
    TestForm form;
    put(form, {0, 26}, {240, 268});
    Probe red(&form, u"red", {10, 10}, {20, 20});
    red.fill = RGB(255, 0, 0);
    form.invalidate_all();
    // Paints at once what is marked dirty, without waiting for the message loop.
    UpdateWindow(form.hwnd());
    EXPECT_EQ(platform::testing::screen_pixel(15, 26 + 15), RGB(255, 0, 0));
    // No control covers this point, so it shows the colour the back buffer is filled with.
    EXPECT_EQ(platform::testing::screen_pixel(100, 26 + 100), RGB(0, 255, 255));

    // Only the dirty rectangle is painted again.
    red.clear();
    // Nothing calls invalidate after this, so the paint that follows rests on the new control
    // having marked its own rectangle dirty.
    Probe blue(&form, u"blue", {100, 100}, {20, 20});
    blue.fill = RGB(0, 0, 255);
    UpdateWindow(form.hwnd());
    EXPECT_EQ(platform::testing::screen_pixel(105, 26 + 105), RGB(0, 0, 255));
    EXPECT_TRUE(red.events.empty());
    EXPECT_EQ(platform::testing::screen_pixel(15, 26 + 15), RGB(255, 0, 0)); // from the back buffer
}

TEST_F(FormTest, WithFlickerOnTheWholeFormIsPaintedStraightToTheScreen)
{
    platform::testing::MemoryRegistry registry;
    // Written before the form is made, as the form is asked for the setting right after its
    // construction.
    ASSERT_TRUE(registry_write_dword(u"HKEY_CURRENT_USER\\Software\\TARQ", u"Flicker", 1));
    TestForm form;
    ASSERT_TRUE(form.window()->flicker());
    put(form, {0, 26}, {240, 268});
    Probe red(&form, u"red", {10, 10}, {20, 20});
    red.fill = RGB(255, 0, 0);
    UpdateWindow(form.hwnd());
    EXPECT_EQ(platform::testing::screen_pixel(15, 26 + 15), RGB(255, 0, 0));
    // Unpainted places are magenta in this mode, not the cyan of the back buffer, which tells the
    // two ways of painting apart.
    EXPECT_EQ(platform::testing::screen_pixel(100, 26 + 100), RGB(255, 0, 255));
    red.paints = 0;
    form.invalidate({200, 200}, {5, 5}); // far from the control, yet all is painted
    UpdateWindow(form.hwnd());
    // The dirty square at 200 to 205 does not touch the control at 10 to 30, so this one paint
    // comes from repainting the whole form.
    EXPECT_EQ(red.paints, 1);
}

TEST_F(FormTest, ADropDownClosesWhenTheStylusGoesDownOutsideIt)
{
    platform::framework::register_standard_controls();
    TestForm parent;
    put(parent, {0, 26}, {240, 268});
    FormCombo combo(&parent, nullptr, u"List", nullptr, {20, 30}, {100, 60});
    RECT rect{};
    GetWindowRect(combo.hwnd(), &rect);
    EXPECT_EQ(rect.left, 20);
    // The position is given in the parent's coordinates, so the parent's top of 26 is added on the
    // screen.
    EXPECT_EQ(rect.top, 26 + 30);
    EXPECT_EQ(combo.get_size(), (Point{100, 60}));
    // Holding the capture is what brings the drop-down a press outside its own window.
    EXPECT_EQ(GetCapture(), combo.hwnd());
    Probe item(&combo, u"item", {0, 0}, {100, 20});
    // Without a wish for focus the press brings no "focus" event, so "down" comes first in the
    // list.
    item.focus_wish = false;
    platform::testing::tap(POINT{30, 26 + 35}); // inside: the item gets it
    EXPECT_EQ(item.events.front(), "down 10 5 0");
    EXPECT_FALSE(combo.close_message_seen());
    // The drop-down covers x 20 to 120 and y 56 to 116 on the screen; this point is outside both
    // ranges.
    platform::testing::tap(POINT{200, 250}); // outside: it closes, and its owner deletes it
    EXPECT_TRUE(combo.close_message_seen());
    EXPECT_TRUE(item.events.size() == 2u) << item.events.size(); // nothing more reached the item
}

TEST_F(FormTest, OnASmartphoneKeysComeAsTheyAreAndArrowsWalkTheControls)
{
    platform::testing::set_smartphone(true);
    Point origin;
    Point size;
    Form::get_workarea(origin, size, true);
    EXPECT_EQ(origin, (Point{0, 27}));
    EXPECT_EQ(size, (Point{240, 266}));

    TestForm form;
    Probe a(&form, u"a");
    Probe b(&form, u"b");
    form.set_active(true);
    Control* first = form.focused();
    a.clear();
    b.clear();
    SendMessageW(form.hwnd(), WM_FORM_KEY, 'A', 'a'); // not this variant's message
    // 31 is the last code below the blank, 32. Together with the line before it, it must leave no
    // event, so that "char x" stands alone.
    SendMessageW(form.hwnd(), WM_CHAR, 31, 0);        // below the blank: no character
    SendMessageW(form.hwnd(), WM_CHAR, 'x', 0);
    Probe* focused = static_cast<Probe*>(first);
    EXPECT_EQ(focused->events, (Events{"char x"}));
    SendMessageW(form.hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_NE(form.focused(), first);
    SendMessageW(form.hwnd(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(form.focused(), first);

    // The modal step sends no key message of its own.
    focused->clear();
    PostMessageW(form.hwnd(), WM_KEYDOWN, 'B', 0);
    pump_messages();
    // The reverse of the order in the joined message: WM_KEYDOWN arrives first and its WM_CHAR
    // follows as a message of its own.
    EXPECT_EQ(focused->events, (Events{"key 21 66", "char b"}));
}

TEST_F(FormTest, APictureThatFailsIsReportedByTheTopFormAndClosesAModalOne)
{
    TestForm top;
    TestForm modal(&top);
    Probe failing(&modal, u"failing");
    const Picture missing(u"\\nowhere.zip", u"logo", false);
    // Queued before the loop starts, because the box appears while do_modal is still running.
    session.message_boxes().expect(
        {u"name=logo\nscale=1\nbase_path=\\nowhere.zip", std::u16string(u"Out of memory"), MB_OK});
    failing.action = [&](const std::string& event) {
        if (event == "timer") {
            // Stopped before the report, so that no later tick reports the failure a second time.
            failing.stop_timer();
            modal.on_picture_failed_to_load(missing);
        }
    };
    failing.start_timer(0.05);
    modal.do_modal(); // ended by the failure
    // Nothing pending means that the expected box was really shown.
    EXPECT_EQ(session.message_boxes().pending(), 0u);
    EXPECT_FALSE(modal.is_visible());
}

TEST_F(FormTest, OneMenuMainPerForm)
{
    TestForm form;
    Probe menu(&form, u"menu");
    Probe other(&form, u"other");
    form.register_menu_main(&menu);
    EXPECT_EQ(form.menu_main(), &menu);
    // EXPECT_EXIT runs the statement in a child process, so the exit does not end this one and the
    // first menu stays registered here, ready for the matching unregister below.
    EXPECT_EXIT(form.register_menu_main(&other), ::testing::ExitedWithCode(1), "Menu main is already exists");
    EXPECT_EXIT(form.unregister_menu_main(&other), ::testing::ExitedWithCode(1), "Menus do not match");
    form.unregister_menu_main(&menu);
    EXPECT_EQ(form.menu_main(), nullptr);
}

TEST_F(FormTest, ClosingActivatesTheFirstVisibleOwner)
{
    TestForm top;
    put(top, {0, 26}, {240, 268});
    TestForm hidden(&top);
    // The chain of owners runs from the dialog through the hidden form to the top one, so closing
    // must step over the hidden form to find a window it can activate.
    ShowWindow(hidden.hwnd(), SW_HIDE);
    TestForm dialog(&hidden);
    // The dialog must be in front first, or its closing would have no activation to hand on.
    SetForegroundWindow(dialog.hwnd());
    dialog.close();
    EXPECT_EQ(GetForegroundWindow(), top.hwnd());
}

TEST_F(FormTest, ModifierQueriesAndKeyCodes)
{
    EXPECT_FALSE(Form::is_modifier_down(4));
    platform::testing::key_down(VK_CONTROL);
    // 2 asks for Control: it turns true with that key down, while 1 stays false.
    EXPECT_TRUE(Form::is_modifier_down(2));
    EXPECT_FALSE(Form::is_modifier_down(1));
    platform::testing::key_up(VK_CONTROL);
    // Letters and digits are tried at both ends of their ranges. Virtual keys for letters are the
    // capital codes, so 'a', which is 97, is no letter key and gives key_none, as does 112, the F1
    // key.
    const std::pair<unsigned, KeyCode> keys[] = {
        {16, key_shift}, {9, key_tab}, {93, key_apps},      {'A', key_a},    {'Z', key_z},
        {'0', key_0},    {'9', key_9}, {34, key_page_down}, {112, key_none}, {'a', key_none},
    };
    for (const auto& [virtual_key, code] : keys)
        EXPECT_EQ(translate_virtual_key(virtual_key), code) << virtual_key;
}

} // namespace
