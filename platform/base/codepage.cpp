/*
 * Converts text between Windows-1252, UTF-16 and UTF-8 by fixed rules, without asking the host's
 * locale. The two single-character Windows-1252 functions hold the mapping, and both the string
 * versions and the Win32-style calls at the end loop over them. The string versions always give a
 * result, putting a question mark or U+FFFD where something cannot be converted. The Win32-style
 * calls instead check their arguments and buffer sizes, and report failure by returning 0 with the
 * last error set.
 */
#include "platform/base/codepage.h"

#include "platform/base/errors.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same value, so every byte converts and comes back.
constexpr std::array<WCHAR, 32> high_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Letters with a combining accent that Windows-1252 has precomposed, for
// WC_COMPOSITECHECK: base letter, combining mark, the 1252 byte.
struct Composite {
    WCHAR base;
    WCHAR mark;
    unsigned char byte;
};

constexpr WCHAR grave = 0x0300, acute = 0x0301, circumflex = 0x0302, tilde = 0x0303, diaeresis = 0x0308, ring = 0x030A,
                caron = 0x030C, cedilla = 0x0327;

constexpr Composite composites[] = {
    {u'A', grave, 0xC0},      {u'A', acute, 0xC1},      {u'A', circumflex, 0xC2}, {u'A', tilde, 0xC3},
    {u'A', diaeresis, 0xC4},  {u'A', ring, 0xC5},       {u'C', cedilla, 0xC7},    {u'E', grave, 0xC8},
    {u'E', acute, 0xC9},      {u'E', circumflex, 0xCA}, {u'E', diaeresis, 0xCB},  {u'I', grave, 0xCC},
    {u'I', acute, 0xCD},      {u'I', circumflex, 0xCE}, {u'I', diaeresis, 0xCF},  {u'N', tilde, 0xD1},
    {u'O', grave, 0xD2},      {u'O', acute, 0xD3},      {u'O', circumflex, 0xD4}, {u'O', tilde, 0xD5},
    {u'O', diaeresis, 0xD6},  {u'U', grave, 0xD9},      {u'U', acute, 0xDA},      {u'U', circumflex, 0xDB},
    {u'U', diaeresis, 0xDC},  {u'Y', acute, 0xDD},      {u'a', grave, 0xE0},      {u'a', acute, 0xE1},
    {u'a', circumflex, 0xE2}, {u'a', tilde, 0xE3},      {u'a', diaeresis, 0xE4},  {u'a', ring, 0xE5},
    {u'c', cedilla, 0xE7},    {u'e', grave, 0xE8},      {u'e', acute, 0xE9},      {u'e', circumflex, 0xEA},
    {u'e', diaeresis, 0xEB},  {u'i', grave, 0xEC},      {u'i', acute, 0xED},      {u'i', circumflex, 0xEE},
    {u'i', diaeresis, 0xEF},  {u'n', tilde, 0xF1},      {u'o', grave, 0xF2},      {u'o', acute, 0xF3},
    {u'o', circumflex, 0xF4}, {u'o', tilde, 0xF5},      {u'o', diaeresis, 0xF6},  {u'u', grave, 0xF9},
    {u'u', acute, 0xFA},      {u'u', circumflex, 0xFB}, {u'u', diaeresis, 0xFC},  {u'y', acute, 0xFD},
    {u'y', diaeresis, 0xFF},  {u'S', caron, 0x8A},      {u's', caron, 0x9A},      {u'Z', caron, 0x8E},
    {u'z', caron, 0x9E},      {u'Y', diaeresis, 0x9F},
};

// Leaves the byte untouched when the pair is not in the table, so the caller must then convert the
// base letter by itself.
bool find_composite(WCHAR base, WCHAR mark, unsigned char* byte)
{
    for (const Composite& c : composites) {
        if (c.base == base && c.mark == mark) {
            *byte = c.byte;
            return true;
        }
    }
    return false;
}

// A quick filter before the table search. It accepts more marks than the table uses, so passing it
// does not mean that the pair composes.
bool is_combining_mark(WCHAR c) { return c >= 0x0300 && c <= 0x036F; }

// CP_ACP always means Windows-1252 here, whatever the host uses; other code pages are refused.
bool is_supported_code_page(UINT code_page) { return code_page == CP_ACP || code_page == CP_1252; }

} // namespace

WCHAR wide_from_windows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return high_controls[byte - 0x80];
    return byte;
}

