/*
 * Turns a double into the text of a printf-style floating conversion. format_float settles
 * infinity and NaN first, then decimal_of expands the magnitude into decimal digits and a power of
 * ten, and the layout helpers work on that Decimal alone. Each layout rounds before it reads
 * digits, since a carry can move the exponent. The sign travels separately and never enters the
 * body. A second, independent function converts doubles to 64-bit integers.
 */
#include "platform/base/format_float.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

constexpr int significant_digits = 17;

// A decimal: digits d0 d1 d2 ... with value d0.d1d2... x 10^exponent.
// Digits past the stored ones are zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;

    char digit_at_power(int power) const
    {
        // For 123.45 the exponent is 2, so power 0 gives index 2, the digit 3, and power -1 gives
        // index 3, the digit 4.
        int index = exponent - power;
        if (index < 0 || index >= static_cast<int>(digits.size()))
            return '0';
        return digits[static_cast<std::size_t>(index)];
    }
};

// |value| to 17 significant digits, correctly rounded.
Decimal decimal_of(double magnitude)
{
    Decimal decimal;
    if (magnitude == 0.0) {
        decimal.digits = "0";
        return decimal;
    }
    // The longest text is 17 digits, a point, and e with a sign and three exponent digits, well
    // under 64. The value must be finite: inf or nan would have no e for memchr to find.
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant_digits - 1);
    const char* e = static_cast<const char*>(std::memchr(buffer, 'e', static_cast<std::size_t>(result.ptr - buffer)));
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.')
            decimal.digits.push_back(*p);
    // from_chars rejects a leading plus but accepts a minus, so only the plus is skipped.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, result.ptr, decimal.exponent);
    return decimal;
}

// Keeps the digits down to 10^lowest_power, rounding the first dropped
// digit half up, as the device's runtime rounds its decimal string.
Decimal round_to_power(const Decimal& decimal, int lowest_power)
{
    Decimal rounded;
    // The count of digits kept; it can be zero or less for small values. Rounding 0.5 to power 0
    // gives keep 0, the dropped 5 rounds up, and the carry yields 1.
    int keep = decimal.exponent - lowest_power + 1;
    if (decimal.digits == "0") {
        rounded.digits = "0";
        return rounded;
    }
    if (keep >= static_cast<int>(decimal.digits.size()))
        return decimal;
    if (keep < 0) {
        rounded.digits = "0";
        return rounded;
    }
    bool round_up = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    rounded.digits = decimal.digits.substr(0, static_cast<std::size_t>(keep));
    rounded.exponent = decimal.exponent;
    if (round_up) {
        int i = keep - 1;
        while (i >= 0 && rounded.digits[static_cast<std::size_t>(i)] == '9') {
            rounded.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++rounded.digits[static_cast<std::size_t>(i)];
        } else {
            // All kept digits were nines: 9.99 to one decimal goes from 99 to 100 with exponent 1,
            // which reads as 10.0.
            rounded.digits.insert(0, 1, '1');
            ++rounded.exponent;
        }
    }
    if (rounded.digits.empty() || rounded.digits.find_first_not_of('0') == std::string::npos) {
        rounded.digits = "0";
        rounded.exponent = 0;
    }
    return rounded;
}

std::string fixed_text(const Decimal& decimal, int precision, bool alternate)
{
    Decimal rounded = round_to_power(decimal, -precision);
    std::string text;
    int top = rounded.exponent > 0 ? rounded.exponent : 0;
    for (int power = top; power >= 0; --power)
        text.push_back(rounded.digit_at_power(power));
    if (precision > 0 || alternate)
        text.push_back('.');
    for (int power = -1; power >= -precision; --power)
        text.push_back(rounded.digit_at_power(power));
    return text;
}

std::string exponent_text(const Decimal& decimal, int precision, bool alternate, char letter)
{
    Decimal rounded = round_to_power(decimal, decimal.exponent - precision);
    std::string text;
    text.push_back(rounded.digit_at_power(rounded.exponent));
    if (precision > 0 || alternate)
        text.push_back('.');
    for (int i = 1; i <= precision; ++i)
        text.push_back(rounded.digit_at_power(rounded.exponent - i));
    text.push_back(letter);
    int exponent = rounded.digits == "0" ? 0 : rounded.exponent;
    text.push_back(exponent < 0 ? '-' : '+');
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return text + digits;
}

void drop_trailing_zeros(std::string& text)
{
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        return;
    std::size_t exponent = text.find_first_of("eE", point);
    std::size_t end = exponent == std::string::npos ? text.size() : exponent;
    std::size_t last = end;
    // Stops at the exponent or the end: 1.500e+010 becomes 1.5e+010, and 2.000 loses its point too
    // and becomes 2.
    while (last > point + 1 && text[last - 1] == '0')
        --last;
    if (last == point + 1)
        last = point;
    text.erase(last, end - last);
}

std::string general_text(const Decimal& decimal, int precision, bool alternate, bool upper)
{
    int significant = precision == 0 ? 1 : precision;
    // The notation is chosen from the rounded exponent: 999999.5 at precision 6 rounds to 1000000,
    // exponent 6, and so takes the exponent form, though its own exponent is 5. The text is then
    // built from the unrounded decimal, so that it is not rounded twice here.
    Decimal rounded = round_to_power(decimal, decimal.exponent - (significant - 1));
    int exponent = rounded.digits == "0" ? 0 : rounded.exponent;
    std::string text;
    if (exponent < -4 || exponent >= significant)
        text = exponent_text(decimal, significant - 1, alternate, upper ? 'E' : 'e');
    else
        text = fixed_text(decimal, significant - 1 - exponent, alternate);
    if (!alternate)
        drop_trailing_zeros(text);
    return text;
}

} // namespace

FloatText format_float(double value, const FloatStyle& style)
{
    FloatText text;
    // signbit also sees the minus of -0.0, which a comparison with zero would miss.
    text.negative = std::signbit(value);
    int precision = style.precision < 0 ? 6 : style.precision;
    if (std::isinf(value)) {
        text.finite = false;
        text.body = "1.#INF";
        return text;
    }
    if (std::isnan(value)) {
        text.finite = false;
        text.negative = false;
        text.body = "1.#QNAN";
        return text;
    }
    Decimal decimal = decimal_of(std::fabs(value));
    switch (style.conversion) {
    case 'e':
    case 'E': text.body = exponent_text(decimal, precision, style.alternate, style.conversion); break;
    case 'g':
    case 'G': text.body = general_text(decimal, precision, style.alternate, style.conversion == 'G'); break;
    default: text.body = fixed_text(decimal, precision, style.alternate); break;
    }
    return text;
}

std::int64_t double_to_integer_bits(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63, which int64_t cannot hold, so equality has to clamp as well;
    // casting it would be undefined.
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

} // namespace platform
