// Regions and clipping.
#include "platform/gdi/gdi_clip.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/region.h"

#include <algorithm>

using platform::gdi::DeviceContext;
using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;
using platform::gdi::RectangleSet;
using platform::gdi::Region;

namespace {

Region* region_of(HRGN region) { return GdiObject::lookup_as<Region>(region, ObjectKind::Region); }

// Corners may come in either order: (10, 0, 2, 5) becomes (2, 0, 10, 5).
RECT ordered(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// The clip in force, in the DC's coordinates: the selected one, or all of
// the bitmap (or visible region).
RectangleSet current_clip(DeviceContext& dc)
{
    // A copy, so that moving it leaves the DC's cached clip as it is. The device clip is in bitmap
    // coordinates; taking off the origin undoes the offset that device_clip added.
    RectangleSet clip = dc.device_clip();
    clip.offset(-dc.origin().x, -dc.origin().y);
    return clip;
}

// The complexity is that of the clip after the bitmap and visible region have cut it, so it can
// differ from that of the region selected.
int clip_result(DeviceContext& dc) { return dc.device_clip().complexity(); }

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return GdiObject::publish(new Region(RectangleSet(ordered(left, top, right, bottom))));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect == nullptr ? nullptr : CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    Region* target = region_of(region);
    if (target == nullptr) {
        return FALSE;
    }
    target->set() = RectangleSet(ordered(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    Region* target = region_of(destination);
    Region* first = region_of(a);
    // RGN_COPY ignores b, which may then be null; first stands in for it to pass the check below.
    Region* second = mode == RGN_COPY ? first : region_of(b);
    if (target == nullptr || first == nullptr || second == nullptr) {
        return ERROR;
    }
    // The result is built apart from the operands, since destination may be the same region as a
    // or b. An unknown mode also leaves destination as it was.
    RectangleSet result = first->set();
    switch (mode) {
    case RGN_AND: result.intersect(second->set()); break;
    case RGN_OR: result.unite(second->set()); break;
    case RGN_XOR: result.exclusive_or(second->set()); break;
    case RGN_DIFF: result.subtract(second->set()); break;
    case RGN_COPY: break;
    default: return ERROR;
    }
    target->set() = std::move(result);
    return target->set().complexity();
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    Region* target = region_of(region);
    if (target == nullptr) {
        return ERROR;
    }
    target->set().offset(dx, dy);
    return target->set().complexity();
}

int GetRgnBox(HRGN region, LPRECT box)
{
    Region* target = region_of(region);
    if (target == nullptr || box == nullptr) {
        return ERROR;
    }
    *box = target->set().bounds();
    return target->set().complexity();
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    Region* target = region_of(region);
    return target != nullptr && target->set().contains(x, y) ? TRUE : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return ERROR;
    }
    if (region == nullptr) {
        // With no region the selected clip is dropped, and drawing is again bounded by the visible
        // region and the bitmap alone.
        dc->set_clip(std::nullopt);
        return clip_result(*dc);
    }
    Region* source = region_of(region);
    if (source == nullptr) {
        return ERROR;
    }
    // The DC gets its own copy, so later changes to the region do not reach it.
    dc->set_clip(source->set());
    return clip_result(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return ERROR;
    }
    // A rectangle whose right or bottom lies before its left or top is
    // empty (an empty intersection of clips stays empty), not turned round.
    RectangleSet clip = dc->clip() ? *dc->clip() : current_clip(*dc);
    // The stored clip is in the DC's coordinates, like the rectangle. set_clip then drops the
    // cached device clip, so clip_result sees the new one.
    clip.intersect(RECT{left, top, right, bottom});
    dc->set_clip(std::move(clip));
    return clip_result(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr) {
        return ERROR;
    }
    // With no clip selected there would be nothing to cut from, so the current area stands in. On
    // a 100 by 100 bitmap at origin 0, excluding (0, 0, 50, 100) leaves (50, 0, 100, 100).
    RectangleSet clip = dc->clip() ? *dc->clip() : current_clip(*dc);
    clip.subtract(RECT{left, top, right, bottom});
    dc->set_clip(std::move(clip));
    return clip_result(*dc);
}

int GetClipBox(HDC hdc, LPRECT box)
{
    DeviceContext* dc = DeviceContext::from_handle(hdc);
    if (dc == nullptr || box == nullptr) {
        return ERROR;
    }
    *box = current_clip(*dc).bounds();
    return clip_result(*dc);
}
