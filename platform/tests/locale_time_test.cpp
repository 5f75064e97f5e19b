/*
 * Checks how times and dates become text for the default user locale, and how bad requests are
 * refused. Two helpers ask for the needed size first, then format into a buffer of exactly that
 * size and return the text without its terminator. The tests compare that text with literals,
 * while the failure test calls the functions directly so that it can look at the error code and at
 * an untouched buffer. Where no time is given, the local time of a virtual clock is used.
 */
#include "platform/kernel/locale_time.h"

#include "platform/base/errors.h"
#include "platform/testing/virtual_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::u16string timeText(DWORD flags, const SYSTEMTIME* time, LPCWSTR picture = nullptr)
{
    // With no buffer and size 0 the call only measures. The count it returns includes the
    // terminator, so "3 PM" measures as 5.
    const int size = GetTimeFormatW(LOCALE_USER_DEFAULT, flags, time, picture, nullptr, 0);
    if (size <= 0)
        return u"(failed)";
    // The '#' filler shows up in the result if the second call leaves any character unwritten, the
    // terminator included.
    std::u16string text(static_cast<std::size_t>(size), u'#');
    EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, flags, time, picture, text.data(), size), size);
    EXPECT_EQ(text.back(), u'\0');
    text.pop_back();
    return text;
}

std::u16string dateText(DWORD flags, const SYSTEMTIME* date, LPCWSTR picture = nullptr)
{
    // Measures first, as timeText does, so a refused date comes back as "(failed)" and not as an
    // empty string.
    const int size = GetDateFormatW(LOCALE_USER_DEFAULT, flags, date, picture, nullptr, 0);
    if (size <= 0)
        return u"(failed)";
    std::u16string text(static_cast<std::size_t>(size), u'#');
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, flags, date, picture, text.data(), size), size);
    text.pop_back();
    return text;
}

TEST(LocaleTime, TimesInTheDevicesLocale)
{
    // The fields run year, month, weekday, day, hour, minute, second, millisecond, so this is 5
    // June at 15:07:09. The weekday of 0 does not matter when only the time is formatted.
    const SYSTEMTIME afternoon{2004, 6, 0, 5, 15, 7, 9, 0};
    const SYSTEMTIME midnight{2004, 6, 0, 5, 0, 0, 0, 0};
    const SYSTEMTIME noon{2004, 6, 0, 5, 12, 30, 0, 0};
    struct Case {
        const SYSTEMTIME* time;
        DWORD flags;
        const char16_t* picture;
        std::u16string expected;
    };
    // In the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM. In the last picture
    // quoted text is copied as it stands, a doubled quote inside it gives one apostrophe, and a
    // single t gives only the first letter of the marker.
    const Case cases[] = {
        {&afternoon, 0, nullptr, u"3:07:09 PM"},
        {&afternoon, TIME_NOSECONDS, nullptr, u"3:07 PM"},
        {&afternoon, TIME_NOMINUTESORSECONDS, nullptr, u"3 PM"},
        {&afternoon, TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT, nullptr, u"15:07"},
        {&midnight, TIME_NOSECONDS, nullptr, u"12:00 AM"},
        {&noon, TIME_NOSECONDS, nullptr, u"12:30 PM"},
        {&afternoon, 0, u"HH'h'mm 'o''clock' t", u"15h07 o'clock P"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeText(c.flags, c.time, c.picture), c.expected);
}

TEST(LocaleTime, DatesInTheDevicesLocale)
{
    // The weekday is worked out from the date and the field is ignored: 3 would be Wednesday, yet
    // the long form says Sunday.
    const SYSTEMTIME leapDay{2004, 2, 3 /* wrong on purpose */, 29, 0, 0, 0, 0};
    const SYSTEMTIME early{2009, 1, 0, 5, 0, 0, 0, 0};
    EXPECT_EQ(dateText(DATE_SHORTDATE, &leapDay), u"2/29/04");
    EXPECT_EQ(dateText(DATE_LONGDATE, &leapDay), u"Sunday, February 29, 2004");
    // A single y drops the leading zero of the two-digit year, so 2009 becomes 9, while dd and MM
    // keep theirs.
    EXPECT_EQ(dateText(0, &early, u"dd.MM.yyyy ddd MMM y"), u"05.01.2009 Mon Jan 9");
}

TEST(LocaleTime, WithoutATimeTheClocksLocalTimeIsUsed)
{
    platform::testing::VirtualClock clock;
    clock.setLocalTime(2010, 12, 31, 23, 59, 0);
    EXPECT_EQ(timeText(TIME_NOSECONDS, nullptr), u"11:59 PM");
    EXPECT_EQ(dateText(DATE_SHORTDATE, nullptr), u"12/31/10");
}

TEST(LocaleTime, BadArgumentsAndShortBuffersFail)
{
    const SYSTEMTIME time{2004, 6, 0, 5, 15, 7, 9, 0};
    // Hour 24 is one past the last valid hour, 23. The date below it fails because 2003 is not a
    // leap year.
    const SYSTEMTIME badTime{2004, 6, 0, 5, 24, 0, 0, 0};
    const SYSTEMTIME badDate{2003, 2, 0, 29, 0, 0, 0, 0};
    // Eight characters hold "unset" with its terminator. The first case offers only 5, too few for
    // "3:07:09 PM", which needs 11 with the terminator.
    WCHAR buffer[8] = u"unset";
    struct Case {
        const char* what;
        // The calls are stored and not made here, so that the loop can clear the last error right
        // before each one runs.
        std::function<int()> call;
        DWORD error;
    };
    const Case cases[] = {
        {"short buffer", [&] { return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, buffer, 5); },
         ERROR_INSUFFICIENT_BUFFER},
        {"hour 24", [&] { return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &badTime, nullptr, buffer, 8); },
         ERROR_INVALID_PARAMETER},
        {"unknown flag", [&] { return GetTimeFormatW(LOCALE_USER_DEFAULT, 0x100, &time, nullptr, buffer, 8); },
         ERROR_INVALID_PARAMETER},
        {"flag and picture",
         [&] { return GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, u"h", buffer, 8); },
         ERROR_INVALID_PARAMETER},
        {"29 February 2003",
         [&] { return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &badDate, nullptr, buffer, 8); },
         ERROR_INVALID_PARAMETER},
        {"short and long",
         [&] { return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE | DATE_LONGDATE, &time, nullptr, buffer, 8); },
         ERROR_INVALID_PARAMETER},
        {"negative size",
         [&] { return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, buffer, -1); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Without this, an error code left by the case before could satisfy the check for this
        // one.
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(std::u16string(buffer), u"unset"); // nothing written on failure
}

} // namespace
