/*
 * Feeds stylus, key and input-method events into the windowing layer and then pumps the calling
 * thread's queue, so the window procedures have run by the time a helper returns. Waiting is done
 * by moving the platform clock to the next due time rather than by sleeping, which makes timer
 * tests quick and repeatable. Only the watchdog counts real time, on a thread of its own.
 */
#include "platform/testing/ui_driver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/png_writer.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/shell.h"
#include "platform/user/screen_layout.h"
#include "platform/user/messages.h"
#include "platform/user/screen.h"
#include "platform/user/windowing_reset.h"

namespace platform::testing {

struct Watchdog::State {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
};

// The thread holds its own reference to the state and sleeps on the condition until done is set or
// the time is up. Because the wait tests done first, a watchdog destroyed before its thread gets
// going still ends at once.
Watchdog::Watchdog(int realSeconds, std::string what) : state_(std::make_shared<State>())
{
    state_->thread = std::thread([state = state_, realSeconds, what] {
        std::unique_lock lock(state->lock);
        // Real time on purpose: the virtual clock may be stuck.
        if (!state->finished.wait_for(lock, std::chrono::seconds(realSeconds), [&] { return state->done; })) {
            std::fprintf(stderr, "watchdog: %s is still running after %d s; it waits for something that never comes\n",
                         what.c_str(), realSeconds);
            std::fflush(stderr);
            std::abort();
        }
    });
}

Watchdog::~Watchdog()
{
    {
        // The lock is released before the join: the thread needs it to wake up and see done.
        std::lock_guard guard(state_->lock);
        state_->done = true;
    }
    state_->finished.notify_all();
    state_->thread.join();
}

// The members are built first, so the virtual clock is installed and the watchdog is running when
// the windowing is reset. The destructor's body likewise runs before they go, so its reset is
// still under both.
UiSession::UiSession() : boxes_(std::make_unique<MessageBoxScript>()) { platform::user::reset_windowing(); }

UiSession::~UiSession()
{
    platform::user::reset_windowing();
    const platform::user::ScreenLayout& layout = platform::user::screen_layout();
    if (layout.width != platform::user::kScreenWidth || layout.height != platform::user::kScreenHeight)
        platform::user::set_screen_size(platform::user::kScreenWidth, platform::user::kScreenHeight);
}

void UiSession::set_screen_size(int width, int height)
{
    platform::user::reset_windowing();
    platform::user::set_screen_size(width, height);
}

void input_method_text(const std::u16string& text)
{
    platform::user::deliver_input_method_result(text);
    pump_messages();
}

int pump_messages()
{
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message has already been removed, so it is posted again with its exit code;
        // without the break this loop would fetch it again for ever. It is not counted.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // leave it for the loop that owns it
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

bool run_until(const std::function<bool()>& done, DWORD maxMilliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pump_messages();
        if (done())
            return true;
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps past
        // zero.
        if (GetTickCount() - start >= maxMilliseconds)
            return false;
        // Move on to the next due time, never past the limit.
        const auto next = platform::kernel::earliestDueTime();
        // With a limit of 500 ms and 200 ms gone, limit is 300 ms ahead: a timer due in 150 ms is
        // jumped to, while one due in 700 ms, or none at all, moves the clock just those 300 ms.
        // The queue and the condition then get one last look before false is returned.
        const platform::kernel::Tick limit =
            platform::kernel::clock().now() + (maxMilliseconds - (GetTickCount() - start));
        platform::kernel::clock().advanceTo(next && *next < limit ? *next : limit);
    }
}

void run_for(DWORD milliseconds)
{
    platform::kernel::Clock& clock = platform::kernel::clock();
    const platform::kernel::Tick end = clock.now() + milliseconds;
    for (;;) {
        pump_messages();
        const auto next = platform::kernel::earliestDueTime();
        // A due time equal to end still gets its stop. One that is not ahead of the clock even
        // after pumping ends the loop, since advancing to it would change nothing and the loop
        // would spin.
        if (!next || *next > end || *next <= clock.now())
            break;
        clock.advanceTo(*next);
    }
    clock.advanceTo(end);
    pump_messages();
}

void tap(POINT point)
{
    platform::user::stylus_down(point);
    platform::user::stylus_up(point);
    pump_messages();
}

void double_tap(POINT point)
{
    tap(point);
    // The first tap is fully dispatched before the clock moves, so the two presses are 100 ms
    // apart in virtual time.
    platform::kernel::clock().advanceTo(platform::kernel::clock().now() + 100);
    tap(point);
}

void drag(POINT from, POINT to, int steps)
{
    // The stylus is already moving when the window looks at the press, so
    // a drag is never taken for tap-and-hold.
    steps = std::max(steps, 1);
    platform::user::stylus_down(from);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last point exactly the target: from x 0 to 10 in 4
        // steps gives 2, 5, 7, 10.
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        platform::user::stylus_move(at);
        // The first pump waits for the second move, so the press is never dispatched with an empty
        // queue behind it; a drag of one step has to pump after its only move.
        if (i > 1 || steps == 1)
            pump_messages();
    }
    platform::user::stylus_up(to);
    pump_messages();
}

