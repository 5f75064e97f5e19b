// The global entry points for pens, brushes, shapes and pixels.
#include "platform/gdi/gdi_shapes.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_observer.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/shape_rasterizer.h"
#include "platform/gdi/surface_painter.h"

using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;
using platform::gdi::Pen;
using platform::gdi::Pixel;
using platform::gdi::RowRuns;
using platform::gdi::SurfacePainter;
using platform::gdi::note_call;

namespace {

DeviceContext* dc_of(HDC hdc) { return DeviceContext::from_handle(hdc); }

Brush* brush_of(HBRUSH brush) { return GdiObject::lookup_as<Brush>(brush, ObjectKind::Brush); }

// What the DC may draw on, in its own coordinates.
RECT drawable_bounds(DeviceContext& dc)
{
    // The clip is in surface coordinates, while shapes arrive relative to the DC's origin. With
    // the origin at (100, 50), a clip covering columns 100 to 299 becomes 0 to 199.
    RECT bounds = dc.device_clip().bounds();
    POINT origin = dc.origin();
    return RECT{bounds.left - origin.x, bounds.top - origin.y, bounds.right - origin.x, bounds.bottom - origin.y};
}

// Paints from `from` up to but not including `to`, so joined segments do not paint their shared
// point twice. A missing or non-drawing pen simply paints nothing; callers still report success.
void draw_line(DeviceContext& dc, SurfacePainter& painter, POINT from, POINT to)
{
    Pen* pen = dc.pen();
    if (pen == nullptr || !pen->draws()) {
        return;
    }
    Pixel colour = pen->pixel();
    platform::gdi::line_pixels(from, to, drawable_bounds(dc),
                               [&](int y, int x0, int x1) { painter.fill_span(y, x0, x1, colour); });
}

// Outline with the pen, inside with the brush. Without a pen the shape is
// one pixel smaller to the right and below, all of it brush.
template <class MakeRuns>
BOOL draw_closed_shape(HDC hdc, RECT box, MakeRuns makeRuns)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    // Corners may come in any order. They are sorted first because the run builders return no rows
    // for a box with negative width or height.
    if (box.right < box.left) {
        std::swap(box.left, box.right);
    }
    if (box.bottom < box.top) {
        std::swap(box.top, box.bottom);
    }
    if (!platform::gdi::box_within_limits(box)) {
        return FALSE;
    }
    // Only the rows that can show, and one more each side for the outline.
    RECT bounds = drawable_bounds(*dc);
    // split_outline treats the first and last rows it gets as outline. If the window ended at the
    // clip, a tall shape would show a false edge there. With rows 10 to 19 visible, rows 9 to 20
    // are built, and the two extra ones, painted wholly as outline, fall outside the clip.
    platform::gdi::RowWindow window{bounds.top - 1, bounds.bottom + 1};
    SurfacePainter painter(*dc);
    Pen* pen = dc->pen();
    Brush* brush = dc->brush();
    bool outlined = pen != nullptr && pen->draws();
    bool filled = brush != nullptr && brush->paints();
    if (!outlined) {
        // A box from 0 to 10 now covers columns 0 to 8 instead of 0 to 9. A box one pixel wide or
        // high becomes empty and gets no rows.
        box.right -= 1;
        box.bottom -= 1;
        if (filled) {
            RowRuns runs = makeRuns(box, window);
            for (std::size_t i = 0; i < runs.rows.size(); ++i) {
                const RowRuns::Run& run = runs.rows[i];
                // A run's last column is inclusive while fill_span takes an exclusive end, hence
                // the + 1.
                painter.fill_span(runs.top + static_cast<int>(i), run.first, run.last + 1, brush->pixel());
            }
        }
        return TRUE;
    }
    Pixel edge = pen->pixel();
    // The 0 is never painted: paint_inside tests filled first, so without a painting brush the
    // interior keeps its pixels.
    Pixel fill = filled ? brush->pixel() : 0;
    auto paint_inside = [&](const RECT& r) {
        if (filled) {
            painter.fill_rect(r, fill);
        }
    };
    auto paint_outline = [&](const RECT& r) { painter.fill_rect(r, edge); };
    platform::gdi::split_outline(makeRuns(box, window), paint_inside, paint_outline);
    return TRUE;
}

} // namespace

// Only solid and null pens exist here; other styles yield a null handle. The colour keeps its low
// 24 bits, the red, green and blue of a COLORREF.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_NULL) {
        return nullptr;
    }
    return GdiObject::publish(new Pen(static_cast<UINT>(style), width, colour & 0xFFFFFF));
}

