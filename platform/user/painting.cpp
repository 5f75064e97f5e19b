// BeginPaint/EndPaint, InvalidateRect and friends, and the device contexts
// of windows and of the screen.
#include "platform/user/painting.h"

#include "platform/gdi/device_context.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"

using namespace platform;
using namespace platform::user;

namespace {

// Turns pending update regions into WM_PAINT calls and hands out device contexts that draw
// straight onto the shared screen bitmap. InvalidateRect and InvalidateRgn record what is out of
// date; UpdateWindow walks the window and its children through paint_now, and a window procedure
// answers by calling BeginPaint, which takes the region over and returns a context clipped to it.
// EndPaint or ReleaseDC must follow, because they destroy the context and mark the screen changed
// so that the drawing gets presented.
HDC surface_dc(Window* window, bool clientOnly, const gdi::RectangleSet* within)
{
    gdi::RectangleSet visible = visible_region(window, clientOnly);
    const POINT origin = clientOnly ? client_origin_on_screen(window)
                                    : POINT{window_rect_on_screen(window).left, window_rect_on_screen(window).top};
    if (within != nullptr) {
        // The update region is in client coordinates and the visible region in screen coordinates,
        // so a copy is shifted first. With the client origin at (10, 40), an update rectangle (0,
        // 0, 20, 20) becomes (10, 40, 30, 60).
        gdi::RectangleSet onScreen = *within;
        onScreen.offset(origin.x, origin.y);
        visible.intersect(onScreen);
    }
    return gdi::DeviceContext::create_for_surface(&screen_bitmap(), origin, visible);
}

// The window, then its shown children, painted where they wait for it.
void paint_now(Window* window)
{
    if (!window->updateRegion.empty())
        call_window_procedure(window, WM_PAINT, 0, 0);
    // The procedure may have destroyed the window, so its children are read only after this check.
    if (live_window(window) == nullptr)
        return;
    // A copy, because a child's WM_PAINT handler can create or destroy windows and so change the
    // list during the loop.
    const std::vector<Window*> children = window->children;
    for (Window* child : children) {
        if (live_window(child) != nullptr && child->visible())
            paint_now(child);
    }
}

} // namespace

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || paint == nullptr)
        return nullptr;
    *paint = PAINTSTRUCT{};
    gdi::RectangleSet update = window->updateRegion;
    const bool erase = window->needsErase;
    // Done after the region and erase flag are saved, and before any drawing, so that an
    // invalidation made while painting stays pending for another WM_PAINT.
    validate_client(window);
    HDC dc = surface_dc(window, true, &update);
    paint->hdc = dc;
    // One rectangle around the whole region: parts (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0,
    // 60, 60), though the context still clips to the two parts.
    paint->rcPaint = update.empty() ? RECT{0, 0, 0, 0} : update.bounds();
    paint->fErase = FALSE;
    if (erase)
        paint->fErase = call_window_procedure(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || gdi::DeviceContext::from_handle(paint->hdc) == nullptr)
        return FALSE;
    gdi::DeviceContext::destroy(paint->hdc);
    mark_screen_changed();
    return TRUE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    if (handle == nullptr) {
        invalidate_screen(rect ? *rect : screen_layout().screen);
        return TRUE;
    }
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    // A window that is not shown gets nothing recorded, yet the call succeeds.
    if (is_shown(window))
        invalidate_client(window, rect, erase != FALSE);
    return TRUE;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase)
{
    if (region == nullptr)
        return InvalidateRect(handle, nullptr, erase);
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    for (const RECT& rect : region->set().rectangles())
        invalidate_client(window, &rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    if (rect == nullptr)
        validate_client(window);
    else
        window->updateRegion.subtract(*rect);
    return TRUE;
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    const bool empty = window->updateRegion.empty();
    if (rect != nullptr)
        *rect = empty ? RECT{0, 0, 0, 0} : window->updateRegion.bounds();
    return empty ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND handle)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    if (!is_shown(window))
        return TRUE;
    paint_now(window);
    // What was painted is on the display when the call returns, even when
    // the caller goes on without looking at its queue (a splash before a
    // long start-up).
    refresh_screen_from_ui_thread();
    return TRUE;
}

HDC GetDC(HWND handle)
{
    if (handle == nullptr)
        return gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0},
                                                      gdi::RectangleSet(screen_layout().screen));
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return nullptr;
    return surface_dc(window, true, nullptr);
}

HDC GetWindowDC(HWND handle)
{
    if (handle == nullptr)
        return GetDC(nullptr);
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return nullptr;
    // Origin and clip come from the whole window, so (0, 0) is its top left corner, not the client
    // area's.
    return surface_dc(window, false, nullptr);
}

int ReleaseDC(HWND, HDC dc)
{
    if (gdi::DeviceContext::from_handle(dc) == nullptr)
        return 0;
    gdi::DeviceContext::destroy(dc);
    mark_screen_changed();
    return 1;
}
