// CRC-32 as the ZIP format defines it: the reflected polynomial 0xEDB88320,
// the register starting at 0xFFFFFFFF, the value its complement.
#pragma once

#include "runtime/text_types.h"

#include <cstddef>
#include <cstdint>

class Crc32 {
public:
    void update(const std::uint8_t* bytes, std::size_t count);
    // The checksum of everything given so far (0 for nothing).
    std::uint32_t value() const { return ~state_; }

private:
    std::uint32_t state_ = 0xFFFFFFFFu;
};

// The CRC-32 of the whole file, read in blocks of 4096 bytes; 0 when the
// file cannot be opened, which is also the checksum of an empty file.
std::uint32_t file_crc32(const String& path);
