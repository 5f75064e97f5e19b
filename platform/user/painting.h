// Painting: update regions, WM_PAINT, BeginPaint/EndPaint, and device
// contexts of windows and of the screen.
//
// Windows draw straight onto the screen. A window's device context draws
// within its visible region: its client area, less its shown children and
// the windows above it, within its ancestors' client areas. The platform
// makes WM_PAINT for a window whose update region is not empty when its
// thread has no other message to give.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase; // the background still has to be erased
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A null window: every window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Sends WM_PAINT at once to the window and its shown children whose update
// regions are not empty, and presents the screen before it returns.
BOOL UpdateWindow(HWND window);
// A null window: the whole screen, unclipped.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
