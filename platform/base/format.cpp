// The formatter: one engine over 8-bit and wide text. Numbers are rendered
// in ASCII first (the digits never depend on the host locale), then copied
// into the output's character type.
#include "platform/base/format.h"

#include "platform/base/codepage.h"
#include "platform/base/format_float.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

namespace platform {

// Gives 64 bits for any kind of argument, with text and pointers giving their address. Nothing is
// cut to the conversion's size here; cut_signed and cut_unsigned do that later. An unsigned value
// above the signed range keeps its bit pattern, so as_unsigned gets it back unchanged.
std::int64_t FormatArg::as_signed() const
{
    switch (kind_) {
    case Kind::Signed: return signed_;
    case Kind::Unsigned: return static_cast<std::int64_t>(unsigned_);
    case Kind::Floating: return double_to_integer_bits(floating_);
    case Kind::NarrowText:
    case Kind::WideText:
    case Kind::Pointer: return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(pointer()));
    }
    return 0;
}

std::uint64_t FormatArg::as_unsigned() const { return static_cast<std::uint64_t>(as_signed()); }

double FormatArg::as_double() const
{
    switch (kind_) {
    case Kind::Signed: return static_cast<double>(signed_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Floating: return floating_;
    // Text and pointers give zero here; unlike as_signed, this does not turn an address into a
    // number.
    default: return 0.0;
    }
}

const void* FormatArg::pointer() const
{
    switch (kind_) {
    case Kind::NarrowText: return narrow_;
    case Kind::WideText: return wide_;
    case Kind::Pointer: return pointer_;
    default: return nullptr;
    }
}

namespace {

enum class Size { Default, Short, Long, LongLong };

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    // -1 means that no precision was given, which differs from 0: %d of zero prints "0", but %.0d
    // of zero prints no digits.
    int precision = -1;
    Size size = Size::Default;
    bool wide_prefix = false;   // l or w: wide characters and strings
    bool narrow_prefix = false; // h: 8-bit characters and strings
};

// The device's int and long are 32 bits, short 16, __int64 64.
std::uint64_t cut_unsigned(std::uint64_t bits, Size size)
{
    switch (size) {
    case Size::Short: return static_cast<std::uint16_t>(bits);
    case Size::LongLong: return bits;
    // Long lands here together with Default, which makes %lu a 32-bit conversion even where the
    // host's long has 64 bits.
    default: return static_cast<std::uint32_t>(bits);
    }
}

// The cut comes before the sign is read: the bits 0xFFFFFFFF are -1 at the default size but
// 4294967295 with LongLong.
std::int64_t cut_signed(std::uint64_t bits, Size size)
{
    switch (size) {
    case Size::Short: return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    case Size::LongLong: return static_cast<std::int64_t>(bits);
    default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    }
}

// Pads `body` (sign or prefix first, then digits) to the width.
std::string pad_number(const std::string& prefix, const std::string& digits, const Spec& spec, bool zero_pad)
{
    std::size_t length = prefix.size() + digits.size();
    std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    if (length >= width)
        return prefix + digits;
    std::size_t fill = width - length;
    if (spec.left)
        return prefix + digits + std::string(fill, ' ');
    // Zeros go between the prefix and the digits, spaces before both: "-" and "42" at width 6
    // become "-00042" or "   -42". Left alignment is tested first and therefore wins over zeros.
    if (zero_pad)
        return prefix + std::string(fill, '0') + digits;
    return std::string(fill, ' ') + prefix + digits;
}

std::string render_integer(const FormatArg& arg, char conversion, const Spec& spec)
{
    std::uint64_t bits = arg.as_unsigned();
    bool is_signed = conversion == 'd' || conversion == 'i';
    bool negative = false;
    std::uint64_t magnitude;
    if (is_signed) {
        std::int64_t value = cut_signed(bits, spec.size);
        negative = value < 0;
        // The subtraction is done unsigned because the most negative 64-bit value has no positive
        // signed counterpart; here it correctly gives 2 to the power of 63.
        magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    } else {
        magnitude = cut_unsigned(bits, spec.size);
    }

    int base = 10;
    if (conversion == 'x' || conversion == 'X')
        base = 16;
    else if (conversion == 'o')
        base = 8;

    std::string digits;
    // Zero with an explicit precision of 0 has no digits at all; a sign asked for by a flag and
    // the padding to the width still appear.
    if (!(magnitude == 0 && spec.precision == 0)) {
        // The longest result is 22 digits, a 64-bit value in octal, so to_chars cannot run out of
        // room. It writes no terminator, hence the assignment up to result.ptr.
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
        digits.assign(buffer, result.ptr);
        if (conversion == 'X')
            for (char& c : digits)
                if (c >= 'a' && c <= 'f')
                    c = static_cast<char>(c - 'a' + 'A');
    }
    // For integers the precision is the least number of digits, and the sign does not count
    // towards it: %.3d of -7 gives "-007".
    if (spec.precision > 0 && digits.size() < static_cast<std::size_t>(spec.precision))
        digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');

    std::string prefix;
    if (is_signed) {
        if (negative)
            prefix = "-";
        else if (spec.plus)
            prefix = "+";
        else if (spec.space)
            prefix = " ";
    }
    // This must follow the precision step, since octal gets an extra zero only if none leads
    // already: 8 is "010" with %#o and "0010" with %#.4o. An empty digit string, from %#.0o of
    // zero, becomes "0". Hexadecimal zero gets no 0x.
    if (spec.alternate) {
        if (base == 16 && magnitude != 0)
            prefix += conversion == 'X' ? "0X" : "0x";
        else if (base == 8 && (digits.empty() || digits[0] != '0'))
            digits.insert(0, 1, '0');
    }
    // A given precision switches the 0 flag off, so %05.2d of 7 is padded with spaces to "   07".
    bool zero_pad = spec.zero && !spec.left && spec.precision < 0;
    return pad_number(prefix, digits, spec, zero_pad);
}

std::string render_floating(double value, char conversion, const Spec& spec)
{
    FloatStyle style;
    style.conversion = conversion;
    style.precision = spec.precision;
    style.alternate = spec.alternate;
    FloatText text = format_float(value, style);
    std::string prefix;
    if (text.negative)
        prefix = "-";
    else if (spec.plus)
        prefix = "+";
    else if (spec.space)
        prefix = " ";
    // Infinity and NaN are filled with spaces even under the 0 flag, since zeros in front of
    // "1.#INF" would look like part of a number.
    bool zero_pad = spec.zero && !spec.left && text.finite;
    return pad_number(prefix, text.body, spec, zero_pad);
}

std::string render_pointer(const FormatArg& arg, const Spec& spec)
{
    char buffer[32];
    auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(arg.pointer()));
    // pointer() is null for numbers, so an integer given to %p has its own value printed instead,
    // with all 64 bits and regardless of any size prefix.
    if (arg.kind() == FormatArg::Kind::Signed || arg.kind() == FormatArg::Kind::Unsigned)
        address = arg.as_unsigned();
    auto result = std::to_chars(buffer, buffer + sizeof buffer, address, 16);
    std::string digits(buffer, result.ptr);
    for (char& c : digits)
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    // Two digits for each byte of a host pointer: with 8-byte pointers 0x1A2B prints as
    // 0000000000001A2B. This is only a minimum; longer values are not cut.
    std::size_t width = sizeof(void*) * 2;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return pad_number("", digits, spec, false);
}

