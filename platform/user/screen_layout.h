// The handheld's screen and the shell's areas on it.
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

} // namespace platform::user

namespace platform::user {

// The title bar's "ok" button, shown for windows that ask for it.
constexpr RECT kDoneButtonRect{204, 3, 236, 23};
// The input panel's height above the menu bar while it is up.
constexpr int kInputPanelHeight = 80;

} // namespace platform::user
