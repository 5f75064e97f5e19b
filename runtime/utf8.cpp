/*
 * Converts between UTF-16 strings and UTF-8 octets one code point at a time. to_utf8 takes code
 * points off the string and encodes each one; from_utf8 decodes one sequence after another and
 * writes each value as one or two units. Bad values are replaced on the UTF-16 side, in
 * code_point_at and append_code_point, so the three sequence functions code values below 2^31
 * without judging them. Nothing is shared between calls.
 */
#include "runtime/utf8.h"

#include <utility>

namespace {

constexpr std::uint32_t replacement_character = 0xFFFD;
constexpr std::uint32_t last_code_point = 0x10FFFF;

bool is_high_surrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool is_surrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// The code point that starts at text[i], and how many units it takes.
std::uint32_t code_point_at(const String& text, std::size_t i, std::size_t& units)
{
    const std::uint32_t unit = text[i];
    units = 1;
    // The bound is tested before text[i + 1] is read, so a high surrogate at the very end counts
    // as a lone one.
    if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
        units = 2;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
    }
    return is_surrogate(unit) ? replacement_character : unit;
}

// Writes the value as one unit or a surrogate pair; returns the position
// after them.
char16_t* append_code_point(char16_t* out, std::uint32_t value)
{
    if (value > last_code_point || is_surrogate(value))
        value = replacement_character;
    if (value < 0x10000) {
        *out++ = static_cast<char16_t>(value);
        return out;
    }
    // The reverse of code_point_at: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and
    // lower bits 0x200 give DE00.
    value -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (value >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    return out;
}

} // namespace

int utf8_sequence_length(std::uint32_t value)
{
    if (value < (1u << 7))
        return 1;
    if (value < (1u << 11))
        return 2;
    if (value < (1u << 16))
        return 3;
    if (value < (1u << 21))
        return 4;
    if (value < (1u << 26))
        return 5;
    if (value < (1u << 31))
        return 6;
    return 0;
}

int encode_utf8_sequence(std::uint32_t value, std::uint8_t* out)
{
    // Lead octets by length: 0xxxxxxx 110xxxxx 1110xxxx 11110xxx 111110xx 1111110x.
    static constexpr std::uint8_t lead_marks[] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    const int length = utf8_sequence_length(value);
    if (length == 0)
        return 0;
    // Filled from the last octet back, six bits at a time, so what remains in value fits beside
    // the lead mark. For 0x20AC the octets come out as AC, then 82, then E2.
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<std::uint8_t>(0x80 | (value & 0x3F));
        value >>= 6;
    }
    out[0] = static_cast<std::uint8_t>(lead_marks[length] | value);
    return length;
}

int decode_utf8_sequence(std::uint32_t& value, const std::uint8_t* bytes, int count)
{
    if (count <= 0)
        return -1;
    const std::uint8_t lead = bytes[0];
    int length = 0;
    std::uint32_t payload = 0;
    if (lead < 0x80) {
        length = 1;
        payload = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        payload = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        payload = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        payload = lead & 0x07;
    } else if ((lead & 0xFC) == 0xF8) {
        length = 5;
        payload = lead & 0x03;
    } else if ((lead & 0xFE) == 0xFC) {
        length = 6;
        payload = lead & 0x01;
    } else {
        return -1;
    }
    if (count < length)
        return -1;
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return -1;
        payload = (payload << 6) | (bytes[i] & 0x3Fu);
    }
    // Set only once the whole sequence has passed, so a failed call leaves the caller's value as
    // it was.
    value = payload;
    return length;
}

void to_utf8(ByteBuffer& out, const String& text)
{
    // The first pass only counts, to size the buffer exactly. Both passes must step through
    // code_point_at in the same way, or the second would write past the end.
    int total = 0;
    for (std::size_t i = 0, units = 0; i < text.size(); i += units)
        total += utf8_sequence_length(code_point_at(text, i, units));
    ByteBuffer bytes(total);
    std::uint8_t* p = bytes.data();
    for (std::size_t i = 0, units = 0; i < text.size(); i += units)
        p += encode_utf8_sequence(code_point_at(text, i, units), p);
    out = std::move(bytes);
}

String from_utf8(const std::uint8_t* bytes, int count)
{
    if (count <= 0)
        return String();
    // No sequence gives more units than it has octets.
    String text(static_cast<std::size_t>(count), u'\0');
    char16_t* out = text.data();
    for (int i = 0; i < count;) {
        if (bytes[i] < 0x80) {
            *out++ = bytes[i++];
            continue;
        }
        std::uint32_t value = 0;
        const int length = decode_utf8_sequence(value, bytes + i, count - i);
        if (length < 0)
            break;
        // A surrogate spelled as a three-octet sequence decodes without error and turns into
        // U+FFFD here, so it does not stop the loop.
        out = append_code_point(out, value);
        i += length;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}
