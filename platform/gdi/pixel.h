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

// The monochrome bit a colour becomes when it is drawn into a 1-bit
// bitmap: white (1) for the brighter half, black (0) for the darker.
constexpr bool monochrome_bit(Pixel pixel)
{
    unsigned sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum >= 384;
}

} // namespace platform::gdi
