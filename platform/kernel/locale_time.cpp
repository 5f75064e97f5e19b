/*
 * Formats a time or a date by expanding a picture, a small template of letter runs and literal
 * text. Both entry points check their arguments, take the given time or the current one, and
 * choose the caller's picture or a built-in one. expand then walks the picture and asks a callback
 * to write each field, and deliver copies the result out or reports its size. Failures go through
 * fail, which sets the last error and returns 0.
 */
#include "platform/kernel/locale_time.h"

#include "platform/base/errors.h"
#include "platform/kernel/civil_time.h"

#include <string>
#include <string_view>

namespace {

namespace civil = platform::kernel::civil;

// timePictureFor edits this text by searching for ":ss", ":mm" and " tt" and by replacing its
// first character, so a change here must keep those pieces in place.
constexpr std::u16string_view kTimePicture = u"h:mm:ss tt";
constexpr std::u16string_view kShortDatePicture = u"M/d/yy";
constexpr std::u16string_view kLongDatePicture = u"dddd, MMMM dd, yyyy";

// Indexed by the computed weekday, with Sunday as 0; the three-letter forms are cut from these
// names.
constexpr const char16_t* kDayNames[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                          u"Thursday", u"Friday", u"Saturday"};
constexpr const char16_t* kMonthNames[12] = {u"January",   u"February", u"March",    u"April",
                                             u"May",       u"June",     u"July",     u"August",
                                             u"September", u"October",  u"November", u"December"};

// 0 can stand for failure because a successful result counts the terminator and is at least 1.
int fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// Pads with zeros but never shortens: 5 with two digits gives "05", 12 with one digit gives "12".
// The value must not be negative.
void appendNumber(std::u16string& out, int value, std::size_t minimumDigits)
{
    std::u16string digits;
    // The body runs at least once, so 0 gives "0" and not an empty string.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    if (digits.size() < minimumDigits)
        digits.insert(0, minimumDigits - digits.size(), u'0');
    out += digits;
}

// Expands a picture: each run of one letter is one field, quoted text is
// copied, everything else stands as it is.
template <class Field>
std::u16string expand(std::u16string_view picture, Field field)
{
    // The callback gets the output, the letter and the run length; it returns false, having
    // written nothing, for a letter that is not a field.
    std::u16string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            std::size_t j = i + 1;
            for (; j < picture.size(); ++j) {
                if (picture[j] == u'\'') {
                    // Inside quoted text a doubled quote yields one quote and the text goes on;
                    // the four characters '''' therefore give a single quote.
                    if (j + 1 < picture.size() && picture[j + 1] == u'\'') {
                        out += u'\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                out += picture[j];
            }
            // Continues after the closing quote. Without one, j stops at the end of the picture
            // and the outer loop ends, the rest having been copied as text.
            i = j + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        // Not a field, so the whole run is copied: the ':' in "h:mm" arrives here as a run of one.
        if (!field(out, c, run))
            out.append(run, c);
        i += run;
    }
    return out;
}

// Drops the fields a time flag leaves out, with the separators before them.
std::u16string timePictureFor(DWORD flags)
{
    std::u16string picture(kTimePicture);
    // Removes the first occurrence if there is one. TIME_NOSECONDS leaves "h:mm tt",
    // TIME_NOMINUTESORSECONDS leaves "h tt".
    auto cut = [&](std::u16string_view from) {
        if (std::size_t at = picture.find(from); at != std::u16string::npos)
            picture.erase(at, from.size());
    };
    if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS))
        cut(u":ss");
    if (flags & TIME_NOMINUTESORSECONDS)
        cut(u":mm");
    if (flags & TIME_NOTIMEMARKER)
        cut(u" tt");
    // The cuts never touch the first character, so the hour letter is still there. The AM/PM
    // marker stays unless TIME_NOTIMEMARKER is also given.
    if (flags & TIME_FORCE24HOURFORMAT)
        picture[0] = u'H';
    return picture;
}

// "3:05:09 PM" has 10 characters, so 11 are needed: a size of 0 returns 11 without touching the
// buffer, 10 fails, 11 succeeds.
int deliver(const std::u16string& text, LPWSTR buffer, int size)
{
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed)
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::char_traits<char16_t>::copy(buffer, text.c_str(), text.size() + 1);
    return needed;
}

