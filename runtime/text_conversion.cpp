/*
 * Turns text into numbers, numbers into text, and text of one character width into the other.
 * Conversions that change the width end in narrow_to_wide or wide_to_narrow, which share
 * convert_sized for sizing and failure. The number readers for both widths are instances of
 * read_integer and read_real, and both of these begin with read_sign. The position a reader
 * returns is where its caller goes on reading. Numbers are rendered as narrow text first, so a
 * caller that needs UTF-16 converts the result afterwards.
 */
#include "runtime/text_conversion.h"

#include "runtime/character_class.h"
#include "runtime/text_readers.h"

#include "platform/base/codepage.h"
#include "platform/base/format.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <type_traits>

namespace {

// Runs a code-page conversion twice: once to learn the size of the result,
// once into a buffer of that size. The out text changes only on success.
template <class Out, class Convert>
bool convert_sized(int count, Out& out, Convert convert)
{
    // The platform calls take a count of -1 to mean null-terminated text, so a negative count must
    // not reach them.
    if (count < 0)
        return false;
    // The platform calls reject a count of 0 and also report failure as 0, so empty text has to
    // succeed before they are reached.
    if (count == 0) {
        out.clear();
        return true;
    }
    const int needed = convert(nullptr, 0);
    if (needed <= 0)
        return false;
    Out converted(static_cast<std::size_t>(needed), typename Out::value_type());
    const int produced = convert(converted.data(), needed);
    if (produced <= 0)
        return false;
    // Drops the tail of the buffer should the second call write fewer units than the probe
    // announced.
    converted.resize(static_cast<std::size_t>(produced));
    out = std::move(converted);
    return true;
}

} // namespace

bool narrow_to_wide(const char* bytes, int count, String& out)
{
    return convert_sized(count, out, [&](char16_t* units, int capacity) {
        return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, bytes, count, units, capacity);
    });
}

bool wide_to_narrow(const char16_t* units, int count, NarrowString& out)
{
    // The size probe gives the longest result, so text whose characters
    // take more bytes than units still fits.
    return convert_sized(count, out, [&](char* bytes, int capacity) {
        return WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, units, count, bytes, capacity, nullptr, nullptr);
    });
}

namespace {

// Blanks, then one optional sign. Null when the range holds nothing more;
// otherwise the position after the sign.
template <class Char>
const Char* read_sign(const Char* first, const Char* last, bool& negative)
{
    const Char* p = skip_blanks(first, last);
    if (p == last)
        return nullptr;
    negative = false;
    // Blanks after the sign are not skipped: for "- 5" the position returned is that of the blank,
    // where the caller then finds no digit.
    if (*p == Char('-') || *p == Char('+')) {
        negative = *p == Char('-');
        ++p;
        if (p == last)
            return nullptr;
    }
    return p;
}

// The arithmetic is unsigned, so a value too large for the target wraps
// instead of overflowing.
template <class Signed, class Char>
const Char* read_integer(Signed& out, const Char* first, const Char* last)
{
    using Unsigned = std::make_unsigned_t<Signed>;
    bool negative = false;
    const Char* p = read_sign(first, last, negative);
    if (p == nullptr)
        return nullptr;
    const Char* digits = p;
    Unsigned value = 0;
    // The first non-digit ends the number without failing it: "12ab" gives 12 and the position of
    // the 'a'. In 32 bits "4294967297" wraps to 1.
    for (; p != last && is_digit(*p); ++p)
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(digit_value(*p)));
    if (p == digits) {
        out = 0;
        return nullptr;
    }
    // Negating the unsigned magnitude also reaches the lowest value: in 32 bits "-2147483648" has
    // the magnitude 2147483648, which no int holds, but 0 minus it keeps the same bits and they
    // read as -2147483648.
    if (negative)
        value = static_cast<Unsigned>(Unsigned(0) - value);
    out = static_cast<Signed>(value);
    return p;
}

// Builds the magnitude first and applies the sign last: "-2.5" gives 2, adds 5 * 0.1 and is then
// negated. One digit on either side of the point is enough, so ".5" and "5." are both numbers.
template <class Char>
const Char* read_real(double& out, const Char* first, const Char* last)
{
    bool negative = false;
    const Char* p = read_sign(first, last, negative);
    if (p == nullptr)
        return nullptr;
    bool any_digit = false;
    double value = 0.0;
    for (; p != last && is_digit(*p); ++p) {
        value = value * 10.0 + digit_value(*p);
        any_digit = true;
    }
    if (p != last && *p == Char('.')) {
        double weight = 0.1;
        for (++p; p != last && is_digit(*p); ++p) {
            value += digit_value(*p) * weight;
            weight *= 0.1;
            any_digit = true;
        }
    } else if (p != last && (*p == Char('e') || *p == Char('E'))) {
        int exponent = 0;
        // The exponent is read into a local, so out is still untouched if it turns out bad. For
        // "2e3" the value 2 and the exponent 3 give 2000, and reading resumes after the 3.
        const Char* after = read_integer(exponent, p + 1, last);
        if (after == nullptr)
            return nullptr;
        value = times_power_of_ten(value, exponent);
        p = after;
    }
    // Reached by "." and by "e5", whose exponent is well formed but has no digit before it.
    if (!any_digit) {
        out = 0.0;
        return nullptr;
    }
    out = negative ? -value : value;
    return p;
}

