/*
 * Draws a nine-grid by laying out each axis on its own, then issuing the corners, the four edges
 * and the middle. The public overloads all end in draw_nine_grid_with: a Picture is first reduced
 * to a NineGrid, and the two kinds of target differ only in the callback that fills a one-pixel
 * middle. The grid is checked against the bitmap selected into the colour DC, so that bitmap must
 * be selected before the call.
 */
#include "skin/nine_grid_draw.h"

#include "skin/bitmap32.h"
#include "skin/nine_grid_blits.h"
#include "skin/picture.h"

#include "platform/gdi/gdi.h"

namespace {

// The size of the bitmap selected into a DC, (0, 0) without one.
Point bitmap_size_of(HDC dc)
{
    BITMAP bitmap{};
    HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
    // A size of (0, 0) is fitted only by a grid whose corners are all 0, and such a grid has
    // nothing to copy.
    if (selected == nullptr || GetObject(selected, sizeof bitmap, &bitmap) == 0)
        return Point{0, 0};
    return Point{bitmap.bmWidth, bitmap.bmHeight};
}

// The ordered chain keeps the borders and the middle from having negative sizes, which the layout
// and the source positions rely on.
bool axis_fits(int a, int b, int c, int d, int size) { return 0 <= a && a <= b && b <= c && c <= d && d <= size; }

// One axis of the layout: the borders as drawn and the middle's sizes.
struct Axis {
    int lead;          // left or top border
    int trail;         // right or bottom border
    int middle;        // the middle's destination size
    int source_middle; // the middle's source size
};

// Borders wider than the destination give up the difference, half from
// each side; a border driven below zero takes the rest from the other, so
// the outer parts of the corners stay.
Axis lay_out_axis(int size, int a, int b, int c, int d)
{
    int lead = b - a;
    int trail = d - c;
    int excess = lead + trail - size;
    if (excess > 0) {
        // An odd excess takes its extra pixel from trail: size 10 with borders 8 and 5 has an
        // excess of 3 and ends as 7 and 3.
        lead -= excess / 2;
        trail -= (excess + 1) / 2;
        // Size 4 with borders 1 and 9 has an excess of 6, giving -2 and 6; the missing 2 then move
        // over, giving 0 and 4.
        if (lead < 0) {
            trail += lead;
            lead = 0;
        }
        if (trail < 0) {
            lead += trail;
            trail = 0;
        }
    }
    // After shrinking, the borders add up to size, so the middle is 0. The source middle is not
    // shrunk with them.
    return Axis{lead, trail, size - lead - trail, c - b};
}

template <typename MiddlePixelFill>
void draw_nine_grid_with(const NineGridTarget& target, Point p0, Point p1, const NineGrid& grid,
                         MiddlePixelFill fill_middle_pixel)
{
    const Point size{p1.x - p0.x, p1.y - p0.y};
    // The grid is checked before the layout because the subtractions in lay_out_axis count on
    // ordered corners.
    if (size.x <= 0 || size.y <= 0 || !nine_grid_fits(grid, bitmap_size_of(target.colour)))
        return;
    const Point a = grid.a;
    const Point b = grid.b;
    const Point d = grid.d;
    const int s = grid.scale;
    const Axis h = lay_out_axis(size.x, a.x, b.x, grid.c.x, d.x);
    // A shrunk border leaves the middle of its axis at 0. So wherever an edge has pixels to draw,
    // ly is the full border and a.y + ly equals b.y; the same holds for lx and b.x.
    const Axis v = lay_out_axis(size.y, a.y, b.y, grid.c.y, d.y);
    const int lx = h.lead, rx = h.trail, mx = h.middle, nx = h.source_middle;
    const int ly = v.lead, ry = v.trail, my = v.middle, ny = v.source_middle;
    const int x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;

    auto fit = [&](int x, int y, int width, int height, int source_x, int source_y, int source_width,
                   int source_height) {
        if (grid.stretch)
            stretch_blit_nonempty(target, x, y, width, height, source_x, source_y, source_width, source_height);
        else
            tile_blit_nonempty(target, x, y, width, height, source_x, source_y, source_width, source_height);
    };

    // Corners, each keeping its outer part when shrunk.
    if (lx > 0 && ly > 0)
        blit_masked(target, x0, y0, lx, ly, a.x, a.y);
    // Counting back from d.x keeps the outer columns: with d.x = 20 and rx cut from 5 to 3, source
    // columns 17 to 19 are copied.
    if (rx > 0 && ly > 0)
        blit_masked(target, x1 - rx, y0, rx, ly, d.x - rx, a.y);
    if (lx > 0 && ry > 0)
        blit_masked(target, x0, y1 - ry, lx, ry, a.x, d.y - ry);
    if (rx > 0 && ry > 0)
        blit_masked(target, x1 - rx, y1 - ry, rx, ry, d.x - rx, d.y - ry);

    // A source one pixel wide or high (at the picture's scale) is drawn as
    // solid lines and fills rather than hundreds of one-pixel copies.
    if (lx == s && ny == s) {
        // One picture pixel covers s by s bitmap pixels, so all s lines sample the same source
        // pixel and only the destination column moves.
        for (int i = 0; i < s; ++i)
            line_from_pixel(target, x0 + i, y0 + ly, my, a.x, a.y + ly);
    } else {
        fit(x0, y0 + ly, lx, my, a.x, a.y + ly, lx, ny);
    }
    if (rx == s && ny == s) {
        for (int i = 0; i < s; ++i)
            line_from_pixel(target, x1 - rx + i, y0 + ly, my, d.x - rx, a.y + ly);
    } else {
        fit(x1 - rx, y0 + ly, rx, my, d.x - rx, a.y + ly, rx, ny);
    }
    if (nx == s && ly == s) {
        // The same idea turned sideways: s fills, each one row high, all from one source pixel.
        for (int i = 0; i < s; ++i)
            fill_from_pixel(target, x0 + lx, y0 + i, mx, 1, a.x + lx, a.y);
    } else {
        fit(x0 + lx, y0, mx, ly, a.x + lx, a.y, nx, ly);
    }
    if (nx == s && ry == s) {
        for (int i = 0; i < s; ++i)
            fill_from_pixel(target, x0 + lx, y1 - ry + i, mx, 1, a.x + lx, d.y - ry);
    } else {
        fit(x0 + lx, y1 - ry, mx, ry, a.x + lx, d.y - ry, nx, ry);
    }
    // With a single picture pixel as source, stretching and tiling give the same flat colour, so
    // the stretch flag is not asked. This is the only part where the two kinds of target differ.
    if (nx == s && ny == s)
        fill_middle_pixel(x0 + lx, y0 + ly, mx, my, b.x, b.y);
    else
        fit(x0 + lx, y0 + ly, mx, my, b.x, b.y, nx, ny);
}

} // namespace

