// A clock that moves only when told to, for tests.
//
// Constructing a VirtualClock installs it as the platform's one clock;
// destroying it puts the previous clock back. GetTickCount, Sleep,
// GetLocalTime, GetSystemTime, CTime::GetCurrentTime and every wait with a
// time-out then follow it:
//   - advance() and advanceTo() move it on (never back) and end the waits
//     whose deadline has come;
//   - Sleep(n) on any thread moves it on by n milliseconds at once and gives
//     other threads a turn;
//   - a wait with a time-out ends when the clock reaches its deadline,
//     whoever moves it there (the test, a Sleep on another thread, an idle
//     message loop jumping to its next timer).
// Set the clock up before starting threads that use it.
#pragma once

#include "platform/kernel/clock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform::testing {

class VirtualClock final : public platform::kernel::Clock {
public:
    // Starts at tick 1,000,000 and local time 2000-01-01 12:00:00.000, with
    // universal time equal to local time.
    VirtualClock();
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // GetTickCount() returns `ticks` from now on; the local time is kept.
    void setTickCount(DWORD ticks);
    void advance(std::uint64_t milliseconds);

    // The local date and time now; it moves with the ticks from here on.
    void setLocalTime(const SYSTEMTIME& time);
    void setLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
    // Universal time = local time - offset.
    void setUtcOffsetMinutes(int minutes);

    // Real-time wait until at least `count` threads are blocked in waits of
    // the platform, so a test can move the clock knowing who will see it.
    // False when that did not happen within `realTimeoutMs`.
    bool waitForBlockedThreads(std::size_t count, int realTimeoutMs = 5000) const;

    platform::kernel::Tick now() const override;
    std::int64_t localMilliseconds() const override;
    std::int64_t universalMilliseconds() const override;
    void sleep(DWORD milliseconds) override;
    bool isVirtual() const override { return true; }
    void advanceTo(platform::kernel::Tick tick) override;
    void waitUntil(std::unique_lock<std::mutex>& lock, std::optional<platform::kernel::Tick> deadline) override;

private:
    std::atomic<platform::kernel::Tick> now_;
    // Local civil time = localAtZero_ + now_.
    std::atomic<std::int64_t> localAtZero_;
    std::atomic<std::int64_t> utcOffsetMs_{0};
    platform::kernel::Clock* previous_ = nullptr;
};

} // namespace platform::testing