// Text of the output's character type from either kind of string argument.
template <class Char>
std::basic_string<Char> text_of(const FormatArg& arg, int precision)
{
    std::basic_string<Char> text;
    // In the loops below the limit is tested before the unit is read, so a text without a
    // terminator can be printed as long as the precision stays within it: %.3s reads no more than
    // three units.
    std::size_t limit = precision >= 0 ? static_cast<std::size_t>(precision) : SIZE_MAX;
    if (const char* narrow = arg.narrow_text()) {
        for (std::size_t i = 0; i < limit && narrow[i]; ++i) {
            if constexpr (std::is_same_v<Char, char>)
                text.push_back(narrow[i]);
            else
                text.push_back(wide_from_windows1252(static_cast<unsigned char>(narrow[i])));
        }
    } else if (const WCHAR* wide = arg.wide_text()) {
        for (std::size_t i = 0; i < limit && wide[i]; ++i) {
            if constexpr (std::is_same_v<Char, char>) {
                unsigned char byte;
                text.push_back(windows1252_from_wide(wide[i], &byte) ? static_cast<char>(byte) : '?');
            } else {
                text.push_back(wide[i]);
            }
        }
    } else {
        // A null string arrives here because both accessors returned null, and so does an untyped
        // pointer, which is never read as text. The precision applies here too: %.3s gives "(nu".
        const char* null_text = "(null)";
        for (std::size_t i = 0; i < limit && null_text[i]; ++i)
            text.push_back(static_cast<Char>(null_text[i]));
    }
    return text;
}

