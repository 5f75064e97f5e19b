// Block transfers with raster operations.
//
// Between formats: a colour source copied into a monochrome bitmap gives 1
// where the pixel equals the source DC's background colour and 0
// elsewhere; a monochrome source copied into colour gives the destination
// DC's text colour for 0 and its background colour for 1. Source pixels
// outside the source bitmap leave the destination as it is.
#pragma once

#include "platform/gdi/gdi_objects.h"

#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Nearest neighbour: destination pixel i takes source pixel
// floor((i + 0.5) * sourceWidth / width), the source pixel under its centre.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
