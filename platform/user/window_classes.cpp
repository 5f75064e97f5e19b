// Window classes: registration by name (without regard to case), look-up,
// and the class name of a window.
#include <algorithm>

#include "platform/base/errors.h"
#include "platform/user/window.h"
#include "platform/user/window_classes.h"

namespace platform::user {

namespace {

// Stores registered classes in the window tree and finds them by name, folding only the letters a
// to z. Registration copies the caller's description, and look-ups hand out pointers to the stored
// object. Those pointers hold until the class is unregistered, which is refused while a live
// window still uses the class. The tree lock covers each search and change of the list, and it is
// recursive, so functions that hold it can call find_window_class.
char16_t folded(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

} // namespace

bool same_name_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

const WindowClass* find_window_class(std::u16string_view name)
{
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    for (const auto& windowClass : tree.classes) {
        if (same_name_ignoring_case(windowClass->name, name))
            return windowClass.get();
    }
    return nullptr;
}

} // namespace platform::user

using namespace platform::user;

ATOM RegisterClassW(const WNDCLASSW* info)
{
    if (info == nullptr || info->lpszClassName == nullptr || info->lpszClassName[0] == 0 ||
        info->lpfnWndProc == nullptr || info->cbWndExtra < 0 || info->cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    // The lock is already held here, so no other thread can add the same name between this check
    // and the push_back.
    if (find_window_class(info->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_unique<WindowClass>();
    windowClass->name = info->lpszClassName;
    windowClass->info = *info;
    // Points at the class's own copy, since the caller's string may not outlive the call. The
    // WindowClass sits on the heap, so the pointer stays good when the vector grows.
    windowClass->info.lpszClassName = windowClass->name.c_str();
    windowClass->info.lpszMenuName = nullptr;
    tree.classes.push_back(std::move(windowClass));
    // Atoms of registered classes start where the platform's string atoms do.
    return static_cast<ATOM>(0xC000 + tree.classes.size() - 1);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    if (className == nullptr)
        return FALSE;
    WindowTree& tree = window_tree();
    std::lock_guard guard(tree.lock);
    const WindowClass* windowClass = find_window_class(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows keep a raw pointer to their class, so erasing one in use would leave them dangling.
    for (Window* window : tree.live) {
        if (window->windowClass == windowClass) {
            SetLastError(ERROR_ACCESS_DENIED); // the class still has windows
            return FALSE;
        }
    }
    std::erase_if(tree.classes, [&](const auto& c) { return c.get() == windowClass; });
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* info)
{
    if (className == nullptr || info == nullptr)
        return FALSE;
    const WindowClass* windowClass = find_window_class(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *info = windowClass->info;
    return TRUE;
}

int GetClassNameW(HWND handle, LPWSTR buffer, int bufferSize)
{
    Window* window = window_from_handle(handle);
    if (window == nullptr || buffer == nullptr || bufferSize <= 0)
        return 0;
    const std::u16string& name = window->windowClass->name;
    // Leaves room for the terminator: the name "Button" with a buffer of 4 gives "But" and returns
    // 3.
    const int count = std::min<int>(static_cast<int>(name.size()), bufferSize - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = 0;
    return count;
}
