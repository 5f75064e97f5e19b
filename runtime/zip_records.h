// The records of a ZIP archive that the reader and the writer share: the
// signatures, the record sizes and the little-endian fields.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zip {

constexpr std::uint32_t local_header_signature = 0x04034B50;
constexpr std::uint32_t central_header_signature = 0x02014B50;
constexpr std::uint32_t end_record_signature = 0x06054B50;

constexpr std::size_t local_header_bytes = 30;
constexpr std::size_t central_header_bytes = 46;
constexpr std::size_t end_record_bytes = 22;

// Offsets in the local header.
constexpr std::size_t local_method = 8;
constexpr std::size_t local_crc = 14;
constexpr std::size_t local_compressed_size = 18;
constexpr std::size_t local_size = 22;
constexpr std::size_t local_name_length = 26;
constexpr std::size_t local_extra_length = 28;

constexpr std::uint16_t method_stored = 0;
// The largest count of entries and the longest name a 16-bit field holds.
constexpr std::size_t largest_count = 0xFFFF;

inline std::uint32_t get(const std::uint8_t* bytes, std::size_t octets)
{
    std::uint32_t value = 0;
    for (std::size_t i = octets; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

inline void put(std::uint8_t* bytes, std::uint32_t value, std::size_t octets)
{
    for (std::size_t i = 0; i < octets; ++i, value >>= 8)
        bytes[i] = static_cast<std::uint8_t>(value);
}

} // namespace zip
