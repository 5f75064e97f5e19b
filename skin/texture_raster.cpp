/*
 * Draws textured triangles into 32-bit pixel rows, with positions and texel coordinates in 16.16.
 * draw_triangle sorts the vertices by y and hands them to the flat or the split case, which set up
 * a left and a right edge. fill_rows walks both edges down together and draws one span between
 * them a row. The same EdgeStepper serves for edges, stepping by rows, and for spans, stepping by
 * columns. Both cover first up to but not including end, so pieces that meet at a row or column do
 * not draw it twice.
 */
#include "skin/texture_raster.h"

#include "skin/blend.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int64_t one = 65536;
constexpr std::int64_t half = 32768;

// The largest power of two not above side, capped at 65536, less one, so that a bitwise and can
// wrap a coordinate. A side of 100 gives 63: wrapping then repeats the first 64 columns or rows. A
// side of 0 gives 0.
std::uint32_t wrap_mask_for(unsigned side)
{
    std::uint32_t power = 1;
    while (power * 2 <= side && power < 65536)
        power *= 2;
    return power - 1;
}

// The nearest row or column of a 16.16 coordinate.
int nearest(std::int64_t coordinate) { return static_cast<int>((coordinate + half) >> 16); }

// Both edges step down the rows they share, one span between them a row.
void fill_rows(TextureContext& context, EdgeStepper& left, EdgeStepper& right, int first, int end)
{
    EdgeStepper span;
    for (int row = first; row < end; ++row) {
        // Texel coordinates at the two edges become the ends of the span. Where the edges meet
        // within one column, end is not above first and nothing is drawn.
        span.start(left.current(), right.current(), left.x, right.x);
        draw_span(context, span, row);
        left.step();
        right.step();
    }
}

// > 0 when p lies left of the line from top to bottom (y grows downwards).
std::int64_t side_of(const TexVertex& top, const TexVertex& bottom, const TexVertex& p)
{
    // Widened before subtracting, as 32-bit differences could overflow. With top (0,0), bottom
    // (0,10) and p (-5,5) the result is 0 * 5 - 10 * -5 = 50, so p is on the left.
    return (std::int64_t{bottom.x} - top.x) * (std::int64_t{p.y} - top.y) -
           (std::int64_t{bottom.y} - top.y) * (std::int64_t{p.x} - top.x);
}

} // namespace

TextureContext::TextureContext(RenderingBuffer& destination_rows, const RenderingBuffer& source_rows)
    : destination(destination_rows), source(source_rows), wrap_mask_x(wrap_mask_for(source_rows.width())),
      wrap_mask_y(wrap_mask_for(source_rows.height()))
{}

// a and b are the places of p and q along the axis being walked: y for an edge, x for a span.
void EdgeStepper::start(const TexVertex& p, const TexVertex& q, std::int64_t a, std::int64_t b)
{
    first = nearest(a);
    end = nearest(b);
    x = p.x;
    y = p.y;
    u = p.u;
    v = p.v;
    step_x = step_y = step_u = step_v = 0;
    // With no row or column to cover, the steps stay 0 and the values stay those of p. This also
    // keeps a length of 0 out of the divisions.
    if (a == b || end <= first)
        return;
    const std::int64_t length = b - a;
    // The change for one whole row or column: 10 pixels of x over 4 rows gives a step of 2.5, held
    // as 163840.
    step_x = (std::int64_t{q.x} - p.x) * one / length;
    step_y = (std::int64_t{q.y} - p.y) * one / length;
    step_u = (std::int64_t{q.u} - p.u) * one / length;
    step_v = (std::int64_t{q.v} - p.v) * one / length;
    // From a to the centre of the first row (column).
    const std::int64_t prestep = one - ((a + half) & (one - 1));
    // An a of 2.25 has first 2 and prestep 0.25, which leads to the centre at 2.5; an a of 2.75
    // has first 3 and prestep 0.75, which leads to 3.5. Without this the texture would shift with
    // the fractional part of the position.
    x += step_x * prestep / one;
    y += step_y * prestep / one;
    u += step_u * prestep / one;
    v += step_v * prestep / one;
}

void EdgeStepper::step()
{
    x += step_x;
    y += step_y;
    u += step_u;
    v += step_v;
}

// Lets the place reached on an edge serve as an end of a span. The outcode stays 0; drawing does
// not read it.
TexVertex EdgeStepper::current() const
{
    TexVertex vertex;
    vertex.x = static_cast<std::int32_t>(x);
    vertex.y = static_cast<std::int32_t>(y);
    vertex.u = static_cast<std::int32_t>(u);
    vertex.v = static_cast<std::int32_t>(v);
    return vertex;
}

void draw_triangle(TextureContext& context, const TexVertex& a, const TexVertex& b, const TexVertex& c)
{
    const TexVertex* sorted[] = {&a, &b, &c};
    // Vertices of equal y may come out in either order, so the flat case compares x itself.
    std::sort(std::begin(sorted), std::end(sorted), [](const TexVertex* l, const TexVertex* r) { return l->y < r->y; });
    const TexVertex& top = *sorted[0];
    const TexVertex& middle = *sorted[1];
    const TexVertex& bottom = *sorted[2];
    if (top.y == bottom.y)
        return;
    if (top.y == middle.y || middle.y == bottom.y)
        draw_triangle_flat(context, top, middle, bottom);
    else
        draw_triangle_split(context, top, middle, bottom);
}

