/*
 * Supplies the C runtime's wide-string calls for 16-bit characters, plus number parsing and
 * printing. Bounded and unbounded comparisons share one loop, with SIZE_MAX as no bound.
 * parse_double and parse_integer do the reading; the wcsto calls map what was consumed to the end
 * pointer, and out-of-range input gives a limiting value and sets errno. The printing calls funnel
 * into unsigned_to_text. Strings must be non-null and terminated unless a count bounds them, and
 * the caller provides buffers with enough room.
 */
#include "platform/base/wide_string.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// Counts 16-bit units, so a surrogate pair counts as two.
std::size_t wcslen(const WCHAR* s)
{
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

std::size_t wcsnlen(const WCHAR* s, std::size_t max_count)
{
    std::size_t n = 0;
    // The count is tested first, so s[max_count] is never read.
    while (n < max_count && s[n])
        ++n;
    return n;
}

WCHAR* wcscpy(WCHAR* destination, const WCHAR* source)
{
    WCHAR* d = destination;
    while ((*d++ = *source++) != 0) {
    }
    return destination;
}

WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count)
{
    std::size_t i = 0;
    for (; i < count && source[i]; ++i)
        destination[i] = source[i];
    // Fills the rest with zeros. When the source has count units or more nothing is added, so abcd
    // with count 3 leaves abc unterminated.
    for (; i < count; ++i)
        destination[i] = 0;
    return destination;
}

WCHAR* wcscat(WCHAR* destination, const WCHAR* source)
{
    wcscpy(destination + wcslen(destination), source);
    return destination;
}

WCHAR* wcsncat(WCHAR* destination, const WCHAR* source, std::size_t count)
{
    WCHAR* d = destination + wcslen(destination);
    std::size_t i = 0;
    for (; i < count && source[i]; ++i)
        d[i] = source[i];
    // The terminator is added on top of count, so the destination needs room for count + 1 more
    // units.
    d[i] = 0;
    return destination;
}

int wcscmp(const WCHAR* a, const WCHAR* b) { return wcsncmp(a, b, SIZE_MAX); }

int wcsncmp(const WCHAR* a, const WCHAR* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
        // The units are equal here, so testing one string finds the end of both.
        if (!a[i])
            return 0;
    }
    return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) { return _wcsnicmp(a, b, SIZE_MAX); }

// Compares the lower-case forms, as the device's runtime does, so that '_'
// sorts before letters.
int _wcsnicmp(const WCHAR* a, const WCHAR* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        WCHAR x = towlower(a[i]);
        WCHAR y = towlower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
    return 0;
}

const WCHAR* wcschr(const WCHAR* s, WCHAR c)
{
    for (;; ++s) {
        // Matching comes before the end test, so searching for 0 returns the terminator itself.
        if (*s == c)
            return s;
        if (!*s)
            return nullptr;
    }
}

// The cast to const selects the other overload; without it this would call itself.
WCHAR* wcschr(WCHAR* s, WCHAR c) { return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(s), c)); }

const WCHAR* wcsrchr(const WCHAR* s, WCHAR c)
{
    const WCHAR* found = nullptr;
    for (;; ++s) {
        if (*s == c)
            found = s;
        if (!*s)
            return found;
    }
}

WCHAR* wcsrchr(WCHAR* s, WCHAR c) { return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(s), c)); }

const WCHAR* wcsstr(const WCHAR* s, const WCHAR* pattern)
{
    if (!*pattern)
        return s;
    std::size_t length = wcslen(pattern);
    for (; *s; ++s)
        if (*s == *pattern && wcsncmp(s, pattern, length) == 0)
            return s;
    return nullptr;
}

WCHAR* wcsstr(WCHAR* s, const WCHAR* pattern)
{
    return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(s), pattern));
}

const WCHAR* wcspbrk(const WCHAR* s, const WCHAR* set)
{
    for (; *s; ++s)
        if (wcschr(set, *s))
            return s;
    return nullptr;
}

WCHAR* wcspbrk(WCHAR* s, const WCHAR* set) { return const_cast<WCHAR*>(wcspbrk(static_cast<const WCHAR*>(s), set)); }

std::size_t wcsspn(const WCHAR* s, const WCHAR* set)
{
    std::size_t n = 0;
    // s[n] must be tested first: wcschr finds 0 in any set, and the loop would run past the end.
    while (s[n] && wcschr(set, s[n]))
        ++n;
    return n;
}

std::size_t wcscspn(const WCHAR* s, const WCHAR* set)
{
    std::size_t n = 0;
    while (s[n] && !wcschr(set, s[n]))
        ++n;
    return n;
}

