// A bitmap resource with a one-bit mask of its transparent colour, drawn
// plainly, transparently, or one square cell of a sprite sheet at a time.
//
// The mask has a 1 where the picture shows the transparent colour and a 0
// elsewhere. A transparent blit puts the picture through it with three
// block transfers (picture XOR, mask AND, picture XOR): where the mask is 1
// the target keeps its pixel, elsewhere it takes the picture's.
#pragma once

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi.h"

class CMaskedBitmap {
public:
    CMaskedBitmap();
    virtual ~CMaskedBitmap();
    CMaskedBitmap(const CMaskedBitmap&) = delete;
    CMaskedBitmap& operator=(const CMaskedBitmap&) = delete;

    // SRCCOPY of the whole picture, or of the source rectangle, to (x, y).
    virtual void Draw(HDC dc, int x, int y, const RECT* source = nullptr);
    // This picture whole, then other's picture (or its source part) over it.
    virtual void DrawWithOverlay(HDC dc, int x, int y, CMaskedBitmap* other, const RECT* source = nullptr);
    // Transparent in key, with a mask made for this call only.
    virtual void DrawKeyed(HDC dc, int x, int y, COLORREF key, const RECT* source = nullptr);
    virtual void DrawKeyedWithOverlay(HDC dc, int x, int y, CMaskedBitmap* other, COLORREF key,
                                      const RECT* source = nullptr);
    // Loads bitmap resource resourceId of the program and makes its mask
    // for key, with memory DCs compatible with dc (the screen when dc is
    // null). FALSE, leaving the object empty, when the resource or a DC
    // cannot be had.
    virtual BOOL Load(UINT resourceId, HDC dc, COLORREF key);
    // The whole picture at (x, y) through the mask made at load.
    virtual void DrawTransparent(HDC dc, int x, int y);

    // The size x size square at (sourceX, sourceY) of the picture, through
    // the mask made at load, to (x, y). The target keeps the white
    // background and black text colours the blit sets.
    void DrawCell(HDC dc, int x, int y, int sourceX, int sourceY, int size);

    // As Load, from a picture already in memory; the object takes it over
    // (and deletes it also when FALSE is returned).
    BOOL LoadFromBitmap(HBITMAP picture, HDC dc, COLORREF key);
    // Takes over a picture without making a mask: it can then be drawn with
    // Draw and DrawKeyed only.
    void Attach(HBITMAP picture);
    HBITMAP GetSafeHandle() const { return picture_; }

    // Asked of the picture each time; 0 without one.
    int GetWidth() const;
    int GetHeight() const;
    // As read at load.
    int GetCachedWidth() const { return bitmapInfo_.bmWidth; }
    int GetCachedHeight() const { return bitmapInfo_.bmHeight; }

private:
    // Puts the selections back and frees the DCs, the mask and the picture.
    void Release();
    // The picture selected into a DC for reading: the image DC once
    // loaded, or else a temporary DC (freed by EndSource).
    HDC BeginSource(HGDIOBJ* previous);
    void EndSource(HDC source, HGDIOBJ previous);
    // The whole picture (its size asked of the handle), or source.
    RECT SourceArea(const RECT* source) const;

    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    int loaded_ = 0;
    BITMAP bitmapInfo_{};
    HBITMAP picture_ = nullptr;
    HBITMAP mask_ = nullptr;
    HDC imageDC_ = nullptr;
    HDC maskDC_ = nullptr;
    HGDIOBJ oldImage_ = nullptr;
    HGDIOBJ oldMask_ = nullptr;
};
