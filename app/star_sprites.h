// The star sprite sheet as the star pass uses it: one square cell of the
// sheet drawn transparently into a DC. The bitmap resource (1100, 5 colour
// columns x 8 magnitude rows of 21 x 21 cells on the key colour RGB(8,8,8))
// and its mask belong to whoever loads it.
#pragma once

#include "platform/gdi/gdi.h"

class CStarSprites {
public:
    static constexpr int kCellSize = 21;

    virtual ~CStarSprites() = default;
    // The size x size square at (sourceX, sourceY) of the sheet to (x, y).
    virtual void DrawCell(HDC dc, int x, int y, int sourceX, int sourceY, int size) = 0;
};
