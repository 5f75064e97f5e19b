// Activation of top-level windows, the keyboard focus and the stylus
// capture, with the messages each change sends.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

namespace platform::user {

namespace {

// A handler may destroy any window, so a pointer kept across an earlier message is checked before
// it is sent another.
void send_if_live(Window* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (live_window(window) != nullptr)
        call_window_procedure(window, message, wParam, lParam);
}

// The liveness test stands first because the others read through the pointer.
bool can_activate(Window* window)
{
    return live_window(window) != nullptr && !window->destroying && window->parent == nullptr && is_shown(window) &&
           window->enabled();
}

void bring_to_top(Window* window)
{
    WindowTree& tree = window_tree();
    // Must be read before raising changes the order. A window already in front had no top-level
    // window over it, so it needs no repaint.
    const bool wasTop = !tree.topLevel.empty() && tree.topLevel.front() == window;
    raise_top_level(window);
    if (!wasTop && is_shown(window))
        invalidate_window_and_children(window, true);
}

} // namespace

// Raises the window even when it is already active, then switches the active window and sends
// WM_ACTIVATE to the old one before the new one. Null leaves no window active.
void activate_window(Window* window)
{
    WindowTree& tree = window_tree();
    if (window != nullptr)
        bring_to_top(window);
    Window* old = tree.active;
    if (old == window)
        return;
    // Set before any message goes out: the default WM_ACTIVATE handling calls SetFocus, which
    // would otherwise find the window inactive and activate it again.
    tree.active = window;
    invalidate_shell_bars();
    if (old != nullptr)
        send_if_live(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    // No window is left to receive WM_ACTIVATE and move the focus, so the focus is cleared here.
    if (window == nullptr) {
        SetFocus(nullptr);
        return;
    }
    send_if_live(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
}

// Tries the preferred window, then the top-level windows front to back, and settles for none
// active.
void activate_fallback(Window* preferred)
{
    if (can_activate(preferred)) {
        activate_window(preferred);
        return;
    }
    WindowTree& tree = window_tree();
    std::vector<Window*> order;
    {
        std::lock_guard guard(tree.lock);
        // A copy, because activation reorders the list and its handlers may take the lock.
        order = tree.topLevel;
    }
    for (Window* window : order) {
        if (can_activate(window)) {
            activate_window(window);
            return;
        }
    }
    activate_window(nullptr);
}

void forget_in_input_state(Window* window)
{
    WindowTree& tree = window_tree();
    if (tree.capture == window) {
        // Cleared before the message, so a handler asking for the capture no longer finds this
        // window. Focus and activation below are dropped without messages.
        tree.capture = nullptr;
        call_window_procedure(window, WM_CAPTURECHANGED, 0, 0);
    }
    if (tree.focus == window)
        tree.focus = nullptr;
    if (tree.active == window)
        tree.active = nullptr;
}

} // namespace platform::user

using namespace platform::user;

HWND SetCapture(HWND handle)
{
    Window* window = live_window(handle);
    WindowTree& tree = window_tree();
    Window* old = tree.capture;
    if (old == window)
        return old;
    tree.capture = window;
    if (old != nullptr)
        send_if_live(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    // The handler of WM_CAPTURECHANGED may have destroyed the old window, so its handle is looked
    // up again before it is returned.
    return live_window(old);
}

BOOL ReleaseCapture()
{
    WindowTree& tree = window_tree();
    Window* old = tree.capture;
    tree.capture = nullptr;
    if (old != nullptr)
        send_if_live(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return window_tree().capture; }

// A null handle takes the focus away from everyone; a dead handle or a window being destroyed
// changes nothing.
HWND SetFocus(HWND handle)
{
    WindowTree& tree = window_tree();
    Window* window = nullptr;
    if (handle != nullptr) {
        window = window_from_handle(handle);
        if (window == nullptr || window->destroying)
            return nullptr;
        Window* top = top_level_of(window);
        // Activation comes first and can move the focus itself, so the old focus is read only
        // afterwards. Focusing a child of an inactive window may thus give its top-level window
        // the focus first; that window then gets WM_KILLFOCUS and is the one returned.
        if (tree.active != top && can_activate(top))
            activate_window(top);
    }
    Window* old = tree.focus;
    if (old == window)
        return old;
    tree.focus = window;
    if (old != nullptr)
        send_if_live(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window != nullptr)
        send_if_live(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(live_window(old)), 0);
    return live_window(old);
}

HWND GetFocus() { return window_tree().focus; }

HWND SetActiveWindow(HWND handle)
{
    WindowTree& tree = window_tree();
    Window* old = tree.active;
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return nullptr;
    // Only top-level windows become active, so a child's handle stands for its top-level ancestor.
    activate_window(top_level_of(window));
    return old;
}

HWND GetActiveWindow() { return window_tree().active; }

BOOL SetForegroundWindow(HWND handle)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    activate_window(top_level_of(window));
    return TRUE;
}

// Foreground and active are one and the same here.
HWND GetForegroundWindow() { return window_tree().active; }
