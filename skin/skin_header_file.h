// The header of a skin path alone: the first 540 bytes of its skin entry
// or file, kept when they pass the header's checks.
#pragma once

#include "skin/skin_format.h"

#include "runtime/text_types.h"

#include <array>
#include <cstdint>

class SkinHeaderFile {
public:
    explicit SkinHeaderFile(const String& skin_path);

    SkinHeaderFile(const SkinHeaderFile&) = delete;
    SkinHeaderFile& operator=(const SkinHeaderFile&) = delete;

    // The header's bytes, or null when the path has no valid header.
    const std::uint8_t* header() const { return header_; }

private:
    std::array<std::uint8_t, skin_format::header_size> buffer_{};
    const std::uint8_t* header_ = nullptr;
};
