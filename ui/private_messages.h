// The library's own window messages.
#pragma once

#include "platform/user/messages.h"

// A key press with its character (wParam the virtual key, lParam the
// character, or 0 below 32 or without one), sent by the modal message step.
constexpr UINT WM_FORM_KEY = WM_USER + 2;
// Posted to a form's window when the form closes: its modal loop ends.
constexpr UINT WM_FORM_CLOSED = WM_USER + 3;
// The screen changed: handled as WM_WININICHANGE.
constexpr UINT WM_FORM_SCREEN_CHANGED = WM_USER + 4;

// WM_WININICHANGE's wParam values that re-place a form.
constexpr WPARAM setting_screen_resolution = 0x3002;
constexpr WPARAM setting_screen_orientation = 47;
constexpr WPARAM setting_input_panel = 224;
