/*
 * Checks a running CRC-32 against zlib's on the same bytes, so the expected values come from an
 * independent implementation. Seeded generators make the data and the piece sizes the same on each
 * run. The file checksum is then compared with zlib's over the bytes written to disk.
 */
#include "runtime/crc32.h"

#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> random_bytes(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

std::uint32_t zlib_crc32(const std::vector<std::uint8_t>& bytes)
{
    // An empty vector may hand zlib a null pointer; zlib then returns its initial value, 0, which
    // is also what a new Crc32 reports.
    return static_cast<std::uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

TEST(Crc32, CheckValue)
{
    Crc32 crc;
    EXPECT_EQ(crc.value(), 0u);
    const std::string digits = "123456789";
    crc.update(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size());
    EXPECT_EQ(crc.value(), 0xCBF43926u);
}

TEST(Crc32, AgreesWithZlibOnRandomDataInAnyPieces)
{
    std::mt19937 random(32);
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 63u, 4096u, 4097u, 100003u}) {
        const std::vector<std::uint8_t> bytes = random_bytes(length, length);
        Crc32 whole;
        whole.update(bytes.data(), bytes.size());
        EXPECT_EQ(whole.value(), zlib_crc32(bytes)) << length;

        // Pieces of every alignment give the same value.
        Crc32 pieces;
        for (std::size_t at = 0; at < length;) {
            // A piece can be empty, since random() % 20 may be 0; the loop then stays at the same
            // offset and draws again.
            const std::size_t piece = std::min<std::size_t>(random() % 20, length - at);
            pieces.update(bytes.data() + at, piece);
            at += piece;
        }
        EXPECT_EQ(pieces.value(), whole.value()) << length;
    }
}

TEST(Crc32, FileChecksum)
{
    platform::testing::TempDeviceRoot root;
    const std::vector<std::uint8_t> bytes = random_bytes(3 * 4096 + 123, 7);
    root.write_file("data.bin", std::string(bytes.begin(), bytes.end()));
    root.write_file("empty.bin", "");
    EXPECT_EQ(file_crc32(u"\\data.bin"), zlib_crc32(bytes));
    EXPECT_EQ(file_crc32(u"\\empty.bin"), 0u);
    // A missing file gives the same 0 as an empty one, so the result alone can't tell them apart.
    EXPECT_EQ(file_crc32(u"\\missing.bin"), 0u);
}

} // namespace
