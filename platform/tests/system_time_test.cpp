/*
 * Checks the conversions between calendar times and file times, which count 100-nanosecond units
 * from the start of 1601, in both directions and near both ends of the calendar range. Rejected
 * calendar fields must give an error code and leave the output alone. The zone test installs a
 * virtual clock, so that the local offset does not depend on the machine.
 */
#include "platform/kernel/system_time.h"

#include "platform/base/errors.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Joins the two halves into one number that can be compared with a literal.
std::uint64_t units(const FILETIME& t)
{
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The 0 in third place is the day of the week, which the record keeps between month and day.
SYSTEMTIME calendar(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0)
{
    return SYSTEMTIME{year, month, 0, day, hour, minute, second, ms};
}

TEST(SystemTime, CalendarAndFileTimeConvertBothWays)
{
    struct Case {
        SYSTEMTIME time;
        std::uint64_t fileTime;
        WORD dayOfWeek;
    };
    const Case cases[] = {
        {calendar(1601, 1, 1), 0, 1},                     // a Monday
        {calendar(1970, 1, 1), 116444736000000000ull, 4}, // the Unix epoch, a Thursday
        {calendar(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ull, 2},
        {calendar(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ull, 5},
    };
    for (const Case& c : cases) {
        FILETIME fileTime;
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &fileTime)) << c.time.wYear;
        EXPECT_EQ(units(fileTime), c.fileTime) << c.time.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
        SYSTEMTIME expected = c.time;
        // The day of the week went in as 0 and comes back computed, so it is the one field that
        // differs from the input.
        expected.wDayOfWeek = c.dayOfWeek;
        // The record is eight 16-bit fields without padding, so comparing bytes compares every
        // field.
        EXPECT_EQ(std::memcmp(&back, &expected, sizeof back), 0) << c.time.wYear;
    }
}

TEST(SystemTime, FieldsOutOfRangeAreRejected)
{
    // Each entry is just outside one limit; 1900 is no leap year, being divisible by 100 but not
    // by 400.
    const SYSTEMTIME rejected[] = {
        calendar(1600, 12, 31),         calendar(2003, 13, 1),
        calendar(2003, 0, 1),           calendar(1900, 2, 29),
        calendar(2003, 4, 31),          calendar(2003, 4, 0),
        calendar(2003, 4, 1, 24),       calendar(2003, 4, 1, 0, 60),
        calendar(2003, 4, 1, 0, 0, 60), calendar(2003, 4, 1, 0, 0, 0, 1000),
        calendar(30828, 1, 1),
    };
    for (const SYSTEMTIME& time : rejected) {
        FILETIME fileTime{1, 2};
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&time, &fileTime)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(fileTime.dwLowDateTime, 1u); // untouched
    }
    // The top bit is set, which puts the time beyond the range.
    const FILETIME tooLate{0, 0x80000000u};
    SYSTEMTIME time{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &time));
}

TEST(SystemTime, LocalFileTimeFollowsTheClocksZoneOffset)
{
    platform::testing::VirtualClock clock;
    // Minus 150 minutes is two and a half hours behind, so 12:00 becomes 9:30.
    clock.setUtcOffsetMinutes(-150);
    const SYSTEMTIME noon = calendar(2004, 6, 1, 12);
    FILETIME universal, local, back;
    ASSERT_TRUE(SystemTimeToFileTime(&noon, &universal));
    ASSERT_TRUE(FileTimeToLocalFileTime(&universal, &local));
    SYSTEMTIME localTime;
    ASSERT_TRUE(FileTimeToSystemTime(&local, &localTime));
    EXPECT_EQ(localTime.wHour, 9);
    EXPECT_EQ(localTime.wMinute, 30);
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(units(back), units(universal));

    EXPECT_EQ(CompareFileTime(&local, &universal), -1);
    EXPECT_EQ(CompareFileTime(&universal, &local), 1);
    EXPECT_EQ(CompareFileTime(&back, &universal), 0);
}

} // namespace