WCHAR* _wcslwr(WCHAR* s)
{
    for (WCHAR* p = s; *p; ++p)
        *p = towlower(*p);
    return s;
}

WCHAR* _wcsupr(WCHAR* s)
{
    for (WCHAR* p = s; *p; ++p)
        *p = towupper(*p);
    return s;
}

namespace platform {
namespace {

template <class Char>
bool is_ascii_digit(Char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number syntax of the C runtime's "C" locale: optional sign,
// digits with an optional '.', an optional exponent that counts only when
// it has digits. No hexadecimal, infinity or NaN forms.
template <class Char>
double parse_double_any(const Char* s, std::size_t* consumed)
{
    // Blanks are not skipped here; callers that allow them must move s first.
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    // from_chars reads only 8-bit text, so the accepted characters are copied over; the sign is
    // kept aside.
    std::string ascii;
    std::size_t mantissa_digits = 0;
    while (is_ascii_digit(s[i])) {
        ascii.push_back(static_cast<char>(s[i++]));
        ++mantissa_digits;
    }
    if (s[i] == '.') {
        std::size_t point = i++;
        ascii.push_back('.');
        while (is_ascii_digit(s[i])) {
            ascii.push_back(static_cast<char>(s[i++]));
            ++mantissa_digits;
        }
        if (mantissa_digits == 0)
            i = point;
    }
    // A sign or point without digits is no number and consumes nothing.
    if (mantissa_digits == 0) {
        if (consumed)
            *consumed = 0;
        return 0.0;
    }
    if (s[i] == 'e' || s[i] == 'E') {
        // j looks ahead so that i moves only when the exponent has digits: 2e+ gives 2 and
        // consumes one character.
        std::size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-')
            ++j;
        if (is_ascii_digit(s[j])) {
            ascii.push_back('e');
            if (s[i + 1] == '-')
                ascii.push_back('-');
            i = j;
            while (is_ascii_digit(s[i]))
                ascii.push_back(static_cast<char>(s[i++]));
        }
    }
    if (consumed)
        *consumed = i;

    double value = 0.0;
    auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: tell which from the power of ten of the
        // first significant digit.
        std::size_t e = ascii.find('e');
        long exponent = 0;
        if (e != std::string::npos)
            std::from_chars(ascii.data() + e + 1, ascii.data() + ascii.size(), exponent);
        std::string mantissa = ascii.substr(0, e);
        std::size_t point = mantissa.find('.');
        if (point == std::string::npos)
            point = mantissa.size();
        std::size_t first = mantissa.find_first_of("123456789");
        // For 0.001 the point is at 1 and the first nonzero digit at 4, giving -3; with e-400 the
        // sum is -403 and the result 0. 1e400 gives 0 + 400 and so HUGE_VAL.
        long order = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
        value = order + exponent >= 0 ? HUGE_VAL : 0.0;
        errno = ERANGE;
    }
    // Applied last, so -0 keeps its sign and overflow can give -HUGE_VAL.
    return negative ? -value : value;
}

int digit_in_base(WCHAR c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    // Above the highest base, 36, so it fails every digit test.
    return 99;
}

// wcstol and wcstoul: reads the magnitude, reports overflow of `limit`.
struct ParsedInteger {
    bool negative = false;
    bool overflow = false;
    // Meaningless once overflow is set, as later digits may still change it.
    std::uint64_t magnitude = 0;
    // Counted from the start of the text, blanks and sign included; 0 when no digit was read.
    std::size_t consumed = 0;
};

// Works in 64 bits: while limit fits 32 bits, limit times 36 plus a digit cannot wrap.
ParsedInteger parse_integer(const WCHAR* s, int base, std::uint64_t limit)
{
    ParsedInteger parsed;
    // A bad base reads nothing, so the callers return 0 with end at s.
    if (base < 0 || base == 1 || base > 36)
        return parsed;
    std::size_t i = 0;
    while (iswspace(s[i]))
        ++i;
    if (s[i] == u'+' || s[i] == u'-')
        parsed.negative = s[i++] == u'-';
    // 0x counts as a prefix only before a hexadecimal digit; otherwise the 0 is read as a number
    // and the x ends it.
    if ((base == 0 || base == 16) && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X') &&
        digit_in_base(s[i + 2]) < 16) {
        i += 2;
        base = 16;
    } else if (base == 0) {
        base = s[i] == u'0' ? 8 : 10;
    }
    std::size_t first = i;
    // Goes on after overflow, so that end lands past the whole number.
    while (digit_in_base(s[i]) < base) {
        std::uint64_t next =
            parsed.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit_in_base(s[i]));
        if (next > limit)
            parsed.overflow = true;
        else
            parsed.magnitude = next;
        ++i;
    }
    if (i > first)
        parsed.consumed = i;
    return parsed;
}

} // namespace

