/*
 * Converts a moment between calendar fields, file time and ticks, and builds arithmetic and texts
 * on top. Changes to calendar fields pass through store_calendar, which derives the other two
 * forms; steps of days or less are added to the ticks and come back through set_ticks. Years and
 * months are counted in months instead, because their length in ticks varies. The texts are made
 * from the calendar fields, while comparison and the stored record use the file time. The parsers
 * fill a separate moment and hand it over only once both its date and its time were accepted.
 */
#include "runtime/date_time.h"

#include "runtime/text_conversion.h"

#include "platform/kernel/civil_time.h"
#include "platform/kernel/locale_time.h"
#include "platform/kernel/system_time.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

namespace civil = platform::kernel::civil;

// Ticks are 100 nanoseconds, so a day is 864,000,000,000 of them; 64-bit constants keep the
// products from overflowing.
constexpr std::int64_t units_per_second = 10'000'000;
constexpr std::int64_t units_per_minute = 60 * units_per_second;
constexpr std::int64_t units_per_hour = 60 * units_per_minute;
constexpr std::int64_t units_per_day = 24 * units_per_hour;
// FileTimeToSystemTime takes file times below 2^63.
constexpr std::uint64_t largest_ticks = 0x7FFFFFFFFFFFFFFFull;
// The years SystemTimeToFileTime takes.
constexpr std::int64_t first_year = 1601;
constexpr std::int64_t last_year = 30827;

// SYSTEMTIME puts the day of the week between month and day: the third 1 is Monday, the fourth the
// first of January.
constexpr SYSTEMTIME zero_calendar{1601, 1, 1, 1, 0, 0, 0, 0};

std::uint64_t ticks_of(const FILETIME& file_time)
{
    // The high word is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    return (static_cast<std::uint64_t>(file_time.dwHighDateTime) << 32) | file_time.dwLowDateTime;
}

FILETIME file_time_of(std::uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

bool fits_field(int value) { return value >= 0 && value <= 0xFFFF; }

// A field as two decimal digits, tens then units.
void append_two_digits(String& text, int value)
{
    // Only the last two digits are written, so the width stays fixed: 7 gives "07".
    text += static_cast<char16_t>(u'0' + value / 10 % 10);
    text += static_cast<char16_t>(u'0' + value % 10);
}

void append_number(String& text, int value)
{
    const IntText digits = to_text(value);
    text.append(digits.begin(), digits.end());
}

using LocaleFormat = int (*)(LCID, DWORD, const SYSTEMTIME*, LPCWSTR, LPWSTR, int);

// The text sized by a first call that only measures it.
String locale_text(LocaleFormat format, DWORD flags, const SYSTEMTIME& calendar)
{
    const int size = format(LOCALE_USER_DEFAULT, flags, &calendar, nullptr, nullptr, 0);
    if (size <= 0)
        return String();
    std::vector<WCHAR> buffer(static_cast<std::size_t>(size));
    const int written = format(LOCALE_USER_DEFAULT, flags, &calendar, nullptr, buffer.data(), size);
    if (written <= 0)
        return String();
    // The platform's count includes the terminating null, which the String must not hold as a
    // character.
    return String(buffer.data(), static_cast<std::size_t>(written - 1));
}

// A whole field of a compact text read by the integer rules.
bool read_field(const String& text, std::size_t first, std::size_t count, int& value)
{
    // The caller checks the text's size first, since nothing here does. The number must end
    // exactly at the field's end: "12" passes, while "1x" stops early and is refused.
    const char16_t* begin = text.data() + first;
    const char16_t* end = begin + count;
    return from_text(value, begin, end) == end;
}

template <typename Char>
const Char* read_six_numbers(DateTime& out, const Char* first, const Char* last)
{
    std::array<int, 6> numbers{};
    for (int& number : numbers) {
        first = from_text(number, first, last);
        if (!first)
            return nullptr;
    }
    // The numbers go into a fresh moment, so out is still untouched if the date or the time is
    // refused. The fresh moment is at midnight, which lets the date be checked before the time is
    // known.
    DateTime moment;
    if (!moment.set_date(numbers[0], numbers[1], numbers[2]) || !moment.set_time(numbers[3], numbers[4], numbers[5]))
        return nullptr;
    out = moment;
    return first;
}

} // namespace

DateTime::DateTime() : calendar_(zero_calendar), file_time_{0, 0}, ticks_(0) {}

void DateTime::clear() { *this = DateTime(); }

DateTime DateTime::now()
{
    SYSTEMTIME calendar;
    GetLocalTime(&calendar);
    DateTime moment;
    moment.set_system_time(calendar);
    return moment;
}

void DateTime::set_system_time(const SYSTEMTIME& calendar) { store_calendar(calendar); }