template <class Char>
void append_ascii(std::basic_string<Char>& out, const std::string& ascii)
{
    for (char c : ascii)
        out.push_back(static_cast<Char>(static_cast<unsigned char>(c)));
}

template <class Char>
void append_padded(std::basic_string<Char>& out, const std::basic_string<Char>& text, const Spec& spec)
{
    std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    // The sizes are unsigned, so the subtraction is made only when the text is shorter than the
    // width; otherwise it would wrap to a huge fill.
    std::size_t fill = text.size() < width ? width - text.size() : 0;
    Char pad = static_cast<Char>(spec.zero && !spec.left ? '0' : ' ');
    if (!spec.left)
        out.append(fill, pad);
    out += text;
    if (spec.left)
        out.append(fill, static_cast<Char>(' '));
}

// One character of the output type from a %c argument: `wide` tells
// whether the argument is a wide or an 8-bit character.
template <class Char>
Char character_of(const FormatArg& arg, bool wide)
{
    std::uint64_t bits = arg.as_unsigned();
    if constexpr (std::is_same_v<Char, char>) {
        // When the argument and the output have the same width the unit is copied as it is; the
        // Windows-1252 table is used only to cross from one width to the other.
        if (!wide)
            return static_cast<char>(static_cast<unsigned char>(bits));
        unsigned char byte;
        return windows1252_from_wide(static_cast<WCHAR>(bits), &byte) ? static_cast<char>(byte) : '?';
    } else {
        if (wide)
            return static_cast<WCHAR>(bits);
        return wide_from_windows1252(static_cast<unsigned char>(bits));
    }
}

template <class Char>
bool is_digit(Char c)
{
    return c >= '0' && c <= '9';
}

// A width or precision beyond this is taken as this, so that a bad format
// cannot ask for gigabytes of padding.
constexpr int largest_field = 100000;

template <class Char>
int read_count(const Char*& p)
{
    int count = 0;
    // Digits past the limit are still consumed, or they would be printed as text. The test before
    // the multiplication keeps count at 999999 or less, so it cannot overflow: "250000" is read
    // whole and then returned as 100000. Without any digit the result is 0.
    for (; is_digit(*p); ++p)
        if (count < largest_field)
            count = count * 10 + (*p - '0');
    return std::min(count, largest_field);
}

int count_argument(const FormatArg* arg)
{
    // A missing argument counts as 0. The cut to 32 bits lets an unsigned 0xFFFFFFFF act as -1,
    // which the caller takes as a negative width or precision.
    return arg ? static_cast<int>(cut_signed(arg->as_unsigned(), Size::Default)) : 0;
}

