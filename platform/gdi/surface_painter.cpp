#include "platform/gdi/surface_painter.h"

#include <algorithm>

namespace platform::gdi {

SurfacePainter::SurfacePainter(DeviceContext& dc)
    : surface_(dc.surface())
    , origin_(dc.origin())
    , clip_(&dc.device_clip())
{
}

SurfacePainter::SurfacePainter(DeviceContext& dc, const RECT& extra)
    : surface_(dc.surface())
    , origin_(dc.origin())
    , extra_clip_(dc.device_clip())
    , clip_(&extra_clip_)
{
    RECT device = extra;
    device.left += origin_.x;
    device.right += origin_.x;
    device.top += origin_.y;
    device.bottom += origin_.y;
    extra_clip_.intersect(device);
}

void SurfacePainter::fill_span(int y, int x0, int x1, Pixel colour)
{
    fill_rect(RECT{x0, y, x1, y + 1}, colour);
}

void SurfacePainter::fill_rect(const RECT& rect, Pixel colour)
{
    if (surface_ == nullptr) {
        return;
    }
    RECT device{rect.left + origin_.x, rect.top + origin_.y, rect.right + origin_.x, rect.bottom + origin_.y};
    for (const RECT& c : clip_->rectangles()) {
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
