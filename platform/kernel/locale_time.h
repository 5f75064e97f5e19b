// Dates and times as the user's locale writes them: GetTimeFormat and
// GetDateFormat.
//
// The device's one locale is English (United States) as the handheld ships
// it: times "h:mm:ss tt" (12-hour, "AM"/"PM"), short dates "M/d/yy", long
// dates "dddd, MMMM dd, yyyy". A caller's own picture uses the same letters:
// h hh H HH m mm s ss t tt for times; d dd ddd dddd M MM MMM MMMM y yy yyyy
// for dates; text in single quotes is copied ('' is one quote).
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/clock.h"

using LCID = DWORD;

#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_USER_DEFAULT 0x0400u

#define TIME_NOMINUTESORSECONDS 0x00000001u
#define TIME_NOSECONDS 0x00000002u
#define TIME_NOTIMEMARKER 0x00000004u
#define TIME_FORCE24HOURFORMAT 0x00000008u

#define DATE_SHORTDATE 0x00000001u
#define DATE_LONGDATE 0x00000002u

// Both write the text and its terminator into `buffer` and return the
// characters written, terminator included. With a size of 0 they only return
// the size needed. A null time means the current local time. They fail
// (0) with ERROR_INSUFFICIENT_BUFFER when the text does not fit, and with
// ERROR_INVALID_PARAMETER for fields out of range, unknown flags, flags
// given with a picture, or a negative size.
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size);
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size);

inline int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCTSTR picture, LPTSTR buffer, int size)
{
    return GetTimeFormatW(locale, flags, time, picture, buffer, size);
}

inline int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCTSTR picture, LPTSTR buffer, int size)
{
    return GetDateFormatW(locale, flags, date, picture, buffer, size);
}
