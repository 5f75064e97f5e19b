/*
 * Keeps time as a tick count plus an offset that turns ticks into local time, so moving the ticks
 * moves the date with them. Changes to the tick count are made under the kernel's wait lock: the
 * new tick is stored, waits that are due are expired, and the waiters are woken once the lock is
 * released. Whichever thread moves the clock thus ends the waits of the others.
 */
#include "platform/testing/virtual_clock.h"

#include "platform/kernel/civil_time.h"

#include <chrono>
#include <thread>

namespace platform::testing {

using platform::kernel::Tick;
namespace civil = platform::kernel::civil;

namespace {
constexpr Tick kStartTick = 1000000;
constexpr std::int64_t kStartLocal = civil::millisecondsFromFields(2000, 1, 1, 12, 0, 0, 0);
} // namespace

VirtualClock::VirtualClock() : now_(kStartTick), localAtZero_(kStartLocal - static_cast<std::int64_t>(kStartTick))
{
    previous_ = platform::kernel::installClock(this);
}

VirtualClock::~VirtualClock() { platform::kernel::installClock(previous_); }

Tick VirtualClock::now() const { return now_.load(); }

std::int64_t VirtualClock::localMilliseconds() const
{
    return localAtZero_.load() + static_cast<std::int64_t>(now_.load());
}

std::int64_t VirtualClock::universalMilliseconds() const { return localMilliseconds() - utcOffsetMs_.load(); }

void VirtualClock::setTickCount(DWORD ticks)
{
    // Local time is read before the ticks change and the offset is rebuilt from it. Going from
    // tick 1,000,000 to 5,000 raises the offset by 995,000, so the sum stays the same. Unlike
    // advanceTo, this may set the clock back.
    const std::int64_t local = localMilliseconds();
    {
        std::lock_guard lock(platform::kernel::waitMutex());
        now_.store(ticks);
        localAtZero_.store(local - static_cast<std::int64_t>(ticks));
        platform::kernel::expireWaits(ticks);
    }
    platform::kernel::wakeWaiters();
}

void VirtualClock::advance(std::uint64_t milliseconds) { advanceTo(now() + milliseconds); }

void VirtualClock::advanceTo(Tick tick)
{
    {
        // Moved under the wait lock, so a waiter that has just found its
        // deadline ahead is already waiting when the wake-up comes.
        std::lock_guard lock(platform::kernel::waitMutex());
        Tick current = now_.load();
        // A failed exchange reloads current, so the loop ends when this call has stored tick or
        // the clock is found at or past it; a target in the past changes nothing.
        while (current < tick && !now_.compare_exchange_weak(current, tick)) {
        }
        // The clock may already be beyond tick, so waits are expired against its real value.
        platform::kernel::expireWaits(now_.load());
    }
    platform::kernel::wakeWaiters();
}

void VirtualClock::sleep(DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        platform::kernel::sleepForever();
    // Sleep(0) leaves the clock alone and just gives up the turn.
    if (milliseconds != 0)
        advance(milliseconds);
    std::this_thread::yield();
}

void VirtualClock::waitUntil(std::unique_lock<std::mutex>& lock, std::optional<Tick>)
{
    // Only a wake-up can bring the deadline nearer: the clock moves under
    // the wait lock and wakes every waiter.
    platform::kernel::waitCondition().wait(lock);
}

void VirtualClock::setLocalTime(const SYSTEMTIME& time)
{
    setLocalTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

void VirtualClock::setLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // Only the offset changes, so tick deadlines are untouched by a new date.
    localAtZero_.store(civil::millisecondsFromFields(year, month, day, hour, minute, second, millisecond) -
                       static_cast<std::int64_t>(now_.load()));
}

// An offset of 60 minutes is stored as 3,600,000 ms and puts universal time one hour behind local
// time.
void VirtualClock::setUtcOffsetMinutes(int minutes) { utcOffsetMs_.store(minutes * 60000LL); }

bool VirtualClock::waitForBlockedThreads(std::size_t count, int realTimeoutMs) const
{
    // The limit and the naps use real time, since the virtual clock may stand still while threads
    // reach their waits.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    while (platform::kernel::waitsInProgress() < count) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace platform::testing
