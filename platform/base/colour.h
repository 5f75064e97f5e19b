// Colours: COLORREF holds red in the low byte, then green, then blue.
#pragma once

#include "platform/base/types.h"

using COLORREF = DWORD;
using LPCOLORREF = DWORD*;

constexpr COLORREF RGB(int red, int green, int blue)
{
    // The BYTE casts keep only the low eight bits of each argument, so a large value cannot spill
    // into the next channel: RGB(256, 0, 0) gives 0, and RGB(1, 2, 3) gives 0x030201.
    return static_cast<COLORREF>(static_cast<BYTE>(red)) | (static_cast<COLORREF>(static_cast<BYTE>(green)) << 8) |
           (static_cast<COLORREF>(static_cast<BYTE>(blue)) << 16);
}

constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xff); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xff); }
