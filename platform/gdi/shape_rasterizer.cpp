#include "platform/gdi/shape_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::gdi {
namespace {

using Wide = __int128; // exact products of 33-bit coordinates

// Whether the pixel at twice-offsets (dx2, dy2) from the centre of a
// w x h pixel ellipse lies inside it: (dx2 / w)^2 + (dy2 / h)^2 <= 1.
bool in_ellipse(std::int64_t dx2, std::int64_t dy2, std::int64_t w, std::int64_t h)
{
    return Wide{dx2} * dx2 * h * h + Wide{dy2} * dy2 * w * w <= Wide{w} * w * h * h;
}

// How many columns the row at twice-offset dy2 from the centre of a
// w x h pixel ellipse loses on each side: the columns' twice-offsets from
// the centre are w - 1, w - 3, ...; the widest inside one sets the run.
std::int64_t ellipse_trim(std::int64_t dy2, std::int64_t w, std::int64_t h)
{
    long double reach =
        static_cast<long double>(w) *
        std::sqrt(std::max<long double>(0.0L, static_cast<long double>(h) * h - static_cast<long double>(dy2) * dy2)) /
        h;
    std::int64_t widest = std::min<std::int64_t>(static_cast<std::int64_t>(reach) + 2, w - 1);
    if (((w - 1) - widest) % 2 != 0) {
        --widest;
    }
    while (widest >= 0 && !in_ellipse(widest, dy2, w, h)) {
        widest -= 2;
    }
    if (widest < 0) {
        return (w + 1) / 2; // an empty row
    }
    return std::max<std::int64_t>(0, ((w - 1) - widest) / 2);
}

Wide floor_div(Wide a, Wide b)
{
    Wide q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Wide ceil_div(Wide a, Wide b) { return -floor_div(-a, b); }

// The runs of a shape symmetric about its box's vertical centre line:
// each row the box's width less trim(row, width, height) on both sides.
template <class Trim>
RowRuns symmetric_runs(const RECT& box, RowWindow window, Trim trim)
{
    RowRuns runs;
    std::int64_t w = static_cast<std::int64_t>(box.right) - box.left;
    std::int64_t h = static_cast<std::int64_t>(box.bottom) - box.top;
    int first = std::max<int>(box.top, window.first);
    int last = std::min<int>(box.bottom, window.last);
    runs.top = first;
    if (w <= 0 || h <= 0 || first >= last) {
        return runs;
    }
    for (int y = first; y < last; ++y) {
        std::int64_t cut = trim(static_cast<std::int64_t>(y) - box.top, w, h);
        runs.rows.push_back(RowRuns::Run{static_cast<int>(box.left + cut), static_cast<int>(box.right - 1 - cut)});
    }
    return runs;
}

} // namespace

bool box_within_limits(const RECT& box)
{
    auto fits = [](LONG v) { return v >= -kLargestCoordinate && v <= kLargestCoordinate; };
    return fits(box.left) && fits(box.top) && fits(box.right) && fits(box.bottom);
}

RowRuns rectangle_runs(const RECT& box, RowWindow window)
{
    return symmetric_runs(box, window, [](std::int64_t, std::int64_t, std::int64_t) { return 0; });
}

RowRuns ellipse_runs(const RECT& box, RowWindow window)
{
    return symmetric_runs(box, window, [](std::int64_t row, std::int64_t w, std::int64_t h) {
        return ellipse_trim(2 * row - (h - 1), w, h);
    });
}

RowRuns round_rect_runs(const RECT& box, int cornerWidth, int cornerHeight, RowWindow window)
{
    return symmetric_runs(box, window, [&](std::int64_t row, std::int64_t w, std::int64_t h) -> std::int64_t {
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
        return std::min<std::int64_t>(ellipse_trim(2 * cornerRow - (ch - 1), cw, ch), cw / 2);
    });
}

void line_pixels(POINT from, POINT to, const RECT& bounds, const SpanVisitor& visit)
{
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    std::int64_t dy = std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    if ((dx == 0 && dy == 0) || bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
        return;
    }
    int sx = to.x < from.x ? -1 : 1;
    int sy = to.y < from.y ? -1 : 1;
    bool alongX = dx >= dy;
    std::int64_t major = alongX ? dx : dy;
    std::int64_t minor = alongX ? dy : dx;
    std::int64_t start = alongX ? from.x : from.y;
    int step = alongX ? sx : sy;
    // Only the steps whose major coordinate lies within the bounds.
    std::int64_t low = alongX ? bounds.left : bounds.top;
    std::int64_t high = (alongX ? bounds.right : bounds.bottom) - 1;
    std::int64_t firstStep = step > 0 ? low - start : start - high;
    std::int64_t lastStep = step > 0 ? high - start : start - low;
    firstStep = std::max<std::int64_t>(firstStep, 0);
    lastStep = std::min<std::int64_t>(lastStep, major - 1);
    for (std::int64_t i = firstStep; i <= lastStep; ++i) {
        auto offset = static_cast<std::int64_t>((Wide{2} * i * minor + major - 1) / (Wide{2} * major));
        std::int64_t a = start + step * i;
        std::int64_t b = (alongX ? from.y : from.x) + (alongX ? sy : sx) * offset;
        std::int64_t x = alongX ? a : b;
        std::int64_t y = alongX ? b : a;
        if (x >= bounds.left && x < bounds.right && y >= bounds.top && y < bounds.bottom) {
            visit(static_cast<int>(y), static_cast<int>(x), static_cast<int>(x + 1));
        }
    }
}

void polygon_spans(const POINT* points, int count, const RECT& bounds, const SpanVisitor& visit)
{
    if (count < 3) {
        return;
    }
    LONG top = points[0].y;
    LONG bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    top = std::max(top, bounds.top);
    bottom = std::min(bottom, bounds.bottom);
    std::vector<Wide> crossings;
    for (LONG y = top; y < bottom; ++y) {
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
            Wide height = static_cast<Wide>(b.y) - a.y;
            Wide num = static_cast<Wide>(a.x) * height + (static_cast<Wide>(y) - a.y) * (static_cast<Wide>(b.x) - a.x);
            crossings.push_back(ceil_div(num, height));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            Wide x0 = std::max<Wide>(crossings[i], bounds.left);
            Wide x1 = std::min<Wide>(crossings[i + 1], bounds.right);
            if (x0 < x1) {
                visit(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1));
            }
        }
    }
}

} // namespace platform::gdi
