// Bitmaps with known pixels for the drawing tests of the skin library.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/testing/pixel_picture.h"

#include <functional>
#include <memory>

namespace image_test_support {

using PixelRule = std::function<COLORREF(int x, int y)>;

// A 32-bit bitmap in a memory DC, every pixel from the rule.
inline std::unique_ptr<platform::testing::TestCanvas> painted(int width, int height, const PixelRule& rule)
{
    auto canvas = std::make_unique<platform::testing::TestCanvas>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(canvas->dc(), x, y, rule(x, y));
    return canvas;
}

// A 32-bit bitmap selected nowhere, every pixel from the rule, deleted
// when it goes: what a picture holds.
class PaintedBitmap {
public:
    PaintedBitmap(int width, int height, const PixelRule& rule)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ previous = SelectObject(dc, bitmap_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                SetPixel(dc, x, y, rule(x, y));
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    ~PaintedBitmap() { DeleteObject(bitmap_); }
    PaintedBitmap(const PaintedBitmap&) = delete;
    PaintedBitmap& operator=(const PaintedBitmap&) = delete;

    HBITMAP get() const { return bitmap_; }

private:
    HBITMAP bitmap_;
};

// Neighbouring pixels differ in every channel.
inline COLORREF pattern(int x, int y)
{
    return RGB((x * 37 + y * 11 + 40) & 255, (x * 5 + y * 29 + 90) & 255, (x * y * 7 + x * 3 + 13) & 255);
}

inline COLORREF and_colours(COLORREF a, COLORREF b) { return a & b; }

inline COLORREF or_colours(COLORREF a, COLORREF b) { return a | b; }

} // namespace image_test_support
