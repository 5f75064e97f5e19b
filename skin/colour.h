// A colour of the library: red, green, blue and a fourth byte that the
// drawing code carries along but never draws.
#pragma once

#include "platform/base/colour.h"

#include <cstdint>

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t extra = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// The colour as the platform draws it; the fourth byte is dropped.
constexpr COLORREF to_colorref(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }
