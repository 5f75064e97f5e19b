/*
 * Exercises a moment that is held twice, as calendar fields and as a file time counted in
 * 100-nanosecond units from 1601-01-01. Many of the tests set one form and read the other, because
 * a setter that accepts its input must bring both into step, while a rejected raw value is stored
 * on its own side and leaves the other as it was. Expected values come from the chrono library,
 * from tables of edge cases or from the compact text parser. Text, arithmetic and the stream
 * record are checked on top of that, mostly for what stays unchanged on failure.
 */
#include "runtime/date_time.h"

#include "memory_stream.h"

#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>

namespace {

namespace chrono = std::chrono;

constexpr std::uint64_t units_per_day = 864'000'000'000ull;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t file_time_epoch_days = 134774;

// Builds the starting moment for the other tests. The date goes in first and the time second, each
// reporting its own failure. These are EXPECT checks, so a rejected value marks the test failed
// but still returns a result.
DateTime moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    DateTime result;
    EXPECT_TRUE(result.set_date(year, month, day)) << year << "-" << month << "-" << day;
    EXPECT_TRUE(result.set_time(hour, minute, second));
    return result;
}

// Fills the fields without checking them, so impossible dates such as 31 April can be built on
// purpose. The third field, the day of the week, stays 0 whatever the date is.
SYSTEMTIME calendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return SYSTEMTIME{static_cast<WORD>(year),   static_cast<WORD>(month), 0,
                      static_cast<WORD>(day),    static_cast<WORD>(hour),  static_cast<WORD>(minute),
                      static_cast<WORD>(second), static_cast<WORD>(ms)};
}

TEST(DateTime, NewMomentIsTheZeroMoment)
{
    const DateTime zero;
    EXPECT_EQ(zero.ticks(), 0u);
    EXPECT_EQ(zero.readable_text(), u"1601-01-01 00:00:00");
    // Starts from a moment with a date and a time, so that clear() has to reset both the calendar
    // and the file time to pass.
    DateTime other = moment(2006, 5, 5, 9, 7, 3);
    other.clear();
    EXPECT_TRUE(other == zero);
    EXPECT_EQ(other.readable_text(), zero.readable_text());
}

TEST(DateTime, CalendarAndTicksAgreeWithChronoOnRandomMoments)
{
    std::mt19937_64 random(20060505);
    // Up to 9999-12-31, which both calendars hold.
    std::uniform_int_distribution<std::uint64_t> pick(0, 3'155'378'975'999'999'999ull);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t ticks = pick(random);
        DateTime from_ticks;
        ASSERT_TRUE(from_ticks.set_ticks(ticks));

        // The whole days are split off before the epoch is moved: ticks below units_per_day give
        // day 0 - 134774, which chrono reads as 1601-01-01. The cast to a signed type comes before
        // the subtraction because moments before 1970 give negative days.
        const auto days = static_cast<std::int64_t>(ticks / units_per_day) - file_time_epoch_days;
        const chrono::sys_days day{chrono::days(days)};
        const chrono::year_month_day date{day};
        // What is left of the day is in 100-nanosecond units, 10000 to the millisecond. The
        // division drops the rest, so 12345678 units become 1234 ms, or 1 second and 234 ms.
        const chrono::hh_mm_ss time{chrono::milliseconds((ticks % units_per_day) / 10000)};
        const SYSTEMTIME& fields = from_ticks.system_time();
        ASSERT_EQ(fields.wYear, static_cast<int>(date.year())) << ticks;
        ASSERT_EQ(fields.wMonth, static_cast<int>(static_cast<unsigned>(date.month())));
        ASSERT_EQ(fields.wDay, static_cast<int>(static_cast<unsigned>(date.day())));
        // Both sides count the week from Sunday as 0, so the numbers compare directly.
        ASSERT_EQ(fields.wDayOfWeek, static_cast<int>(chrono::weekday(day).c_encoding()));
        ASSERT_EQ(fields.wHour, time.hours().count());
        ASSERT_EQ(fields.wMinute, time.minutes().count());
        ASSERT_EQ(fields.wSecond, time.seconds().count());
        ASSERT_EQ(fields.wMilliseconds, time.subseconds().count());

        // And back, to the millisecond the calendar holds.
        DateTime from_calendar;
        from_calendar.set_system_time(fields);
        // The calendar has no place for parts of a millisecond, so the way back rounds down:
        // 12345678 ticks return as 12340000.
        ASSERT_EQ(from_calendar.ticks(), ticks / 10000 * 10000);
        ASSERT_EQ(from_calendar.file_time().dwLowDateTime, static_cast<DWORD>(ticks / 10000 * 10000));
    }
}

