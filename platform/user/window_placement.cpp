// Showing, hiding, enabling, moving, sizing and stacking windows, and
// their rectangles.
#include <algorithm>

#include "platform/base/errors.h"
#include "platform/user/input.h"
#include "platform/user/invalidation.h"
#include "platform/user/window.h"

namespace platform::user {

namespace {

// Changes a window's visibility, enabled state, rectangle and z-order, and translates points
// between client and screen coordinates. The changing functions share a pattern: note the old
// state and screen area, alter the window, invalidate what was uncovered or newly shown, tell the
// window procedure, then settle activation. A window procedure may destroy its window, so
// ShowWindow and SetWindowPos ask live_window before they touch it again. MoveWindow and
// BringWindowToTop are SetWindowPos with fixed flags.
bool focus_inside(const Window* window)
{
    for (const Window* w = window_tree().focus; w != nullptr; w = w->parent) {
        if (w == window)
            return true;
    }
    return false;
}

void restack(Window* window, HWND insertAfter)
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    auto& siblings = window->parent ? window->parent->children : tree.topLevel;
    if (window->parent == nullptr && insertAfter == HWND_TOPMOST)
        window->exStyle |= WS_EX_TOPMOST;
    if (window->parent == nullptr && insertAfter == HWND_NOTOPMOST)
        window->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
        // Top-level windows go through raise_top_level, which keeps the windows they own above
        // them; children have no owned windows to carry along.
        if (window->parent == nullptr) {
            raise_top_level(window);
            return;
        }
        std::erase(siblings, window);
        siblings.insert(siblings.begin(), window);
        return;
    }
    // Removed before the search, because erasing would invalidate the iterator found. With A, B, C
    // from the top, placing C after A gives A, C, B. An insertAfter that is no sibling, or is the
    // window itself, puts the window at the bottom.
    std::erase(siblings, window);
    auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
    if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST || after == siblings.end())
        siblings.push_back(window);
    else
        siblings.insert(after + 1, window);
}

} // namespace

} // namespace platform::user

using namespace platform::user;

// Returns whether the window's own WS_VISIBLE bit was set before the call, not whether the call
// succeeded.
BOOL ShowWindow(HWND handle, int command)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasVisible = window->visible();
    if (command == SW_HIDE) {
        if (!wasVisible)
            return FALSE;
        // Both are read while WS_VISIBLE is still set; afterwards is_shown would be false and the
        // uncovered area would not be repainted.
        const bool wasShown = is_shown(window);
        const RECT area = window_rect_on_screen(window);
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        call_window_procedure(window, WM_SHOWWINDOW, FALSE, 0);
        if (live_window(window) == nullptr)
            return TRUE;
        if (wasShown)
            invalidate_screen(area);
        if (focus_inside(window))
            window_tree().focus = nullptr;
        // Comes after the bit is cleared, so the fallback cannot choose the window being hidden.
        if (window_tree().active == window)
            activate_fallback(window->owner);
        return TRUE;
    }
    if (!wasVisible) {
        window->style |= WS_VISIBLE;
        call_window_procedure(window, WM_SHOWWINDOW, TRUE, 0);
        if (live_window(window) == nullptr)
            return FALSE;
        // A window made visible under a hidden ancestor is still not on screen and needs no
        // painting.
        if (is_shown(window))
            invalidate_window_and_children(window, true);
    }
    const bool activate = command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_MINIMIZE;
    if (activate && window->parent == nullptr && window->enabled())
        activate_window(window);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle)
{
    Window* window = live_window(handle);
    return window != nullptr && is_shown(window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasDisabled = !window->enabled();
    // Already in the wanted state, so no WM_ENABLE is sent: a disabled window with enable FALSE
    // compares true with true and returns TRUE.
    if (wasDisabled == !enable)
        return wasDisabled ? TRUE : FALSE;
    if (enable) {
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    } else {
        window->style |= WS_DISABLED;
        // The focus may be on a descendant, which cannot keep it inside a disabled window.
        if (focus_inside(window))
            SetFocus(nullptr);
    }
    call_window_procedure(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    Window* window = live_window(handle);
    return window != nullptr && window->enabled() ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    const bool wasShown = is_shown(window);
    const RECT oldArea = window_rect_on_screen(window);
    RECT rect = window->rect;
    // Shifts all four edges, so the size survives a move without SWP_NOSIZE having to be looked
    // at.
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        // Measured from the edges already moved: 10,10 to 110,60 with position 20,30 and size 200
        // by 40 becomes 20,30 to 220,70. Negative sizes become 0.
        rect.right = rect.left + std::max(width, 0);
        rect.bottom = rect.top + std::max(height, 0);
    }
    // Has to be worked out before window->rect is overwritten below.
    const bool sized = rect.right - rect.left != window->width() || rect.bottom - rect.top != window->height();
    const bool moved = rect.left != window->rect.left || rect.top != window->rect.top;
    window->rect = rect;
    if (!(flags & SWP_NOZORDER))
        restack(window, insertAfter);
    if (flags & SWP_SHOWWINDOW)
        window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    const bool shown = is_shown(window);
    const bool restacked = !(flags & SWP_NOZORDER);
    // The old area is repainted for what lay beneath, the window for its new place; any z-order
    // request counts as a change.
    if (!(flags & SWP_NOREDRAW) && (sized || moved || restacked || wasShown != shown)) {
        if (wasShown)
            invalidate_screen(oldArea);
        if (shown)
            invalidate_window_and_children(window, true);
    }

    // Carries the resulting rectangle, not the arguments, which mean nothing under SWP_NOMOVE or
    // SWP_NOSIZE.
    WINDOWPOS position{window, insertAfter, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, flags};
    if (!sized)
        position.flags |= kNoClientSize;
    if (!moved)
        position.flags |= kNoClientMove;
    call_window_procedure(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    // Destroyed by its own procedure, yet the new position had been applied, so the call still
    // succeeds.
    if (live_window(window) == nullptr)
        return TRUE;
    if (window->parent == nullptr && shown && !(flags & SWP_NOACTIVATE) && window->enabled())
        activate_window(window);
    if ((flags & SWP_HIDEWINDOW) && window_tree().active == window)
        activate_fallback(window->owner);
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND handle) { return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = window_rect_on_screen(window);
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = window->client_rect();
    return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    const POINT origin = client_origin_on_screen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    const POINT origin = client_origin_on_screen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// Converts by way of the screen, a null window standing for screen coordinates. Returns the shift
// with dx in the low word and dy in the high word; 0 means either no shift or a bad handle.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    if (from != nullptr) {
        Window* window = window_from_handle(from);
        if (window == nullptr)
            return 0;
        fromOrigin = client_origin_on_screen(window);
    }
    if (to != nullptr) {
        Window* window = window_from_handle(to);
        if (window == nullptr)
            return 0;
        toOrigin = client_origin_on_screen(window);
    }
    // With origins 100,50 and 30,20 the shift is 70,30, so point 5,5 becomes 75,35 and the result
    // is 0x001E0046.
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}
