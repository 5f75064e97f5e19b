// A per-pixel model of nine-grid drawing for the tests: which source pixel
// lands on each destination pixel, and whether it is drawn as a masked
// copy or as a one-pixel fill.
#pragma once

#include "skin/nine_grid_draw.h"

#include "platform/gdi/gdi.h"

#include <functional>

namespace nine_grid_reference {

enum class Part { lead, middle, trail };

struct AxisLayout {
    int lead;
    int trail;
    int middle;
    int source_middle;
};

// The borders given up, half from each side, when they do not fit.
inline AxisLayout lay_out(int size, int a, int b, int c, int d)
{
    int lead = b - a;
    int trail = d - c;
    int excess = lead + trail - size;
    if (excess > 0) {
        lead -= excess / 2;
        trail -= (excess + 1) / 2;
        if (lead < 0) {
            trail += lead;
            lead = 0;
        }
        if (trail < 0) {
            lead += trail;
            trail = 0;
        }
    }
    return AxisLayout{lead, trail, size - lead - trail, c - b};
}

struct AxisPixel {
    Part part;
    int source; // -1: nothing is drawn here
};

// Nearest-neighbour stretching takes the source pixel under the centre.
inline AxisPixel map_axis(int offset, int size, int a, int b, int c, int d, bool stretch)
{
    const AxisLayout layout = lay_out(size, a, b, c, d);
    if (offset < layout.lead)
        return {Part::lead, a + offset};
    if (offset >= size - layout.trail)
        return {Part::trail, d - (size - offset)};
    if (layout.source_middle == 0)
        return {Part::middle, -1};
    const int k = offset - layout.lead;
    if (stretch)
        return {Part::middle, b + (2 * k + 1) * layout.source_middle / (2 * layout.middle)};
    return {Part::middle, b + k % layout.source_middle};
}

struct SourcePixel {
    int x;
    int y;
    bool one_pixel_fill; // drawn by a solid fill or line
};

// Nothing (x = -1) where no source reaches.
inline SourcePixel source_of(int x, int y, Point size, const NineGrid& g)
{
    const AxisPixel h = map_axis(x, size.x, g.a.x, g.b.x, g.c.x, g.d.x, g.stretch);
    const AxisPixel v = map_axis(y, size.y, g.a.y, g.b.y, g.c.y, g.d.y, g.stretch);
    if (h.source < 0 || v.source < 0)
        return {-1, -1, false};
    const AxisLayout lh = lay_out(size.x, g.a.x, g.b.x, g.c.x, g.d.x);
    const AxisLayout lv = lay_out(size.y, g.a.y, g.b.y, g.c.y, g.d.y);
    const int s = g.scale;
    bool fill = false;
    if (h.part == Part::middle && v.part == Part::middle)
        fill = lh.source_middle == s && lv.source_middle == s;
    else if (v.part == Part::middle)
        fill = (h.part == Part::lead ? lh.lead : lh.trail) == s && lv.source_middle == s;
    else if (h.part == Part::middle)
        fill = (v.part == Part::lead ? lv.lead : lv.trail) == s && lh.source_middle == s;
    return {h.source, v.source, fill};
}

} // namespace nine_grid_reference