double parse_double(const char* s, std::size_t* consumed) { return parse_double_any(s, consumed); }

double parse_double(const WCHAR* s, std::size_t* consumed) { return parse_double_any(s, consumed); }

} // namespace platform

double wcstod(const WCHAR* s, WCHAR** end)
{
    std::size_t i = 0;
    while (iswspace(s[i]))
        ++i;
    std::size_t consumed = 0;
    double value = platform::parse_double(s + i, &consumed);
    // When nothing was read, end goes back to s, before the blanks skipped above.
    if (end)
        *end = const_cast<WCHAR*>(consumed ? s + i + consumed : s);
    return value;
}

LONG wcstol(const WCHAR* s, WCHAR** end, int base)
{
    // The limit is one above the largest positive LONG, so that -2147483648 fits; the test below
    // turns away the same magnitude without a minus.
    auto parsed = platform::parse_integer(s, base, 0x80000000u);
    if (end)
        *end = const_cast<WCHAR*>(s + parsed.consumed);
    if (parsed.overflow || (!parsed.negative && parsed.magnitude > 0x7FFFFFFFu)) {
        errno = ERANGE;
        return parsed.negative ? INT32_MIN : INT32_MAX;
    }
    return parsed.negative ? static_cast<LONG>(0 - parsed.magnitude) : static_cast<LONG>(parsed.magnitude);
}

ULONG wcstoul(const WCHAR* s, WCHAR** end, int base)
{
    auto parsed = platform::parse_integer(s, base, 0xFFFFFFFFu);
    if (end)
        *end = const_cast<WCHAR*>(s + parsed.consumed);
    // Overflow wins over a minus sign, while -1 is in range and wraps to 0xFFFFFFFF.
    if (parsed.overflow) {
        errno = ERANGE;
        return 0xFFFFFFFFu;
    }
    ULONG value = static_cast<ULONG>(parsed.magnitude);
    return parsed.negative ? 0u - value : value;
}

int _wtoi(const WCHAR* s) { return wcstol(s, nullptr, 10); }

LONG _wtol(const WCHAR* s) { return wcstol(s, nullptr, 10); }

double _wtof(const WCHAR* s) { return wcstod(s, nullptr); }

namespace {

template <class Char>
Char* unsigned_to_text(std::uint32_t value, bool negative, Char* buffer, int radix)
{
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    // Radix 2 needs the most, 32 digits, so the caller's buffer must then hold 33 units.
    char digits[40];
    auto result = std::to_chars(digits, digits + sizeof digits, value, radix);
    Char* out = buffer;
    if (negative)
        *out++ = '-';
    for (const char* p = digits; p < result.ptr; ++p)
        *out++ = static_cast<Char>(*p);
    *out = 0;
    return buffer;
}

template <class Char>
Char* signed_to_text(std::int32_t value, Char* buffer, int radix)
{
    // Only radix 10 shows a minus: -1 in radix 16 is ffffffff. Subtracting as unsigned also
    // handles INT32_MIN, whose magnitude no int32_t can hold.
    if (radix == 10 && value < 0)
        return unsigned_to_text(0u - static_cast<std::uint32_t>(value), true, buffer, radix);
    return unsigned_to_text(static_cast<std::uint32_t>(value), false, buffer, radix);
}

} // namespace

WCHAR* _itow(int value, WCHAR* buffer, int radix) { return signed_to_text(value, buffer, radix); }
WCHAR* _ltow(LONG value, WCHAR* buffer, int radix) { return signed_to_text(value, buffer, radix); }
WCHAR* _ultow(ULONG value, WCHAR* buffer, int radix) { return unsigned_to_text(value, false, buffer, radix); }
char* _itoa(int value, char* buffer, int radix) { return signed_to_text(value, buffer, radix); }
char* _ltoa(LONG value, char* buffer, int radix) { return signed_to_text(value, buffer, radix); }
char* _ultoa(ULONG value, char* buffer, int radix) { return unsigned_to_text(value, false, buffer, radix); }

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, SIZE_MAX); }

int _strnicmp(const char* a, const char* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned bytes make codes above 127 sort after ASCII. Only A to Z are folded, whatever
        // the locale.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
    return 0;
}