bool DateTime::store_calendar(const SYSTEMTIME& calendar)
{
    // The calendar is stored before the platform judges it, so false means that calendar_ alone
    // has changed.
    calendar_ = calendar;
    FILETIME file_time;
    if (!SystemTimeToFileTime(&calendar_, &file_time))
        return false;
    file_time_ = file_time;
    ticks_ = ticks_of(file_time);
    return true;
}

void DateTime::set_file_time(const FILETIME& file_time)
{
    file_time_ = file_time;
    SYSTEMTIME calendar;
    // The conversion fills a local calendar, and calendar_ and ticks_ are replaced together only
    // after it succeeds.
    if (FileTimeToSystemTime(&file_time_, &calendar)) {
        calendar_ = calendar;
        ticks_ = ticks_of(file_time);
    }
}

bool DateTime::set_ticks(std::uint64_t ticks)
{
    // Ticks and file time change before the check, so after false only the calendar still has its
    // old value. add_ticks tests the range beforehand and does not get that far.
    ticks_ = ticks;
    file_time_ = file_time_of(ticks);
    SYSTEMTIME calendar;
    if (!FileTimeToSystemTime(&file_time_, &calendar))
        return false;
    calendar_ = calendar;
    return true;
}

bool DateTime::replace_fields(const std::array<CalendarField, 3>& fields, const std::array<int, 3>& values)
{
    // The work is done on a copy, so a refused second or third number also undoes the ones before
    // it. Without the range test, month 65542 would be stored as 6.
    SYSTEMTIME calendar = calendar_;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A number beyond a field's 16 bits would wrap into some real date:
        // it is refused before it gets there.
        if (!fits_field(values[i]))
            return false;
        calendar.*fields[i] = static_cast<WORD>(values[i]);
    }
    return store_calendar(calendar);
}

bool DateTime::set_date(int year, int month, int day)
{
    return replace_fields({&SYSTEMTIME::wYear, &SYSTEMTIME::wMonth, &SYSTEMTIME::wDay}, {year, month, day});
}

bool DateTime::set_time(int hour, int minute, int second)
{
    return replace_fields({&SYSTEMTIME::wHour, &SYSTEMTIME::wMinute, &SYSTEMTIME::wSecond}, {hour, minute, second});
}

void DateTime::set_date_time(const DateTime& other)
{
    // Six fields are taken over; this moment keeps its own milliseconds.
    set_date(other.year(), other.month(), other.day());
    set_time(other.hour(), other.minute(), other.second());
}

// Widened before multiplying, since twelve times a large int would overflow.
bool DateTime::add_years(int n) { return add_calendar_months(12 * static_cast<std::int64_t>(n)); }

bool DateTime::add_months(int n) { return add_calendar_months(n); }

bool DateTime::add_calendar_months(std::int64_t months)
{
    // Months are counted from year 0 with January as 0. November 2006 plus 3 gives 2006 * 12 + 10
    // + 3 = 24085; divided by 12 that is year 2007, remainder 1, so February. Rounding down keeps
    // the remainder between 0 and 11 even for a negative count.
    const std::int64_t count = calendar_.wYear * 12LL + (calendar_.wMonth - 1) + months;
    const std::int64_t year = civil::floorDiv(count, 12);
    const int month = static_cast<int>(count - year * 12) + 1;
    if (year < first_year || year > last_year)
        return false;
    SYSTEMTIME calendar = calendar_;
    calendar.wYear = static_cast<WORD>(year);
    calendar.wMonth = static_cast<WORD>(month);
    // 31 March plus a month is 30 April, not a 31 April that the platform
    // refuses while the file time still says 31 March.
    calendar.wDay = static_cast<WORD>(std::min<int>(calendar.wDay, civil::daysInMonth(year, month)));
    return store_calendar(calendar);
}

bool DateTime::add_days(int n) { return add_ticks(units_per_day, n); }
bool DateTime::add_hours(int n) { return add_ticks(units_per_hour, n); }
bool DateTime::add_minutes(int n) { return add_ticks(units_per_minute, n); }
bool DateTime::add_seconds(int n) { return add_ticks(units_per_second, n); }

bool DateTime::add_ticks(std::int64_t units_per_step, int n)
{
    // The product can exceed 64 bits: 10,675,200 days are already too many.
    std::int64_t distance = 0;
    if (__builtin_mul_overflow(units_per_step, static_cast<std::int64_t>(n), &distance))
        return false;
    // Negating as unsigned is defined even for the most negative distance, which has no positive
    // signed counterpart.
    const std::uint64_t magnitude =
        distance < 0 ? 0 - static_cast<std::uint64_t>(distance) : static_cast<std::uint64_t>(distance);
    // The range is tested before anything is added or subtracted, because unsigned ticks would
    // wrap silently. Testing ticks_ against largest_ticks first keeps the subtraction in the last
    // test from wrapping too.
    if (distance < 0 ? ticks_ < magnitude : ticks_ > largest_ticks || magnitude > largest_ticks - ticks_)
        return false;
    return set_ticks(distance < 0 ? ticks_ - magnitude : ticks_ + magnitude);
}

