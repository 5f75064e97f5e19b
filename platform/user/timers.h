// Timers on the platform clock: WM_TIMER for a window, or a timer
// procedure called by DispatchMessage, for a window or for no window.
//
// A due timer yields one WM_TIMER when its thread's queue has nothing else
// to give, however many periods have passed (timers coalesce), and is due
// again one period after that message was taken. With the virtual clock, a
// thread that would wait for messages moves the clock on to its next due
// timer instead.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// On a window, the id is the caller's and is returned; with no window the
// id names an existing window-less timer to change, and otherwise a new id
// is made and returned. 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT periodMs, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