TEST(DateTime, RejectedCalendarIsStoredWhileTheFileTimeKeepsItsValue)
{
    struct Case {
        const char* what;
        SYSTEMTIME fields;
        bool accepted;
    };
    const Case cases[] = {
        {"31 April", calendar(2006, 4, 31), false},
        {"29 February of a common year", calendar(2006, 2, 29), false},
        {"29 February 1900", calendar(1900, 2, 29), false},
        {"29 February 2000", calendar(2000, 2, 29), true},
        {"before 1601", calendar(1600, 12, 31, 23, 59, 59), false},
        {"first moment", calendar(1601, 1, 1), true},
        {"last year", calendar(30827, 12, 31, 23, 59, 59, 999), true},
        {"after the last year", calendar(30828, 1, 1), false},
        {"month 0", calendar(2006, 0, 1), false},
        {"month 13", calendar(2006, 13, 1), false},
        {"day 0", calendar(2006, 1, 0), false},
        {"hour 24", calendar(2006, 1, 1, 24), false},
        {"minute 60", calendar(2006, 1, 1, 0, 60), false},
        {"second 60", calendar(2006, 1, 1, 0, 0, 60), false},
        {"millisecond 1000", calendar(2006, 1, 1, 0, 0, 0, 1000), false},
    };
    // Each case starts from a valid moment in 2006 that differs from all the accepted cases, so a
    // change in ticks() means the calendar was accepted. The first moment passes this way too, its
    // ticks going to 0.
    for (const Case& c : cases) {
        DateTime value = moment(2006, 5, 5);
        const std::uint64_t before = value.ticks();
        value.set_system_time(c.fields);
        // The fields are stored even when they are rejected, so year() and day() can show a date
        // that ticks() doesn't agree with.
        EXPECT_EQ(value.year(), c.fields.wYear) << c.what;
        EXPECT_EQ(value.day(), c.fields.wDay) << c.what;
        EXPECT_EQ(value.ticks() != before, c.accepted) << c.what;

        DateTime by_fields = moment(2006, 5, 5);
        // The same values go through the separate setters, which do report rejection. They take no
        // milliseconds, so the case with 1000 ms is expected to succeed here although the full
        // calendar is rejected. When set_date fails, set_time isn't called.
        EXPECT_EQ(by_fields.set_date(c.fields.wYear, c.fields.wMonth, c.fields.wDay) &&
                      by_fields.set_time(c.fields.wHour, c.fields.wMinute, c.fields.wSecond),
                  c.accepted || c.fields.wMilliseconds == 1000)
            << c.what;
    }
    // Numbers beyond a field's 16 bits never wrap into a real date.
    DateTime value = moment(2006, 5, 5);
    // Cut to 16 bits, 2006 + 65536 would become 2006 again and -1 would become 65535, so the range
    // has to be checked on the int before it is narrowed.
    EXPECT_FALSE(value.set_date(2006 + 65536, 5, 5));
    EXPECT_FALSE(value.set_date(-1, 5, 5));
    EXPECT_FALSE(value.set_time(9, -1, 0));
    EXPECT_EQ(value.readable_text(), u"2006-05-05 00:00:00");
}

