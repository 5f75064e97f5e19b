// Pixel coverage of the shapes, in the device's rules: a box (left, top,
// right, bottom) covers columns left .. right - 1 and rows top .. bottom - 1;
// a line covers every pixel from its start up to, not including, its end.
//
// Every function works only within a window of interest (the clip's
// bounds), so a shape or line reaching far outside the bitmap costs no
// more than its visible part.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform::gdi {

// Shapes take boxes with coordinates within +-2^27, as the platform's
// drawing does; a box beyond that is refused.
constexpr long long kLargestCoordinate = 1LL << 27;
bool box_within_limits(const RECT& box);

// One run of pixels per row of a convex shape, rows top, top + 1, ...;
// a run with last < first is an empty row.
struct RowRuns {
    struct Run {
        int first;
        int last; // inclusive
    };
    int top = 0;
    std::vector<Run> rows;
};

// Rows firstRow .. lastRow - 1 of each shape (those of the box among them).
struct RowWindow {
    int first;
    int last;
};

RowRuns rectangle_runs(const RECT& box, RowWindow window);
// The ellipse inscribed in the box: pixel (x, y) is in when its centre
// lies within the ellipse through the box's outer pixel edges, that is
// ((2x - 2cx) / w)^2 + ((2y - 2cy) / h)^2 <= 1 with w, h the box's pixel
// counts and (cx, cy) the centre of its pixels.
RowRuns ellipse_runs(const RECT& box, RowWindow window);
// The box with each corner cut by a quarter of the cornerWidth x
// cornerHeight ellipse.
RowRuns round_rect_runs(const RECT& box, int cornerWidth, int cornerHeight, RowWindow window);

// A convex shape split into its outline (the pixels with a neighbour
// above, below, left or right outside the shape) and its inside, each
// handed over as one-row rectangles. The first and last rows of the runs
// count as having no neighbour beyond them.
template <class Inside, class Outline>
void split_outline(const RowRuns& shape, Inside inside, Outline outline)
{
    const auto& rows = shape.rows;
    auto filled = [&](std::size_t i) { return rows[i].last >= rows[i].first; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowRuns::Run run = rows[i];
        if (!filled(i)) {
            continue;
        }
        int y = shape.top + static_cast<int>(i);
        int innerFirst = run.first + 1;
        int innerLast = run.last - 1;
        if (i == 0 || i + 1 == rows.size() || !filled(i - 1) || !filled(i + 1)) {
            innerLast = innerFirst - 1;
        } else {
            innerFirst = std::max({innerFirst, rows[i - 1].first, rows[i + 1].first});
            innerLast = std::min({innerLast, rows[i - 1].last, rows[i + 1].last});
        }
        if (innerLast < innerFirst) {
            outline(RECT{run.first, y, run.last + 1, y + 1});
            continue;
        }
        inside(RECT{innerFirst, y, innerLast + 1, y + 1});
        outline(RECT{run.first, y, innerFirst, y + 1});
        outline(RECT{innerLast + 1, y, run.last + 1, y + 1});
    }
}

using SpanVisitor = std::function<void(int y, int x0, int x1)>; // x1 exclusive

// The pixels of a line from (x0, y0) towards (x1, y1), the end excluded,
// that lie within bounds: along the longer axis each step, the other
// coordinate rounded with ties towards the start.
void line_pixels(POINT from, POINT to, const RECT& bounds, const SpanVisitor& visit);

// The inside of a polygon within bounds, alternate rule: the pixel centres
// (integer coordinates) inside, a point on a left or top edge counting as
// inside and one on a right or bottom edge as outside.
void polygon_spans(const POINT* points, int count, const RECT& bounds, const SpanVisitor& visit);

} // namespace platform::gdi
