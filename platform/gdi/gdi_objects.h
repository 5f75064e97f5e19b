// Device contexts and drawing objects: memory DCs, bitmaps and DIB
// sections, selection, deletion, saved states, colours and modes.
//
// Colours are 32-bit pixels (blue in the lowest byte, then green, red and
// a fourth byte). Drawing through a DC never changes the fourth byte; only
// a caller writing a DIB section's bits directly does.
#pragma once

#include "platform/gdi/gdi_types.h"

// The object classes, so that HPEN, HBRUSH, HFONT, HBITMAP and HRGN
// convert to HGDIOBJ wherever drawing calls are made.
#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/region.h"

// A memory DC, compatible with the screen whatever hdc is (or null). It
// starts with a 1 x 1 monochrome bitmap selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// A bitmap in the screen's format (32 bits per pixel), also when hdc is a
// fresh memory DC holding its monochrome bitmap. A zero width or height
// gives the stock 1 x 1 monochrome bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// planes 1 and 1 bit per pixel (monochrome) or 32 bits per pixel; bits,
// when given, are rows of whole 16-bit words, top row first.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// 1, 4, 8, 16 (5-5-5), 24 or 32 bits per pixel, BI_RGB, the colour table
// after the header for 8 bits or fewer; rows bottom-up for a positive
// height, top-down for a negative one. *bits receives the pixels, which the
// caller may read and write directly.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// Fills BITMAP (or DIBSECTION for a DIB section), LOGPEN, LOGBRUSH or
// LOGFONTW; returns the bytes written, 0 on failure. A null buffer asks for
// the size.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return GetObjectW(object, size, buffer); }
DWORD GetObjectType(HGDIOBJ object);
// OBJ_MEMDC or OBJ_DC.
DWORD GetObjectType(HDC hdc);

// Returns the object replaced, or null on failure (a bad handle, a bitmap
// selected elsewhere or into a window DC). Selecting a region sets the
// clip (see SelectClipRgn) and returns the region kind instead.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// An object still selected somewhere is freed once it is deselected; the
// handle is dead at once. Stock objects are never freed.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// HORZRES, VERTRES (the screen), BITSPIXEL (32), PLANES (1), NUMCOLORS
// (-1), LOGPIXELSX and LOGPIXELSY (96 unless a test set another density).
int GetDeviceCaps(HDC hdc, int index);

// The state saved is the selected objects, colours, background mode,
// current position and clip. RestoreDC takes a level SaveDC returned, or a
// negative count of levels back from the newest.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedLevel);

COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