TEST(DateTime, RejectedFileTimeIsStoredWhileTheCalendarKeepsItsValue)
{
    DateTime value = moment(2006, 5, 5);
    const std::uint64_t before = value.ticks();
    // A high word of 0x80000000 sets the top bit of the 64-bit count, which is out of range.
    // file_time() then returns the raw value just stored, while ticks() and the calendar still
    // give the earlier moment.
    value.set_file_time(FILETIME{0, 0x80000000u});
    EXPECT_EQ(value.file_time().dwHighDateTime, 0x80000000u);
    EXPECT_EQ(value.ticks(), before);
    EXPECT_EQ(value.readable_text(), u"2006-05-05 00:00:00");

    EXPECT_FALSE(value.set_ticks(0x8000000000000000ull));
    // The largest accepted count falls in the year 30828, one year past the last that the calendar
    // setters take. Such a moment can be reached through ticks but can't be set again from its own
    // calendar fields.
    EXPECT_TRUE(value.set_ticks(0x7FFFFFFFFFFFFFFFull));
    EXPECT_EQ(value.year(), 30828);
}

TEST(DateTime, ParseCompact)
{
    struct Case {
        const char16_t* text;
        const char16_t* readable; // null: the zero moment
    };
    // The accepted lengths are 8 characters, 9 with a bare T, 13 with hours and minutes and 15
    // with seconds. Lengths between these fail, as do letters among the digits and dates or times
    // that don't exist.
    const Case cases[] = {
        {u"20060505", u"2006-05-05 00:00:00"},
        {u"20060505T0907", u"2006-05-05 09:07:00"},
        {u"20060505T090703", u"2006-05-05 09:07:03"},
        {u"20060505T", u"2006-05-05 00:00:00"},
        {u"16010101T000000", u"1601-01-01 00:00:00"},
        {u"2006050", nullptr},
        {u"200605051", nullptr},
        {u"20060505T09", nullptr},
        {u"20060505T09070", nullptr},
        {u"2006O505", nullptr},
        {u"2006050x", nullptr},
        {u"20060431", nullptr},
        {u"20060505T2400", nullptr},
        {u"20060505T0960", nullptr},
        {u"2006-5-5", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        const DateTime parsed = DateTime::parse_compact(c.text);
        const String expected = c.readable ? c.readable : u"1601-01-01 00:00:00";
        // A failed parse looks the same as a successful parse of 16010101T000000, because both
        // give the zero moment. A caller that must tell them apart has to look at the text itself.
        EXPECT_EQ(parsed.readable_text(), expected) << testing::PrintToString(String(c.text));
        if (!c.readable) {
            EXPECT_EQ(parsed.ticks(), 0u);
        }
    }
}

TEST(DateTime, Texts)
{
    const DateTime value = moment(2006, 5, 5, 9, 7, 3);
    EXPECT_EQ(value.date_text(), u"20060505");
    EXPECT_EQ(value.date_minutes_text(), u"20060505T0907");
    EXPECT_EQ(value.date_seconds_text(), u"20060505T090703");
    EXPECT_EQ(value.readable_text(), u"2006-05-05 09:07:03");
    EXPECT_EQ(DateTime::empty_text(), u"");
    EXPECT_EQ(value.locale_time_text(), u"9:07 AM");
    EXPECT_EQ(value.locale_short_date_text(), u"5/5/06");
    // A calendar the platform rejects has no locale text.
    DateTime bad = value;
    // The rejected 31 April is stored in the calendar, so the locale text is asked for with fields
    // the platform can't format and comes back empty.
    bad.set_system_time(calendar(2006, 4, 31));
    EXPECT_EQ(bad.locale_short_date_text(), u"");

    // The text starts non-empty to show that to_text appends to it and doesn't replace it.
    NarrowString text = "at ";
    EXPECT_TRUE(to_text(text, value));
    EXPECT_EQ(text, "at 2006 05 05 09 07 03");
    // The compact texts read back.
    EXPECT_TRUE(DateTime::parse_compact(value.date_seconds_text()) == value);
}

TEST(DateTime, FromTextReadsSixNumbers)
{
    const std::string text = " 2006 5 05 9 7 3 rest";
    DateTime value;
    // Blanks before a number are skipped and leading zeros are optional. The returned pointer
    // stands right after the sixth number, so the blank before "rest" is still there for the next
    // reader.
    const char* end = from_text(value, text.data(), text.data() + text.size());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::string(end), " rest");
    EXPECT_EQ(value.readable_text(), u"2006-05-05 09:07:03");

    const String wide = u"2006 05 05 09 07 03";
    DateTime wide_value;
    EXPECT_EQ(from_text(wide_value, wide.data(), wide.data() + wide.size()), wide.data() + wide.size());
    EXPECT_TRUE(wide_value == value);

    // The inputs fail in different ways: too few numbers, six numbers that form no real date, a
    // letter inside a number, and no text at all. In each case the result is null and the target
    // keeps its old moment, so it must not be written until everything has been read and accepted.
    for (const std::string bad : {"2006 05 05 09 07", "2006 04 31 00 00 00", "2006 05 05 09 x7 03", ""}) {
        DateTime untouched = moment(1999, 1, 2);
        EXPECT_EQ(from_text(untouched, bad.data(), bad.data() + bad.size()), nullptr) << bad;
        EXPECT_EQ(untouched.readable_text(), u"1999-01-02 00:00:00") << bad;
    }
}

