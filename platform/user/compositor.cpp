// The screen compositor: visible regions of windows, invalidation of
// screen areas, the order of WM_PAINT, and the desktop behind the windows.
#include <algorithm>
#include <mutex>

#include "platform/base/colour.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/gdi_shapes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"
#include "platform/user/thread_queue.h"

namespace platform::user {

namespace {

struct CompositorState {
    // Starts with the whole screen dirty, so the first paint_desktop fills everything no window or
    // bar covers.
    gdi::RectangleSet desktopDirty{screen_layout().screen};
};

CompositorState& state()
{
    static CompositorState* compositor = new CompositorState; // never destroyed
    return *compositor;
}

// Copies the list, so callers walk it without holding the tree lock while they paint or wake
// threads.
std::vector<Window*> top_levels()
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    return tree.topLevel;
}

bool is_topmost_layer(const Window* top) { return (top->exStyle & WS_EX_TOPMOST) != 0; }

RECT client_rect_on_screen(const Window* window)
{
    RECT client = window->client_rect();
    const POINT origin = client_origin_on_screen(window);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

// The count changes under the wait mutex before the wake, so a waiter that tests it under that
// mutex can't miss the change. A thread blocked in its input waiter is woken separately.
void wake_for_paint(Window* window)
{
    ThreadQueue* queue = window->queue;
    {
        std::lock_guard guard(kernel::waitMutex());
        ++queue->changeCount;
    }
    kernel::wakeWaiters();
    if (InputWaiter* waiter = queue->inputWaiter.load())
        waiter->wake();
}

void paint_frame(Window* window);

// Marks the visible part of a screen area in the window and its descendants. A hidden window ends
// the descent, since its children can't show either.
void invalidate_screen_in(Window* window, const gdi::RectangleSet& area)
{
    if (!window->visible())
        return;
    paint_frame(window);
    gdi::RectangleSet mine = visible_region(window, true);
    mine.intersect(area);
    if (!mine.empty()) {
        const POINT origin = client_origin_on_screen(window);
        // Update regions are in client coordinates: with the client origin at (10, 30), the screen
        // area (15, 40)-(25, 50) is stored as (5, 10)-(15, 20).
        mine.offset(-origin.x, -origin.y);
        window->updateRegion.unite(mine);
        window->needsErase = true;
        wake_for_paint(window);
    }
    // The children are visited even when the parent's share is empty, because visible_region takes
    // shown children out of the parent; an area wholly inside a child leaves the parent nothing.
    for (Window* child : window->children)
        invalidate_screen_in(child, area);
}

// Draws the border straight onto the screen bitmap instead of waiting for WM_PAINT, which covers
// only the client area. The frame is the window rectangle less the client rectangle, cut to what
// is visible.
void paint_frame(Window* window)
{
    if (window->border() == 0)
        return;
    gdi::RectangleSet frame(window_rect_on_screen(window));
    frame.subtract(client_rect_on_screen(window));
    frame.intersect(visible_region(window, false));
    if (frame.empty())
        return;
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, frame);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT whole = window_rect_on_screen(window);
    // The rectangle is the whole window; the region given to the DC keeps the fill to the border.
    FillRect(dc, &whole, black);
    DeleteObject(black);
    gdi::DeviceContext::destroy(dc);
    mark_screen_changed();
}

// Searches depth first, a parent before its children. A match with the filter passes down, so a
// filter admits that window and its descendants. A window of another queue is passed over, but its
// children are still searched.
Window* first_to_paint(Window* window, const ThreadQueue& queue, HWND filter, bool filterMatched)
{
    if (!window->visible())
        return nullptr;
    const bool matched = filterMatched || filter == nullptr || window == filter;
    if (matched && window->queue == &queue && !window->updateRegion.empty())
        return window;
    for (Window* child : window->children) {
        if (Window* found = first_to_paint(child, queue, filter, matched))
            return found;
    }
    return nullptr;
}

} // namespace

