// The value of one hexadecimal digit, for the readers of hexadecimal text
// in bytes or in UTF-16 units alike.
#pragma once

namespace platform {

// 0 to 15 for 0-9, a-f and A-F; -1 for anything else.
constexpr int hex_digit_value(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

} // namespace platform
