// Several objects watching the messages of one platform window. The first
// hook of a window puts the shared procedure in place of the window's own;
// it offers every message to every hook of the window, the last attached
// first, and then, unless one of them consumed it, to the window's
// previous procedure. When the last hook goes the previous procedure comes
// back. WM_DESTROY detaches every hook of its window.
//
// UI thread only.
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/user/messages.h"

class WindowHook {
public:
    WindowHook() = default;
    WindowHook(const WindowHook&) = delete;
    WindowHook& operator=(const WindowHook&) = delete;

    // Clearing `pass_on` consumes the message: the result is then the
    // window's answer (among several consuming hooks, the earliest
    // attached one's), and the previous procedure does not see it.
    virtual LRESULT handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on);
    virtual ~WindowHook();

    void attach(HWND window);
    void detach();
    HWND window() const { return window_; }

    // The procedure that every hooked window runs.
    static LRESULT shared_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_ = nullptr;
};