TEST(DateTime, AddMonthsCarriesIntoTheYearAndKeepsTheDayInTheMonth)
{
    struct Case {
        int year, month, day, months;
        const char16_t* expected;
    };
    // Months carry in both directions: May 2006 plus 25 is two years and one month on, June 2008,
    // and minus 17 is December 2004. A day the target month lacks becomes its last day, so 31
    // January plus one month gives 28 February in 2006 and 29 February in 2004.
    const Case cases[] = {
        {2006, 12, 15, 1, u"20070115"}, {2006, 1, 15, -1, u"20051215"}, {2006, 12, 15, 0, u"20061215"},
        {2006, 5, 5, 25, u"20080605"},  {2006, 5, 5, -17, u"20041205"}, {2006, 5, 5, -12, u"20050505"},
        {2006, 3, 31, 1, u"20060430"},  {2006, 1, 31, 1, u"20060228"},  {2004, 1, 31, 1, u"20040229"},
        {2006, 5, 31, -3, u"20060228"}, {2006, 3, 31, 12, u"20070331"},
    };
    for (const Case& c : cases) {
        DateTime value = moment(c.year, c.month, c.day, 10, 20, 30);
        EXPECT_TRUE(value.add_months(c.months));
        EXPECT_EQ(value.date_text(), c.expected) << c.year << "-" << c.month << "-" << c.day << " + " << c.months;
        // The file time says the same as the calendar.
        EXPECT_TRUE(value == DateTime::parse_compact(String(c.expected) + u"T102030"));
    }
    // 31 March and 30 April are different moments after adding a month to 31 March.
    DateTime end_of_march = moment(2006, 3, 31);
    ASSERT_TRUE(end_of_march.add_months(1));
    EXPECT_FALSE(end_of_march == moment(2006, 3, 31));

    DateTime leap_day = moment(2004, 2, 29);
    ASSERT_TRUE(leap_day.add_years(1));
    EXPECT_EQ(leap_day.date_text(), u"20050228");
    // The shortened day isn't remembered: after 29 February became the 28th, going back to the
    // leap year 2000 stays on the 28th.
    ASSERT_TRUE(leap_day.add_years(-5));
    EXPECT_EQ(leap_day.date_text(), u"20000228");

    // Outside the calendar's years nothing changes.
    for (int months : {-1, INT_MIN, INT_MAX}) {
        DateTime first = moment(1601, 1, 15);
        EXPECT_FALSE(first.add_months(months)) << months;
        EXPECT_EQ(first.date_text(), u"16010115");
    }
    DateTime last = moment(30827, 12, 1);
    EXPECT_FALSE(last.add_years(1));
    // A five-digit year is written in full, so the date text has nine characters here and not
    // eight.
    EXPECT_EQ(last.date_text(), u"308271201");
}

