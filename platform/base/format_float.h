// Floating-point text as the device's C runtime writes it (%f %e %g), for
// the formatter. Internal to platform/base.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct FloatStyle {
    char conversion = 'f'; // f, e, E, g or G
    int precision = -1;    // -1: the default of 6
    bool alternate = false;
};

struct FloatText {
    bool negative = false;
    bool finite = true;
    std::string body; // digits, point and exponent, without the sign
};

// The value is first rounded to 17 significant digits (exactly), then that
// decimal is rounded to the precision with ties away from zero; exponents
// have at least three digits.
FloatText format_float(double value, const FloatStyle& style);

// A double given to an integer conversion: truncated toward zero, clamped
// to the 64-bit range (NaN gives 0).
std::int64_t double_to_integer_bits(double value);

} // namespace platform
