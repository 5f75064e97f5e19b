// The framework's time classes: a moment (CTime) and a span between two
// moments (CTimeSpan), both in whole seconds.
//
// A CTime is a count of seconds on the plain civil calendar (proleptic
// Gregorian, no time zone, no daylight saving): it is built from local date
// and time fields and broken back into the same fields, and arithmetic on it
// is exact, so no host time zone or daylight-saving rule ever shifts a stored
// or computed moment. The daylight-saving flag of the field constructor is
// accepted and has no effect. Fields outside their ranges carry over
// (month 13 is January of the next year, day 0 the last day of the month
// before, second 60 the next minute); moments are held within the years
// -999999 to 999999.
#pragma once

#include "platform/base/types.h"
#include "platform/kernel/clock.h"

#include <compare>
#include <ctime>

class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr CTimeSpan(LONGLONG seconds) : seconds_(seconds) {}
    constexpr CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : seconds_(days * 86400LL + hours * 3600LL + minutes * 60LL + seconds)
    {}

    // Whole days, hours, minutes and seconds; the parts of a negative span
    // are negative too (truncated toward zero).
    constexpr LONGLONG GetDays() const { return seconds_ / 86400; }
    constexpr LONGLONG GetTotalHours() const { return seconds_ / 3600; }
    constexpr LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    constexpr LONGLONG GetTotalMinutes() const { return seconds_ / 60; }
    constexpr LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    constexpr LONGLONG GetTotalSeconds() const { return seconds_; }
    constexpr LONG GetSeconds() const { return static_cast<LONG>(seconds_ - GetTotalMinutes() * 60); }

    constexpr CTimeSpan operator+(CTimeSpan other) const { return CTimeSpan(seconds_ + other.seconds_); }
    constexpr CTimeSpan operator-(CTimeSpan other) const { return CTimeSpan(seconds_ - other.seconds_); }
    constexpr CTimeSpan operator-() const { return CTimeSpan(-seconds_); }
    constexpr CTimeSpan& operator+=(CTimeSpan other)
    {
        seconds_ += other.seconds_;
        return *this;
    }
    constexpr CTimeSpan& operator-=(CTimeSpan other)
    {
        seconds_ -= other.seconds_;
        return *this;
    }
    constexpr auto operator<=>(const CTimeSpan&) const = default;

private:
    LONGLONG seconds_ = 0;
};

class CTime {
public:
    // 1970-01-01 00:00:00.
    constexpr CTime() = default;
    // Seconds since 1970-01-01 00:00:00 on the civil calendar.
    explicit CTime(LONGLONG seconds);
    CTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving = -1);
    explicit CTime(const SYSTEMTIME& time, int daylightSaving = -1);

    // The current local date and time from the platform's clock.
    static CTime GetCurrentTime();

    LONGLONG GetTime() const { return seconds_; }

    // The fields as the C library gives them: tm_year counts from 1900,
    // tm_mon from 0 (January), tm_wday from 0 (Sunday), tm_isdst is 0.
    // Without a buffer the result lives in a per-thread buffer until the
    // thread's next call.
    struct tm* GetLocalTm(struct tm* buffer = nullptr) const;
    bool GetAsSystemTime(SYSTEMTIME& time) const;

    int GetYear() const;
    int GetMonth() const;     // 1..12
    int GetDay() const;       // 1..31
    int GetHour() const;      // 0..23
    int GetMinute() const;    // 0..59
    int GetSecond() const;    // 0..59
    int GetDayOfWeek() const; // 1 = Sunday ... 7 = Saturday

    CTime operator+(CTimeSpan span) const;
    CTime operator-(CTimeSpan span) const;
    CTimeSpan operator-(CTime other) const { return CTimeSpan(seconds_ - other.seconds_); }
    CTime& operator+=(CTimeSpan span) { return *this = *this + span; }
    CTime& operator-=(CTimeSpan span) { return *this = *this - span; }
    auto operator<=>(const CTime&) const = default;

private:
    LONGLONG seconds_ = 0;
};
