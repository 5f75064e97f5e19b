/*
 * Converts between calendar fields and file times by way of signed milliseconds counted from 1970,
 * and shifts file times by the clock's zone offset. The two 32-bit halves of a FILETIME are joined
 * into one 64-bit count for arithmetic and split again for the result. When a conversion refuses
 * its arguments it sets ERROR_INVALID_PARAMETER and leaves the output as it was.
 */
#include "platform/kernel/system_time.h"

#include "platform/base/errors.h"
#include "platform/kernel/civil_time.h"

namespace {

namespace civil = platform::kernel::civil;

constexpr std::int64_t kUnitsPerMillisecond = 10000;
// Milliseconds from 1601-01-01 to 1970-01-01, the civil calendar's zero.
constexpr std::int64_t kFileTimeZeroMs = civil::daysFromCivil(1601, 1, 1) * civil::kMillisecondsPerDay;
constexpr std::uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFFull;

std::uint64_t unitsOf(const FILETIME& fileTime)
{
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
    // give 4294967301.
    return (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

FILETIME fileTimeOf(std::uint64_t units)
{
    return FILETIME{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
}

bool isValid(const SYSTEMTIME& t)
{
    // The month is tested before the day, so daysInMonth is asked only about months 1 to 12.
    return t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
           t.wDay <= civil::daysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
           t.wMilliseconds < 1000;
}

BOOL invalidParameter()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Moves a file time by the clock's present zone offset, local minus universal.
BOOL shiftByZoneOffset(const FILETIME* from, LPFILETIME to, int direction)
{
    if (!from || !to)
        return invalidParameter();
    const platform::kernel::Clock& clock = platform::kernel::clock();
    const std::int64_t offsetMs = clock.localMilliseconds() - clock.universalMilliseconds();
    // The offset is whole minutes; rounding drops the milliseconds that pass
    // between the two readings.
    const std::int64_t offsetUnits = civil::floorDiv(offsetMs + 30000, 60000) * 60000 * kUnitsPerMillisecond;
    // With readings 7200003 ms apart, the rounded offset is 120 minutes, or 72000000000 units. A
    // negative offset wraps as unsigned and the sum wraps back; a result below zero stays huge, so
    // the test that follows refuses it together with results that are too large.
    const std::uint64_t shifted = unitsOf(*from) + static_cast<std::uint64_t>(direction * offsetUnits);
    if (shifted > kLargestFileTime)
        return invalidParameter();
    *to = fileTimeOf(shifted);
    return TRUE;
}

} // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, LPFILETIME fileTime)
{
    if (!time || !fileTime || !isValid(*time))
        return invalidParameter();
    const std::int64_t milliseconds = civil::millisecondsFromFields(time->wYear, time->wMonth, time->wDay, time->wHour,
                                                                    time->wMinute, time->wSecond, time->wMilliseconds);
    *fileTime = fileTimeOf(static_cast<std::uint64_t>(milliseconds - kFileTimeZeroMs) * kUnitsPerMillisecond);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time)
{
    if (!fileTime || !time || unitsOf(*fileTime) > kLargestFileTime)
        return invalidParameter();
    // The division drops up to 9999 units, so a round trip through SYSTEMTIME keeps whole
    // milliseconds only.
    const auto milliseconds = static_cast<std::int64_t>(unitsOf(*fileTime) / kUnitsPerMillisecond) + kFileTimeZeroMs;
    *time = platform::kernel::systemTimeFromCivilMilliseconds(milliseconds);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    return shiftByZoneOffset(fileTime, localFileTime, +1);
}

BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime)
{
    return shiftByZoneOffset(localFileTime, fileTime, -1);
}

LONG CompareFileTime(const FILETIME* first, const FILETIME* second)
{
    const std::uint64_t a = unitsOf(*first), b = unitsOf(*second);
    return a < b ? -1 : (a > b ? 1 : 0);
}
