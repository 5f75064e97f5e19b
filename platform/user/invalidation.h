// Marking parts of windows and of the screen for repainting (internal).
#pragma once

#include "platform/base/geometry.h"
#include "platform/user/window.h"

namespace platform::user {

// Adds a client rectangle (null: the whole client area) to the window's
// update area.
void invalidate_client(Window* window, const RECT* clientRect, bool erase);
// Marks a screen rectangle for repainting: every shown window that covers
// part of it gets that part (erased), and the shell repaints its areas.
void invalidate_screen(const RECT& screenRect);
// The window's whole area on the screen and everything inside it.
void invalidate_window_and_children(Window* window, bool erase);
// Forgets the window's update area.
void validate_client(Window* window);

} // namespace platform::user

namespace platform::user {

// The first shown window of the queue, passing the window filter, whose
// update area waits for WM_PAINT: parents before their children, upper
// windows before lower ones.
Window* next_window_to_paint(const ThreadQueue& queue, HWND windowFilter);
// Called when a queue runs out of messages, before it waits: the screen is
// brought up to date and shown.
void on_queue_idle(ThreadQueue& queue);

} // namespace platform::user
