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