// Returns a copy, so all fields of one text come from the same moment.
SYSTEMTIME nowOr(const SYSTEMTIME* time)
{
    if (time)
        return *time;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

} // namespace

int GetTimeFormatW(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR buffer, int size)
{
    constexpr DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT;
    // A null buffer is accepted only with size 0, the query for the length. Flags alter the
    // built-in picture alone, hence the refusal when a picture is given too.
    if (size < 0 || (size > 0 && !buffer) || (flags & ~known) != 0 || (picture && flags != 0))
        return fail(ERROR_INVALID_PARAMETER);
    const SYSTEMTIME t = nowOr(time);
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999)
        return fail(ERROR_INVALID_PARAMETER);
    const std::u16string pictureText = picture ? std::u16string(picture) : timePictureFor(flags);
    const std::u16string text = expand(pictureText, [&](std::u16string& out, char16_t c, std::size_t run) {
        // Longer runs count as two: "hhh" prints like "hh".
        const std::size_t digits = run >= 2 ? 2 : 1;
        switch (c) {
        // On the 12-hour clock both 0 and 12 show as 12, while 15 shows as 3.
        case u'h': appendNumber(out, t.wHour % 12 == 0 ? 12 : t.wHour % 12, digits); return true;
        case u'H': appendNumber(out, t.wHour, digits); return true;
        case u'm': appendNumber(out, t.wMinute, digits); return true;
        case u's': appendNumber(out, t.wSecond, digits); return true;
        case u't': out += run >= 2 ? (t.wHour < 12 ? u"AM" : u"PM") : (t.wHour < 12 ? u"A" : u"P"); return true;
        default: return false;
        }
    });
    return deliver(text, buffer, size);
}

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR buffer, int size)
{
    // The two date flags each choose a picture, so giving both is refused; giving neither means
    // the short date.
    if (size < 0 || (size > 0 && !buffer) || (flags & ~(DATE_SHORTDATE | DATE_LONGDATE)) != 0 ||
        flags == (DATE_SHORTDATE | DATE_LONGDATE) || (picture && flags != 0))
        return fail(ERROR_INVALID_PARAMETER);
    const SYSTEMTIME d = nowOr(date);
    // The month is checked before daysInMonth uses it, and this range also keeps the month name
    // index below within its table.
    if (d.wYear < 1601 || d.wYear > 30827 || d.wMonth < 1 || d.wMonth > 12 || d.wDay < 1 ||
        d.wDay > civil::daysInMonth(d.wYear, d.wMonth))
        return fail(ERROR_INVALID_PARAMETER);
    // The day of the week follows from the date, whatever the caller put there.
    const int weekday = civil::weekdayFromDays(civil::daysFromCivil(d.wYear, d.wMonth, d.wDay));
    const std::u16string pictureText =
        picture ? std::u16string(picture)
                : std::u16string(flags & DATE_LONGDATE ? kLongDatePicture : kShortDatePicture);
    const std::u16string text = expand(pictureText, [&](std::u16string& out, char16_t c, std::size_t run) {
        switch (c) {
        case u'd':
            // One or two letters give the number, three the short name, four or more the full
            // name: for the 5th, a Monday, "5", "05", "Mon", "Monday".
            if (run <= 2)
                appendNumber(out, d.wDay, run);
            else
                out += run == 3 ? std::u16string(kDayNames[weekday], 3) : std::u16string(kDayNames[weekday]);
            return true;
        case u'M':
            if (run <= 2)
                appendNumber(out, d.wMonth, run);
            else
                out +=
                    run == 3 ? std::u16string(kMonthNames[d.wMonth - 1], 3) : std::u16string(kMonthNames[d.wMonth - 1]);
            return true;
        case u'y':
            // Up to two letters print the year within its century: 2005 gives "5" for y and "05"
            // for yy. Longer runs print the full year.
            if (run <= 2)
                appendNumber(out, d.wYear % 100, run);
            else
                appendNumber(out, d.wYear, run == 3 ? 3 : 4);
            return true;
        default: return false;
        }
    });
    return deliver(text, buffer, size);
}
