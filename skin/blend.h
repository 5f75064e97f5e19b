// Blending of 32-bit pixels (blue in the lowest byte, then green, red and
// alpha), two channels per 32-bit operation.
#pragma once

#include <cstdint>

// Two channels in the low bytes of the two 16-bit lanes of a word
// (0x00XX00YY): per lane ((source - destination) x alpha + destination x
// 256) >> 8, alpha 0 keeping the destination and 255 giving the source less
// at most one level.
//
// Unsigned on purpose: (source - destination) x alpha is negative per lane
// whenever the destination is the brighter, which overflows a signed word.
// Modulo 2^32 the borrows between the lanes cancel out, because each lane's
// true result, source x alpha + destination x (256 - alpha), is at most
// 255 x 256 and so never carries into the lane above.
constexpr std::uint32_t blend_channels(std::uint32_t destination, std::uint32_t source, std::uint32_t alpha)
{
    return (((source - destination) * alpha + (destination << 8)) >> 8) & 0x00FF00FFu;
}

// All four channels of destination moved towards source by alpha / 256.
constexpr std::uint32_t blend_pixel(std::uint32_t destination, std::uint32_t source, std::uint32_t alpha)
{
    std::uint32_t red_blue = blend_channels(destination & 0x00FF00FFu, source & 0x00FF00FFu, alpha);
    std::uint32_t alpha_green = blend_channels((destination >> 8) & 0x00FF00FFu, (source >> 8) & 0x00FF00FFu, alpha);
    return red_blue | (alpha_green << 8);
}
