// Per-window state of a standard control, kept beside the window and
// freed with it (internal).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/handles.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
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

// A one-pixel frame on the window's border (WS_BORDER), grey while the
// window is disabled.
void draw_border(HWND window);

// The messages every control answers alike: its state made on WM_CREATE
// and freed on WM_NCDESTROY, WM_PAINT through `paint`, no separate erasing,
// and the font of WM_SETFONT (for states that keep one). Any other message
// before the state exists gets the default processing. Returns the result
// when the message was one of these, nothing otherwise.
template <typename State, typename Paint>
std::optional<LRESULT> common_message(StateTable<State>& table, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      Paint paint)
{
    State* state = table.find(window);
    if (message == WM_CREATE) {
        table.create(window);
        return 0;
    }
    if (state == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY: table.erase(window); return 0;
    case WM_PAINT: paint(window, *state); return 0;
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    if constexpr (requires { state->font; }) {
        if (message == WM_SETFONT) {
            state->font = reinterpret_cast<HFONT>(wParam);
            if (lParam)
                InvalidateRect(window, nullptr, FALSE);
            return 0;
        }
        if (message == WM_GETFONT)
            return reinterpret_cast<LRESULT>(state->font);
    }
    return std::nullopt;
}

} // namespace platform::framework::controls