int DateTime::compare(const DateTime& other) const
{
    // CompareFileTime compares the 64-bit values as unsigned, so moments less than a second apart
    // still differ.
    return static_cast<int>(CompareFileTime(&file_time_, &other.file_time_));
}

String DateTime::date_text() const
{
    String text;
    append_number(text, calendar_.wYear);
    append_two_digits(text, calendar_.wMonth);
    append_two_digits(text, calendar_.wDay);
    return text;
}

String DateTime::date_minutes_text() const
{
    String text = date_text() + u'T';
    append_two_digits(text, calendar_.wHour);
    append_two_digits(text, calendar_.wMinute);
    return text;
}

String DateTime::date_seconds_text() const
{
    String text = date_minutes_text();
    append_two_digits(text, calendar_.wSecond);
    return text;
}

String DateTime::readable_text() const
{
    String text;
    append_number(text, calendar_.wYear);
    const std::array<std::pair<char16_t, int>, 5> fields{{{u'-', calendar_.wMonth},
                                                          {u'-', calendar_.wDay},
                                                          {u' ', calendar_.wHour},
                                                          {u':', calendar_.wMinute},
                                                          {u':', calendar_.wSecond}}};
    for (const auto& [separator, value] : fields) {
        text += separator;
        append_two_digits(text, value);
    }
    return text;
}

String DateTime::locale_time_text() const { return locale_text(GetTimeFormatW, TIME_NOSECONDS, calendar_); }

String DateTime::locale_short_date_text() const { return locale_text(GetDateFormatW, DATE_SHORTDATE, calendar_); }

DateTime DateTime::parse_compact(const String& text)
{
    // Without a 'T', find gives npos and substr then takes the whole text as the date.
    const std::size_t t = text.find(u'T');
    const String date = text.substr(0, t);
    const String time = t == String::npos ? String() : text.substr(t + 1);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The size test comes first, as it keeps the fixed offsets 0, 4 and 6 inside the text.
    // "20060505" splits into 2006, 05 and 05.
    if (date.size() != 8 || !read_field(date, 0, 4, year) || !read_field(date, 4, 2, month) ||
        !read_field(date, 6, 2, day))
        return DateTime();
    if (!time.empty()) {
        if ((time.size() != 4 && time.size() != 6) || !read_field(time, 0, 2, hour) ||
            !read_field(time, 2, 2, minute) || (time.size() == 6 && !read_field(time, 4, 2, second)))
            return DateTime();
    }
    // Hour, minute and second are still 0 where the text gave none, so a date alone means
    // midnight.
    DateTime moment;
    if (!moment.set_date(year, month, day) || !moment.set_time(hour, minute, second))
        return DateTime();
    return moment;
}

bool DateTime::write(OctetStreamOut& out) const
{
    // Only the file time is recorded; read rebuilds calendar and ticks from it. The casts to int
    // keep the bit pattern.
    Stream::write_integer(out, static_cast<int>(file_time_.dwHighDateTime), 4);
    Stream::write_integer(out, static_cast<int>(file_time_.dwLowDateTime), 4);
    return out.ok();
}

bool DateTime::read(OctetStreamIn& in)
{
    const std::uint32_t high = Stream::read_integer(in, 4);
    const std::uint32_t low = Stream::read_integer(in, 4);
    if (!in.ok())
        return false;
    // The conversion is tried out first because set_file_time would keep a file time that the
    // platform rejects.
    const FILETIME file_time{low, high};
    SYSTEMTIME calendar;
    if (!FileTimeToSystemTime(&file_time, &calendar)) {
        in.add_error(u"DateTime::read - file time out of range");
        return false;
    }
    set_file_time(file_time);
    return true;
}

bool to_text(NarrowString& out, const DateTime& moment)
{
    String text;
    append_number(text, moment.year());
    for (int field : {moment.month(), moment.day(), moment.hour(), moment.minute(), moment.second()}) {
        text += u' ';
        append_two_digits(text, field);
    }
    // Digits and spaces are all ASCII, so narrowing each character loses nothing.
    out.append(text.begin(), text.end());
    return true;
}

const char16_t* from_text(DateTime& out, const char16_t* first, const char16_t* last)
{
    return read_six_numbers(out, first, last);
}

const char* from_text(DateTime& out, const char* first, const char* last) { return read_six_numbers(out, first, last); }
