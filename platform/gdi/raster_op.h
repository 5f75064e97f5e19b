// Ternary raster operations: each bit of the result from the same bits of
// the pattern P (the brush), the source S and the destination D. The
// operation's code (bits 16-23 of the ROP value) holds the result for each
// combination, at bit P * 4 + S * 2 + D.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/pixel.h"

namespace platform::gdi {

constexpr int rop_code(DWORD rop) { return static_cast<int>((rop >> 16) & 0xFF); }
constexpr bool rop_uses_source(DWORD rop)
{
    int code = rop_code(rop);
    return ((code >> 2) & 0x33) != (code & 0x33);
}
constexpr bool rop_uses_pattern(DWORD rop)
{
    int code = rop_code(rop);
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
constexpr bool rop_uses_destination(DWORD rop)
{
    int code = rop_code(rop);
    return ((code >> 1) & 0x55) != (code & 0x55);
}

inline Pixel apply_rop(int code, Pixel p, Pixel s, Pixel d)
{
    switch (code) {
    case 0x00: return 0;
    case 0x11: return ~(s | d);
    case 0x33: return ~s;
    case 0x44: return s & ~d;
    case 0x55: return ~d;
    case 0x5A: return p ^ d;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xBB: return ~s | d;
    case 0xC0: return p & s;
    case 0xCC: return s;
    case 0xEE: return s | d;
    case 0xF0: return p;
    case 0xFB: return p | ~s | d;
    case 0xFF: return ~Pixel{0};
    default: break;
    }
    Pixel result = 0;
    for (int k = 0; k < 8; ++k) {
        if ((code >> k) & 1) {
            result |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
        }
    }
    return result;
}

} // namespace platform::gdi
