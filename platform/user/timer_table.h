// The calling thread's timers (internal).
#pragma once

#include <optional>

#include "platform/user/thread_queue.h"
#include "platform/user/window.h"

namespace platform::user {

// Kills every timer of a window that goes away.
void kill_timers_of(Window* window);
// Takes the first due timer whose message passes the filter and makes its
// WM_TIMER; the timer is due again one period from now.
bool take_due_timer(ThreadQueue& queue, HWND windowFilter, UINT first, UINT last, bool remove, MSG& message);
// The tick at which the next timer passing the filter falls due.
std::optional<kernel::Tick> next_timer_due(const ThreadQueue& queue, HWND windowFilter, UINT first, UINT last);
// Does this timer still exist (it may have been killed after its WM_TIMER
// was taken)?
bool timer_exists(const ThreadQueue& queue, HWND window, UINT_PTR id);

} // namespace platform::user

namespace platform::user {

// Kills every timer of every thread.
void kill_all_timers();

} // namespace platform::user
