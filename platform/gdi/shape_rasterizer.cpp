#include "platform/gdi/shape_rasterizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform::gdi {
namespace {

// Whether the pixel at twice-offsets (dx2, dy2) from the centre of a
// w x h pixel ellipse lies inside it: (dx2 / w)^2 + (dy2 / h)^2 <= 1.
bool in_ellipse(std::int64_t dx2, std::int64_t dy2, std::int64_t w, std::int64_t h)
{
    return dx2 * dx2 * h * h + dy2 * dy2 * w * w <= w * w * h * h;
}

// How many columns the row at twice-offset dy2 from the centre of a
// w x h pixel ellipse loses on each side.
int ellipse_trim(std::int64_t dy2, std::int64_t w, std::int64_t h)
{
    int trim = 0;
    while (trim < (w + 1) / 2) {
        std::int64_t dx2 = 2 * trim - (w - 1);  // the leftmost remaining column
        if (in_ellipse(dx2, dy2, w, h)) {
            break;
        }
        ++trim;
    }
    return trim;
}

std::int64_t floor_div(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

} // namespace

// The runs of a shape symmetric about its box's vertical centre line:
// each row the box's width less trim(row, width, height) on both sides.
template <class Trim> RowRuns symmetric_runs(const RECT& box, Trim trim)
{
    RowRuns runs;
    runs.top = box.top;
    std::int64_t w = box.right - box.left;
    std::int64_t h = box.bottom - box.top;
    if (w <= 0 || h <= 0) {
        return runs;
    }
    for (std::int64_t row = 0; row < h; ++row) {
        int cut = trim(row, w, h);
        runs.rows.push_back(RowRuns::Run{static_cast<int>(box.left + cut), static_cast<int>(box.right - 1 - cut)});
    }
    return runs;
}

RowRuns rectangle_runs(const RECT& box)
{
    return symmetric_runs(box, [](std::int64_t, std::int64_t, std::int64_t) { return 0; });
}

RowRuns ellipse_runs(const RECT& box)
{
    return symmetric_runs(box, [](std::int64_t row, std::int64_t w, std::int64_t h) {
        return ellipse_trim(2 * row - (h - 1), w, h);
    });
}

RowRuns round_rect_runs(const RECT& box, int cornerWidth, int cornerHeight)
{
    return symmetric_runs(box, [&](std::int64_t row, std::int64_t w, std::int64_t h) {
        std::int64_t cw = std::clamp<std::int64_t>(cornerWidth, 0, w);
        std::int64_t ch = std::clamp<std::int64_t>(cornerHeight, 0, h);
        if (cw == 0 || ch == 0) {
            return 0;
        }
        // Rows within the top or bottom corner ellipses' outer halves.
        std::int64_t cornerRow = row < ch / 2 ? row : (row >= h - ch / 2 ? row - (h - ch) : -1);
        if (cornerRow < 0) {
            return 0;
        }
        return std::min<int>(ellipse_trim(2 * cornerRow - (ch - 1), cw, ch), static_cast<int>(cw / 2));
    });
}

OutlineSplit split_outline(const RowRuns& shape)
{
    OutlineSplit split;
    const auto& rows = shape.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowRuns::Run run = rows[i];
        if (run.last < run.first) {
            continue;
        }
        int y = shape.top + static_cast<int>(i);
        int innerFirst = run.first + 1;
        int innerLast = run.last - 1;
        bool hasAbove = i > 0 && rows[i - 1].last >= rows[i - 1].first;
        bool hasBelow = i + 1 < rows.size() && rows[i + 1].last >= rows[i + 1].first;
        if (!hasAbove || !hasBelow) {
            innerLast = innerFirst - 1;
        } else {
            innerFirst = std::max({innerFirst, rows[i - 1].first, rows[i + 1].first});
            innerLast = std::min({innerLast, rows[i - 1].last, rows[i + 1].last});
        }
        if (innerLast < innerFirst) {
            split.outline.push_back(RECT{run.first, y, run.last + 1, y + 1});
            continue;
        }
        split.inside.push_back(RECT{innerFirst, y, innerLast + 1, y + 1});
        split.outline.push_back(RECT{run.first, y, innerFirst, y + 1});
        split.outline.push_back(RECT{innerLast + 1, y, run.last + 1, y + 1});
    }
    return split;
}

void line_pixels(POINT from, POINT to, const SpanVisitor& visit)
{
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    std::int64_t dy = std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    int sx = to.x < from.x ? -1 : 1;
    int sy = to.y < from.y ? -1 : 1;
    if (dx == 0 && dy == 0) {
        return;
    }
    if (dy == 0) {
        int x0 = sx > 0 ? from.x : to.x + 1;
        int x1 = sx > 0 ? to.x : from.x + 1;
        visit(from.y, x0, x1);
        return;
    }
    if (dx >= dy) {
        for (std::int64_t i = 0; i < dx; ++i) {
            std::int64_t offset = (2 * i * dy + dx - 1) / (2 * dx);
            int x = static_cast<int>(from.x + sx * i);
            visit(static_cast<int>(from.y + sy * offset), x, x + 1);
        }
    } else {
        for (std::int64_t i = 0; i < dy; ++i) {
            std::int64_t offset = (2 * i * dx + dy - 1) / (2 * dy);
            int x = static_cast<int>(from.x + sx * offset);
            visit(static_cast<int>(from.y + sy * i), x, x + 1);
        }
    }
}

void polygon_spans(const POINT* points, int count, const SpanVisitor& visit)
{
    if (count < 3) {
        return;
    }
    int top = points[0].y;
    int bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    std::vector<std::int64_t> crossings;
    for (int y = top; y < bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            POINT a = points[i];
            POINT b = points[(i + 1) % count];
            if (a.y == b.y) {
                continue;
            }
            if (a.y > b.y) {
                std::swap(a, b);
            }
            if (y < a.y || y >= b.y) {
                continue;
            }
            // The first pixel column at or right of the crossing.
            std::int64_t num = static_cast<std::int64_t>(a.x) * (b.y - a.y)
                + static_cast<std::int64_t>(y - a.y) * (b.x - a.x);
            crossings.push_back(ceil_div(num, b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i] < crossings[i + 1]) {
                visit(y, static_cast<int>(crossings[i]), static_cast<int>(crossings[i + 1]));
            }
        }
    }
}

} // namespace platform::gdi
