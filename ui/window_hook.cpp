/*
 * Keeps one map from window handle to its saved procedure and its hooks, and routes messages
 * through it. attach() adds to a window's entry and detach() removes from it, so an entry lasts
 * only while it has hooks. shared_procedure() looks the entry up again for each message. The map
 * holds plain pointers and owns no hook, which is why the destructor detaches.
 */
#include "ui/window_hook.h"

#include "platform/user/windows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct HookedWindow {
    // Null marks an entry that attach() has just created, whose window procedure is not yet
    // replaced.
    WNDPROC previous = nullptr;
    std::vector<WindowHook*> hooks; // in order of attachment
};

std::map<HWND, HookedWindow>& hooked_windows()
{
    static std::map<HWND, HookedWindow> windows;
    return windows;
}

// Compares addresses without dereferencing `hook`, so the pointer may belong to a deleted object.
bool still_hooked(HWND window, const WindowHook* hook)
{
    auto& windows = hooked_windows();
    const auto found = windows.find(window);
    return found != windows.end() &&
           std::find(found->second.hooks.begin(), found->second.hooks.end(), hook) != found->second.hooks.end();
}

} // namespace

LRESULT WindowHook::handle_message(UINT, WPARAM, LPARAM, bool&) { return 0; }

WindowHook::~WindowHook() { detach(); }

void WindowHook::attach(HWND window)
{
    // Leaves any earlier window first, so a hook sits in one list at most; attaching again to the
    // same window moves it to the end.
    detach();
    window_ = window;
    HookedWindow& entry = hooked_windows()[window];
    if (entry.previous == nullptr) {
        entry.previous = reinterpret_cast<WNDPROC>(GetWindowLongW(window, GWL_WNDPROC));
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowHook::shared_procedure));
    }
    entry.hooks.push_back(this);
}

void WindowHook::detach()
{
    if (window_ == nullptr)
        return;
    auto& windows = hooked_windows();
    const auto found = windows.find(window_);
    if (found != windows.end()) {
        std::erase(found->second.hooks, this);
        if (found->second.hooks.empty()) {
            SetWindowLongW(window_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
            windows.erase(found);
        }
    }
    window_ = nullptr;
}

LRESULT WindowHook::shared_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& windows = hooked_windows();
    const auto found = windows.find(window);
    if (found == windows.end())
        return 0;
    // Saved now because a handler's detach() may erase the entry before the final call.
    const WNDPROC previous = found->second.previous;
    // A hook may attach, detach or delete hooks while it handles the
    // message: walk a copy, and skip the hooks that are gone.
    const std::vector<WindowHook*> hooks = found->second.hooks;
    bool consumed = false;
    LRESULT result = 0;
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (!still_hooked(window, *it))
            continue;
        bool pass_on = true;
        const LRESULT answer = (*it)->handle_message(message, wParam, lParam, pass_on);
        if (!pass_on) {
            consumed = true;
            result = answer;
        }
    }
    if (message == WM_DESTROY) {
        // Looks the entry up afresh each round, since detaching the last hook erases it.
        for (;;) {
            const auto entry = windows.find(window);
            if (entry == windows.end() || entry->second.hooks.empty())
                break;
            entry->second.hooks.back()->detach();
        }
    }
    if (consumed)
        return result;
    return CallWindowProcW(previous, window, message, wParam, lParam);
}
