/*
 * Compares CTime and CTimeSpan with an independent calendar, the one in std::chrono, over ordinary
 * and extreme dates. A helper turns civil fields into seconds since 1970, and the tests check both
 * that count and the fields read back from it. Further tests cover fields that overflow into their
 * neighbours, limits at both ends of the range, and signed spans. Time is treated as plain civil
 * time with no zone or daylight saving, and the current time is read from a clock the test
 * controls.
 */
#include "platform/framework/ctime.h"

#include "platform/testing/host_time_zone.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

namespace chrono = std::chrono;

// Seconds since 1970-01-01 00:00 by the standard library's civil calendar.
LONGLONG oracleSeconds(int year, int month, int day, int hour, int minute, int second)
{
    const chrono::sys_days days{chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
                                chrono::day{static_cast<unsigned>(day)}};
    // The day count is negative before 1970, and the 64-bit factor keeps distant years from
    // overflowing. For 1970-01-02 01:00:00 this gives 86400 + 3600 = 90000.
    return days.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
}

TEST(CTime, FieldsAgreeWithTheCivilCalendarFrom1800To2200)
{
    const chrono::sys_days first{chrono::year{1800} / 1 / 1};
    const chrono::sys_days last{chrono::year{2200} / 12 / 31};
    int step = 0;
    for (chrono::sys_days d = first; d <= last; d += chrono::days{1}, ++step) {
        const chrono::year_month_day ymd{d};
        const int year = static_cast<int>(ymd.year());
        const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // The time of day changes with each date. Since 7 and 13 share no factor with 60, minutes
        // and seconds each run through all 60 values.
        const int hour = step % 24, minute = (step * 7) % 60, second = (step * 13) % 60;

        const CTime t(year, month, day, hour, minute, second, -1);
        // ASSERT stops at the first wrong day; otherwise one calendar error could be reported for
        // well over a hundred thousand dates.
        ASSERT_EQ(t.GetTime(), oracleSeconds(year, month, day, hour, minute, second))
            << year << "-" << month << "-" << day;
        ASSERT_EQ(t.GetYear(), year);
        ASSERT_EQ(t.GetMonth(), month);
        ASSERT_EQ(t.GetDay(), day);
        ASSERT_EQ(t.GetHour(), hour);
        ASSERT_EQ(t.GetMinute(), minute);
        ASSERT_EQ(t.GetSecond(), second);
        // CTime numbers the weekdays from 1 for Sunday, while c_encoding and tm_wday start from 0,
        // hence the added one here and its absence below.
        ASSERT_EQ(t.GetDayOfWeek(), static_cast<int>(chrono::weekday{d}.c_encoding()) + 1);

        struct tm fields;
        ASSERT_EQ(t.GetLocalTm(&fields), &fields);
        ASSERT_EQ(fields.tm_year, year - 1900);
        ASSERT_EQ(fields.tm_mon, month - 1);
        ASSERT_EQ(fields.tm_mday, day);
        // tm_yday counts from 0, so 1 January gives 0 and 31 December of a leap year gives 365.
        ASSERT_EQ(fields.tm_yday, (d - chrono::sys_days{ymd.year() / 1 / 1}).count());
        ASSERT_EQ(fields.tm_wday, static_cast<int>(chrono::weekday{d}.c_encoding()));
    }
}

TEST(CTime, YearsFarOutsideTheUnixRangeAgreeWithTheCivilCalendar)
{
    // The stride of 7 shares no factor with 400, so this range visits every position of the
    // 400-year leap cycle.
    for (int year = -4000; year <= 12000; year += 7) {
        for (int month : {1, 2, 3, 12}) {
            const int day = month == 2 ? 28 : 31;
            const CTime t(year, month, day, 23, 59, 59);
            ASSERT_EQ(t.GetTime(), oracleSeconds(year, month, day, 23, 59, 59)) << year;
            ASSERT_EQ(t.GetYear(), year);
            // Adding one second to 23:59:59 crosses midnight. The result is the first of the next
            // month, except that 28 February of a leap year leads to the 29th.
            ASSERT_EQ((t + CTimeSpan(1)).GetDay(), month == 2 && chrono::year{year}.is_leap() ? 29 : 1) << year;
        }
    }
}