void draw_triangle_split(TextureContext& context, const TexVertex& top, const TexVertex& middle,
                         const TexVertex& bottom)
{
    const std::int64_t side = side_of(top, bottom, middle);
    if (side == 0)
        return; // all three on one line
    EdgeStepper long_edge;
    EdgeStepper short_edge;
    long_edge.start(top, bottom, top.y, bottom.y);
    const bool short_on_left = side > 0;
    // The upper part, then the lower one where the upper ends; the long
    // edge goes on stepping through both.
    short_edge.start(top, middle, top.y, middle.y);
    if (short_on_left)
        fill_rows(context, short_edge, long_edge, short_edge.first, short_edge.end);
    else
        fill_rows(context, long_edge, short_edge, short_edge.first, short_edge.end);
    // The lower part starts at the row where the upper one ended, as both round middle.y alike.
    // With y at 0, 2.3 and 5, the upper part fills rows 0 and 1 and the lower one rows 2 to 4,
    // matching the five steps of the long edge.
    short_edge.start(middle, bottom, middle.y, bottom.y);
    if (short_on_left)
        fill_rows(context, short_edge, long_edge, short_edge.first, short_edge.end);
    else
        fill_rows(context, long_edge, short_edge, short_edge.first, short_edge.end);
}

void draw_triangle_flat(TextureContext& context, const TexVertex& top, const TexVertex& middle, const TexVertex& bottom)
{
    EdgeStepper left;
    EdgeStepper right;
    if (top.y == middle.y) {
        // Flat top: both edges run down to the bottom vertex.
        const TexVertex& top_left = top.x <= middle.x ? top : middle;
        const TexVertex& top_right = top.x <= middle.x ? middle : top;
        left.start(top_left, bottom, top_left.y, bottom.y);
        right.start(top_right, bottom, top_right.y, bottom.y);
    } else {
        // Flat bottom: both edges run down from the top vertex.
        const TexVertex& bottom_left = middle.x <= bottom.x ? middle : bottom;
        const TexVertex& bottom_right = middle.x <= bottom.x ? bottom : middle;
        left.start(top, bottom_left, top.y, bottom_left.y);
        right.start(top, bottom_right, top.y, bottom_right.y);
    }
    // Both edges were started with the same y range, so the left one's rows hold for the right one
    // too.
    fill_rows(context, left, right, left.first, left.end);
}

void draw_span(TextureContext& context, EdgeStepper& span, int row)
{
    RenderingBuffer& destination = context.destination;
    const RenderingBuffer& source = context.source;
    // Only the drawing is skipped; fill_rows still steps its edges, so later rows stay in place.
    if (row < 0 || row >= static_cast<int>(destination.height()))
        return;
    const int width = static_cast<int>(destination.width());
    int first = span.first;
    const int end = std::min(span.end, width);
    if (first < 0) {
        // Clipping keeps spans inside; this only keeps writes there too.
        span.u += span.step_u * -first;
        span.v += span.step_v * -first;
        first = 0;
    }
    const int last_column = static_cast<int>(source.width()) - 1;
    const int last_row = static_cast<int>(source.height()) - 1;
    auto* pixels = reinterpret_cast<std::uint32_t*>(destination.row_ptr(row));
    auto texel = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(source.row_ptr(y))[x]; };
    for (int column = first; column < end; ++column) {
        // Texel centres lie half a texel in.
        const auto u = static_cast<std::int32_t>(span.u - half);
        const auto v = static_cast<std::int32_t>(span.v - half);
        int x0, x1, y0, y1;
        if (context.wrap) {
            // The mask also brings negative positions round: column -1 with mask 63 becomes 63,
            // and the neighbour of column 63 is column 0.
            x0 = static_cast<int>(static_cast<std::uint32_t>(u >> 16) & context.wrap_mask_x);
            x1 = static_cast<int>(static_cast<std::uint32_t>(x0 + 1) & context.wrap_mask_x);
            y0 = static_cast<int>(static_cast<std::uint32_t>(v >> 16) & context.wrap_mask_y);
            y1 = static_cast<int>(static_cast<std::uint32_t>(y0 + 1) & context.wrap_mask_y);
        } else {
            // Positions beyond the image repeat its border texels, which needs a source of at
            // least one pixel. The one is added in 64 bits so that a u near the 32-bit limit
            // cannot overflow.
            x0 = std::clamp(u >> 16, 0, last_column);
            x1 = std::clamp(static_cast<std::int32_t>((std::int64_t{u} + one) >> 16), 0, last_column);
            y0 = std::clamp(v >> 16, 0, last_row);
            y1 = std::clamp(static_cast<std::int32_t>((std::int64_t{v} + one) >> 16), 0, last_row);
        }
        // The top eight bits of the fraction are the weight. A span.u of 3.0 is 2.5 after the half
        // texel is taken off: columns 2 and 3 with a weight of 128.
        const std::uint32_t fx = (static_cast<std::uint32_t>(u) >> 8) & 0xFF;
        const std::uint32_t fy = (static_cast<std::uint32_t>(v) >> 8) & 0xFF;
        const std::uint32_t upper = blend_pixel(texel(x0, y0), texel(x1, y0), fx);
        const std::uint32_t lower = blend_pixel(texel(x0, y1), texel(x1, y1), fx);
        const std::uint32_t colour = blend_pixel(upper, lower, fy);
        // When blending, the top byte of the filtered colour is its weight over the pixel already
        // there; otherwise the colour replaces that pixel, top byte included.
        pixels[column] = context.blend ? blend_pixel(pixels[column], colour, colour >> 24) : colour;
        span.u += span.step_u;
        span.v += span.step_v;
    }
}
