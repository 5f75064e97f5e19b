// The scanner behind swscanf and sscanf: one engine over 8-bit and wide
// input, reading numbers as the "C" locale does whatever the host's is.
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/hex_digit.h"
#include "platform/base/wide_string.h"

#include <cstring>

namespace platform {

// Keeps the low bytes of the value, so one 64-bit result serves signed and unsigned targets of
// each size: -1 arrives as all ones and stays -1 in 16 bits. Sizes other than 1, 2 and 4 write
// eight bytes.
void ScanArg::store_integer(std::uint64_t bits) const
{
    switch (size_) {
    case 1: {
        auto v = static_cast<std::uint8_t>(bits);
        std::memcpy(target_, &v, 1);
        break;
    }
    case 2: {
        auto v = static_cast<std::uint16_t>(bits);
        std::memcpy(target_, &v, 2);
        break;
    }
    case 4: {
        auto v = static_cast<std::uint32_t>(bits);
        std::memcpy(target_, &v, 4);
        break;
    }
    default: std::memcpy(target_, &bits, 8); break;
    }
}

void ScanArg::store_double(double value) const
{
    // Any size but that of float is written as a full double.
    if (size_ == sizeof(float)) {
        auto v = static_cast<float>(value);
        std::memcpy(target_, &v, sizeof v);
    } else {
        std::memcpy(target_, &value, sizeof value);
    }
}

namespace {

template <class Char>
bool is_blank(Char c)
{
    // Tab to carriage return are the codes 9 to 13; comparing directly keeps the host's locale
    // out.
    if constexpr (std::is_same_v<Char, char>)
        return c == ' ' || (c >= '\t' && c <= '\r');
    else
        return iswspace(c) != 0;
}

// Bounds the hexadecimal digit by the base, so 8 ends an octal number and a ends a decimal one.
int digit_value(unsigned c, int base)
{
    const int d = hex_digit_value(c);
    return d >= 0 && d < base ? d : -1;
}

// A scan set of %[...]: units listed, ranges a-z, negated with ^.
template <class Char>
struct ScanSet {
    bool negated = false;
    // A single unit is stored as a range of itself: a-cx becomes the pairs a, c and x, x.
    std::basic_string<Char> members; // pairs: low, high

