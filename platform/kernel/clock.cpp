#include "platform/kernel/clock.h"

#include "platform/kernel/civil_time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace platform::kernel {
namespace {

// Monotonic ticks from the host's steady clock (time since boot, as the
// device counts it) and the date and time from the host's wall clock in its
// own time zone.
class RealClock final : public Clock {
public:
    Tick now() const override
    {
        const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<Tick>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
    }

    std::int64_t localMilliseconds() const override
    {
        const auto [seconds, milliseconds] = wallClock();
        std::tm fields{};
        localtime_r(&seconds, &fields);
        return civil::millisecondsFromFields(fields.tm_year + 1900LL, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                                             fields.tm_min, std::min(fields.tm_sec, 59), milliseconds);
    }

    std::int64_t universalMilliseconds() const override
    {
        const auto [seconds, milliseconds] = wallClock();
        return static_cast<std::int64_t>(seconds) * 1000 + milliseconds;
    }

    void sleep(DWORD milliseconds) override
    {
        if (milliseconds == 0)
            std::this_thread::yield();
        else if (milliseconds == INFINITE)
            sleepForever();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    bool isVirtual() const override { return false; }
    void advanceTo(Tick) override {}

    void waitUntil(std::unique_lock<std::mutex>& lock, std::optional<Tick> deadline) override
    {
        if (!deadline)
            waitCondition().wait(lock);
        else
            waitCondition().wait_until(lock,
                                       std::chrono::steady_clock::time_point(std::chrono::milliseconds(*deadline)));
    }

private:
    static std::pair<std::time_t, int> wallClock()
    {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
        return {static_cast<std::time_t>(civil::floorDiv(milliseconds, 1000)),
                static_cast<int>(civil::floorMod(milliseconds, 1000))};
    }
};

// The platform's state is made on first use and deliberately never
// destroyed: static objects of the program, built before main or destroyed
// after it, may still read the clock or wait.
struct ClockState {
    RealClock real;
    std::atomic<Clock*> installed{&real};
    std::mutex waitMutex;
    std::condition_variable waitCondition;

    std::mutex dueMutex; // after waitMutex when both are taken
    std::vector<DueTimeSource*> sources;
    std::vector<WaitRecord*> waits;
};

ClockState& state()
{
    static ClockState* const instance = new ClockState;
    return *instance;
}

} // namespace

void sleepForever()
{
    std::unique_lock lock(waitMutex());
    waitForCondition(lock, std::nullopt, [] { return false; });
}

namespace {} // namespace

SYSTEMTIME systemTimeFromCivilMilliseconds(std::int64_t milliseconds)
{
    const civil::Fields f = civil::fieldsFromMilliseconds(milliseconds);
    return SYSTEMTIME{static_cast<WORD>(f.year),   static_cast<WORD>(f.month),      static_cast<WORD>(f.dayOfWeek),
                      static_cast<WORD>(f.day),    static_cast<WORD>(f.hour),       static_cast<WORD>(f.minute),
                      static_cast<WORD>(f.second), static_cast<WORD>(f.millisecond)};
}

Clock& clock() { return *state().installed.load(std::memory_order_acquire); }

Clock& realClock() { return state().real; }

Clock* installClock(Clock* replacement)
{
    Clock* previous = state().installed.exchange(replacement ? replacement : &state().real, std::memory_order_acq_rel);
    wakeWaiters(); // waiters re-read the clock they wait on
    return previous;
}

std::mutex& waitMutex() { return state().waitMutex; }

std::condition_variable& waitCondition() { return state().waitCondition; }

void wakeWaiters()
{
    // Taking the lock orders this wake-up after any waiter's last check.
    {
        std::lock_guard lock(state().waitMutex);
    }
    state().waitCondition.notify_all();
}

void addDueTimeSource(DueTimeSource* source)
{
    std::lock_guard lock(state().dueMutex);
    state().sources.push_back(source);
}

void removeDueTimeSource(DueTimeSource* source)
{
    std::lock_guard lock(state().dueMutex);
    std::erase(state().sources, source);
}

std::optional<Tick> earliestDueTime(std::optional<Tick> after)
{
    std::optional<Tick> earliest;
    auto consider = [&](std::optional<Tick> due) {
        if (due && (!after || *due > *after))
            earliest = earliest ? std::min(*earliest, *due) : *due;
    };
    std::vector<DueTimeSource*> sources;
    {
        std::lock_guard lock(state().dueMutex);
        sources = state().sources;
        for (const WaitRecord* wait : state().waits)
            consider(wait->deadline());
    }
    // Sources are asked without the lock held: they take their own locks.
    for (DueTimeSource* source : sources)
        consider(source->earliestDueTime());
    return earliest;
}

bool advanceToEarliestDueTime()
{
    Clock& current = clock();
    if (!current.isVirtual())
        return false;
    // What is due already belongs to threads that are about to run (a wait
    // that has just timed out) or to the caller's own pending work.
    const std::optional<Tick> due = earliestDueTime(current.now());
    if (!due)
        return false;
    current.advanceTo(*due);
    return true;
}

WaitRecord::WaitRecord(std::optional<Tick> deadline, std::function<bool()> ready)
    : deadline_(deadline), ready_(std::move(ready))
{
    std::lock_guard lock(state().dueMutex);
    state().waits.push_back(this);
}

WaitRecord::~WaitRecord()
{
    std::lock_guard lock(state().dueMutex);
    std::erase(state().waits, this);
}

void expireWaits(Tick now)
{
    std::lock_guard lock(state().dueMutex);
    for (WaitRecord* wait : state().waits) {
        if (wait->deadline_ && *wait->deadline_ <= now && !wait->timedOut_ && !wait->ready_())
            wait->timedOut_ = true;
    }
}

std::size_t waitsInProgress()
{
    std::lock_guard lock(state().dueMutex);
    return state().waits.size();
}

std::optional<Tick> deadlineAfter(DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        return std::nullopt;
    return clock().now() + milliseconds;
}

} // namespace platform::kernel

DWORD GetTickCount() { return static_cast<DWORD>(platform::kernel::clock().now()); }

void Sleep(DWORD milliseconds) { platform::kernel::clock().sleep(milliseconds); }

void GetLocalTime(LPSYSTEMTIME time)
{
    if (time)
        *time = platform::kernel::systemTimeFromCivilMilliseconds(platform::kernel::clock().localMilliseconds());
}

void GetSystemTime(LPSYSTEMTIME time)
{
    if (time)
        *time = platform::kernel::systemTimeFromCivilMilliseconds(platform::kernel::clock().universalMilliseconds());
}
