// Conversions between the calendar form of a moment (SYSTEMTIME) and the
// file time (100-nanosecond units since 1601-01-01 00:00), on the plain
// civil calendar.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/file_time.h"

// Fails (ERROR_INVALID_PARAMETER) for a field outside its range: year 1601
// to 30827, month 1 to 12, a day of that month, hour below 24, minute and
// second below 60, milliseconds below 1000. The day of the week is ignored.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, LPFILETIME fileTime);
// Fails (ERROR_INVALID_PARAMETER) for a file time of 2^63 or more; the day
// of the week is filled in.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME time);
// Universal to local time and back, by the clock's present zone offset.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// -1, 0 or 1 as the first is earlier than, equal to or later than the second.
LONG CompareFileTime(const FILETIME* first, const FILETIME* second);
