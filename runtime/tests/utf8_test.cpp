/*
 * Checks conversion between UTF-16 strings and UTF-8 bytes in both directions, on fixed byte
 * sequences, on every Unicode character against iconv, and on malformed input. Small helpers turn
 * strings and buffers into byte vectors so that results compare directly. Two kinds of bad input
 * are kept apart: a complete sequence that encodes no character becomes U+FFFD and decoding goes
 * on, while a broken sequence ends decoding and keeps what came before. The single-sequence
 * functions are tested on their own, over a wider range of values than Unicode has.
 */
#include "runtime/utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytes_of(const ByteBuffer& buffer)
{
    return std::vector<std::uint8_t>(buffer.data(), buffer.data() + buffer.length());
}

std::vector<std::uint8_t> utf8_of(const String& text)
{
    ByteBuffer out;
    to_utf8(out, text);
    return bytes_of(out);
}

String decoded(const std::vector<std::uint8_t>& bytes)
{
    return from_utf8(bytes.data(), static_cast<int>(bytes.size()));
}

// The C library's converter, as the reference.
std::vector<std::uint8_t> iconv_utf8_of(const String& text)
{
    // Naming the byte order keeps iconv from looking for a byte order mark, and fits the
    // low-byte-first layout built below.
    iconv_t converter = iconv_open("UTF-8", "UTF-16LE");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::vector<char> in(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        in[2 * i] = static_cast<char>(text[i] & 0xFF);
        in[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    // Four octets per UTF-16 unit is more than enough: a single unit needs at most three, and a
    // surrogate pair needs four for its two units.
    std::vector<char> out(text.size() * 4 + 4);
    char* in_p = in.data();
    char* out_p = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    EXPECT_NE(iconv(converter, &in_p, &in_left, &out_p, &out_left), static_cast<std::size_t>(-1));
    iconv_close(converter);
    // iconv lowers out_left by what it wrote, so the difference is the length of the result.
    return std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(out.size() - out_left));
}

TEST(Utf8, KnownSequences)
{
    EXPECT_EQ(utf8_of(u"A"), (std::vector<std::uint8_t>{0x41}));
    EXPECT_EQ(utf8_of(u"\u00E9"), (std::vector<std::uint8_t>{0xC3, 0xA9}));
    EXPECT_EQ(utf8_of(u"\u20AC"), (std::vector<std::uint8_t>{0xE2, 0x82, 0xAC}));
    // U+1F600 as a surrogate pair: one four-octet sequence.
    EXPECT_EQ(utf8_of(u"\U0001F600"), (std::vector<std::uint8_t>{0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(decoded({0xF0, 0x9F, 0x98, 0x80}), u"\U0001F600");
    EXPECT_TRUE(utf8_of(String()).empty());
}

TEST(Utf8, EveryCharacterRoundTripsAsTheCLibraryEncodesIt)
{
    String all;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogate values are not characters and have no UTF-8 form, so they can't round trip.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (c < 0x10000) {
            all += static_cast<char16_t>(c);
        } else {
            // For U+1F600 the offset is 0xF600: its upper bits give 0xD83D and its low ten bits
            // 0x200 give 0xDE00.
            all += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            all += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    const std::vector<std::uint8_t> encoded = utf8_of(all);
    EXPECT_EQ(encoded, iconv_utf8_of(all));
    EXPECT_EQ(decoded(encoded), all);
}

TEST(Utf8, WhatEncodesNoCharacterBecomesTheReplacementCharacter)
{
    // Lone surrogates on the way out.
    EXPECT_EQ(utf8_of(String(1, char16_t(0xD800)) + u"a"), (std::vector<std::uint8_t>{0xEF, 0xBF, 0xBD, 0x61}));
    EXPECT_EQ(utf8_of(String(1, char16_t(0xDC00))), (std::vector<std::uint8_t>{0xEF, 0xBF, 0xBD}));
    // An encoded surrogate, a value beyond U+10FFFF, a five-octet sequence.
    EXPECT_EQ(decoded({0xED, 0xA0, 0x80, 0x41}), u"\uFFFDA");
    // These octets carry 0x110000, the first value past the Unicode range. The whole sequence is
    // consumed and yields one replacement character, not four.
    EXPECT_EQ(decoded({0xF4, 0x90, 0x80, 0x80}), u"\uFFFD");
    EXPECT_EQ(decoded({0xF8, 0x88, 0x80, 0x80, 0x80}), u"\uFFFD");
}

TEST(Utf8, DecodingStopsAtTheFirstBrokenSequence)
{
    // 0xFF can't begin a sequence, so the valid 0x42 after it is not decoded either.
    EXPECT_EQ(decoded({0x41, 0xC3, 0xA9, 0xFF, 0x42}), u"A\u00E9");
    EXPECT_EQ(decoded({0x41, 0x80}), u"A");
    EXPECT_EQ(decoded({0x41, 0xE2, 0x82}), u"A");       // cut by the end
    EXPECT_EQ(decoded({0x41, 0xE2, 0x41, 0x41}), u"A"); // bad continuation
    EXPECT_EQ(from_utf8(nullptr, 0), u"");
}

TEST(Utf8, SequenceCoding)
{
    struct Case {
        std::uint32_t value;
        int length;
    };
    // Each pair of neighbours straddles a length limit, such as 0x7FF in two octets and 0x800 in
    // three. 0x80000000 needs 32 bits, one more than six octets carry, so its length is 0.
    const Case cases[] = {{0x7F, 1},      {0x80, 2},      {0x7FF, 2},      {0x800, 3},
                          {0xFFFF, 3},    {0x10000, 4},   {0x1FFFFF, 4},   {0x200000, 5},
                          {0x3FFFFFF, 5}, {0x4000000, 6}, {0x7FFFFFFF, 6}, {0x80000000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(utf8_sequence_length(c.value), c.length);
        std::uint8_t octets[6] = {};
        ASSERT_EQ(encode_utf8_sequence(c.value, octets), c.length);
        if (c.length == 0)
            continue;
        std::uint32_t value = 0;
        EXPECT_EQ(decode_utf8_sequence(value, octets, c.length), c.length);
        EXPECT_EQ(value, c.value);
        // With one octet too few the sequence is incomplete and gives -1. For the one-octet case
        // this passes a length of 0.
        EXPECT_EQ(decode_utf8_sequence(value, octets, c.length - 1), -1);
    }
    std::uint32_t value = 0;
    const std::uint8_t overlong_slash[] = {0xC0, 0xAF};
    // Two octets are read for a value that fits in one: the decoder takes the bits as they stand,
    // 0x2F here, and does not demand the shortest form.
    EXPECT_EQ(decode_utf8_sequence(value, overlong_slash, 2), 2);
    EXPECT_EQ(value, 0x2Fu);
    const std::uint8_t lead_fe[] = {0xFE};
    EXPECT_EQ(decode_utf8_sequence(value, lead_fe, 1), -1);
}

} // namespace