TEST(CTime, FieldsOutOfRangeCarryOver)
{
    struct Case {
        int year, month, day, hour, minute, second;
        int expectYear, expectMonth, expectDay, expectHour, expectMinute, expectSecond;
    };
    // Month overflow moves the year, then days and times count on from there. Month 0 of 2010
    // would be December 2009, so month -11 is January 2009. Day 0 is the day before the first, and
    // hour -1 falls at 23:00 on the previous day.
    const Case cases[] = {
        {2003, 13, 1, 0, 0, 0, 2004, 1, 1, 0, 0, 0},     // month 13
        {2003, 0, 15, 0, 0, 0, 2002, 12, 15, 0, 0, 0},   // month 0
        {2004, 3, 0, 0, 0, 0, 2004, 2, 29, 0, 0, 0},     // day 0 after a leap February
        {1900, 2, 29, 0, 0, 0, 1900, 3, 1, 0, 0, 0},     // 1900 was no leap year
        {2000, 2, 29, 0, 0, 0, 2000, 2, 29, 0, 0, 0},    // 2000 was one
        {1999, 12, 31, 23, 59, 60, 2000, 1, 1, 0, 0, 0}, // second 60
        {2010, 6, 1, -1, 0, 0, 2010, 5, 31, 23, 0, 0},   // negative hour
        {2010, 1, 31, 0, 0, 0, 2010, 1, 31, 0, 0, 0},    {2010, 1, 32, 0, 0, 0, 2010, 2, 1, 0, 0, 0},
        {2010, -11, 1, 0, 0, 0, 2009, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t, CTime(c.expectYear, c.expectMonth, c.expectDay, c.expectHour, c.expectMinute, c.expectSecond))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
        // The fields are checked directly as well, since an error shared by both constructions
        // would cancel out in the comparison above.
        EXPECT_EQ(t.GetYear(), c.expectYear);
        EXPECT_EQ(t.GetMonth(), c.expectMonth);
        EXPECT_EQ(t.GetDay(), c.expectDay);
    }
}