// A LOGPEN stores its width as a POINT of which only x counts. Unsupported styles are turned away
// by CreatePen.
HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen == nullptr ? nullptr : CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return GdiObject::publish(new Brush(BS_SOLID, colour & 0xFFFFFF)); }

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = dc_of(hdc);
    Brush* fill = brush_of(brush);
    if (dc == nullptr || rect == nullptr || fill == nullptr) {
        return 0;
    }
    // Comes after the null checks because it reads both the rectangle and the brush.
    note_call(dc, "FillRect",
              {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(fill->describe().lbColor)});
    // A brush that does not paint leaves the surface alone, yet the call still counts as a
    // success.
    if (fill->paints()) {
        SurfacePainter(*dc).fill_rect(*rect, fill->pixel());
    }
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* dc = dc_of(hdc);
    Brush* frame = brush_of(brush);
    if (dc == nullptr || rect == nullptr || frame == nullptr) {
        return 0;
    }
    note_call(dc, "FrameRect",
              {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(frame->describe().lbColor)});
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top || !frame->paints()) {
        return 1;
    }
    SurfacePainter painter(*dc);
    Pixel colour = frame->pixel();
    // The top and bottom strips own the corners and the sides fill only the rows between. For (0,
    // 0, 10, 5) that is rows 0 and 4 in full, then columns 0 and 9 on rows 1 to 3.
    painter.fill_rect(RECT{r.left, r.top, r.right, r.top + 1}, colour);
    painter.fill_rect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    painter.fill_rect(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour);
    painter.fill_rect(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
    return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    // Notes the coordinates as passed, before draw_closed_shape sorts or shrinks the box.
    note_call(dc_of(hdc), "Rectangle", {left, top, right, bottom});
    return draw_closed_shape(hdc, RECT{left, top, right, bottom}, platform::gdi::rectangle_runs);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    note_call(dc_of(hdc), "Ellipse", {left, top, right, bottom});
    return draw_closed_shape(hdc, RECT{left, top, right, bottom}, platform::gdi::ellipse_runs);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    note_call(dc_of(hdc), "RoundRect", {left, top, right, bottom, cornerWidth, cornerHeight});
    // The lambda carries the corner sizes, since draw_closed_shape passes its run builder only a
    // box and a window. round_rect_runs limits them to the box it receives, and a corner size of
    // zero or less gives square corners.
    return draw_closed_shape(hdc, RECT{left, top, right, bottom},
                             [&](const RECT& box, platform::gdi::RowWindow window) {
                                 return platform::gdi::round_rect_runs(box, cornerWidth, cornerHeight, window);
                             });
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    platform::gdi::note_points_call(dc, "Polygon", points, count);
    SurfacePainter painter(*dc);
    Brush* brush = dc->brush();
    // The inside goes first so that the pen's outline lies on top of it. With two points
    // polygon_spans finds nothing to fill and only the lines are drawn.
    if (brush != nullptr && brush->paints()) {
        Pixel colour = brush->pixel();
        platform::gdi::polygon_spans(points, count, drawable_bounds(*dc),
                                     [&](int y, int x0, int x1) { painter.fill_span(y, x0, x1, colour); });
    }
    for (int i = 0; i < count; ++i) {
        // The modulo closes the figure: with four points the last edge runs from point 3 back to
        // point 0. Each edge leaves out its end, which the next one paints as its start.
        draw_line(*dc, painter, points[i], points[(i + 1) % count]);
    }
    return TRUE;
}

// Open, unlike Polygon: no edge leads back to the first point, and the pixel at the last point is
// not painted. The DC's current position is neither used nor moved.
BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr || points == nullptr || count < 2) {
        return FALSE;
    }
    platform::gdi::note_points_call(dc, "Polyline", points, count);
    SurfacePainter painter(*dc);
    for (int i = 0; i + 1 < count; ++i) {
        draw_line(*dc, painter, points[i], points[i + 1]);
    }
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    note_call(dc, "MoveToEx", {x, y});
    // The old position has to be handed out before set_position replaces it.
    if (previous != nullptr) {
        *previous = dc->position();
    }
    dc->set_position(POINT{x, y});
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    note_call(dc, "LineTo", {x, y});
    SurfacePainter painter(*dc);
    draw_line(*dc, painter, dc->position(), POINT{x, y});
    // The position moves even if no pen drew or the line was clipped away. From (0, 0), LineTo(5,
    // 0) paints columns 0 to 4, and the next line starts by painting (5, 0).
    dc->set_position(POINT{x, y});
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr || position == nullptr) {
        return FALSE;
    }
    *position = dc->position();
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    note_call(dc, "SetPixel", {x, y, static_cast<long long>(colour)});
    POINT origin = dc->origin();
    // The clip and the surface share one coordinate system, so the origin is added for both: with
    // the origin at (100, 50), (3, 4) means (103, 54). A point outside the clip is not written.
    if (!dc->device_clip().contains(x + origin.x, y + origin.y)) {
        return CLR_INVALID;
    }
    platform::gdi::Bitmap* surface = dc->surface();
    surface->write(x + origin.x, y + origin.y, platform::gdi::pixel_from_colour(colour));
    // Reads the pixel back, so the caller gets the colour the surface now holds, not an echo of
    // the argument.
    return platform::gdi::colour_from_pixel(surface->read(x + origin.x, y + origin.y));
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DeviceContext* dc = dc_of(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    POINT origin = dc->origin();
    // Reading is bound by the clip just as SetPixel is: a pixel outside it yields CLR_INVALID even
    // if the surface has one there.
    if (!dc->device_clip().contains(x + origin.x, y + origin.y)) {
        return CLR_INVALID;
    }
    return platform::gdi::colour_from_pixel(dc->surface()->read(x + origin.x, y + origin.y));
}
