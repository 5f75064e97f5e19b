// The pixel of every colour bitmap: 32 bits, blue in the lowest byte, then
// green, red and a fourth byte that drawing leaves alone.
#pragma once

#include "platform/base/colour.h"

#include <cstdint>

namespace platform::gdi {

using Pixel = std::uint32_t;

constexpr Pixel kColourBits = 0x00FFFFFF;
constexpr Pixel kFourthByte = 0xFF000000;
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

constexpr Pixel pixel_from_colour(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

constexpr COLORREF colour_from_pixel(Pixel pixel)
{
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

// Writes the colour bits of value and keeps the destination's fourth byte.
constexpr Pixel merge_colour(Pixel destination, Pixel value)
{
    return (destination & kFourthByte) | (value & kColourBits);
}

// Row operations on 32-bit pixels that keep each destination pixel's
// fourth byte. They work in blocks of eight, which the compiler turns into
// vector instructions, then pixel by pixel for the rest.
inline void fill_colour_bits(Pixel* row, int count, Pixel value)
{
    value &= kColourBits;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 8; ++k) {
            row[i + k] = (row[i + k] & kFourthByte) | value;
        }
    }
    for (; i < count; ++i) {
        row[i] = (row[i] & kFourthByte) | value;
    }
}

inline void copy_colour_bits(Pixel* __restrict to, const Pixel* __restrict from, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int k = 0; k < 8; ++k) {
            to[i + k] = (to[i + k] & kFourthByte) | (from[i + k] & kColourBits);
        }
    }
    for (; i < count; ++i) {
        to[i] = (to[i] & kFourthByte) | (from[i] & kColourBits);
    }
}

// The monochrome bit a colour becomes when it is drawn into a 1-bit
// bitmap: white (1) for the brighter half, black (0) for the darker.
constexpr bool monochrome_bit(Pixel pixel)
{
    unsigned sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum >= 384;
}

} // namespace platform::gdi
