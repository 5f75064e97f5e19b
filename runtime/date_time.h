// A moment as local time: the calendar fields and the 100-nanosecond file
// time kept side by side, with its texts, calendar arithmetic, comparison
// and its 8-octet record.
//
// The setters keep the forms in agreement, with two exceptions: a calendar
// the platform rejects is stored while the file time and ticks keep their
// value, and so is a file time the platform rejects, the calendar and ticks
// keeping theirs. Comparison goes by the file time.
#pragma once

#include "runtime/stream.h"
#include "runtime/text_types.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/file_time.h"

#include <array>
#include <cstdint>

class DateTime {
public:
    // The zero moment: 1601-01-01 00:00:00.000, file time 0.
    DateTime();

    void clear();
    static DateTime now();

    void set_system_time(const SYSTEMTIME& calendar);
    void set_file_time(const FILETIME& file_time);
    bool set_ticks(std::uint64_t ticks);
    // Replace three fields of the calendar; false when the platform rejects
    // the resulting calendar (stored all the same, as above) or a number
    // does not fit a calendar field (nothing changes).
    bool set_date(int year, int month, int day);
    bool set_time(int hour, int minute, int second);
    // Takes the other's year, month and day, then its hour, minute and second.
    void set_date_time(const DateTime& other);

    const SYSTEMTIME& system_time() const { return calendar_; }
    const FILETIME& file_time() const { return file_time_; }
    std::uint64_t ticks() const { return ticks_; }

    int year() const { return calendar_.wYear; }
    int month() const { return calendar_.wMonth; }
    int day() const { return calendar_.wDay; }
    int hour() const { return calendar_.wHour; }
    int minute() const { return calendar_.wMinute; }
    int second() const { return calendar_.wSecond; }

    // A day the new month or year lacks (31 April, 29 February) becomes
    // that month's last day. A result outside the calendar's years leaves
    // the moment as it was and gives false.
    bool add_years(int n);
    bool add_months(int n);
    // By whole units of time; false, the moment as it was, when the result
    // falls before the zero moment or past the file time's range.
    bool add_days(int n);
    bool add_hours(int n);
    bool add_minutes(int n);
    bool add_seconds(int n);

    // -1, 0 or 1 as this moment is earlier than, equal to or later than the other.
    int compare(const DateTime& other) const;
    bool operator<(const DateTime& other) const { return compare(other) < 0; }
    bool operator>(const DateTime& other) const { return compare(other) > 0; }
    bool operator==(const DateTime& other) const { return compare(other) == 0; }

    // "20060505", "20060505T0907", "20060505T090703", "2006-05-05 09:07:03".
    String date_text() const;
    String date_minutes_text() const;
    String date_seconds_text() const;
    String readable_text() const;
    static String empty_text() { return String(); }
    // The time without seconds and the short date, as the user's locale
    // writes them; empty when the platform cannot format the calendar.
    String locale_time_text() const;
    String locale_short_date_text() const;

    // The moment of "yyyymmdd", "yyyymmddThhmm" or "yyyymmddThhmmss"; the
    // zero moment for any other text or a date the calendar lacks.
    static DateTime parse_compact(const String& text);

    // The file time's high word, then its low word, 4 octets each, least
    // significant octet first. read leaves the moment as it was when the
    // stream fails.
    bool write(OctetStreamOut& out) const;
    bool read(OctetStreamIn& in);

private:
    using CalendarField = WORD SYSTEMTIME::*;

    // Stores the calendar; true when the platform took it.
    bool store_calendar(const SYSTEMTIME& calendar);
    bool replace_fields(const std::array<CalendarField, 3>& fields, const std::array<int, 3>& values);
    bool add_ticks(std::int64_t units_per_step, int n);
    bool add_calendar_months(std::int64_t months);

    SYSTEMTIME calendar_;
    FILETIME file_time_;
    std::uint64_t ticks_;
};

// Appends "2006 05 05 09 07 03": year, month, day, hour, minute, second.
bool to_text(NarrowString& out, const DateTime& moment);
// Reads six integers (year, month, day, hour, minute, second) by the
// integer rules of from_text; the position after the sixth. Null, with the
// moment untouched, when one is missing or they are no moment of the calendar.
const char16_t* from_text(DateTime& out, const char16_t* first, const char16_t* last);
const char* from_text(DateTime& out, const char* first, const char* last);