// Works in screen coordinates: starts from the window's own rectangle, cuts it to the screen and
// to each ancestor's client area, and takes out whatever lies above. The result can be empty.
gdi::RectangleSet visible_region(const Window* window, bool clientOnly)
{
    gdi::RectangleSet region(clientOnly ? client_rect_on_screen(window) : window_rect_on_screen(window));
    region.intersect(screen_layout().screen);
    // Shown children clip their parent, through the client DC and the
    // window DC alike: a parent's drawing never covers a child.
    for (const Window* child : window->children) {
        if (child->visible())
            region.subtract(window_rect_on_screen(child));
    }
    // Each ancestor's client area holds the window, and siblings above it
    // at every level clip it.
    const Window* level = window;
    // Climbs one parent at a time; when it ends, level is the top-level ancestor, which the steps
    // below rely on.
    while (level->parent != nullptr) {
        const Window* parent = level->parent;
        region.intersect(client_rect_on_screen(parent));
        for (const Window* sibling : parent->children) {
            // Children are listed front first, so the walk stops at the window itself: siblings
            // after it lie below and don't clip it.
            if (sibling == level)
                break;
            if (sibling->visible())
                region.subtract(window_rect_on_screen(sibling));
        }
        level = parent;
    }
    for (const Window* above : top_levels()) {
        if (above == level)
            break;
        if (above->visible())
            region.subtract(above->rect);
    }
    // The shell's bars cover ordinary windows, while a topmost window draws over them.
    if (!is_topmost_layer(level)) {
        region.subtract(screen_layout().titleBar);
        region.subtract(screen_layout().menuBar);
    }
    return region;
}

// A null rectangle means the whole client area, and one that misses the client area changes
// nothing. The region isn't cut to the visible part here. A request to erase sticks until
// validate_client, even if later calls pass false.
void invalidate_client(Window* window, const RECT* clientRect, bool erase)
{
    RECT area = window->client_rect();
    if (clientRect != nullptr && !IntersectRect(&area, &area, clientRect))
        return;
    window->updateRegion.unite(area);
    window->needsErase = window->needsErase || erase;
    wake_for_paint(window);
}

void invalidate_screen(const RECT& screenRect)
{
    const gdi::RectangleSet area(screenRect);
    for (Window* window : top_levels())
        invalidate_screen_in(window, area);
    // The desktop records the full rectangle, covered or not; paint_desktop takes the windows out
    // when it paints.
    state().desktopDirty.unite(screenRect);
    RECT overlap;
    if (IntersectRect(&overlap, &screenRect, &screen_layout().titleBar) ||
        IntersectRect(&overlap, &screenRect, &screen_layout().menuBar))
        invalidate_shell_bars();
}

void invalidate_window_and_children(Window* window, bool erase)
{
    if (!window->visible())
        return;
    paint_frame(window);
    invalidate_client(window, nullptr, erase);
    for (Window* child : window->children)
        invalidate_window_and_children(child, erase);
}

void validate_client(Window* window)
{
    window->updateRegion = gdi::RectangleSet();
    window->needsErase = false;
}

Window* next_window_to_paint(const ThreadQueue& queue, HWND filter)
{
    // Goes front to back, so the frontmost window tree with something to paint is served first.
    for (Window* window : top_levels()) {
        if (Window* found = first_to_paint(window, queue, filter, false))
            return found;
    }
    return nullptr;
}

void paint_desktop();

void paint_desktop()
{
    gdi::RectangleSet& dirty = state().desktopDirty;
    if (dirty.empty())
        return;
    // The dirty region is cleared before the windows are subtracted, so covered parts are dropped
    // and not kept for later. Whoever hides or moves a window must therefore call
    // invalidate_screen for the area it leaves, or the desktop there stays unpainted.
    gdi::RectangleSet uncovered = dirty;
    dirty = gdi::RectangleSet();
    for (Window* window : top_levels()) {
        if (window->visible())
            uncovered.subtract(window->rect);
    }
    uncovered.subtract(screen_layout().titleBar);
    uncovered.subtract(screen_layout().menuBar);
    if (uncovered.empty())
        return;
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, uncovered);
    HBRUSH desktop = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &screen_layout().screen, desktop);
    DeleteObject(desktop);
    gdi::DeviceContext::destroy(dc);
    mark_screen_changed();
}

} // namespace platform::user
