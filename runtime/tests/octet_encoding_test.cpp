/*
 * Checks how integers, strings and whole texts are turned into octets and back, using streams in
 * memory. Expected bytes are written out by hand, so a writer and a reader that share the same
 * mistake do not pass. Failed reads and writes are looked for in the stream's own error list,
 * while too wide a write ends the process.
 */
#include "runtime/octet_encoding.h"

#include "memory_stream.h"
#include "runtime/fatal_error.h"
#include "runtime/text_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::string_literals;

TEST(OctetIntegers, LittleEndianOfZeroToFourOctets)
{
    // The read of 0 octets takes nothing, so the next one starts at 0x01 and gives 0x030201.
    MemoryStream in(Bytes{0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(Stream::read_integer(in, 0), 0u);
    EXPECT_EQ(Stream::read_integer(in, 3), 3u * 65536 + 2 * 256 + 1);
    EXPECT_EQ(Stream::read_integer(in, 4), 0xFFFFFFFFu);
    EXPECT_TRUE(in.ok());

    MemoryStream out;
    // Only the three low octets go out, 78 56 34; the top octet 0x12 is dropped.
    Stream::write_integer(out, 0x12345678, 3);
    Stream::write_integer(out, -1, 2);
    Stream::write_integer(out, 5, 0);
    EXPECT_EQ(out.bytes(), (Bytes{0x78, 0x56, 0x34, 0xFF, 0xFF}));
    EXPECT_TRUE(out.ok());
}

TEST(OctetIntegers, ErrorsGoIntoTheList)
{
    MemoryStream in(Bytes{0x01, 0x02});
    EXPECT_EQ(Stream::read_integer(in, 5), 0u);
    EXPECT_EQ(Stream::read_integer(in, 4), 0u);
    EXPECT_EQ(in.errors(), (std::vector<String>{u"Stream::read_integer - asked too much",
                                                u"Stream::read_integer - can't read some octets"}));

    MemoryStream full;
    // Room for the first of the two octets only, and the short write must add exactly one error.
    full.limit_writes_to(1);
    Stream::write_integer(full, 0x0102, 2);
    ASSERT_EQ(full.errors().size(), 1u);
    EXPECT_NE(full.errors()[0].find(u"Stream::write_integer"), String::npos);
}

TEST(OctetIntegersDeathTest, WritingMoreThanFourOctetsIsFatal)
{
    MemoryStream out;
    EXPECT_EXIT(Stream::write_integer(out, 1, 5), testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: OctetStreamOut::write - octets > sizeof\\(int\\) @ ");
}

TEST(OctetStrings, LengthPrefixes)
{
    struct Case {
        std::size_t units;
        Bytes prefix;
    };
    // The prefix counts bytes, two per unit. 122 units are 244 bytes, which fit in the first octet
    // itself. From 246 on, the first octet says how many length octets follow, low one first: 246
    // for one, 247 for two (400 is 0x0190), 248 for three (80000 is 0x013880).
    const Case cases[] = {
        {0, {0}}, {122, {244}}, {123, {246, 246}}, {200, {247, 0x90, 0x01}}, {40000, {248, 0x80, 0x38, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        String text;
        // The longest case runs past 256 units, so the high octet changes too and swapped or
        // dropped octets would show.
        for (std::size_t i = 0; i < c.units; ++i)
            text += static_cast<char16_t>(0x4100 + i % 300);
        MemoryStream stream;
        write_string(stream, text);
        const Bytes& bytes = stream.bytes();
        ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.units);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
        if (c.units > 0) {
            EXPECT_EQ(bytes[c.prefix.size()], 0x00); // low octet of U+4100 first
            EXPECT_EQ(bytes[c.prefix.size() + 1], 0x41);
        }
        ASSERT_TRUE(stream.seek(0));
        EXPECT_EQ(read_string(stream), text);
        EXPECT_TRUE(stream.ok());
    }
}

TEST(OctetStrings, CorruptPrefixStopsAtTheEndOfTheBytes)
{
    // A prefix of 2^31 - 2 bytes over two units.
    MemoryStream stream(Bytes{249, 0xFE, 0xFF, 0xFF, 0x7F, 'a', 0, 'b', 0, 'c'});
    // Five bytes remain: two whole units are kept, the lone 'c' is not, and the stream is marked
    // as failed.
    EXPECT_EQ(read_string(stream), u"ab");
    EXPECT_FALSE(stream.ok());

    MemoryStream empty;
    EXPECT_EQ(read_string(empty), u"");
    EXPECT_FALSE(empty.ok());
}

struct TextCase {
    Bytes bytes;
    String text;
};

TEST(ReadText, ByteOrderMarkDecidesTheEncoding)
{
    // Without the mark FF FE, or with an odd number of bytes, each byte becomes one character.
    // Four plain letters therefore stay four, although they could pass for two units. The s suffix
    // keeps the NUL inside the expected text.
    const TextCase cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, u"A"},
        {{0xFF, 0xFE, 0x41},
         u"\u00FF\u00FE"
         u"A"}, // odd: 8-bit text
        {{0xE9}, u"\u00E9"},
        {{}, u""},
        {{0x41, 0x42, 0x43, 0x44}, u"ABCD"},
        {{0xFE, 0xFF, 0x00, 0x41}, u"\u00FE\u00FF\u0000A"s}, // big-endian mark: not ours
        {{0xFF, 0xFE}, u""},
    };
    for (const TextCase& c : cases) {
        // Each reader needs a stream of its own because reading moves the position.
        MemoryStream wide_in(c.bytes);
        MemoryStream narrow_in(c.bytes);
        EXPECT_EQ(read_text(wide_in, 1000), c.text);
        NarrowString expected;
        from_text(expected, c.text);
        EXPECT_EQ(read_narrow_text(narrow_in, 1000), expected);
    }
}

TEST(ReadText, ReadsTheRestUpToTheLimit)
{
    MemoryStream stream(Bytes{'x', 'a', 'b', 'c', 'd'});
    // Starts away from 0 to show that reading goes on from the current position; the limit of 2
    // then leaves "cd" for the next call.
    EXPECT_EQ(stream.skip(1), 1);
    EXPECT_EQ(read_text(stream, 2), u"ab");
    EXPECT_EQ(read_text(stream, 100), u"cd");
    EXPECT_EQ(read_text(stream, 100), u"");

    // A position past the end leaves nothing, whatever the limit.
    ASSERT_TRUE(stream.seek(50));
    EXPECT_EQ(read_text(stream, 100), u"");
    EXPECT_EQ(read_narrow_text(stream, 100), "");
}

} // namespace
