/*
 * Turns column widths into edges, painter points into columns and rows, and cells into scroll
 * values and visible rectangles. The edges from column_edges are what column_at searches; the row
 * functions count from the first visible row instead. Nothing is kept between calls. Sums and
 * products that could pass 32 bits are formed in 64 and limited when narrowed, so extreme input
 * does not wrap round.
 */
#include "ui/grid_geometry.h"

#include <algorithm>

namespace grid_geometry {

namespace {

// Products of rows and heights can leave 32 bits for absurd counts; they
// are worked out wide and brought back into range.
std::int32_t clamp_wide(std::int64_t value, std::int64_t low, std::int64_t high)
{
    // std::clamp is undefined when low exceeds high, as happens for a painter shorter than its
    // header; raising high to low makes the result low.
    return static_cast<std::int32_t>(std::clamp(value, low, std::max(low, high)));
}

} // namespace

std::int32_t fixed_width(const std::vector<std::int32_t>& widths)
{
    std::int64_t sum = 0;
    for (std::int32_t width : widths) {
        if (width >= 0)
            sum += width;
    }
    return clamp_wide(sum, 0, INT32_MAX);
}

std::vector<std::int32_t> column_edges(const std::vector<std::int32_t>& widths, std::int32_t painter_width)
{
    const std::int64_t fixed = fixed_width(widths);
    std::int64_t weights = 0; // negative: the sum of the weights
    // The size is no valid index, so it stands for no weighted column.
    std::size_t last_weighted = widths.size();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < 0) {
            weights += widths[i];
            last_weighted = i;
        }
    }
    // Becomes 0 when the fixed widths already exceed the painter, and the weighted columns then
    // get no width.
    const std::int64_t free = std::max<std::int64_t>(std::int64_t{painter_width} - fixed, 0);

    std::vector<std::int32_t> edges;
    edges.reserve(widths.size() + 1);
    edges.push_back(0);
    std::int64_t edge = 0;
    std::int64_t left_over = free;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        std::int64_t width = widths[i];
        if (width < 0) {
            // Width and weights are both negative, so the share is positive, rounded down. For
            // widths 30, -1, -2 in a painter of 100, 70 is free: the second column gets 70 / 3 =
            // 23 and the last the remaining 47, giving edges 0, 30, 53, 100.
            width = i == last_weighted ? left_over : free * width / weights;
            left_over -= width;
        }
        edge += width;
        edges.push_back(clamp_wide(edge, 0, INT32_MAX));
    }
    return edges;
}

Area area_at(std::int32_t y, std::int32_t header_height, std::int32_t painter_height)
{
    if (y < 0)
        return area_none;
    // Tested before the painter's height, so the header wins where the painter is shorter than it.
    if (y < header_height)
        return area_header;
    if (y < painter_height)
        return area_items;
    return area_none;
}

ColumnHit column_at(const std::vector<std::int32_t>& edges, std::int32_t x, std::int32_t horizontal_value)
{
    if (x < 0 || edges.size() < 2)
        return {};
    const std::int64_t content_x = std::int64_t{x} + horizontal_value;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        // The right edge belongs to the next column, and a column of width 0 is never hit.
        if (edges[i] <= content_x && content_x < edges[i + 1])
            return {static_cast<int>(i), static_cast<std::int32_t>(content_x - edges[i])};
    }
    return {};
}

RowHit row_at(std::int32_t y, int first_row, std::int32_t row_height, std::int32_t header_height,
              std::int32_t painter_height, int row_count)
{
    // Also guards the divisions below against a row height of 0.
    if (row_height < 1)
        return {row_count, 0};
    std::int64_t row = first_row;
    if (y >= header_height)
        row += (std::int64_t{y} - header_height) / row_height;
    // The -1 makes this the row at the painter's last pixel, even if only partly shown. With
    // painter 100, header 20, row height 30 and first row 5, it is 5 + 79 / 30 = 7.
    const std::int64_t last_visible = first_row + (std::int64_t{painter_height} - header_height - 1) / row_height;
    row = std::max<std::int64_t>(std::min(row, last_visible), 0);
    if (row >= row_count)
        return {row_count, 0};
    // The offset may lie outside the row: with those numbers, y = 5 in the header gives row 5 and
    // -15, and y = 500 gives row 7 and 420.
    const std::int64_t top = header_height + (row - first_row) * row_height;
    return {static_cast<int>(row), clamp_wide(std::int64_t{y} - top, INT32_MIN, INT32_MAX)};
}

std::int32_t vertical_page(std::int32_t painter_height, std::int32_t header_height, std::int32_t row_height)
{
    if (row_height < 1)
        return 0;
    // A partly shown row does not count: (100 - 20) / 30 gives 2, although row_at can hit a third.
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{painter_height} - header_height, 0) /
                                     row_height);
}

std::int32_t horizontal_value_showing(std::int32_t left, std::int32_t right, std::int32_t painter_width,
                                      std::int32_t horizontal_value)
{
    // For a column from 150 to 220 in a painter of 100, a value of 0 becomes 120. The left edge is
    // tested second so that it prevails when both cannot fit.
    if (std::int64_t{right} - horizontal_value > painter_width)
        horizontal_value = clamp_wide(std::int64_t{right} - painter_width, INT32_MIN, INT32_MAX);
    if (left < horizontal_value)
        horizontal_value = left;
    return horizontal_value;
}

int first_row_showing(int row, int first_row, std::int32_t page)
{
    page = std::max<std::int32_t>(page, 1);
    if (row < first_row)
        return row;
    // With first row 5 and page 3, rows 5 to 7 show; row 9 gives 7, which puts it last on the
    // page.
    if (std::int64_t{row} >= std::int64_t{first_row} + page)
        return row - page + 1;
    return first_row;
}

Rect visible_cell(std::int32_t left, std::int32_t width, int row, int first_row, std::int32_t row_height,
                  std::int32_t header_height, Point painter_size, std::int32_t horizontal_value)
{
    const std::int64_t x = std::int64_t{left} - horizontal_value;
    const std::int32_t x0 = clamp_wide(x, 0, painter_size.x);
    // Both edges are clamped, not the width, so a cell wholly outside ends with equal edges and
    // size 0. Left 80, width 50 and scroll 100 run from -20 to 30, which leaves 0 to 30.
    const std::int32_t x1 = clamp_wide(x + std::max(width, 0), 0, painter_size.x);
    const std::int64_t y = header_height + (std::int64_t{row} - first_row) * row_height;
    const std::int32_t y0 = clamp_wide(y, header_height, painter_size.y);
    const std::int32_t y1 = clamp_wide(y + std::max(row_height, 0), header_height, painter_size.y);
    return {Point{x0, y0}, Point{x1 - x0, y1 - y0}};
}

} // namespace grid_geometry
