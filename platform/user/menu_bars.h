// The shell's menu bar shows one window's bar at a time: each top-level
// window may own a bar (the frame's command bar, a menu bar made with
// SHCreateMenuBar), and the bar shown is the active window's. A window
// without a bar of its own shows its owner's (a dialog over the frame keeps
// the frame's bar); when no active window leads to a bar, the bar made last
// shows.
#pragma once

#include "platform/base/handles.h"
#include "platform/user/screen.h"
#include "platform/user/shell.h"

namespace platform::user {

struct MenuBarContents {
    MenuBarPainter paint;
    MenuBarTapHandler tap;
};

// Gives the window a bar (replacing the one it had) and repaints the
// shell's bar. `source` names the bar's maker, so that a replaced bar
// going away later leaves its successor alone.
void install_menu_bar(HWND window, const void* source, MenuBarContents contents);
// Takes the window's bar away when `source` made it.
void remove_menu_bar(HWND window, const void* source);
// The window whose bar the shell shows now, or null.
HWND shown_menu_bar_window();

} // namespace platform::user