NineGrid nine_grid_of(const Picture& picture)
{
    return NineGrid{picture.a(), picture.b(), picture.c(), picture.d(), picture.stretch(), picture.scale()};
}

bool nine_grid_fits(const NineGrid& grid, Point bitmap_size)
{
    // Both axes must fit; a scale below 1 is refused because s serves as a pixel size and loop
    // count in the drawing.
    return grid.scale >= 1 && axis_fits(grid.a.x, grid.b.x, grid.c.x, grid.d.x, bitmap_size.x) &&
           axis_fits(grid.a.y, grid.b.y, grid.c.y, grid.d.y, bitmap_size.y);
}

void draw_nine_grid(const NineGridTarget& target, Point top_left, Point bottom_right, const NineGrid& grid)
{
    draw_nine_grid_with(target, top_left, bottom_right, grid,
                        [&](int x, int y, int width, int height, int source_x, int source_y) {
                            fill_from_pixel(target, x, y, width, height, source_x, source_y);
                        });
}

void draw_nine_grid_32(const NineGridTarget32& target, Point top_left, Point bottom_right, const NineGrid& grid)
{
    // The target goes on as its NineGridTarget base, so the callback reaches image and image_mask
    // through its capture. Capturing by reference is enough, as the callback is used only during
    // this call.
    draw_nine_grid_with(target, top_left, bottom_right, grid,
                        [&](int x, int y, int width, int height, int source_x, int source_y) {
                            fill_from_pixel_32(target, x, y, width, height, source_x, source_y);
                        });
}

void draw_nine_grid(const NineGridTarget& target, Point top_left, Point bottom_right, const Picture& picture)
{
    draw_nine_grid(target, top_left, bottom_right, nine_grid_of(picture));
}

void draw_nine_grid_32(const NineGridTarget32& target, Point top_left, Point bottom_right, const Picture& picture)
{
    draw_nine_grid_32(target, top_left, bottom_right, nine_grid_of(picture));
}
