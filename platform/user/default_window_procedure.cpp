// DefWindowProc, the platform's handling of what a window procedure passes
// on, and CallWindowProc.
#include <algorithm>

#include "platform/gdi/gdi_shapes.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/screen.h"
#include "platform/user/window.h"

using namespace platform::user;

namespace {

// The buffer size counts the terminator: "hello" into a buffer of 4 gives "hel" and returns 3.
LRESULT copy_text(Window* window, WPARAM bufferSize, LPARAM buffer)
{
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    // A size of 0 must stop here, since bufferSize - 1 would wrap to a huge count.
    if (out == nullptr || bufferSize == 0)
        return 0;
    const std::size_t count = std::min<std::size_t>(window->text.size(), bufferSize - 1);
    std::copy_n(window->text.begin(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

// Climbs from the focus window through its parents, so the window itself counts as well as any
// descendant.
bool focus_within(Window* window)
{
    for (Window* w = window_tree().focus; w != nullptr; w = w->parent) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = live_window(handle);
    if (window == nullptr)
        return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_PAINT: {
        // The pair is needed even with nothing to draw: BeginPaint validates the update region,
        // and without that next_window_to_paint would keep choosing this window.
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH background = window->windowClass->info.hbrBackground;
        // With no class brush, 0 reports that the background was not erased.
        if (background == nullptr)
            return 0;
        RECT client = window->client_rect();
        FillRect(reinterpret_cast<HDC>(wParam), &client, background);
        return 1;
    }
    case WM_SETTEXT:
        window->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        if (window->parent == nullptr)
            invalidate_shell_bars();
        return TRUE;
    case WM_GETTEXT: return copy_text(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    // WM_SIZE and WM_MOVE are made here, so a window procedure that keeps WM_WINDOWPOSCHANGED to
    // itself receives neither from this path.
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position == nullptr)
            return 0;
        const RECT client = window->client_rect();
        if (!(position->flags & (SWP_NOSIZE | kNoClientSize)))
            call_window_procedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        // The WM_SIZE handler may have destroyed the window, so it is checked again before its
        // fields are read. WM_MOVE carries the client corner: a left edge of 20 with a border of 1
        // gives 21.
        if (live_window(handle) != nullptr && !(position->flags & (SWP_NOMOVE | kNoClientMove)))
            call_window_procedure(
                window, WM_MOVE, 0,
                MAKELPARAM(window->rect.left + window->border(), window->rect.top + window->border()));
        return 0;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus unless it already holds it
        // in one of its children.
        if (LOWORD(wParam) != WA_INACTIVE && !focus_within(window))
            SetFocus(handle);
        return 0;
    case WM_CANCELMODE:
        // Without this test, cancelling one window would take the capture from another.
        if (window_tree().capture == window)
            ReleaseCapture();
        return 0;
    default: return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr)
        return 0;
    return procedure(window, message, wParam, lParam);
}
