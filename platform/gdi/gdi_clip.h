// Regions and the clip of a device context. Region and clip coordinates
// are the DC's own (a window DC's are the window's client coordinates).
#pragma once

#include "platform/gdi/gdi_types.h"

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);

// A null region removes the clip; otherwise the clip becomes a copy.
int SelectClipRgn(HDC hdc, HRGN region);
// An inverted rectangle (right < left or bottom < top) is empty: the clip
// becomes empty.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// The bounds of what can be drawn: the clip within the bitmap (and, for a
// window DC, within the window's visible part).
int GetClipBox(HDC hdc, LPRECT box);
