// The one clock: ticks, Sleep and the current date and time.
//
// Every time the platform gives out comes from the installed Clock: the real
// clock in the program (monotonic ticks, the host's local date and time), a
// virtual clock in tests (platform/testing/virtual_clock.h), which moves only
// when it is told to, so timed behaviour is tested exactly and quickly.
#pragma once

#include "platform/base/types.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;     // 1 = January
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

#define INFINITE 0xFFFFFFFFu

// Milliseconds since the clock started, as a 32-bit count that wraps after
// about 49.7 days, as on the device: compare tick counts by unsigned
// difference, never by order.
DWORD GetTickCount();

// Suspends the calling thread for at least the given milliseconds; 0 gives up
// the rest of the time slice. On the virtual clock it moves the clock on.
void Sleep(DWORD milliseconds);

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

namespace platform::kernel {

// Milliseconds on the clock's own 64-bit count; GetTickCount is its low
// 32 bits, so the wrap happens where it happens on the device.
using Tick = std::uint64_t;

class Clock {
public:
    virtual ~Clock() = default;

    virtual Tick now() const = 0;
    // The local and the universal date and time, in milliseconds since
    // 1970-01-01 00:00 of the plain civil calendar (platform/kernel/civil_time.h).
    virtual std::int64_t localMilliseconds() const = 0;
    virtual std::int64_t universalMilliseconds() const = 0;
    virtual void sleep(DWORD milliseconds) = 0;

    // A virtual clock moves only when told to; a thread that would wait idle
    // for a due time (the message loop's next timer) moves it there itself.
    virtual bool isVirtual() const = 0;
    // Moves a virtual clock forward to the tick (never back) and wakes every
    // waiter whose deadline has come; does nothing on the real clock.
    virtual void advanceTo(Tick tick) = 0;

    // Blocks, with `lock` (on waitMutex()) released, until the waiters are
    // woken or the clock reaches the deadline (none: no time limit). May
    // return early: callers check their condition and the deadline again.
    virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::optional<Tick> deadline) = 0;
};

// The calendar fields of a moment in civil milliseconds, with its day of
// the week; for moments in the years 0 to 65535, which a WORD holds.
SYSTEMTIME systemTimeFromCivilMilliseconds(std::int64_t milliseconds);

// The installed clock; the real one unless a test installed another. Made on
// first use and never destroyed, so static objects may use it at any time.
Clock& clock();
// Installs `clock` (null puts the real clock back) and returns the previous one.
Clock* installClock(Clock* clock);
Clock& realClock();

// The lock and condition under which every blocking wait of the platform
// (events, threads, timed waits, the message loop's idle wait) sleeps. State
// that a waiter tests is changed under this lock, then wakeWaiters() is
// called, so no wake-up is lost, whichever clock is installed.
std::mutex& waitMutex();
std::condition_variable& waitCondition();
void wakeWaiters();

// Due times of an idle thread on the virtual clock. A source (the message
// loop's timers) reports the earliest tick at which it has work; timed waits
// in progress count too. An idle UI thread on the virtual clock calls
// advanceToEarliestDueTime() instead of waiting for nothing.
class DueTimeSource {
public:
    virtual ~DueTimeSource() = default;
    virtual std::optional<Tick> earliestDueTime() = 0;
};
void addDueTimeSource(DueTimeSource* source);
void removeDueTimeSource(DueTimeSource* source);
// The earliest due time of them all, or the earliest later than `after`.
std::optional<Tick> earliestDueTime(std::optional<Tick> after = std::nullopt);
// On the virtual clock: moves to the earliest due time that lies ahead and
// returns true; false (and nothing moves) when nothing lies ahead or the
// clock is the real one.
bool advanceToEarliestDueTime();

// A blocking wait in progress, made and destroyed under waitMutex(). It
// lets earliestDueTime() see the deadline and tests see that a thread waits,
// and it keeps a wait exact on the virtual clock: when the clock passes the
// deadline, the thread that moved it decides the outcome at that moment (a
// condition that became true only later does not count), even if the waiter
// runs only afterwards.
class WaitRecord {
public:
    WaitRecord(std::optional<Tick> deadline, std::function<bool()> ready);
    ~WaitRecord();
    WaitRecord(const WaitRecord&) = delete;
    WaitRecord& operator=(const WaitRecord&) = delete;

    bool timedOut() const { return timedOut_; }
    std::optional<Tick> deadline() const { return deadline_; }

private:
    friend void expireWaits(Tick now);
    std::optional<Tick> deadline_;
    std::function<bool()> ready_;
    bool timedOut_ = false;
};

// Called by a virtual clock under waitMutex() each time it has moved: every
// wait whose deadline has come and whose condition does not hold now has
// timed out.
void expireWaits(Tick now);

// Threads now blocked in a wait of the platform (with or without a deadline).
std::size_t waitsInProgress();

// Waits under waitMutex() until `ready()` holds (true) or the clock reaches
// the deadline first (false). `ready` is called with the lock held, by the
// waiting thread or by the thread that moves the virtual clock, so it only
// reads state guarded by waitMutex() and takes no other lock.
template <class Ready>
bool waitForCondition(std::unique_lock<std::mutex>& lock, std::optional<Tick> deadline, Ready ready)
{
    if (ready())
        return true;
    WaitRecord record(deadline, std::ref(ready));
    for (;;) {
        Clock& current = clock();
        if (record.timedOut())
            return false;
        if (deadline && current.now() >= *deadline)
            return ready();
        current.waitUntil(lock, deadline);
        if (record.timedOut())
            return false;
        if (ready())
            return true;
    }
}

// Sleep(INFINITE): the calling thread waits for good.
void sleepForever();

// The deadline of a wait of `milliseconds` from now; INFINITE has none.
std::optional<Tick> deadlineAfter(DWORD milliseconds);

} // namespace platform::kernel
