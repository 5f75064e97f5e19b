/*
 * Paints one-colour rectangles by moving them from DC to bitmap coordinates and writing their
 * overlap with each clip rectangle. Spans and single pixels become rectangles too, so clipping
 * sits in one loop. The origin is copied at construction, while the surface is held by pointer and
 * must outlive the painter.
 */
#include "platform/gdi/surface_painter.h"

#include "platform/gdi/pixel_rows.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// A coordinate moved by the origin, held within what a bitmap can reach.
LONG moved(LONG value, LONG by)
{
    // LONG alone could overflow here: 2000000000 moved by 500000000 is held at 1073741824 instead
    // of wrapping.
    long long sum = static_cast<long long>(value) + by;
    return static_cast<LONG>(std::clamp<long long>(sum, -(1LL << 30), 1LL << 30));
}

} // namespace

RECT SurfacePainter::to_device(const RECT& rect) const
{
    return RECT{moved(rect.left, origin_.x), moved(rect.top, origin_.y), moved(rect.right, origin_.x),
                moved(rect.bottom, origin_.y)};
}

SurfacePainter::SurfacePainter(DeviceContext& dc)
    : surface_(dc.surface()), origin_(dc.origin()), clip_(&dc.device_clip())
{}

// The DC's clip is copied before it is narrowed, so the DC keeps its own clip unchanged.
SurfacePainter::SurfacePainter(DeviceContext& dc, const RECT& extra)
    : surface_(dc.surface()), origin_(dc.origin()), extra_clip_(dc.device_clip()), clip_(&extra_clip_)
{
    extra_clip_.intersect(to_device(extra));
}

void SurfacePainter::fill_span(int y, int x0, int x1, Pixel colour) { fill_rect(RECT{x0, y, x1, y + 1}, colour); }

void SurfacePainter::fill_rect(const RECT& rect, Pixel colour)
{
    if (surface_ == nullptr) {
        return;
    }
    RECT device = to_device(rect);
    for (const RECT& c : clip_->rectangles()) {
        // An inverted rectangle gives no overlap: a left of 30 and a right of 10 fail the test
        // below whatever the clip.
        int left = std::max(device.left, c.left);
        int right = std::min(device.right, c.right);
        int top = std::max(device.top, c.top);
        int bottom = std::min(device.bottom, c.bottom);
        if (left >= right || top >= bottom) {
            continue;
        }
        if (surface_->is_32bit()) {
            for (int y = top; y < bottom; ++y) {
                fill_colour_bits(surface_->row32(y) + left, right - left, colour);
            }
        } else {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    surface_->write(x, y, colour);
                }
            }
        }
    }
}

} // namespace platform::gdi