// Reads flags, width, precision and size prefix after a '%'; * takes its
// value from the next argument. Returns the position of the conversion
// character.
template <class Char, class TakeArgument>
const Char* parse_spec(const Char* p, Spec& spec, TakeArgument&& take)
{
    // Flags may come in any order and may repeat. A leading 0 has to be taken here, before the
    // width is read: in "%08d" it is the flag, and 8 is the width.
    for (;; ++p) {
        if (*p == '-')
            spec.left = true;
        else if (*p == '+')
            spec.plus = true;
        else if (*p == ' ')
            spec.space = true;
        else if (*p == '0')
            spec.zero = true;
        else if (*p == '#')
            spec.alternate = true;
        else
            break;
    }
    if (*p == '*') {
        ++p;
        // Arguments are taken in the order in which they are met, so "%*.*f" uses up the width,
        // then the precision, then the value.
        int width = count_argument(take());
        // A negative width means left alignment in its absolute value, so -5 acts like "%-5d".
        // INT_MIN is handled apart because its negation does not fit an int.
        if (width < 0) {
            spec.left = true;
            width = width == INT_MIN ? largest_field : -width;
        }
        spec.width = std::min(width, largest_field);
    } else {
        spec.width = read_count(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            ++p;
            int precision = count_argument(take());
            // A negative precision from an argument counts as none given, not as 0.
            spec.precision = precision < 0 ? -1 : std::min(precision, largest_field);
        } else {
            // A point without digits gives precision 0, as read_count then returns 0.
            spec.precision = read_count(p);
        }
    }
    // Size prefixes.
    if (*p == 'h') {
        spec.size = Size::Short;
        spec.narrow_prefix = true;
        ++p;
    } else if (*p == 'l') {
        ++p;
        spec.wide_prefix = true;
        if (*p == 'l') {
            spec.size = Size::LongLong;
            ++p;
        } else {
            spec.size = Size::Long;
        }
    } else if (*p == 'L') {
        ++p;
    } else if (*p == 'w') {
        spec.wide_prefix = true;
        ++p;
    } else if (*p == 'I') {
        if (p[1] == '6' && p[2] == '4') {
            spec.size = Size::LongLong;
            p += 3;
        } else if (p[1] == '3' && p[2] == '2') {
            spec.size = Size::Default;
            p += 3;
        } else {
            ++p;
        }
    }
    return p;
}

template <class Char>
std::basic_string<Char> format_any(const Char* format, std::span<const FormatArg> args)
{
    constexpr bool wide_output = !std::is_same_v<Char, char>;
    std::basic_string<Char> out;
    if (!format)
        return out;
    std::size_t next_arg = 0;
    // Hands out the arguments one by one, and null once they are used up. Every caller has to
    // handle null; the pointers stay valid because args outlives the loop.
    auto take = [&]() -> const FormatArg* { return next_arg < args.size() ? &args[next_arg++] : nullptr; };

    const Char* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        ++p;
        Spec spec;
        p = parse_spec(p, spec, take);
        Char conversion = *p;
        // A format that ends inside a conversion stops here, before p could step over the
        // terminator; the unfinished conversion prints nothing.
        if (conversion == 0)
            break;
        ++p;
        switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (const FormatArg* arg = take()) {
                if (arg->kind() == FormatArg::Kind::Floating) {
                    FormatArg truncated(arg->as_signed());
                    append_ascii(out, render_integer(truncated, static_cast<char>(conversion), spec));
                } else {
                    append_ascii(out, render_integer(*arg, static_cast<char>(conversion), spec));
                }
            }
            break;
        case 'f':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (const FormatArg* arg = take())
                append_ascii(out, render_floating(arg->as_double(), static_cast<char>(conversion), spec));
            break;
        case 'c':
        case 'C':
            if (const FormatArg* arg = take()) {
                // %c is the output's own width unless a prefix says
                // otherwise; %C is the other width.
                bool wide = wide_output;
                // The type of the argument decides first, so a char given to %C in a wide format
                // is still treated as 8-bit. Only plain integers follow the prefix and then the
                // letter: in a wide format 0x80 under %C is a Windows-1252 byte and prints the
                // euro sign.
                if (arg->char_width() != FormatArg::CharWidth::None)
                    wide = arg->char_width() == FormatArg::CharWidth::Wide;
                else if (spec.wide_prefix)
                    wide = true;
                else if (spec.narrow_prefix)
                    wide = false;
                else if (conversion == 'C')
                    wide = !wide_output;
                Spec text_spec = spec;
                text_spec.zero = false;
                // The string is built with an explicit length of one, so a zero character still
                // counts as one unit and reaches the output.
                append_padded(out, std::basic_string<Char>(1, character_of<Char>(*arg, wide)), text_spec);
            }
            break;
        case 's':
        case 'S':
            if (const FormatArg* arg = take()) {
                Spec text_spec = spec;
                text_spec.zero = false;
                // A number given for a string is shown as %d or %g would
                // show it rather than read as an address.
                if (arg->kind() == FormatArg::Kind::Signed || arg->kind() == FormatArg::Kind::Unsigned) {
                    std::basic_string<Char> text;
                    // The fresh Spec drops the caller's precision, flags and size: %.2s of 12345
                    // shows all five digits, and the value is taken as 32 bits. Width and left
                    // alignment still apply through text_spec.
                    append_ascii(text, render_integer(*arg, 'd', Spec{}));
                    append_padded(out, text, text_spec);
                } else if (arg->kind() == FormatArg::Kind::Floating) {
                    std::basic_string<Char> text;
                    append_ascii(text, render_floating(arg->as_double(), 'g', Spec{}));
                    append_padded(out, text, text_spec);
                } else {
                    append_padded(out, text_of<Char>(*arg, spec.precision), text_spec);
                }
            }
            break;
        case 'p':
            if (const FormatArg* arg = take())
                append_ascii(out, render_pointer(*arg, spec));
            break;
        // The argument is used up although nothing is stored, so that the conversions after it
        // still get their own arguments.
        case 'n': take(); break;
        default:
            // '%' and any character without a meaning print themselves.
            out.push_back(conversion);
            break;
        }
    }
    return out;
}