void hold(POINT point, DWORD milliseconds)
{
    const platform::kernel::Tick lift = platform::kernel::clock().now() + milliseconds;
    platform::user::stylus_down(point);
    pump_messages(); // a window asking for the gesture waits it out here
    // Dispatching the press may itself have moved the clock. If a window used up 400 of 600 ms,
    // only 200 are added here; if it used more, the stylus lifts at once.
    if (platform::kernel::clock().now() < lift)
        platform::kernel::clock().advanceTo(lift);
    platform::user::stylus_up(point);
    pump_messages();
}

void key_down(UINT virtualKey)
{
    platform::user::key_down(virtualKey);
    pump_messages();
}

void key_up(UINT virtualKey)
{
    platform::user::key_up(virtualKey);
    pump_messages();
}

void press_key(UINT virtualKey)
{
    // Both events are queued before the pump, so the release is already waiting when the press is
    // dispatched.
    platform::user::key_down(virtualKey);
    platform::user::key_up(virtualKey);
    pump_messages();
}

void type_text(const std::u16string& text)
{
    for (char16_t c : text) {
        bool shift = false;
        UINT key = 0;
        if (c >= u'a' && c <= u'z') {
            // Virtual keys for letters and digits equal the codes of the capitals and digits, so
            // 'c' becomes 'A' + 2, the key C without Shift.
            key = 'A' + (c - u'a');
        } else if (c >= u'A' && c <= u'Z') {
            key = c;
            shift = true;
        } else if (c >= u'0' && c <= u'9') {
            key = c;
        } else {
            switch (c) {
            case u' ': key = VK_SPACE; break;
            case u'.': key = VK_OEM_PERIOD; break;
            case u',': key = VK_OEM_COMMA; break;
            case u'-': key = VK_OEM_MINUS; break;
            case u'\r':
            case u'\n': key = VK_RETURN; break;
            case u':':
                key = VK_OEM_1;
                shift = true;
                break;
            case u'/': key = VK_OEM_2; break;
            // A character with no key here is skipped silently, and the rest of the text is still
            // typed.
            default: continue;
            }
        }
        if (shift)
            platform::user::key_down(VK_SHIFT);
        platform::user::key_down(key);
        platform::user::key_up(key);
        if (shift)
            platform::user::key_up(VK_SHIFT);
        pump_messages();
    }
}

COLORREF screen_pixel(int x, int y)
{
    // Pumping comes first so that pending paints reach the windows before the screen bitmap is
    // refreshed from them.
    pump_messages();
    platform::user::refresh_screen();
    const platform::gdi::Bitmap& screen = platform::user::screen_bitmap();
    if (!screen.contains(x, y))
        return CLR_INVALID;
    return platform::gdi::colour_from_pixel(screen.row32(y)[x]);
}

bool save_screen_png(const std::string& path)
{
    pump_messages();
    platform::user::refresh_screen();
    return platform::gdi::write_png(platform::user::screen_bitmap(), path);
}

} // namespace platform::testing
