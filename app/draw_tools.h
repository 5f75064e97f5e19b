// The sky view's shared drawing resources: the sky buffer (stars, grid,
// constellations), the overlay buffer (the sky buffer plus markers, popups
// and the compass), a scratch DC for blits from pictures, and one set of
// colours, pens, fonts and a brush. Everything is made once, when the main
// frame's window is created; painting only selects it.
#pragma once

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi.h"

class CDrawTools {
public:
    static constexpr int kBufferWidth = 240;
    static constexpr int kBufferHeight = 270;
    static constexpr int kColourCount = 10;

    CDrawTools();
    ~CDrawTools();
    CDrawTools(const CDrawTools&) = delete;
    CDrawTools& operator=(const CDrawTools&) = delete;

    // Makes every resource, the buffers compatible with the frame window's
    // DC and filled with black. Called once; FALSE when a resource could
    // not be made (those that were are kept and freed with the object).
    BOOL Create(HWND frame);

    HBITMAP skyBitmap = nullptr;
    HBITMAP overlayBitmap = nullptr;
    // Colour 9, RGB(8, 8, 8), is the key colour of the view's masked
    // pictures.
    COLORREF colours[kColourCount] = {};
    HDC skyDC = nullptr;
    HDC overlayDC = nullptr;
    // A memory DC with no bitmap of its own, for blits from pictures.
    HDC scratchDC = nullptr;

    HFONT fontSmall = nullptr;
    HFONT fontLarge = nullptr;
    HFONT fontTahoma = nullptr;
    HFONT fontTahomaBold = nullptr;
    HFONT fontSmall2 = nullptr;
    HFONT fontVertical = nullptr; // runs upwards
    HFONT fontTitle = nullptr;

    HPEN penGrey = nullptr;
    HPEN penRed = nullptr;
    HPEN penGreen = nullptr;
    HPEN penBlack = nullptr;
    HPEN penViolet = nullptr;
    HPEN penBlue = nullptr;
    HPEN penYellow = nullptr;
    HPEN penLightBlue = nullptr;
    HPEN penWhite = nullptr;

    HBRUSH brushPale = nullptr;

private:
    HGDIOBJ oldSkySelection_ = nullptr;
    HGDIOBJ oldOverlaySelection_ = nullptr;
};

// One BitBlt that fills rect from source at (sourceX, sourceY); a null
// source suits the raster operations that take none.
BOOL BlitToRect(HDC dest, const RECT* rect, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL BlitToRectFromPoint(HDC dest, const RECT* rect, HDC source, const POINT* sourcePoint, DWORD rop);