template <class Char>
int copy_out(const std::basic_string<Char>& text, Char* buffer, std::size_t capacity)
{
    // Without room for even a terminator nothing is written. This test also keeps the capacity - 1
    // below from wrapping at 0.
    if (!buffer || capacity == 0)
        return -1;
    // Strictly less, because the terminator needs a unit as well: five characters in a capacity of
    // 5 are cut to four plus the terminator, and the result is -1.
    if (text.size() < capacity) {
        std::memcpy(buffer, text.data(), text.size() * sizeof(Char));
        buffer[text.size()] = 0;
        return static_cast<int>(text.size());
    }
    std::memcpy(buffer, text.data(), (capacity - 1) * sizeof(Char));
    buffer[capacity - 1] = 0;
    return -1;
}

template <class Char>
int copy_out_counted(const std::basic_string<Char>& text, Char* buffer, std::size_t count)
{
    if (!buffer)
        return -1;
    // With count 5, "abcd" is stored with its terminator and returns 4, "abcde" fills the buffer
    // without one and returns 5, and "abcdef" stores five units and returns -1. Callers must not
    // rely on a terminator unless the result is below count.
    std::size_t n = text.size() < count ? text.size() : count;
    std::memcpy(buffer, text.data(), n * sizeof(Char));
    if (text.size() < count)
        buffer[text.size()] = 0;
    return text.size() <= count ? static_cast<int>(text.size()) : -1;
}

} // namespace

// The arguments hold bare pointers to their strings, which must stay alive until this returns; the
// result is a copy and refers to none of them. A null format gives an empty text.
std::u16string format_wide(const WCHAR* format, std::span<const FormatArg> args)
{
    return format_any<WCHAR>(format, args);
}

std::string format_narrow(const char* format, std::span<const FormatArg> args)
{
    return format_any<char>(format, args);
}

int copy_formatted(const std::u16string& text, WCHAR* buffer, std::size_t capacity)
{
    return copy_out(text, buffer, capacity);
}

int copy_formatted(const std::string& text, char* buffer, std::size_t capacity)
{
    return copy_out(text, buffer, capacity);
}

int copy_formatted_counted(const std::u16string& text, WCHAR* buffer, std::size_t count)
{
    return copy_out_counted(text, buffer, count);
}

int copy_formatted_counted(const std::string& text, char* buffer, std::size_t count)
{
    return copy_out_counted(text, buffer, count);
}

} // namespace platform
