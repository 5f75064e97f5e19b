/*
 * Checks Md5 against known digests and against OpenSSL as an independent reference. Data goes in
 * through update, final closes the sum, and hex, digest and state are read afterwards. The random
 * test varies how the input is cut up, since the digest must depend on the bytes alone and not on
 * the pieces.
 */
#include "runtime/md5.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string md5_hex(const std::string& text)
{
    Md5 md5;
    md5.update(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
    md5.final();
    return md5.hex();
}

std::string openssl_md5_hex(const std::vector<std::uint8_t>& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr), 1);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so 0x90 gives "90".
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 15]);
    }
    return hex;
}

TEST(Md5, GivesTheRfc1321TestSuite)
{
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : suite)
        EXPECT_EQ(md5_hex(text), hex) << text;
}

TEST(Md5, AgreesWithOpenSslOnRandomDataFedInRandomPieces)
{
    // The fixed seed gives the same data and cuts on each run, so a failure can be repeated.
    std::mt19937 random(1321);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> bytes(random() % 3000);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        Md5 md5;
        std::size_t done = 0;
        while (done < bytes.size()) {
            // Pieces run from 0 to 129 bytes: empty ones, ones that leave a 64-byte block part
            // full, and ones that span two whole blocks and a byte. The last is cut to what
            // remains.
            const std::size_t piece = std::min<std::size_t>(random() % 130, bytes.size() - done);
            md5.update(bytes.data() + done, static_cast<int>(piece));
            done += piece;
        }
        md5.final();
        ASSERT_EQ(md5.hex(), openssl_md5_hex(bytes)) << bytes.size() << " bytes";
    }
}

TEST(Md5, FinalTwiceAndUpdatesAfterItChangeNothing)
{
    Md5 md5;
    md5.update(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    md5.final();
    // A copy taken after the first final, to show that neither the second final nor the late
    // update moves the state.
    const std::array<std::uint32_t, 4> state = md5.state();
    md5.final();
    md5.update(reinterpret_cast<const std::uint8_t*>("x"), 1);
    EXPECT_STREQ(md5.hex(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5.state(), state);
    // The first and last digest bytes must match the first and last pairs of the hex text, 90 and
    // 72.
    EXPECT_EQ(md5.digest()[0], 0x90);
    EXPECT_EQ(md5.digest()[15], 0x72);
}

TEST(Md5, AFreshContextHoldsTheInitialChainingWords)
{
    const std::array<std::uint32_t, 4> initial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    EXPECT_EQ(Md5().state(), initial);
}

} // namespace
