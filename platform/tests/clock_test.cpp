#include "platform/kernel/clock.h"

#include "platform/framework/ctime.h"
#include "platform/kernel/civil_time.h"
#include "platform/kernel/threads.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

using platform::testing::VirtualClock;

void expectLocalTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wYear, year);
    EXPECT_EQ(t.wMonth, month);
    EXPECT_EQ(t.wDay, day);
    EXPECT_EQ(t.wHour, hour);
    EXPECT_EQ(t.wMinute, minute);
    EXPECT_EQ(t.wSecond, second);
    EXPECT_EQ(t.wMilliseconds, millisecond);
}

// Static objects may use the platform before main and after it: its state is
// made on first use and never destroyed. A failure here fails every test.
struct UsesThePlatformBeforeAndAfterMain {
    static void useIt()
    {
        SYSTEMTIME now;
        GetLocalTime(&now);
        Sleep(0);
        HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        SetEvent(event);
        if (GetTickCount() == 0 || WaitForSingleObject(event, 10) != WAIT_OBJECT_0 || !CloseHandle(event) ||
            GetCurrentThreadId() == 0 || CTime::GetCurrentTime() == CTime())
            std::abort();
    }
    UsesThePlatformBeforeAndAfterMain() { useIt(); }
    ~UsesThePlatformBeforeAndAfterMain() { useIt(); }
} usesThePlatformBeforeAndAfterMain;

TEST(VirtualClock, TickCountWrapsAsA32BitCount)
{
    VirtualClock clock;
    clock.setTickCount(0xFFFFFFF0u);
    const DWORD before = GetTickCount();
    clock.advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount() - before, 0x20u); // unsigned difference spans the wrap
}

TEST(VirtualClock, LocalTimeMovesWithTheTicksAcrossAYearEnd)
{
    VirtualClock clock;
    clock.setLocalTime(1999, 12, 31, 23, 59, 59, 500);
    clock.advance(600);
    expectLocalTime(2000, 1, 1, 0, 0, 0, 100);
    SYSTEMTIME t;
    GetLocalTime(&t);
    EXPECT_EQ(t.wDayOfWeek, 6); // a Saturday

    // Setting the ticks keeps the date and time; a leap day follows 28 February.
    clock.setLocalTime(2004, 2, 28, 23, 0, 0);
    clock.setTickCount(0xFFFF0000u);
    clock.advance(3600 * 1000);
    expectLocalTime(2004, 2, 29, 0, 0, 0, 0);
}

TEST(VirtualClock, SystemTimeIsLocalTimeLessTheZoneOffset)
{
    VirtualClock clock;
    clock.setLocalTime(2026, 3, 1, 0, 30, 0);
    clock.setUtcOffsetMinutes(60);
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    EXPECT_EQ(platform::kernel::civil::millisecondsFromFields(utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute,
                                                              utc.wSecond, utc.wMilliseconds),
              platform::kernel::civil::millisecondsFromFields(2026, 2, 28, 23, 30, 0, 0));
}

TEST(VirtualClock, SleepMovesTheClockAtOnce)
{
    VirtualClock clock;
    const DWORD start = GetTickCount();
    const auto realStart = std::chrono::steady_clock::now();
    Sleep(60000);
    Sleep(30000);
    Sleep(0);
    EXPECT_EQ(GetTickCount() - start, 90000u);
    // Really sleeping would take 90 s; a loaded machine takes far less than
    // the limit for three calls.
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(20));
}

TEST(VirtualClock, AdvanceNeverMovesBack)
{
    VirtualClock clock;
    const platform::kernel::Tick start = clock.now();
    clock.advanceTo(start + 100);
    clock.advanceTo(start + 50);
    EXPECT_EQ(clock.now(), start + 100);
}

TEST(VirtualClock, UninstallingPutsTheRealClockBack)
{
    {
        VirtualClock clock;
        EXPECT_TRUE(platform::kernel::clock().isVirtual());
    }
    EXPECT_FALSE(platform::kernel::clock().isVirtual());
}

struct FixedDueTime final : platform::kernel::DueTimeSource {
    std::optional<platform::kernel::Tick> due;
    std::optional<platform::kernel::Tick> earliestDueTime() override { return due; }
};

TEST(VirtualClock, IdleThreadJumpsToTheEarliestDueTime)
{
    VirtualClock clock;
    FixedDueTime timers;
    platform::kernel::addDueTimeSource(&timers);
    EXPECT_FALSE(platform::kernel::advanceToEarliestDueTime()); // nothing due

    timers.due = clock.now() + 30;
    const DWORD start = GetTickCount();
    EXPECT_TRUE(platform::kernel::advanceToEarliestDueTime());
    EXPECT_EQ(GetTickCount() - start, 30u);
    EXPECT_FALSE(platform::kernel::advanceToEarliestDueTime()); // due now, not ahead

    // Work that is due already does not hold the jump back.
    FixedDueTime later;
    later.due = clock.now() + 1000;
    platform::kernel::addDueTimeSource(&later);
    EXPECT_EQ(platform::kernel::earliestDueTime(), timers.due);
    EXPECT_TRUE(platform::kernel::advanceToEarliestDueTime());
    EXPECT_EQ(clock.now(), *later.due);
    platform::kernel::removeDueTimeSource(&later);
    platform::kernel::removeDueTimeSource(&timers);
}

TEST(RealClock, TicksFollowRealTime)
{
    ASSERT_FALSE(platform::kernel::clock().isVirtual());
    EXPECT_FALSE(platform::kernel::advanceToEarliestDueTime());
    const DWORD start = GetTickCount();
    Sleep(50);
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 50u);
    // Ticks of milliseconds: microseconds would count 50,000, and a loaded
    // machine oversleeps by far less than the limit.
    EXPECT_LT(elapsed, 20000u);
}

namespace civil = platform::kernel::civil;

std::time_t hostNow() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

// The host's local or universal calendar fields of a moment, as civil
// milliseconds of whole seconds.
std::int64_t hostCivilMilliseconds(std::time_t moment, bool local)
{
    std::tm f{};
    if (local)
        localtime_r(&moment, &f);
    else
        gmtime_r(&moment, &f);
    return civil::millisecondsFromFields(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min,
                                         std::min(f.tm_sec, 59), 0);
}

std::int64_t civilMilliseconds(const SYSTEMTIME& t)
{
    return civil::millisecondsFromFields(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, 0);
}

TEST(RealClock, LocalTimeIsTheHostsLocalTime)
{
    // The host's clock is read before and after ours, so ours lies between
    // the two however long a loaded machine takes in between.
    const std::time_t before = hostNow();
    SYSTEMTIME local;
    GetLocalTime(&local);
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    const std::time_t after = hostNow();

    EXPECT_GE(civilMilliseconds(local), hostCivilMilliseconds(before, true));
    EXPECT_LE(civilMilliseconds(local), hostCivilMilliseconds(after, true));
    EXPECT_EQ(local.wDayOfWeek, civil::weekdayFromDays(civil::daysFromCivil(local.wYear, local.wMonth, local.wDay)));
    EXPECT_GE(civilMilliseconds(utc), hostCivilMilliseconds(before, false));
    EXPECT_LE(civilMilliseconds(utc), hostCivilMilliseconds(after, false));
}

} // namespace
