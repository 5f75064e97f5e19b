/*
 * Draws with plain GDI calls on a borrowed device context, creating and deleting a brush or pen
 * per call. The constructor pushes the first clip, and each push or pop reapplies the top of the
 * stack.
 */
#include "skin/canvas_impl.h"

#include "skin/geometry.h"

#include "platform/gdi/gdi.h"

CanvasImpl::CanvasImpl(HDC hdc, Point origin, Point size) : hdc_(hdc)
{
    clip_stack_.push_back(make_rect(origin, size));
    apply_clip();
}

CanvasImpl::~CanvasImpl() = default;

void CanvasImpl::push_clip(Point position, Point size)
{
    Point requested_end = position;
    point_add(requested_end, size);
    const RECT& current = clip();
    const Point top_left = point_max(position, Point{current.left, current.top});
    const Point bottom_right = point_min(requested_end, Point{current.right, current.bottom});
    // With a clip of 0 to 100 across, a push at 80 of width 50 gives 80 to 100. The push may move
    // the stack's storage, so the reference to the current clip is not used after it.
    clip_stack_.push_back(RECT{top_left.x, top_left.y, bottom_right.x, bottom_right.y});
    apply_clip();
}

void CanvasImpl::pop_clip()
{
    if (clip_stack_.size() > 1)
        clip_stack_.pop_back();
    apply_clip();
}

void CanvasImpl::apply_clip()
{
    const RECT& top = clip();
    // Intersecting can only narrow, so the old region is dropped first; otherwise a pop could not
    // widen the clip again.
    SelectClipRgn(hdc_, nullptr);
    IntersectClipRect(hdc_, top.left, top.top, top.right, top.bottom);
}

void CanvasImpl::fill_rect(Point position, Point size, Colour colour)
{
    HBRUSH brush = CreateSolidBrush(to_colorref(colour));
    const RECT rect = make_rect(position, size);
    FillRect(hdc_, &rect, brush);
    DeleteObject(brush);
}

void CanvasImpl::draw_line(Point from, Point to, Colour colour)
{
    HPEN pen = CreatePen(PS_SOLID, 0, to_colorref(colour));
    HGDIOBJ previous = SelectObject(hdc_, pen);
    const POINT points[2] = {{from.x, from.y}, {to.x, to.y}};
    Polyline(hdc_, points, 2);
    // The pen must be out of the device context before it can be deleted.
    SelectObject(hdc_, previous);
    DeleteObject(pen);
}

void CanvasImpl::set_pixel(Point point, Colour colour) { SetPixel(hdc_, point.x, point.y, to_colorref(colour)); }
