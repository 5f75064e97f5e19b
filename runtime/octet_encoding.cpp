/*
 * Reads and writes integers and UTF-16 strings as little-endian octets, and reads whole texts
 * whose form is told by a byte-order mark. A string is its length in bytes followed by its units;
 * write_string picks the form of the length and read_string undoes it, both by way of the Stream
 * integer functions. The two text readers share read_raw_text and convert only when it finds the
 * other form. Short reads and writes of integers and strings are noted on the stream with
 * add_error.
 */
#include "runtime/octet_encoding.h"

#include "runtime/fatal_error.h"
#include "runtime/text_conversion.h"

#include <algorithm>
#include <variant>
#include <vector>

namespace {

// A first octet up to 245 is the length itself; 246 to 249 say that the length follows in 1 to 4
// octets.
constexpr unsigned largest_short_prefix = 245;
// Must stay even, so that no unit is split between two chunks.
constexpr int string_chunk_bytes = 4096;

int octets_to_hold(std::uint32_t value)
{
    int octets = 1;
    // For 300, 300 >> 8 is 1 and 300 >> 16 is 0, so two octets are enough. Zero still takes one,
    // and the bound of 4 keeps the shift below 32.
    while (octets < 4 && (value >> (8 * octets)) != 0)
        ++octets;
    return octets;
}

bool read_exactly(OctetStreamIn& in, std::uint8_t* buffer, int count)
{
    return count == 0 || in.read(buffer, count) == count;
}

// What read_text found: 8-bit text or UTF-16 units.
using RawText = std::variant<NarrowString, String>;

RawText read_raw_text(OctetStreamIn& in, int limit)
{
    const int left = in.size() - in.tell();
    // A position past the end leaves nothing to read.
    const int count = std::max(0, std::min(limit, left));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    // An odd number of bytes, or fewer than two, cannot be a mark followed by whole units, so it
    // is taken as 8-bit text.
    if (count % 2 != 0 || count < 2) {
        if (!read_exactly(in, bytes.data(), count))
            return NarrowString();
        return NarrowString(bytes.begin(), bytes.end());
    }
    if (!read_exactly(in, bytes.data(), 2))
        return NarrowString();
    if (!read_exactly(in, bytes.data() + 2, count - 2))
        return NarrowString();
    // Without the mark, the first two bytes are text like the rest and are kept.
    if (bytes[0] != 0xFF || bytes[1] != 0xFE)
        return NarrowString(bytes.begin(), bytes.end());
    String units(static_cast<std::size_t>((count - 2) / 2), u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    return units;
}

} // namespace

std::uint32_t Stream::read_integer(OctetStreamIn& in, unsigned octets)
{
    // Has to come before the read, which would otherwise run past the four bytes below.
    if (octets > 4) {
        in.add_error(u"Stream::read_integer - asked too much");
        return 0;
    }
    std::uint8_t bytes[4] = {};
    if (!read_exactly(in, bytes, static_cast<int>(octets))) {
        in.add_error(u"Stream::read_integer - can't read some octets");
        return 0;
    }
    std::uint32_t value = 0;
    // Goes from the last octet to the first, the most significant: 2C 01 gives 0x01, then 0x012C,
    // which is 300.
    for (unsigned i = octets; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

void Stream::write_integer(OctetStreamOut& out, int value, int octets)
{
    if (octets > 4)
        gluck(String(), u"OctetStreamOut::write - octets > sizeof(int)");
    if (octets <= 0)
        return;
    std::uint8_t bytes[4];
    // Unsigned, so the shifts bring in zeros. Bits beyond the octets asked for are dropped: -1 in
    // two octets is written as FF FF and read back as 65535.
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < octets; ++i, bits >>= 8)
        bytes[i] = static_cast<std::uint8_t>(bits);
    if (out.write(bytes, octets) < octets)
        out.add_error(u"Stream::write_integer - can't write some octets");
}

String read_string(OctetStreamIn& in)
{
    std::uint32_t length = Stream::read_integer(in, 1);
    // A first octet of 247 makes the next two the length. From 250 up more than four would be
    // needed, which read_integer refuses with 0, so the string comes out empty.
    if (length > largest_short_prefix)
        length = Stream::read_integer(in, length - largest_short_prefix);
    String text;
    // The units come in chunks, so a corrupt prefix costs no more than the
    // bytes that are really there.
    std::uint8_t chunk[string_chunk_bytes];
    // Rounds an odd length down to whole units; the odd byte is left in the stream.
    std::uint32_t left = length / 2 * 2;
    while (left > 0) {
        const int wanted = static_cast<int>(std::min<std::uint32_t>(left, string_chunk_bytes));
        // A negative result from read counts as nothing read.
        const int got = std::max(0, in.read(chunk, wanted));
        for (int i = 0; i + 1 < got; i += 2)
            text += static_cast<char16_t>(chunk[i] | (chunk[i + 1] << 8));
        // A short chunk ends the string, and the units read so far are still returned.
        if (got < wanted) {
            in.add_error(u"Stream::read_integer - can't read some octets");
            break;
        }
        left -= static_cast<std::uint32_t>(wanted);
    }
    return text;
}

void write_string(OctetStreamOut& out, const String& text)
{
    // Counted in bytes: 122 units give 244, which fits the single octet, while 123 give 246,
    // written as the prefix 246 and then one octet holding 246.
    const auto length = static_cast<std::uint32_t>(2 * text.size());
    if (length <= largest_short_prefix) {
        Stream::write_integer(out, static_cast<int>(length), 1);
    } else {
        const int octets = octets_to_hold(length);
        Stream::write_integer(out, static_cast<int>(largest_short_prefix) + octets, 1);
        Stream::write_integer(out, static_cast<int>(length), octets);
    }
    std::vector<std::uint8_t> bytes(2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    const int count = static_cast<int>(bytes.size());
    if (count > 0 && out.write(bytes.data(), count) < count)
        out.add_error(u"Stream::write_integer - can't write some octets");
}

String read_text(OctetStreamIn& in, int limit)
{
    RawText raw = read_raw_text(in, limit);
    // The variant is local, so its text can be moved out instead of copied.
    if (String* units = std::get_if<String>(&raw))
        return std::move(*units);
    String text;
    from_text(text, std::get<NarrowString>(raw));
    return text;
}

NarrowString read_narrow_text(OctetStreamIn& in, int limit)
{
    RawText raw = read_raw_text(in, limit);
    if (NarrowString* bytes = std::get_if<NarrowString>(&raw))
        return std::move(*bytes);
    NarrowString text;
    from_text(text, std::get<String>(raw));
    return text;
}
