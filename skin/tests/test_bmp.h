// Image files for skin tests.
#pragma once

#include <string>

// An uncompressed 24-bit BMP of one colour.
inline std::string solid_bmp(int width, int height, unsigned char red, unsigned char green, unsigned char blue)
{
    // Rows are padded to a multiple of four bytes, as the format demands: width 5 gives 15 bytes
    // of colour, rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill also serves as row
    // padding and as the fields not set below, such as compression, where 0 means none.
    std::string out(54 + static_cast<std::size_t>(stride * height), '\0');
    auto put = [&](std::size_t at, unsigned value, int octets) {
        for (int i = 0; i < octets; ++i, value >>= 8)
            out[at + i] = static_cast<char>(value & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, static_cast<unsigned>(out.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<unsigned>(width), 4);
    put(22, static_cast<unsigned>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<unsigned>(stride * height), 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y * stride + x * 3);
            out[at] = static_cast<char>(blue);
            out[at + 1] = static_cast<char>(green);
            out[at + 2] = static_cast<char>(red);
        }
    }
    return out;
}
