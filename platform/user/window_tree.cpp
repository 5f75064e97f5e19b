// The window tree's global state and the handle checks.
#include "platform/user/window.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace platform::user {

// Left and top are 0 because the result is in client coordinates, and the border comes off both
// sides: 100 by 50 with a border of 1 gives 98 by 48. A width of 1 would give -1, hence the clamp
// to 0.
RECT Window::client_rect() const
{
    const LONG inset = border();
    RECT client{0, 0, std::max<LONG>(0, width() - 2 * inset), std::max<LONG>(0, height() - 2 * inset)};
    return client;
}

WindowTree& window_tree()
{
    // Never destroyed: static destructors may still kill timers and post.
    static WindowTree* tree = new WindowTree;
    return *tree;
}

// Compares addresses only, so a stale handle is never dereferenced. The lock ends with the return,
// so the result is good only until something destroys the window.
Window* live_window(HWND handle)
{
    if (handle == nullptr)
        return nullptr;
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    auto found = std::find(tree.live.begin(), tree.live.end(), handle);
    return found == tree.live.end() ? nullptr : *found;
}

Window* window_from_handle(HWND handle)
{
    Window* window = live_window(handle);
    if (window == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// One hidden ancestor is enough for false; a null window counts as shown.
bool is_shown(const Window* window)
{
    for (; window != nullptr; window = window->parent) {
        if (!window->visible())
            return false;
    }
    return true;
}

Window* top_level_of(Window* window)
{
    while (window != nullptr && window->parent != nullptr)
        window = window->parent;
    return window;
}

// A top-level window at (10, 20) with a border of 1 and a borderless child at (5, 5) give (16, 26)
// for the child.
POINT client_origin_on_screen(const Window* window)
{
    POINT origin{0, 0};
    for (const Window* w = window; w != nullptr; w = w->parent) {
        origin.x += w->rect.left + w->border();
        origin.y += w->rect.top + w->border();
    }
    return origin;
}

// The walk starts at the parent, so the window's own border is not added. The window must not be
// null.
RECT window_rect_on_screen(const Window* window)
{
    POINT origin{0, 0};
    if (window->parent != nullptr)
        origin = client_origin_on_screen(window->parent);
    RECT rect = window->rect;
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

namespace {

// Follows the owner chain to any depth; a window does not own itself.
bool owns(const Window* owner, const Window* window)
{
    for (const Window* w = window->owner; w != nullptr; w = w->owner) {
        if (w == owner)
            return true;
    }
    return false;
}

} // namespace

void raise_top_level(Window* window)
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    auto& order = tree.topLevel;
    auto found = std::find(order.begin(), order.end(), window);
    if (found == order.end())
        return;
    // The window and everything it owns move to the top, keeping their
    // order among themselves; owned windows stay above their owner.
    std::vector<Window*> raised;
    std::vector<Window*> rest;
    for (Window* w : order) {
        if (w == window || owns(window, w))
            raised.push_back(w);
        else
            rest.push_back(w);
    }
    // Index 0 is the top, so the window goes behind all it owns. If W owns D, raising W in [X, W,
    // D] collects [W, D], turns it into [D, W] and ends as [D, W, X], or [X, D, W] when X is
    // topmost.
    auto self = std::find(raised.begin(), raised.end(), window);
    raised.erase(self);
    raised.push_back(window);
    order = raised;
    order.insert(order.end(), rest.begin(), rest.end());
    // The topmost layer stays above every other window.
    std::stable_partition(order.begin(), order.end(),
                          [](const Window* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; });
}

} // namespace platform::user