TEST(CTime, WildFieldsStayWithinTheHeldRange)
{
    // Every field is at its limit, so the sum must be held at the range's edge without wrapping to
    // the other sign.
    const CTime high(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    const CTime low(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    EXPECT_EQ(high.GetYear(), 999999);
    EXPECT_EQ(low.GetYear(), -999999);
    EXPECT_LT(low, high);
    EXPECT_EQ((high + CTimeSpan(LLONG_MAX)).GetYear(), 999999);
    EXPECT_EQ((low - CTimeSpan(LLONG_MAX)).GetYear(), -999999);
    // LLONG_MIN has no positive counterpart in 64 bits, so subtracting it cannot be done by
    // negating and adding. The right answer lies far above the range and stops at its top.
    EXPECT_EQ((low - CTimeSpan(LLONG_MIN)).GetYear(), 999999);
    SYSTEMTIME unrepresentable;
    // The year field of SYSTEMTIME is 16 bits wide and cannot hold 999999, so the conversion has
    // to report failure.
    EXPECT_FALSE(high.GetAsSystemTime(unrepresentable));
}

TEST(CTime, ArithmeticIsPlainCivilTimeWhateverTheHostZone)
{
    // A zone with daylight saving must not shift anything: 01:30 plus one
    // hour is 02:30 on the night the host's clocks would jump.
    platform::testing::HostTimeZone zone;
    // Without the zone data the host clock would make no jump, and passing would prove nothing.
    if (!zone.use("Europe/Berlin", 120))
        GTEST_SKIP() << "the host has no time zone data for Europe/Berlin (tzdata)";

    const CTime beforeJump(2026, 3, 29, 1, 30, 0, -1);
    const CTime later = beforeJump + CTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(later.GetHour(), 2);
    EXPECT_EQ(later.GetMinute(), 30);
    EXPECT_EQ(later - beforeJump, CTimeSpan(3600));
    // In Berlin this day lasts 23 hours and the October one below lasts 25, yet both differences
    // must come to exactly 86400 seconds.
    EXPECT_EQ(CTime(2026, 3, 30, 0, 0, 0) - CTime(2026, 3, 29, 0, 0, 0), CTimeSpan(1, 0, 0, 0));
    EXPECT_EQ(CTime(2026, 10, 26, 0, 0, 0) - CTime(2026, 10, 25, 0, 0, 0), CTimeSpan(86400));
    struct tm fields;
    // The daylight flag of 1 is passed on purpose: it must neither move the hour nor show up in
    // tm_isdst.
    CTime(2026, 7, 1, 12, 0, 0, 1).GetLocalTm(&fields);
    EXPECT_EQ(fields.tm_hour, 12);
    EXPECT_EQ(fields.tm_isdst, 0);
}

TEST(CTime, SpansAndComparisons)
{
    const CTime epoch(2003, 4, 20, 0, 0, 0);
    const CTime t = epoch + CTimeSpan(7, 2, 3, 4);
    const CTimeSpan span = t - epoch;
    // The parts add up to 604800 + 7200 + 180 + 4 = 612184 seconds. GetHours and its siblings give
    // the remainder within the next larger unit, while the total getters give the whole span.
    EXPECT_EQ(span.GetTotalSeconds(), 7 * 86400 + 2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(span.GetDays(), 7);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_EQ(span.GetTotalHours(), 7 * 24 + 2);
    EXPECT_EQ(span.GetTotalMinutes(), (7 * 24 + 2) * 60 + 3);

    const CTimeSpan back = epoch - t;
    EXPECT_EQ(back, -span);
    // Negative spans are cut toward zero, so the days are -7 rather than -8 and each part carries
    // the sign.
    EXPECT_EQ(back.GetDays(), -7);
    EXPECT_EQ(back.GetSeconds(), -4);
    // A later stored time gives a negative span, which as an unsigned count
    // is longer than every limit.
    EXPECT_GT(static_cast<DWORD>(back.GetTotalSeconds()), 6u);

    CTime moved = epoch;
    // A plain integer counts as seconds: 90 added and 30 taken away leaves one minute.
    moved += 90;
    moved -= CTimeSpan(30);
    EXPECT_EQ(moved.GetMinute(), 1);
    EXPECT_TRUE(epoch < t && t > epoch && epoch != t && epoch <= epoch && epoch == CTime(epoch.GetTime()));
    EXPECT_EQ(CTime().GetYear(), 1970);
}

TEST(CTime, CurrentTimeComesFromThePlatformClock)
{
    platform::testing::VirtualClock clock;
    clock.setLocalTime(2004, 12, 31, 23, 59, 59, 999);
    // Milliseconds are dropped, not rounded, so 999 of them still belong to the old second.
    EXPECT_EQ(CTime::GetCurrentTime(), CTime(2004, 12, 31, 23, 59, 59));
    // One millisecond on the virtual clock completes the second and carries through to the new
    // year.
    Sleep(1);
    const CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now, CTime(2005, 1, 1, 0, 0, 0));

    SYSTEMTIME fields;
    ASSERT_TRUE(now.GetAsSystemTime(fields));
    EXPECT_EQ(fields.wYear, 2005);
    // SYSTEMTIME counts weekdays from 0 for Sunday, so this Saturday is 6, where GetDayOfWeek
    // would say 7.
    EXPECT_EQ(fields.wDayOfWeek, 6);
    EXPECT_EQ(CTime(fields), now);
}

} // namespace