bool windows1252_from_wide(WCHAR c, unsigned char* byte)
{
    // U+0080 to U+009F must go through the table: U+0081 is found there and gives 0x81, while
    // U+0080 is absent and fails.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        *byte = static_cast<unsigned char>(c);
        return true;
    }
    // The position in the table gives the byte: U+20AC is at index 0 and gives 0x80, U+0178 at
    // index 31 gives 0x9F.
    for (std::size_t i = 0; i < high_controls.size(); ++i) {
        if (high_controls[i] == c) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::u16string wide_from_windows1252(std::string_view text)
{
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(wide_from_windows1252(static_cast<unsigned char>(c)));
    return wide;
}

// Writes one byte for each UTF-16 unit, so a surrogate pair comes out as two question marks.
std::string windows1252_from_wide(std::u16string_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (WCHAR c : text) {
        unsigned char byte;
        narrow.push_back(windows1252_from_wide(c, &byte) ? static_cast<char>(byte) : '?');
    }
    return narrow;
}

std::u16string utf16_from_utf8(std::string_view text)
{
    std::u16string out;
    // Enough for any input: no sequence yields more units than it has bytes, and four bytes give
    // two units.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        // Leads outside these ranges keep length 0 and are ill-formed: stray continuation bytes,
        // 0xC0 and 0xC1, which could only start overlong forms, and 0xF5 upwards, which would pass
        // U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        // k ends on the first byte not taken. For E2 82 AC the code grows from 0x2 to 0x82 to
        // 0x20AC.
        std::size_t k = i + 1;
        if (length > 0) {
            for (; k < i + static_cast<std::size_t>(length); ++k) {
                // The bounds test must come first, as byte(k) reads the text unchecked.
                if (k >= text.size() || (byte(k) & 0xC0) != 0x80)
                    break;
                code = (code << 6) | (byte(k) & 0x3F);
            }
        }
        // Overlong forms, surrogates and values past U+10FFFF are as
        // ill-formed as a cut sequence.
        bool complete = length > 0 && k == i + static_cast<std::size_t>(length);
        if (complete && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            // For U+1F600 the remainder 0xF600 splits into 0x3D and 0x200, giving D83D DE00.
            if (code >= 0x10000) {
                code -= 0x10000;
                out.push_back(static_cast<WCHAR>(0xD800 + (code >> 10)));
                out.push_back(static_cast<WCHAR>(0xDC00 + (code & 0x3FF)));
            } else {
                out.push_back(static_cast<WCHAR>(code));
            }
            i = k;
        } else {
            out.push_back(0xFFFD);
            // Skips what was read but not the byte that broke the sequence, which may start a
            // character: E2 82 41 gives one U+FFFD and then A. Moving at least one byte keeps the
            // loop going.
            i = k > i + 1 ? k : i + 1;
        }
    }
    return out;
}

std::string utf8_from_utf16(std::u16string_view text)
{
    std::string out;
    // Only a starting size: a single unit can need three bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high half pairs only with a low half right after it. D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = U+1F600, and the extra step skips the low half.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // A half without its partner has no UTF-8 form, so it is replaced and written as EF BF
            // BD.
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

} // namespace platform

namespace {

// The source length of a conversion: -1 means up to and including the
// terminating zero.
template <class Char>
int source_length(const Char* text, int count)
{
    // With an explicit count a zero is an ordinary character and no terminator is added; with -1,
    // "abc" counts as 4 and the result ends in a zero.
    if (count >= 0)
        return count;
    int length = 0;
    while (text[length])
        ++length;
    return length + 1;
}

} // namespace

int MultiByteToWideChar(UINT code_page, DWORD /*flags*/, LPCSTR bytes, int byte_count, LPWSTR wide, int wide_capacity)
{
    // A count of zero is an error, not an empty conversion. A null output buffer is accepted only
    // with capacity 0.
    if (!platform::is_supported_code_page(code_page) || !bytes || byte_count == 0 || byte_count < -1 ||
        wide_capacity < 0 || (wide_capacity > 0 && !wide)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int length = source_length(bytes, byte_count);
    // Capacity 0 asks for the size; each byte gives one unit, so the source length is the answer.
    if (wide_capacity == 0)
        return length;
    // Checked before the loop, so a buffer that is too small is left unwritten.
    if (wide_capacity < length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < length; ++i)
        wide[i] = platform::wide_from_windows1252(static_cast<unsigned char>(bytes[i]));
    return length;
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int wide_count, LPSTR bytes, int byte_capacity,
                        LPCSTR default_char, BOOL* used_default_char)
{
    if (!platform::is_supported_code_page(code_page) || !wide || wide_count == 0 || wide_count < -1 ||
        byte_capacity < 0 || (byte_capacity > 0 && !bytes)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int length = source_length(wide, wide_count);
    char fallback = default_char ? default_char[0] : '?';
    bool compose = (flags & WC_COMPOSITECHECK) != 0;
    bool used_default = false;
    int written = 0;
    // Runs for a size query too, because composed pairs make the result shorter than the source.
    for (int i = 0; i < length; ++i) {
        unsigned char byte;
        // With WC_COMPOSITECHECK, e followed by U+0301 becomes the single byte 0xE9 and the mark
        // is skipped. A pair without a composed form is converted unit by unit, so its mark
        // becomes the fallback.
        if (compose && i + 1 < length && platform::is_combining_mark(wide[i + 1]) &&
            platform::find_composite(wide[i], wide[i + 1], &byte)) {
            ++i;
        } else if (!platform::windows1252_from_wide(wide[i], &byte)) {
            byte = static_cast<unsigned char>(fallback);
            used_default = true;
        }
        if (byte_capacity > 0) {
            // Found only on reaching the byte that does not fit, so the buffer already holds the
            // earlier ones and used_default_char stays unset.
            if (written >= byte_capacity) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            bytes[written] = static_cast<char>(byte);
        }
        ++written;
    }
    if (used_default_char)
        *used_default_char = used_default ? TRUE : FALSE;
    return written;
}
