// Turning stylus and key input into window messages: WM_LBUTTONDOWN,
// WM_MOUSEMOVE (only while the stylus touches), WM_LBUTTONUP and, for a
// class with CS_DBLCLKS, WM_LBUTTONDBLCLK; WM_KEYDOWN and WM_KEYUP to the
// focus window. A tap activates the window it lands on; the capture window
// takes the stylus wherever it goes, with signed client coordinates.
#include "platform/user/input_delivery.h"

#include <cstdlib>

#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/input_state.h"
#include "platform/user/screen_layout.h"
#include "platform/user/thread_queue.h"
#include "platform/user/window.h"

namespace platform::user {

namespace {

// One press from touch to lift, plus what the next press needs to tell a double tap. The point
// follows the stylus, while pressPoint stays where it touched.
struct StylusState {
    bool down = false;
    bool shellHasIt = false; // went down on the shell's bars
    bool ignored = false;    // the press was spent (it dismissed a menu)
    POINT pressPoint{0, 0};
    POINT point{0, 0};
    // The last press, for double taps.
    Window* lastDownWindow = nullptr;
    DWORD lastDownTime = 0;
    POINT lastDownPoint{0, 0};
    // Keeps a third quick tap from counting as another double tap; it starts a new pair.
    bool lastWasDoubleTap = false;
};

StylusState& stylus()
{
    static StylusState* state = new StylusState; // never destroyed
    return *state;
}

Window* stylus_target(POINT screenPoint)
{
    if (Window* capture = live_window(window_tree().capture))
        return capture;
    return window_for_input_at(screenPoint);
}

// Coordinates may be negative under capture: screen (5, 10) with the client origin at (20, 30)
// gives (-15, -20), packed as the words 0xFFF1 and 0xFFEC, which the receiver must read as signed.
void post_stylus(Window* window, UINT message, POINT screenPoint, WPARAM buttons)
{
    const POINT origin = client_origin_on_screen(window);
    const int x = screenPoint.x - origin.x;
    const int y = screenPoint.y - origin.y;
    MSG posted{window,         message,    buttons, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
               GetTickCount(), screenPoint};
    window->queue->post(posted);
}

WPARAM modifier_buttons()
{
    WPARAM buttons = 0;
    if (key_is_down(VK_SHIFT))
        buttons |= MK_SHIFT;
    if (key_is_down(VK_CONTROL))
        buttons |= MK_CONTROL;
    return buttons;
}

// The unsigned time difference holds across the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
// 32 ms. The last window is only compared, never read through, as it may be gone by now.
bool is_double_tap(const StylusState& state, Window* window, POINT point, DWORD now)
{
    return !state.lastWasDoubleTap && state.lastDownWindow == window && now - state.lastDownTime <= kDoubleTapTimeMs &&
           std::abs(point.x - state.lastDownPoint.x) <= kDoubleTapTolerancePixels &&
           std::abs(point.y - state.lastDownPoint.y) <= kDoubleTapTolerancePixels &&
           (window->windowClass->info.style & CS_DBLCLKS);
}

// Keys go to the active window when no live window has the focus, and nowhere when there is
// neither.
Window* key_target()
{
    WindowTree& tree = window_tree();
    if (Window* focus = live_window(tree.focus))
        return focus;
    return live_window(tree.active);
}

void post_key(UINT message, UINT virtualKey, bool wasDown)
{
    Window* window = key_target();
    if (window == nullptr)
        return;
    LPARAM flags = 1; // repeat count
    // Bit 30 says the key was already down and bit 31 that it is being released: a first press
    // gives 1, a repeat 0x40000001, a release 0xC0000001.
    if (wasDown)
        flags |= LPARAM(1) << 30;
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        flags |= LPARAM(1) << 31;
    window->queue->post(MSG{window, message, virtualKey, flags, GetTickCount(), stylus().point});
}

} // namespace

void forget_stylus_state() { stylus() = StylusState{}; }

// Silences the moves and the lift of the press in progress. With the stylus up it does nothing,
// and the next press starts afresh.
void ignore_rest_of_stylus_press()
{
    if (stylus().down)
        stylus().ignored = true;
}

bool stylus_is_down() { return stylus().down; }
POINT stylus_press_point() { return stylus().pressPoint; }
POINT stylus_position() { return stylus().point; }

bool shell_takes_stylus_down(POINT screenPoint);
void shell_stylus_up(POINT screenPoint);

namespace {

// The bars are the shell's unless a window of the topmost layer lies there.
bool on_shell_bars(POINT point)
{
    if (!PtInRect(&screen_layout().titleBar, point) && !PtInRect(&screen_layout().menuBar, point))
        return false;
    Window* window = window_for_input_at(point);
    return window == nullptr || !(top_level_of(window)->exStyle & WS_EX_TOPMOST);
}

} // namespace

void stylus_down(POINT screenPoint)
{
    StylusState& state = stylus();
    state.down = true;
    state.ignored = false;
    state.point = screenPoint;
    state.pressPoint = screenPoint;
    set_key_state(VK_LBUTTON, true);
    // Decided once per press and kept until the lift, so a press that began on the bars stays the
    // shell's wherever it slides. A capture overrides the bars.
    state.shellHasIt = window_tree().capture == nullptr && on_shell_bars(screenPoint);
    if (state.shellHasIt) {
        shell_takes_stylus_down(screenPoint);
        return;
    }
    Window* window = stylus_target(screenPoint);
    if (window == nullptr)
        return;
    Window* top = top_level_of(window);
    // While a window holds the capture, a tap outside it must not change the active window.
    if (window_tree().capture == nullptr && window_tree().active != top)
        SetForegroundWindow(top);
    // Activation sends messages, and a handler may have destroyed the target.
    if (live_window(window) == nullptr)
        return;
    const DWORD now = GetTickCount();
    // Must be worked out before the fields of the last press are overwritten below.
    const bool doubleTap = is_double_tap(state, window, screenPoint, now);
    state.lastDownWindow = window;
    state.lastDownTime = now;
    state.lastDownPoint = screenPoint;
    state.lastWasDoubleTap = doubleTap;
    post_stylus(window, doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screenPoint, MK_LBUTTON | modifier_buttons());
}

void stylus_move(POINT screenPoint)
{
    StylusState& state = stylus();
    if (!state.down)
        return; // a stylus in the air gives nothing
    // Updated even for presses that give no message, since stylus_position reports it to others.
    state.point = screenPoint;
    if (state.shellHasIt || state.ignored)
        return;
    if (Window* window = stylus_target(screenPoint))
        post_stylus(window, WM_MOUSEMOVE, screenPoint, MK_LBUTTON | modifier_buttons());
}

void stylus_up(POINT screenPoint)
{
    StylusState& state = stylus();
    if (!state.down)
        return;
    state.down = false;
    state.point = screenPoint;
    set_key_state(VK_LBUTTON, false);
    if (state.shellHasIt) {
        state.shellHasIt = false;
        // The press point decides, not the release point: the shell hears of a lift anywhere after
        // a press on the menu bar, but not after one on the title bar.
        if (PtInRect(&screen_layout().menuBar, state.pressPoint))
            shell_stylus_up(screenPoint);
        return;
    }
    if (state.ignored) {
        state.ignored = false;
        return;
    }
    // The target is looked up again, so without capture the lift goes to the window under the
    // release point, which may not be the one pressed. MK_LBUTTON is absent because the stylus is
    // already up.
    if (Window* window = stylus_target(screenPoint))
        post_stylus(window, WM_LBUTTONUP, screenPoint, modifier_buttons());
}

void key_down(UINT virtualKey)
{
    // Read before the state is set, or every press would look like a repeat.
    const bool wasDown = key_is_down(virtualKey);
    set_key_state(virtualKey, true);
    post_key(key_is_down(VK_MENU) && virtualKey != VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, wasDown);
}

void key_up(UINT virtualKey)
{
    // Alt turns other keys into WM_SYSKEYUP, but its own release is a plain WM_KEYUP.
    const bool altHeld = key_is_down(VK_MENU) && virtualKey != VK_MENU;
    set_key_state(virtualKey, false);
    post_key(altHeld ? WM_SYSKEYUP : WM_KEYUP, virtualKey, true);
}

} // namespace platform::user