TEST(DateTime, AddUnitsOfTime)
{
    DateTime value = moment(2006, 3, 1);
    EXPECT_TRUE(value.add_days(-1));
    EXPECT_EQ(value.readable_text(), u"2006-02-28 00:00:00");
    EXPECT_TRUE(value.add_hours(25));
    EXPECT_TRUE(value.add_minutes(-61));
    // The steps cross the month end both ways: 25 hours reach 1 March 01:00, minus 61 minutes
    // gives 28 February 23:59, and 3606 seconds, or one hour and six seconds, end at 1 March
    // 00:59:06.
    EXPECT_TRUE(value.add_seconds(3599 + 7));
    EXPECT_EQ(value.readable_text(), u"2006-03-01 00:59:06");

    // Before the zero moment or past the range: nothing moves.
    DateTime zero;
    EXPECT_FALSE(zero.add_seconds(-1));
    EXPECT_EQ(zero.ticks(), 0u);
    DateTime late = moment(30000, 1, 1);
    // INT_MAX days in 100-nanosecond units is about 1.9e21, more than 64 bits can hold, so the
    // limit has to be found without trusting the plain product. A million days, about 2738 years,
    // stays in range both ways.
    EXPECT_FALSE(late.add_days(INT_MAX));
    EXPECT_EQ(late.date_text(), u"300000101");
    EXPECT_TRUE(late.add_days(-1'000'000));
    EXPECT_TRUE(late.add_days(1'000'000));
    EXPECT_EQ(late.date_text(), u"300000101");
}

TEST(DateTime, CompareByFileTime)
{
    const DateTime early = moment(2006, 5, 5, 9, 7, 3), late = moment(2006, 5, 5, 9, 7, 4);
    EXPECT_EQ(early.compare(late), -1);
    EXPECT_EQ(late.compare(early), 1);
    EXPECT_EQ(early.compare(early), 0);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(late > early);
    EXPECT_FALSE(early == late);
    DateTime copy = early;
    EXPECT_TRUE(copy == early);
    copy.set_date_time(late);
    EXPECT_TRUE(copy == late);
}

TEST(DateTime, RecordIsTheHighWordThenTheLowWord)
{
    DateTime value;
    ASSERT_TRUE(value.set_ticks(0x01C6700A12345678ull));
    MemoryStream stream;
    EXPECT_TRUE(value.write(stream));
    // Each word is written low byte first, but the high word 0x01C6700A precedes the low word
    // 0x12345678. Writing the 64-bit count in one piece would swap the halves and make existing
    // records unreadable.
    EXPECT_EQ(stream.bytes(), (std::vector<std::uint8_t>{0x0A, 0x70, 0xC6, 0x01, 0x78, 0x56, 0x34, 0x12}));

    ASSERT_TRUE(stream.seek(0));
    DateTime back;
    EXPECT_TRUE(back.read(stream));
    EXPECT_TRUE(back == value);
    EXPECT_EQ(back.readable_text(), value.readable_text());

    // A short record or a file time out of range leaves the moment as it was.
    MemoryStream short_record(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
    DateTime kept = moment(2006, 5, 5);
    EXPECT_FALSE(kept.read(short_record));
    EXPECT_FALSE(short_record.ok());
    EXPECT_EQ(kept.readable_text(), u"2006-05-05 00:00:00");
    // All eight bytes are present, but the high word reads as 0x80000000. The read fails on the
    // value, and the stream is marked as failed too, just as for a short record.
    MemoryStream out_of_range(std::vector<std::uint8_t>{0, 0, 0, 0x80, 0, 0, 0, 0});
    EXPECT_FALSE(kept.read(out_of_range));
    EXPECT_FALSE(out_of_range.ok());
    EXPECT_EQ(kept.readable_text(), u"2006-05-05 00:00:00");
}

TEST(DateTime, NowIsTheLocalTime)
{
    platform::testing::VirtualClock clock;
    // The virtual clock has to be in place before now() is called, or the real time would be read.
    // The 250 ms don't show in the readable text and are checked through the fields.
    clock.setLocalTime(2006, 5, 5, 9, 7, 3, 250);
    const DateTime now = DateTime::now();
    EXPECT_EQ(now.readable_text(), u"2006-05-05 09:07:03");
    EXPECT_EQ(now.system_time().wMilliseconds, 250);
}

} // namespace
