// The handheld's screen and the shell's areas on it.
//
// The device has a 240 x 320 screen; tests may give it another size (the
// 480-wide models), which moves the shell's bars, the Done button and the
// input panel with it. The constants below are the default layout; the
// platform itself reads the layout in force, `screen_layout()`.
#pragma once

#include "platform/base/geometry.h"

namespace platform::user {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
// The shell's title bar across the top and its menu bar across the bottom.
constexpr int kTitleBarBottom = 26;
constexpr int kMenuBarTop = 294;

constexpr RECT kScreenRect{0, 0, kScreenWidth, kScreenHeight};
constexpr RECT kTitleBarRect{0, 0, kScreenWidth, kTitleBarBottom};
constexpr RECT kMenuBarRect{0, kMenuBarTop, kScreenWidth, kScreenHeight};

// The part of the screen between the shell's bars.
constexpr RECT kWorkAreaRect{0, kTitleBarBottom, kScreenWidth, kMenuBarTop};

// The title bar's "ok" button, shown for windows that ask for it.
constexpr RECT kDoneButtonRect{204, 3, 236, 23};
// The input panel's height above the menu bar while it is up.
constexpr int kInputPanelHeight = 80;

// The shell's areas for one screen size. Screens 480 or 640 pixels wide
// have bars twice as high (52), and a Done button and input panel twice as
// large; the menu bar is as high as the title bar.
struct ScreenLayout {
    int width;
    int height;
    RECT screen;
    RECT titleBar;
    RECT menuBar;
    RECT workArea;
    RECT doneButton;
    int inputPanelHeight;

    static ScreenLayout for_size(int width, int height);
};

// The layout in force (the default one until `set_screen_size`).
const ScreenLayout& screen_layout();

// Gives the screen another size: a new, black screen bitmap, the layout
// and what GetDeviceCaps answers follow. For tests; call on the UI thread
// with no window, screen DC or caret alive (reset_windowing first). The
// size must be positive; anything else keeps the screen as it is and
// answers false.
bool set_screen_size(int width, int height);

} // namespace platform::user
