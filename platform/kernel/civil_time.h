// Plain civil (proleptic Gregorian) calendar arithmetic.
//
// Every date and time of the platform is a count on this one calendar: days
// since 1970-01-01 and milliseconds or seconds since 1970-01-01 00:00, with
// no time zone and no daylight-saving rule. The day and date conversions are
// H. Hinnant's "days_from_civil" and "civil_from_days"
// (http://howardhinnant.github.io/date_algorithms.html), exact for every year
// an int64 day count can hold.
#pragma once

#include <cstdint>

namespace platform::kernel::civil {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMillisecondsPerDay = 86400000;

struct Date {
    std::int64_t year;
    int month; // 1..12
    int day;   // 1..31
};

// Floor division and the matching non-negative remainder.
constexpr std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t q = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? q - 1 : q;
}

constexpr std::int64_t floorMod(std::int64_t value, std::int64_t divisor)
{
    return value - floorDiv(value, divisor) * divisor;
}

constexpr bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int daysInMonth(std::int64_t year, int month)
{
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the given date; month 1..12, day 1..31.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

constexpr Date civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153; // 0 = March
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return Date{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// 0 = Sunday ... 6 = Saturday; 1970-01-01 was a Thursday.
constexpr int weekdayFromDays(std::int64_t days) { return static_cast<int>(floorMod(days + 4, 7)); }

// Day of the year counted from 0 (1 January) for a valid date.
constexpr int dayOfYear(std::int64_t year, int month, int day)
{
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1));
}

// A moment broken into its calendar fields.
struct Fields {
    std::int64_t year;
    int month;  // 1..12
    int day;    // 1..31
    int hour;   // 0..23
    int minute; // 0..59
    int second; // 0..59
    int millisecond;
    int dayOfWeek; // 0 = Sunday
};

constexpr Fields fieldsFromMilliseconds(std::int64_t milliseconds)
{
    const std::int64_t days = floorDiv(milliseconds, kMillisecondsPerDay);
    const std::int64_t ofDay = milliseconds - days * kMillisecondsPerDay;
    const Date date = civilFromDays(days);
    return Fields{date.year,
                  date.month,
                  date.day,
                  static_cast<int>(ofDay / 3600000),
                  static_cast<int>(ofDay / 60000 % 60),
                  static_cast<int>(ofDay / 1000 % 60),
                  static_cast<int>(ofDay % 1000),
                  weekdayFromDays(days)};
}

constexpr std::int64_t millisecondsFromFields(std::int64_t year, int month, int day, int hour, int minute, int second,
                                              int millisecond)
{
    return daysFromCivil(year, month, day) * kMillisecondsPerDay + hour * 3600000LL + minute * 60000LL +
           second * 1000LL + millisecond;
}

} // namespace platform::kernel::civil
