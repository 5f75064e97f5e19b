/*
 * Writes bytes as text with k bits a character, reads them back, and swaps characters in a text.
 * Both directions take k from the alphabet's length and run a bit queue: new bits enter at the low
 * end of an accumulator and finished groups leave from its high end, with `held` counting the bits
 * still waiting. A round trip restores the bytes when both calls get the same alphabet and its
 * characters differ.
 */
#include "runtime/base_n_text.h"

#include "runtime/fatal_error.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// k for an alphabet of `size` characters; fatal below two.
int bits_per_character(std::size_t size, const char16_t* where)
{
    if (size < 2)
        gluck(where, u"Alphabet size is too small");
    int k = 0;
    // 64 characters give 6, and 10 give 3. The cap of 31 bounds k, so a new group and the bits
    // held over fit the 64-bit accumulator.
    while (k < 31 && (std::size_t{1} << (k + 1)) <= size)
        ++k;
    return k;
}

} // namespace

NarrowString to_base_n(const ByteBuffer& bytes, const NarrowString& alphabet)
{
    const int k = bits_per_character(alphabet.size(), u"to_base_n");
    const std::uint64_t total_bits = static_cast<std::uint64_t>(bytes.length()) * 8;
    NarrowString text;
    text.reserve(static_cast<std::size_t>((total_bits + k - 1) / k));

    std::uint64_t accumulator = 0; // holds fewer than k + 8 bits
    int held = 0;
    for (int i = 0; i < bytes.length(); ++i) {
        accumulator = (accumulator << 8) | bytes[i];
        held += 8;
        while (held >= k) {
            held -= k;
            text.push_back(alphabet[static_cast<std::size_t>((accumulator >> held) & ((std::uint64_t{1} << k) - 1))]);
        }
        accumulator &= (std::uint64_t{1} << held) - 1;
    }
    // With k = 6 the byte 0xFF gives 63 and leaves two bits, 11, which become 110000, or 48.
    if (held > 0)
        text.push_back(alphabet[static_cast<std::size_t>(accumulator << (k - held))]);
    return text;
}

bool from_base_n(ByteBuffer& out, const NarrowString& text, const NarrowString& alphabet)
{
    const int k = bits_per_character(alphabet.size(), u"from_base_n");
    const std::uint64_t total_bits = static_cast<std::uint64_t>(text.size()) * static_cast<std::uint64_t>(k);
    if (total_bits / 8 > static_cast<std::uint64_t>(INT32_MAX))
        return false;
    out.resize(static_cast<int>(total_bits / 8));

    // Each character's value is the position of its first occurrence.
    std::array<std::int64_t, 256> position;
    position.fill(-1);
    // Walking backwards lets the first of several equal characters overwrite the later ones.
    for (std::size_t i = alphabet.size(); i-- > 0;)
        position[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int64_t>(i);
    const std::int64_t used = std::int64_t{1} << k;

    std::uint64_t accumulator = 0;
    int held = 0;
    int written = 0;
    for (char c : text) {
        const std::int64_t value = position[static_cast<unsigned char>(c)];
        // With ten characters k is 3, so the last two are refused here.
        if (value < 0 || value >= used)
            return false;
        accumulator = (accumulator << k) | static_cast<std::uint64_t>(value);
        held += k;
        while (held >= 8) {
            held -= 8;
            out[written++] = static_cast<std::uint8_t>(accumulator >> held);
        }
        accumulator &= (std::uint64_t{1} << held) - 1;
    }
    return true;
}

NarrowString translate_chars(const NarrowString& text, const NarrowString& from, const NarrowString& to)
{
    NarrowString result = text;
    const std::size_t pairs = std::min(from.size(), to.size());
    // With from "ab" and to "bc", an 'a' ends as 'c'.
    for (std::size_t i = 0; i < pairs; ++i)
        std::replace(result.begin(), result.end(), from[i], to[i]);
    return result;
}
