// Writes runs of one colour into a DC's bitmap, in the DC's coordinates,
// clipped by what the DC may draw on. Every shape, fill and glyph ends here.
#pragma once

#include "platform/gdi/device_context.h"

namespace platform::gdi {

class SurfacePainter {
public:
    explicit SurfacePainter(DeviceContext& dc);
    // Clipped further by extra (in the DC's coordinates).
    SurfacePainter(DeviceContext& dc, const RECT& extra);
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    bool can_paint() const { return surface_ != nullptr && !clip_->empty(); }
    // Pixels x0 .. x1 - 1 of row y.
    void fill_span(int y, int x0, int x1, Pixel colour);
    void fill_rect(const RECT& rect, Pixel colour);
    void plot(int x, int y, Pixel colour) { fill_span(y, x, x + 1, colour); }

private:
    RECT to_device(const RECT& rect) const;

    Bitmap* surface_;
    POINT origin_;
    RectangleSet extra_clip_;
    const RectangleSet* clip_;
};

} // namespace platform::gdi
