// Per-window state of a standard control, kept beside the window and
// freed with it (internal).
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/handles.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

namespace platform::framework::controls {

template <typename State>
class StateTable {
public:
    State* find(HWND window)
    {
        std::lock_guard guard(lock_);
        auto found = states_.find(window);
        return found == states_.end() ? nullptr : found->second.get();
    }
    State& create(HWND window)
    {
        std::lock_guard guard(lock_);
        auto& state = states_[window];
        state = std::make_unique<State>();
        return *state;
    }
    void erase(HWND window)
    {
        std::unique_ptr<State> doomed;
        std::lock_guard guard(lock_);
        auto found = states_.find(window);
        if (found != states_.end()) {
            doomed = std::move(found->second);
            states_.erase(found);
        }
    }

private:
    std::mutex lock_;
    std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

// Tells the parent: WM_COMMAND with the control's id and the code.
inline void notify_parent(HWND control, UINT code)
{
    HWND parent = GetParent(control);
    if (parent != nullptr)
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

inline DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

// A window's children in the order they were made (the dialog's tab
// order; the platform keeps children topmost first, newest on top).
inline std::vector<HWND> children_in_creation_order(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return std::vector<HWND>(children.rbegin(), children.rend());
}

// The font a control draws with: the one WM_SETFONT gave, else the UI
// font.
HFONT control_font(HFONT chosen);

} // namespace platform::framework::controls
