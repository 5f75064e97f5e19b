// Creating and destroying windows, with the messages the platform sends on
// the way: WM_CREATE inside creation (-1 fails it), then WM_SIZE and
// WM_MOVE, then the window is shown and activated when WS_VISIBLE asks for
// it; on destruction the owned windows go first, then the children, each
// window getting WM_DESTROY and WM_NCDESTROY.
#include <algorithm>

#include "platform/base/errors.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen_layout.h"
#include "platform/user/thread_queue.h"
#include "platform/user/timer_table.h"
#include "platform/user/window.h"
#include "platform/user/window_classes.h"

namespace platform::user {

namespace {

void resolve_default_placement(bool child, int& x, int& y, int& width, int& height)
{
    // A top-level window placed by default fills the work area, as the
    // handheld does; a child has no default and starts at zero.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : screen_layout().workArea.left;
        y = child ? 0 : screen_layout().workArea.top;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen_layout().workArea.right - screen_layout().workArea.left;
        height = child ? 0 : screen_layout().workArea.bottom - screen_layout().workArea.top;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
}

void unlink(Window* window)
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    if (window->parent != nullptr)
        std::erase(window->parent->children, window);
    else
        std::erase(tree.topLevel, window);
    std::erase(tree.live, window);
    for (Window* w : tree.topLevel) {
        if (w->owner == window)
            w->owner = nullptr;
    }
}

void drop_posted_messages(Window* window)
{
    ThreadQueue* queue = window->queue;
    std::lock_guard guard(kernel::waitMutex());
    std::erase_if(queue->posted, [&](const MSG& m) { return m.hwnd == window; });
}

// Sends WM_DESTROY and WM_NCDESTROY to the window's children, deepest
// first, then to the window, and frees them.
void destroy_subtree(Window* window)
{
    window->destroying = true;
    std::vector<Window*> children = window->children;
    for (Window* child : children) {
        if (live_window(child) != nullptr)
            destroy_subtree(child);
    }
    forget_in_input_state(window);
    call_window_procedure(window, WM_DESTROY, 0, 0);
    kill_timers_of(window);
    call_window_procedure(window, WM_NCDESTROY, 0, 0);
    unlink(window);
    drop_posted_messages(window);
    delete window;
}

} // namespace

} // namespace platform::user

using namespace platform::user;

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parentHandle, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    const WindowClass* windowClass = className ? find_window_class(className) : nullptr;
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (parentHandle != nullptr) {
        Window* given = window_from_handle(parentHandle);
        if (given == nullptr)
            return nullptr;
        if (style & WS_CHILD)
            parent = given;
        else
            owner = top_level_of(given);
    } else if (style & WS_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER); // a child needs a parent
        return nullptr;
    }
    resolve_default_placement(parent != nullptr, x, y, width, height);

    auto* window = new Window;
    window->windowClass = windowClass;
    window->procedure = windowClass->info.lpfnWndProc;
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window->exStyle = exStyle;
    window->text = windowName ? windowName : u"";
    window->instance = instance;
    window->menuOrId = reinterpret_cast<UINT_PTR>(menu);
    window->parent = parent;
    window->owner = owner;
    window->rect = RECT{x, y, x + width, y + height};
    window->queue = &current_queue();
    {
        WindowTree& tree = window_tree();
        std::lock_guard guard(tree.lock);
        tree.live.push_back(window);
        if (parent != nullptr)
            parent->children.insert(parent->children.begin(), window);
        else
            tree.topLevel.insert(tree.topLevel.begin(), window);
    }

    CREATESTRUCTW create{parameter,  instance,  menu,   parentHandle, height, width, y, x, static_cast<LONG>(style),
                         windowName, className, exStyle};
    const LRESULT created = call_window_procedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
    if (live_window(window) == nullptr)
        return nullptr; // destroyed inside WM_CREATE
    if (created == -1) {
        DestroyWindow(window);
        SetLastError(ERROR_CANNOT_MAKE);
        return nullptr;
    }

    const RECT client = window->client_rect();
    call_window_procedure(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (live_window(window) == nullptr)
        return nullptr;
    const POINT origin{window->rect.left + window->border(), window->rect.top + window->border()};
    call_window_procedure(window, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (live_window(window) == nullptr)
        return nullptr;
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    return live_window(window);
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    if (window->destroying)
        return TRUE;
    if (window->queue != current_queue_if_any()) {
        SetLastError(ERROR_ACCESS_DENIED); // only the owning thread destroys a window
        return FALSE;
    }
    window->destroying = true;
    // Hidden first, so that what lay under it is repainted: a window that
    // still counts as shown would keep its place in the clipping.
    const bool wasShown = is_shown(window);
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (wasShown)
        invalidate_screen(window_rect_on_screen(window));

    // Owned windows go first.
    std::vector<Window*> owned;
    {
        WindowTree& tree = window_tree();
        std::lock_guard guard(tree.lock);
        for (Window* w : tree.topLevel) {
            if (w->owner == window)
                owned.push_back(w);
        }
    }
    for (Window* w : owned) {
        if (live_window(w) != nullptr)
            DestroyWindow(w);
    }
    const bool wasActive = window_tree().active == window;
    Window* owner = window->owner;
    destroy_subtree(window);
    if (wasActive)
        activate_fallback(owner);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return live_window(handle) != nullptr ? TRUE : FALSE; }
