// A canvas over a bitmap of its own memory DC, so that the library's
// painting code can draw into a 32-bit image as into a window.
#pragma once

#include "skin/canvas_impl.h"
#include "skin/hdc_selector.h"

#include "runtime/point.h"

#include "platform/base/handles.h"

namespace image_canvas_detail {

// Holds the memory DC ahead of the CanvasImpl base, which needs the DC when
// it is made and must be gone before the DC is released.
struct SelectedBitmap {
    SelectedBitmap(HDC compatible_with, HBITMAP bitmap) : selector(compatible_with, bitmap) {}
    HDCSelector selector;
};

} // namespace image_canvas_detail

class ImageCanvas : private image_canvas_detail::SelectedBitmap, public CanvasImpl {
public:
    // The bitmap selected into a memory DC compatible with dc (null: the
    // screen), clipped to (0, 0)-(size).
    ImageCanvas(HDC dc, HBITMAP bitmap, Point size);
    ~ImageCanvas() override;
};
