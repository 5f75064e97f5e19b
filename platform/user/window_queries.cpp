// Window texts, relations, enumeration, look-up by name or point, and the
// window longs (style, procedure, id, user data, extra bytes).
#include <algorithm>
#include <functional>

#include "platform/base/errors.h"
#include "platform/user/invalidation.h"
#include "platform/user/window.h"
#include "platform/user/window_classes.h"

namespace platform::user {

namespace {

// Reads and changes what a window is related to, finds windows by name, id or point, and gives
// access to their texts and window longs. Searches run over the top-level list or a window's
// children, both topmost first, so the first match is the uppermost one. Top-level walks use a
// copy of the list taken under the tree lock, which is free again before a callback runs. Texts
// are not touched directly but asked for by message, so a window procedure can supply its own.
std::vector<Window*> top_levels()
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    return tree.topLevel;
}

Window* deepest_shown_child_at(Window* window, POINT screenPoint)
{
    // Takes the first visible child that contains the point and goes down into it, without coming
    // back to siblings beneath. A child is found only where its ancestors also contain the point.
    // Disabled children are found too.
    for (Window* child : window->children) {
        if (!child->visible())
            continue;
        const RECT area = window_rect_on_screen(child);
        if (PtInRect(&area, screenPoint))
            return deepest_shown_child_at(child, screenPoint);
    }
    return window;
}

Window* shown_top_level_at(POINT screenPoint)
{
    for (Window* window : top_levels()) {
        if (!window->visible())
            continue;
        // A top-level rect is already in screen coordinates and needs no conversion.
        if (PtInRect(&window->rect, screenPoint))
            return window;
    }
    return nullptr;
}

bool enumerate_descendants(Window* parent, WNDENUMPROC callback, LPARAM parameter)
{
    // Walks a copy, since the callback may create, destroy or restack children. The pointers in it
    // may go stale, hence the live_window checks before each use. A parent is reported before its
    // children, and a false from the callback ends the whole walk.
    std::vector<Window*> children = parent->children;
    for (Window* child : children) {
        if (live_window(child) == nullptr)
            continue;
        if (!callback(child, parameter))
            return false;
        if (live_window(child) != nullptr && !enumerate_descendants(child, callback, parameter))
            return false;
    }
    return true;
}

} // namespace

Window* window_for_input_at(POINT screenPoint)
{
    Window* top = shown_top_level_at(screenPoint);
    if (top == nullptr)
        return nullptr;
    Window* target = deepest_shown_child_at(top, screenPoint);
    // One disabled window anywhere from the target up to the top level blocks the input; it is not
    // passed on to a window beneath.
    for (Window* w = target; w != nullptr; w = w->parent) {
        if (!w->enabled())
            return nullptr;
    }
    return target;
}

} // namespace platform::user

using namespace platform::user;

BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return FALSE;
    return call_window_procedure(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int bufferSize)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || buffer == nullptr || bufferSize <= 0)
        return 0;
    // The size counts the terminator, as WM_GETTEXT expects.
    return static_cast<int>(
        call_window_procedure(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND handle)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return 0;
    return static_cast<int>(call_window_procedure(window, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND handle)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return nullptr;
    if (window->parent != nullptr)
        return window->parent;
    // An owner is reported only for WS_POPUP windows; other top-level windows give null even when
    // they have one.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND SetParent(HWND childHandle, HWND parentHandle)
{
    Window* window = window_from_handle(childHandle);
    if (window == nullptr)
        return nullptr;
    Window* parent = nullptr;
    if (parentHandle != nullptr) {
        parent = window_from_handle(parentHandle);
        // Refuses the window itself and its descendants: that would close a loop in the parent
        // chain, and walks up it, such as the one in IsChild, would not end.
        if (parent == nullptr || parent == window || IsChild(window, parent))
            return nullptr;
    }
    Window* old = window->parent;
    if (old == parent)
        return old;
    // Taken before relinking, because the same rect means another place on screen under a new
    // parent.
    const bool wasShown = is_shown(window);
    const RECT oldArea = window_rect_on_screen(window);
    {
        // The window keeps its coordinates: they are now the new parent's.
        WindowTree& tree = window_tree();
        std::lock_guard guard(tree.lock);
        if (old != nullptr)
            std::erase(old->children, window);
        else
            std::erase(tree.topLevel, window);
        window->parent = parent;
        // Any earlier owner is forgotten, whether the window becomes a child or a top-level
        // window.
        window->owner = nullptr;
        if (parent != nullptr)
            parent->children.insert(parent->children.begin(), window);
        else
            tree.topLevel.insert(tree.topLevel.begin(), window);
    }
    if (wasShown)
        invalidate_screen(oldArea);
    if (is_shown(window))
        invalidate_window_and_children(window, true);
    // Null for a window that was at top level, the same value as on failure.
    return old;
}

HWND GetWindow(HWND handle, UINT relation)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return nullptr;
    if (relation == GW_OWNER)
        return window->owner;
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    // Topmost first, so GW_HWNDNEXT is the window just below and GW_HWNDPREV the one just above.
    // At either end the result is null.
    std::vector<Window*> siblings = window->parent ? window->parent->children : top_levels();
    auto self = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return self + 1 < siblings.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV: return self != siblings.begin() ? *(self - 1) : nullptr;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}

HWND GetDesktopWindow() { return nullptr; }

BOOL IsChild(HWND parentHandle, HWND handle)
{
    Window* window = live_window(handle);
    if (window == nullptr || parentHandle == nullptr)
        return FALSE;
    // Starts at the parent, so a window is not its own child, and climbs through every level.
    for (Window* w = window->parent; w != nullptr; w = w->parent) {
        if (w == parentHandle)
            return TRUE;
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* window = window_from_handle(dialog);
    if (window == nullptr)
        return nullptr;
    // Looks at direct children only; when ids repeat, the uppermost child wins.
    for (Window* child : window->children) {
        if (static_cast<int>(child->menuOrId) == id)
            return child;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    Window* window = window_from_handle(handle);
    // The same field holds the menu of a top-level window, so only children report it as an id.
    return window != nullptr && window->parent != nullptr ? static_cast<int>(window->menuOrId) : 0;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter)
{
    if (callback == nullptr)
        return FALSE;
    for (Window* window : top_levels()) {
        // An earlier callback may have destroyed a window that is still in the copied list.
        if (live_window(window) != nullptr && !callback(window, parameter))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter)
{
    Window* window = window_from_handle(parent);
    if (window == nullptr || callback == nullptr)
        return FALSE;
    return enumerate_descendants(window, callback, parameter) ? TRUE : FALSE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    // A null name matches any window. Class names ignore case, but titles must match exactly, and
    // hidden windows count as well.
    for (Window* window : top_levels()) {
        if (className != nullptr && !same_name_ignoring_case(window->windowClass->name, className))
            continue;
        if (windowName != nullptr && window->text != windowName)
            continue;
        return window;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT point)
{
    // Unlike window_for_input_at, this also returns disabled windows.
    Window* top = shown_top_level_at(point);
    return top ? deepest_shown_child_at(top, point) : nullptr;
}

HWND ChildWindowFromPoint(HWND parentHandle, POINT point)
{
    Window* parent = window_from_handle(parentHandle);
    if (parent == nullptr)
        return nullptr;
    const RECT client = parent->client_rect();
    if (!PtInRect(&client, point))
        return nullptr;
    // The point and each child's rect are both in the parent's client coordinates. Only one level
    // is searched, hidden children included, and the parent itself is the answer when no child is
    // hit.
    for (Window* child : parent->children) {
        if (PtInRect(&child->rect, point))
            return child;
    }
    return parent;
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(window->menuOrId);
    case GWL_USERDATA: return window->userData;
    default:
        // An index needs four bytes inside the class's extra space: with cbWndExtra 8, index 4
        // passes and 5 fails.
        if (index < 0 || index + 4 > window->windowClass->info.cbWndExtra) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // A slot that was never set reads as 0.
        auto found = window->extraValues.find(index);
        return found == window->extraValues.end() ? 0 : found->second;
    }
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr)
        return 0;
    // For a bad index this call has already set the last error, so the default case below only
    // returns 0.
    const LONG_PTR previous = GetWindowLongPtrW(handle, index);
    switch (index) {
    case GWL_WNDPROC:
        // A window must keep a procedure to call, so null is refused and the current one stays.
        if (value == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        window->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    // Only the bits are stored: no repaint, message or change of activation follows from here.
    case GWL_STYLE: window->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: window->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: window->menuOrId = static_cast<UINT_PTR>(value); break;
    case GWL_USERDATA: window->userData = value; break;
    default:
        if (index < 0 || index + 4 > window->windowClass->info.cbWndExtra)
            return 0;
        window->extraValues[index] = value;
        break;
    }
    return previous;
}

LONG_PTR GetWindowLongW(HWND handle, int index) { return GetWindowLongPtrW(handle, index); }
LONG_PTR SetWindowLongW(HWND handle, int index, LONG_PTR value) { return SetWindowLongPtrW(handle, index, value); }
