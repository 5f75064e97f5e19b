/*
 * Holds a time as one count of seconds and works out the calendar fields anew at each request. The
 * constructors here end in held, which keeps the count within a fixed span of years, and sums go
 * through saturatingAdd first so that they cannot overflow on the way. The current time is read as
 * local time, and the getters apply no zone or daylight shift to it.
 */
#include "platform/framework/ctime.h"

#include "platform/kernel/civil_time.h"

#include <algorithm>

namespace civil = platform::kernel::civil;

namespace {

constexpr std::int64_t kFirstYear = -999999;
constexpr std::int64_t kLastYear = 999999;
constexpr std::int64_t kEarliest = civil::daysFromCivil(kFirstYear, 1, 1) * civil::kSecondsPerDay;
// The last second of kLastYear: the start of the following year less one.
constexpr std::int64_t kLatest = civil::daysFromCivil(kLastYear + 1, 1, 1) * civil::kSecondsPerDay - 1;

// The bounds also protect later arithmetic: about a million years is some 3.2e13 seconds, so the
// multiplications by 1000 below stay well inside 64 bits.
std::int64_t held(std::int64_t seconds) { return std::clamp(seconds, kEarliest, kLatest); }

// Sums that leave the int64 range are held at its end before clamping, so no
// field or span, however wild, overflows.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum;
    // A sum can overflow only when both terms have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

civil::Fields fieldsOf(std::int64_t seconds) { return civil::fieldsFromMilliseconds(seconds * 1000); }

} // namespace

CTime::CTime(LONGLONG seconds) : seconds_(held(seconds)) {}

// The last argument, the daylight saving flag, is unnamed and has no effect.
CTime::CTime(int year, int month, int day, int hour, int minute, int second, int)
{
    // Months carry into years first, so that the day count starts from a
    // real month; days, hours, minutes and seconds then add up linearly.
    const std::int64_t monthsFromZero = static_cast<std::int64_t>(year) * 12 + (static_cast<std::int64_t>(month) - 1);
    // Floor division keeps the month in 1 to 12 on both sides of zero. Month 14 of 2023 is 24289
    // months, which gives year 2024, remainder 1, so February; month 0 of 2024 gives December
    // 2023.
    const std::int64_t normalYear = civil::floorDiv(monthsFromZero, 12);
    const int normalMonth = static_cast<int>(civil::floorMod(monthsFromZero, 12)) + 1;
    // Days count on from the first of the month: 31 February 2024 becomes 2 March, and day 0 is
    // the last day of the month before.
    std::int64_t seconds = (civil::daysFromCivil(normalYear, normalMonth, 1) + (static_cast<std::int64_t>(day) - 1)) *
                           civil::kSecondsPerDay;
    seconds = saturatingAdd(seconds, static_cast<std::int64_t>(hour) * 3600);
    seconds = saturatingAdd(seconds, static_cast<std::int64_t>(minute) * 60);
    seconds = saturatingAdd(seconds, second);
    seconds_ = held(seconds);
}

CTime::CTime(const SYSTEMTIME& time, int daylightSaving)
    : CTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, daylightSaving)
{}

// Rounds down, so a clock at -1 ms gives second -1, not 0.
CTime CTime::GetCurrentTime() { return CTime(civil::floorDiv(platform::kernel::clock().localMilliseconds(), 1000)); }

struct tm* CTime::GetLocalTm(struct tm* buffer) const
{
    // Used when buffer is null. The next such call on the same thread overwrites it, so callers
    // must copy what they want to keep.
    thread_local struct tm perThread;
    struct tm* out = buffer ? buffer : &perThread;
    const civil::Fields f = fieldsOf(seconds_);
    *out = {};
    out->tm_year = static_cast<int>(f.year - 1900);
    out->tm_mon = f.month - 1;
    out->tm_mday = f.day;
    out->tm_hour = f.hour;
    out->tm_min = f.minute;
    out->tm_sec = f.second;
    out->tm_wday = f.dayOfWeek;
    out->tm_yday = civil::dayOfYear(f.year, f.month, f.day);
    out->tm_isdst = 0;
    return out;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    const std::int64_t year = fieldsOf(seconds_).year;
    // SYSTEMTIME covers the years 1601 to 30827; outside them time is left untouched.
    if (year < 1601 || year > 30827)
        return false;
    time = platform::kernel::systemTimeFromCivilMilliseconds(seconds_ * 1000);
    return true;
}

int CTime::GetYear() const { return static_cast<int>(fieldsOf(seconds_).year); }
int CTime::GetMonth() const { return fieldsOf(seconds_).month; }
int CTime::GetDay() const { return fieldsOf(seconds_).day; }
int CTime::GetHour() const { return fieldsOf(seconds_).hour; }
int CTime::GetMinute() const { return fieldsOf(seconds_).minute; }
int CTime::GetSecond() const { return fieldsOf(seconds_).second; }
// Counts from 1 for Sunday, where tm_wday counts from 0.
int CTime::GetDayOfWeek() const { return fieldsOf(seconds_).dayOfWeek + 1; }

CTime CTime::operator+(CTimeSpan span) const { return CTime(saturatingAdd(seconds_, span.GetTotalSeconds())); }

CTime CTime::operator-(CTimeSpan span) const
{
    const LONGLONG total = span.GetTotalSeconds();
    // INT64_MIN has no positive counterpart, so INT64_MAX is added instead. The missing second
    // does not matter, since the sum is far past kLatest and is held there.
    return total == INT64_MIN ? CTime(saturatingAdd(seconds_, INT64_MAX)) : CTime(saturatingAdd(seconds_, -total));
}
