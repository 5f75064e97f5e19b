/*
 * Checks the encoder and the decoder against known vectors, against each other on random bytes,
 * and on texts that must be refused. Encoding writes the URL-safe characters with '=' padding;
 * decoding takes either alphabet and reports a bad text by returning false. The size worked out
 * from length and pads is tested both directly and through the log.
 */
#include "runtime/base64.h"

#include "log_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

ByteBuffer bytes_of(const std::string& text)
{
    return ByteBuffer(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

std::string text_of(const ByteBuffer& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.length()));
}

// RFC 4648, section 10; none of them reaches the characters 62 and 63, where
// the URL-safe alphabet differs from the standard one.
struct Vector {
    const char* bytes;
    const char* text;
};
constexpr Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheRfcVectors)
{
    for (const Vector& v : kRfc4648) {
        EXPECT_EQ(base64_encode(bytes_of(v.bytes)), v.text) << v.bytes;
        ByteBuffer decoded;
        ASSERT_TRUE(base64_decode(decoded, v.text)) << v.text;
        EXPECT_EQ(text_of(decoded), v.bytes);
    }
}

TEST(Base64, WritesTheUrlSafeAlphabetAndReadsBoth)
{
    // In groups of six bits these octets are 62, 63, 62, 63, so each character is one where the
    // alphabets differ. With two octets the last group is 1111 filled up to 111100, that is 60,
    // written as '8', and one '=' follows.
    const std::uint8_t high[] = {0xFB, 0xFF, 0xBF};
    EXPECT_EQ(base64_encode(ByteBuffer(high, 3)), "-_-_");
    EXPECT_EQ(base64_encode(ByteBuffer(high, 2)), "-_8=");
    for (const char* text : {"-_-_", "+/+/", "-/+_"}) {
        ByteBuffer decoded;
        ASSERT_TRUE(base64_decode(decoded, text)) << text;
        EXPECT_EQ(decoded, ByteBuffer(high, 3)) << text;
    }
}

TEST(Base64, RoundTripsEveryLengthOfRandomBytes)
{
    std::mt19937 random(4648);
    for (int n = 0; n < 200; ++n) {
        ByteBuffer bytes(n);
        for (int i = 0; i < n; ++i)
            bytes[i] = static_cast<std::uint8_t>(random());
        const NarrowString text = base64_encode(bytes);
        // Each started group of three bytes gives four characters: 4 bytes make (4 + 2) / 3 * 4 =
        // 8.
        ASSERT_EQ(text.size(), static_cast<std::size_t>((n + 2) / 3 * 4));
        ByteBuffer decoded;
        ASSERT_TRUE(base64_decode(decoded, text));
        EXPECT_EQ(decoded, bytes) << n;
    }
}

TEST(Base64, RefusesTextThatIsNotBase64)
{
    // In turn: a length that is no multiple of four, a pad inside, a character after a pad, too
    // many pads, a leading pad, a foreign character and a blank.
    for (const char* text : {"Zm9vY", "Zm9v=mFy", "Zg=A", "Z===", "=g==", "Zm9v*mFy", "Zm 9"}) {
        ByteBuffer decoded;
        EXPECT_FALSE(base64_decode(decoded, text)) << text;
    }
}

TEST(Base64, DecodedSizeCountsThePads)
{
    EXPECT_EQ(base64_decoded_size("", 0), 0);
    EXPECT_EQ(base64_decoded_size("Zm9vY", 5), -1);
    EXPECT_EQ(base64_decoded_size("Zm9v", 4), 3);
    EXPECT_EQ(base64_decoded_size("Zm8=", 4), 2);
    EXPECT_EQ(base64_decoded_size("Zg==", 4), 1);
}

class Base64Log : public LoggingTest {};

TEST_F(Base64Log, DecodingLogsTheSizes)
{
    set_log_switch(1);
    ByteBuffer decoded;
    ASSERT_TRUE(base64_decode(decoded, "Zm9vYmE="));
    EXPECT_FALSE(base64_decode(decoded, "Zm9"));
    // Eight characters with one pad give 8 / 4 * 3 - 1 = 5 bytes; three characters are no whole
    // group and give -1.
    EXPECT_EQ(log_file_text(), u"BASE64 1\nBASE64 6 string_szie = 8\nBASE64 1 size = '5'\n"
                               u"BASE64 1\nBASE64 6 string_szie = 3\nBASE64 1 size = '-1'\n");
}

} // namespace
