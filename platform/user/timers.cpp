// Window timers and window-less timers with timer procedures.
#include <algorithm>
#include <mutex>

#include "platform/base/errors.h"
#include "platform/kernel/clock.h"
#include "platform/user/timer_table.h"

namespace platform::user {

namespace {

// Keeps timers in per-thread queues and turns the due ones into WM_TIMER messages. SetTimer adds
// or changes an entry holding an absolute due tick, and KillTimer removes it. take_due_timer picks
// a due entry and moves its tick on, while next_timer_due and the clock's due time source report
// how long nothing will happen. A timer is known by its window and id together, with a null window
// for window-less timers. One mutex, shared by all threads, guards every queue's timer list here.
std::mutex& timer_lock()
{
    static std::mutex* lock = new std::mutex; // never destroyed
    return *lock;
}

// The due times of every thread's timers, for the virtual clock's jump.
class TimerDueTimes final : public platform::kernel::DueTimeSource {
public:
    // Gives the smallest due tick over all queues, or nothing when no timer exists. Timers due at
    // 300 and 120 give 120.
    std::optional<platform::kernel::Tick> earliestDueTime() override
    {
        std::optional<platform::kernel::Tick> earliest;
        for (ThreadQueue* queue : all_queues()) {
            std::lock_guard guard(timer_lock());
            for (const Timer& timer : queue->timers)
                earliest = earliest ? std::min(*earliest, timer.due) : timer.due;
        }
        return earliest;
    }
};

void watch_timer_due_times()
{
    // The static's initialiser runs once, so the source is registered once however often SetTimer
    // is called.
    static TimerDueTimes* source = [] {
        auto* made = new TimerDueTimes; // never destroyed
        platform::kernel::addDueTimeSource(made);
        return made;
    }();
    (void)source;
}

bool passes(const Timer& timer, HWND windowFilter, UINT first, UINT last)
{
    if (windowFilter != nullptr && timer.window != windowFilter)
        return false;
    // Zero for both bounds means no message range; otherwise WM_TIMER itself has to lie inside it.
    return (first == 0 && last == 0) || (first <= WM_TIMER && WM_TIMER <= last);
}

// Window-less timers get ids of their own, never 0, never reused while
// the counter lasts.
UINT_PTR next_windowless_id()
{
    // Has no lock of its own: SetTimer calls this with the timer lock held. The first id given out
    // is 0x7f01.
    static UINT_PTR counter = 0x7f00;
    return ++counter;
}

} // namespace

void kill_timers_of(Window* window)
{
    std::lock_guard guard(timer_lock());
    // SetTimer files a window's timers in that window's queue, so this one list is enough.
    std::erase_if(window->queue->timers, [&](const Timer& t) { return t.window == window; });
}

bool take_due_timer(ThreadQueue& queue, HWND windowFilter, UINT first, UINT last, bool remove, MSG& message)
{
    const platform::kernel::Tick now = platform::kernel::clock().now();
    std::lock_guard guard(timer_lock());
    // The timer due longest ago goes first, so a fast timer cannot starve a
    // slow one.
    Timer* chosen = nullptr;
    for (Timer& timer : queue.timers) {
        // On equal due ticks the timer set first wins, as the comparison is strict.
        if (timer.due <= now && passes(timer, windowFilter, first, last) && (!chosen || timer.due < chosen->due))
            chosen = &timer;
    }
    if (chosen == nullptr)
        return false;
    message = MSG{chosen->window,          WM_TIMER,   chosen->id, reinterpret_cast<LPARAM>(chosen->procedure),
                  static_cast<DWORD>(now), POINT{0, 0}};
    // Counts from now, not from the old due tick: due at 100 with period 50 and taken at 270, it
    // is next due at 320, and the periods between are dropped. A period of 0 counts as 1, or the
    // timer would stay due. Without remove it stays due and is found again.
    if (remove)
        chosen->due = now + std::max<UINT>(chosen->periodMs, 1);
    return true;
}

// Also counts timers already due, so the result may lie in the past.
std::optional<platform::kernel::Tick> next_timer_due(const ThreadQueue& queue, HWND windowFilter, UINT first, UINT last)
{
    std::lock_guard guard(timer_lock());
    std::optional<platform::kernel::Tick> earliest;
    for (const Timer& timer : queue.timers) {
        if (passes(timer, windowFilter, first, last))
            earliest = earliest ? std::min(*earliest, timer.due) : timer.due;
    }
    return earliest;
}

bool timer_exists(const ThreadQueue& queue, HWND window, UINT_PTR id)
{
    std::lock_guard guard(timer_lock());
    return std::any_of(queue.timers.begin(), queue.timers.end(),
                       [&](const Timer& t) { return t.window == window && t.id == id; });
}

} // namespace platform::user

using namespace platform::user;

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT periodMs, TIMERPROC procedure)
{
    watch_timer_due_times();
    ThreadQueue* queue = nullptr;
    if (handle != nullptr) {
        Window* window = window_from_handle(handle);
        if (window == nullptr)
            return 0;
        queue = window->queue;
    } else {
        queue = &current_queue();
    }
    const platform::kernel::Tick due = platform::kernel::clock().now() + std::max<UINT>(periodMs, 1);
    {
        std::lock_guard guard(timer_lock());
        // Setting a known window and id pair again restarts that timer in place instead of adding
        // a second one.
        for (Timer& timer : queue->timers) {
            if (timer.window == handle && timer.id == id) {
                timer.periodMs = periodMs;
                timer.procedure = procedure;
                timer.due = due;
                return handle != nullptr ? id : timer.id;
            }
        }
        // A window-less id that matched no timer is dropped for a fresh one.
        if (handle == nullptr)
            id = next_windowless_id();
        queue->timers.push_back(Timer{handle, id, periodMs, procedure, due});
    }
    platform::kernel::wakeWaiters(); // a waiting loop may now have an earlier deadline
    return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id)
{
    ThreadQueue* queue = nullptr;
    if (handle != nullptr) {
        Window* window = live_window(handle);
        if (window == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        queue = window->queue;
    } else {
        queue = current_queue_if_any();
        if (queue == nullptr)
            return FALSE;
    }
    std::lock_guard guard(timer_lock());
    const auto removed = std::erase_if(queue->timers, [&](const Timer& t) { return t.window == handle && t.id == id; });
    return removed != 0 ? TRUE : FALSE;
}

void platform::user::kill_all_timers()
{
    std::lock_guard guard(timer_lock());
    for (ThreadQueue* queue : all_queues())
        queue->timers.clear();
}