    bool contains(Char c) const
    {
        bool found = false;
        for (std::size_t i = 0; i + 1 < members.size(); i += 2)
            if (c >= members[i] && c <= members[i + 1])
                found = true;
        return found != negated;
    }
};

// Reads from just after the [ and returns the position after the closing ], or the terminator when
// the set is left open.
template <class Char>
const Char* parse_scan_set(const Char* p, ScanSet<Char>& set)
{
    if (*p == '^') {
        set.negated = true;
        ++p;
    }
    const Char* start = p;
    // A ] in first place, also right after ^, is a member and does not close the set.
    while (*p && (*p != ']' || p == start)) {
        Char low = *p++;
        Char high = low;
        // A - that is first or last stands for itself; only between two units does it make a
        // range.
        if (*p == '-' && p[1] && p[1] != ']') {
            high = p[1];
            p += 2;
            if (high < low)
                std::swap(low, high);
        }
        set.members.push_back(low);
        set.members.push_back(high);
    }
    return *p == ']' ? p + 1 : p;
}

// Stores one unit of input into a text target of either width.
template <class Char>
void store_unit(const ScanArg& target, std::size_t index, Char c)
{
    // The target's own kind decides the width, so text converts between Windows-1252 and UTF-16
    // when input and target differ.
    if (target.kind() == ScanArg::Kind::WideText) {
        if constexpr (std::is_same_v<Char, char>)
            target.wide_text()[index] = wide_from_windows1252(static_cast<unsigned char>(c));
        else
            target.wide_text()[index] = c;
    } else {
        if constexpr (std::is_same_v<Char, char>) {
            target.narrow_text()[index] = c;
        } else {
            // A wide unit with no Windows-1252 form is stored as a question mark.
            unsigned char byte;
            target.narrow_text()[index] = windows1252_from_wide(c, &byte) ? static_cast<char>(byte) : '?';
        }
    }
}

template <class Char>
void terminate(const ScanArg& target, std::size_t index)
{
    if (target.kind() == ScanArg::Kind::WideText)
        target.wide_text()[index] = 0;
    else
        target.narrow_text()[index] = 0;
}

bool is_text(const ScanArg& target)
{
    return target.kind() == ScanArg::Kind::WideText || target.kind() == ScanArg::Kind::NarrowText;
}

// Walks the format once, moving pos through the input and taking one target for each conversion
// not suppressed by *. A mismatch returns the count so far; what was stored before it stays.
template <class Char>
int scan_any(const Char* input, const Char* format, std::span<const ScanArg> targets)
{
    if (!input || !format)
        return EOF;
    std::size_t pos = 0;
    int assigned = 0;
    // Set by suppressed conversions too, so it can differ from assigned: %*d %d on the input 5
    // returns 0, not EOF.
    bool converted = false;
    std::size_t next_target = 0;
    const Char* f = format;

    // Ends the scan: EOF when the input ran out before any conversion.
    auto input_failure = [&]() { return converted ? assigned : EOF; };

    while (*f) {
        if (is_blank(*f)) {
            // Blanks in the format match any run of input blanks, even none.
            while (is_blank(*f))
                ++f;
            while (is_blank(input[pos]))
                ++pos;
            continue;
        }
        if (*f != '%') {
            if (!input[pos])
                return input_failure();
            if (input[pos] != *f)
                return assigned;
            ++pos;
            ++f;
            continue;
        }
        ++f;
        bool suppress = false;
        if (*f == '*') {
            suppress = true;
            ++f;
        }
        std::size_t width = 0;
        while (*f >= '0' && *f <= '9')
            width = width * 10 + static_cast<std::size_t>(*f++ - '0');
        // Size prefixes are skipped unused, since each ScanArg carries its own size.
        while (*f == 'h' || *f == 'l' || *f == 'L' || *f == 'w')
            ++f;
        if (*f == 'I' && f[1] == '6' && f[2] == '4')
            f += 3;
        Char conversion = *f;
        if (!conversion)
            break;
        ++f;

        // %c, %[ and %n take the input as it stands, blanks included.
        if (conversion != 'c' && conversion != '[' && conversion != 'n') {
            while (is_blank(input[pos]))
                ++pos;
            if (!input[pos])
                return input_failure();
        }
        if (conversion == '%') {
            if (input[pos] != '%')
                return assigned;
            ++pos;
            continue;
        }
        const ScanArg* target = nullptr;
        if (!suppress) {
            if (next_target >= targets.size())
                return assigned;
            target = &targets[next_target++];
        }
        // A width of zero means none was given.
        std::size_t limit = width ? width : SIZE_MAX;

        switch (conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            int base = conversion == 'x' || conversion == 'X' ? 16 : conversion == 'o' ? 8 : 10;
            std::size_t used = 0;
            bool negative = false;
            if (used < limit && (input[pos] == '+' || input[pos] == '-')) {
                negative = input[pos] == '-';
                ++used;
            }
            auto at = [&](std::size_t k) { return static_cast<unsigned>(input[pos + k]); };
            // The prefix counts only when a hexadecimal digit follows within the width. %x reads
            // 0x1f as 31, but %2x takes just the 0 and leaves x1f. The tests run left to right, so
            // none looks past the terminator.
            if ((base == 16 || conversion == 'i') && used + 1 < limit && at(used) == '0' &&
                (at(used + 1) == 'x' || at(used + 1) == 'X') && digit_value(at(used + 2), 16) >= 0 &&
                used + 2 < limit) {
                base = 16;
                used += 2;
            } else if (conversion == 'i' && used < limit && at(used) == '0') {
                // The 0 is left in place as an octal digit, so a lone 0 still converts.
                base = 8;
            }
            std::size_t first_digit = used;
            std::uint64_t value = 0;
            while (used < limit && digit_value(at(used), base) >= 0) {
                value =
                    value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit_value(at(used), base));
                ++used;
            }
            // No digit was found; a lone sign fails here and pos has not moved.
            if (used == first_digit)
                return assigned;
            pos += used;
            // Unsigned negation gives the two's complement bits that store_integer cuts to size.
            if (negative)
                value = 0 - value;
            if (target) {
                if (target->kind() != ScanArg::Kind::Integer)
                    return assigned;
                target->store_integer(value);
                ++assigned;
            }
            converted = true;
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'g':
        case 'G': {
            std::size_t used = 0;
            double value;
            // parse_double knows no width, so the field is copied first: %3f on 1.234 parses 1.2
            // and leaves 34.
            if (width) {
                std::basic_string<Char> field;
                for (std::size_t k = 0; k < limit && input[pos + k]; ++k)
                    field.push_back(input[pos + k]);
                value = parse_double(field.c_str(), &used);
            } else {
                value = parse_double(input + pos, &used);
            }
            if (used == 0)
                return assigned;
            pos += used;
            if (target) {
                if (target->kind() != ScanArg::Kind::Floating)
                    return assigned;
                target->store_double(value);
                ++assigned;
            }
            converted = true;
            break;
        }
        case 's':
        case 'S':
        case 'c':
        case 'C':
        case '[': {
            ScanSet<Char> set;
            // The set must be parsed even when suppressed, to move f past its closing ].
            if (conversion == '[')
                f = parse_scan_set(f, set);
            bool is_char = conversion == 'c' || conversion == 'C';
            if (is_char && !width)
                limit = 1;
            if (target && !is_text(*target))
                return assigned;
            // For strings the capacity includes the terminator: hello into 4 units stores hel, yet
            // pos moves past all five letters.
            std::size_t capacity = target ? target->capacity() : SIZE_MAX;
            std::size_t stored = 0;
            std::size_t used = 0;
            while (used < limit && input[pos + used]) {
                Char c = input[pos + used];
                if (conversion == '[' ? !set.contains(c) : (!is_char && is_blank(c)))
                    break;
                // Text past the target's room is read but not stored.
                std::size_t room = is_char ? capacity : capacity - 1;
                if (target && stored < room)
                    store_unit(*target, stored++, c);
                ++used;
            }
            // %c needs its full width: %3c on ab fails as end of input, though the letters may
            // already be in the target.
            if (used == 0 || (is_char && used < limit))
                return input[pos + used] ? assigned : input_failure();
            pos += used;
            if (target) {
                // %c fills raw units and adds no terminator.
                if (!is_char)
                    terminate<Char>(*target, stored);
                ++assigned;
            }
            converted = true;
            break;
        }
        case 'n':
            // Stores the units read so far without counting as a conversion or an assignment,
            // though it does use up a target.
            if (target) {
                if (target->kind() != ScanArg::Kind::Integer)
                    return assigned;
                target->store_integer(pos);
            }
            break;
        default: return assigned;
        }
    }
    return assigned;
}

} // namespace

int scan_wide(const WCHAR* input, const WCHAR* format, std::span<const ScanArg> targets)
{
    return scan_any(input, format, targets);
}

int scan_narrow(const char* input, const char* format, std::span<const ScanArg> targets)
{
    return scan_any(input, format, targets);
}

} // namespace platform
