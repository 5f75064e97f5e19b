// Input as the hardware gives it: the stylus touching, moving on and
// leaving the screen, and keys going down and up. The backends and the
// test drivers call these on the UI thread; each becomes the messages the
// platform makes of it, posted to the window that takes it.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

namespace platform::user {

// Screen coordinates. A stylus moves only while it touches the screen.
void stylus_down(POINT screenPoint);
void stylus_move(POINT screenPoint);
void stylus_up(POINT screenPoint);
bool stylus_is_down();
// The press under way has done its work (it dismissed a menu): its moves
// and its lifting reach no window.
void ignore_rest_of_stylus_press();
// Where the stylus went down last and where it is now (screen coordinates).
POINT stylus_press_point();
POINT stylus_position();

// Virtual keys; the character a key gives comes from TranslateMessage.
void key_down(UINT virtualKey);
void key_up(UINT virtualKey);

// How long a still stylus must stay down to make tap-and-hold, and how far
// it may move meanwhile.
constexpr DWORD kHoldTimeMs = 500;
constexpr int kHoldTolerancePixels = 5;
// Two taps this close in time and place make a double tap.
constexpr DWORD kDoubleTapTimeMs = 500;
constexpr int kDoubleTapTolerancePixels = 4;

} // namespace platform::user