// Void pointers let one function serve both widths: a range of 6 octets counts as 6 units of size
// 1 or 3 units of size 2.
int count_of(const void* first, const void* last, std::size_t unit)
{
    return static_cast<int>((static_cast<const char*>(last) - static_cast<const char*>(first)) /
                            static_cast<std::ptrdiff_t>(unit));
}

// Capacity must cover the longest value, because the error code of to_chars is not looked at. A
// 32-bit int needs at most 11 characters and a 64-bit long 20, well within the 36 and 68 used
// below. No null is written, so the length comes from the end pointer.
template <class Integer, std::size_t Capacity>
NumberText<Capacity> integer_text(Integer value)
{
    char digits[Capacity];
    const auto result = std::to_chars(digits, digits + Capacity, value);
    return NumberText<Capacity>(NarrowText(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// The mapping sees one unit at a time, so the two halves of a surrogate pair are mapped
// separately.
template <class Mapping>
String map_units(const String& text, Mapping mapping)
{
    String mapped(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        mapped[i] = mapping(text[i]);
    return mapped;
}

} // namespace

const char16_t* from_text(int& out, const char16_t* first, const char16_t* last)
{
    return read_integer(out, first, last);
}

const char* from_text(int& out, const char* first, const char* last) { return read_integer(out, first, last); }

const char16_t* from_text(std::int64_t& out, const char16_t* first, const char16_t* last)
{
    return read_integer(out, first, last);
}

const char* from_text(std::int64_t& out, const char* first, const char* last) { return read_integer(out, first, last); }

const char16_t* from_text(double& out, const char16_t* first, const char16_t* last)
{
    return read_real(out, first, last);
}

const char* from_text(double& out, const char* first, const char* last) { return read_real(out, first, last); }

const char16_t* from_text(String& out, const char16_t* first, const char16_t* last)
{
    out.assign(first, last);
    return last;
}

// An empty range takes the zero-count path of convert_sized, so it empties out and counts as
// success.
const char* from_text(String& out, const char* first, const char* last)
{
    return narrow_to_wide(first, count_of(first, last, 1), out) ? last : nullptr;
}

const char16_t* from_text(NarrowString& out, const char16_t* first, const char16_t* last)
{
    return wide_to_narrow(first, count_of(first, last, sizeof(char16_t)), out) ? last : nullptr;
}

const char* from_text(NarrowString& out, const char* first, const char* last)
{
    out.assign(first, last);
    return last;
}

bool from_text(String& out, const String& in)
{
    out = in;
    return true;
}

bool from_text(String& out, const NarrowString& in)
{
    return narrow_to_wide(in.data(), static_cast<int>(in.size()), out);
}

bool from_text(NarrowString& out, const String& in)
{
    return wide_to_narrow(in.data(), static_cast<int>(in.size()), out);
}

IntText to_text(int value) { return integer_text<int, 36>(value); }

LongText to_text(long value) { return integer_text<long, 68>(value); }

DoubleText to_text(double value)
{
    // The longest result is that of the largest negative double: a sign, 309 digits, the point and
    // six decimals make 317 characters, 318 with the null. More decimals would need a larger
    // buffer.
    char text[320];
    sprintf(text, "%f", value);
    return DoubleText(NarrowText(text));
}

// Both coordinates are rendered as int, so (3, -4) becomes "3 -4".
PointText to_text(Point point)
{
    const IntText x = to_text(static_cast<int>(point.x));
    const IntText y = to_text(static_cast<int>(point.y));
    NarrowString text(x.view());
    text += ' ';
    text += y.view();
    return PointText(text);
}

double times_power_of_ten(double x, int n) { return x * std::pow(10.0, n); }

String to_lower(const String& text)
{
    return map_units(text, [](char16_t c) { return static_cast<char16_t>(towlower(c)); });
}

String to_upper(const String& text)
{
    return map_units(text, [](char16_t c) { return static_cast<char16_t>(towupper(c)); });
}
