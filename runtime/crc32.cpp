#include "runtime/crc32.h"

#include "runtime/file.h"

#include <array>

namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 16>;

// Table k gives the register's change for a byte followed by k zero bytes,
// so sixteen bytes are folded in at once (slicing, after Kounavis and Berry,
// "A Systematic Approach to Building High Performance Software-based CRC
// Generators", 2005).
constexpr CrcTables make_tables()
{
    CrcTables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        tables[0][byte] = crc;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t byte = 0; byte < 256; ++byte)
            tables[k][byte] = (tables[k - 1][byte] >> 8) ^ tables[0][tables[k - 1][byte] & 0xFFu];
    return tables;
}

constexpr CrcTables tables = make_tables();

std::uint32_t little_endian_word(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The register's change for a word of four bytes followed by `zeros` zero bytes.
inline std::uint32_t fold(std::uint32_t word, std::size_t zeros)
{
    return tables[zeros + 3][word & 0xFFu] ^ tables[zeros + 2][(word >> 8) & 0xFFu] ^
           tables[zeros + 1][(word >> 16) & 0xFFu] ^ tables[zeros][word >> 24];
}

constexpr int file_block_bytes = 4096;

} // namespace

void Crc32::update(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t crc = state_;
    for (; count >= 16; bytes += 16, count -= 16) {
        const std::uint32_t w0 = crc ^ little_endian_word(bytes);
        const std::uint32_t w1 = little_endian_word(bytes + 4);
        const std::uint32_t w2 = little_endian_word(bytes + 8);
        const std::uint32_t w3 = little_endian_word(bytes + 12);
        crc = fold(w0, 12) ^ fold(w1, 8) ^ fold(w2, 4) ^ fold(w3, 0);
    }
    for (; count > 0; ++bytes, --count)
        crc = (crc >> 8) ^ tables[0][(crc ^ *bytes) & 0xFFu];
    state_ = crc;
}

std::uint32_t file_crc32(const String& path)
{
    File file(path, File::read_only);
    Crc32 crc;
    std::uint8_t block[file_block_bytes];
    for (int got; (got = file.read(block, file_block_bytes)) > 0;)
        crc.update(block, static_cast<std::size_t>(got));
    return crc.value();
}
