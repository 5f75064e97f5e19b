/*
 * Checks the conversion of bytes to text in which each character carries k bits, k being set by
 * the alphabet's length, along with translate_chars(). Known vectors fix the bit order, a sweep
 * over k = 1, 2, 4 and 8 shows that reading undoes writing, and the death tests cover alphabets
 * too short to carry a single bit.
 */
#include "runtime/base_n_text.h"

#include "runtime/fatal_error.h"

#include "log_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

ByteBuffer bytes_of(const std::string& text)
{
    return ByteBuffer(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

std::string hex_of(const ByteBuffer& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < bytes.length(); ++i) {
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 15]);
    }
    return hex;
}

constexpr const char* kBase32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr const char* kBase32Hex = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
constexpr const char* kBase16 = "0123456789ABCDEF";

// RFC 4648, section 10, without the '=' padding that to_base_n never writes.
struct Vector {
    const char* bytes;
    const char* base32;
    const char* base32hex;
};
// For "f", 0x66 is 01100 110 in groups of five bits. The last group is filled with zeros to 11000,
// so the values 12 and 24 give "MY" in one alphabet and "CO" in the other.
constexpr Vector kRfc4648[] = {
    {"", "", ""},
    {"f", "MY", "CO"},
    {"fo", "MZXQ", "CPNG"},
    {"foo", "MZXW6", "CPNMU"},
    {"foob", "MZXW6YQ", "CPNMUOG"},
    {"fooba", "MZXW6YTB", "CPNMUOJ1"},
    {"foobar", "MZXW6YTBOI", "CPNMUOJ1E8"},
};

TEST(BaseNText, WritesAndReadsTheRfcVectors)
{
    for (const Vector& v : kRfc4648) {
        const ByteBuffer bytes = bytes_of(v.bytes);
        EXPECT_EQ(to_base_n(bytes, kBase32), v.base32) << v.bytes;
        EXPECT_EQ(to_base_n(bytes, kBase32Hex), v.base32hex) << v.bytes;
        // Base 16 is the bytes' hexadecimal text.
        EXPECT_EQ(to_base_n(bytes, kBase16), hex_of(bytes)) << v.bytes;

        // Used for both reads: from_base_n() has to replace what the buffer holds, not append to
        // it.
        ByteBuffer decoded;
        ASSERT_TRUE(from_base_n(decoded, v.base32, kBase32));
        EXPECT_EQ(hex_of(decoded), hex_of(bytes)) << v.base32;
        ASSERT_TRUE(from_base_n(decoded, v.base32hex, kBase32Hex));
        EXPECT_EQ(hex_of(decoded), hex_of(bytes)) << v.base32hex;
    }
}

TEST(BaseNText, UsesOnlyThePowerOfTwoPrefixOfTheAlphabet)
{
    const std::uint8_t byte[] = {0xA5};
    EXPECT_EQ(to_base_n(ByteBuffer(byte, 1), "01"), "10100101");
    // Three characters still carry one bit each, as only the first two are used: x stands for 0
    // and y for 1.
    EXPECT_EQ(to_base_n(ByteBuffer(byte, 1), "xy!"), "yxyxxyxy");
    // "!" stands beyond the two characters in use: no text of ours holds it.
    ByteBuffer decoded;
    EXPECT_FALSE(from_base_n(decoded, "yxyxxyx!", "xy!"));
    EXPECT_FALSE(from_base_n(decoded, "MZ?W", kBase32));
}

TEST(BaseNText, ReadingInvertsWritingForEveryWidthThatDividesAByte)
{
    std::mt19937 random(1);
    const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int k : {1, 2, 4, 8}) {
        std::string alphabet;
        // For k = 8 the alphabet holds all 256 character values, the zero character among them, so
        // its length must come from the string and not from a closing zero.
        for (int i = 0; i < (1 << k); ++i)
            alphabet.push_back(k == 8 ? static_cast<char>(i) : all[static_cast<std::size_t>(i)]);
        for (int n = 0; n < 40; ++n) {
            ByteBuffer bytes(n);
            for (int i = 0; i < n; ++i)
                bytes[i] = static_cast<std::uint8_t>(random());
            const NarrowString text = to_base_n(bytes, alphabet);
            // Exact, since k divides 8: 3 bytes at k = 4 make 6 characters.
            ASSERT_EQ(text.size(), static_cast<std::size_t>(8 * n / k));
            ByteBuffer decoded;
            ASSERT_TRUE(from_base_n(decoded, text, alphabet));
            EXPECT_EQ(decoded, bytes) << "k = " << k << ", n = " << n;
        }
    }
}

TEST(BaseNText, TranslatesPairAfterPair)
{
    // Each pair works on the result of the one before: "abc" becomes "bbc" by a to b, then "ccc"
    // by b to c.
    EXPECT_EQ(translate_chars("abc", "ab", "bc"), "ccc");
    EXPECT_EQ(translate_chars("a-b_c", "-_", "+/"), "a+b/c");
    // Only a has a partner in the second list; b and c stay.
    EXPECT_EQ(translate_chars("abc", "abc", "x"), "xbc");
}

class BaseNTextDeathTest : public LoggingTest {};

TEST_F(BaseNTextDeathTest, AnAlphabetOfOneCharacterIsFatal)
{
    EXPECT_EXIT(to_base_n(ByteBuffer(1), "a"), testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: Alphabet size is too small @ to_base_n");
    ByteBuffer out;
    EXPECT_EXIT(from_base_n(out, "a", ""), testing::ExitedWithCode(fatal_error_exit_code),
                "Alphabet size is too small");
}

} // namespace
