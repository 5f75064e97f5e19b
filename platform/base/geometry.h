// Points, sizes and rectangles of the screen, with the rectangle helpers.
//
// A rectangle holds its left and top edges and excludes its right and
// bottom edges: {0, 0, 10, 5} covers 10 x 5 pixels, and a rectangle whose
// right <= left or bottom <= top is empty.
#pragma once

#include "platform/base/types.h"

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using PPOINT = POINT*;
using LPSIZE = SIZE*;
using PSIZE = SIZE*;
using LPRECT = RECT*;
using PRECT = RECT*;
using LPCRECT = const RECT*;

// Each helper fails (returns FALSE) on a null pointer, as on the device.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The overlap of a and b; an empty result is set to {0, 0, 0, 0} and
// returns FALSE.
BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b);
// The smallest rectangle holding a and b; empty inputs are ignored, and two
// empty inputs give {0, 0, 0, 0} and FALSE.
BOOL UnionRect(LPRECT destination, LPCRECT a, LPCRECT b);
// a less b, when b covers a whole side of a; otherwise a unchanged.
BOOL SubtractRect(LPRECT destination, LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
