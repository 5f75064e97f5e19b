// The grid's arithmetic, apart from any control: column edges from fixed
// widths and weights, what lies under a point of the painter, the scroll
// values that bring a cell into view, and the visible part of a cell.
//
// Coordinates are the painter's (its top-left corner is (0, 0)); the
// horizontal value is the scroll offset in pixels, the first row the
// vertical slider's value. A row height below 1 leaves no room for any
// row: nothing is under the pen and no row fits a page.
#pragma once

#include "runtime/point.h"
#include "runtime/rect.h"

#include <cstdint>
#include <vector>

namespace grid_geometry {

// What a pen press landed on.
enum Area : int { area_header = 0, area_items = 1, area_none = 2 };

// The sum of the widths that are fixed (0 and above); the others are
// weights of the free width.
std::int32_t fixed_width(const std::vector<std::int32_t>& widths);

// The left edge of every column, then the total width: widths.size() + 1
// entries, the first 0. A weighted column (width below 0) gets its share
// of what the fixed widths leave of the painter's width; the last weighted
// column takes what the shares before it left over, so they fill it.
std::vector<std::int32_t> column_edges(const std::vector<std::int32_t>& widths, std::int32_t painter_width);

Area area_at(std::int32_t y, std::int32_t header_height, std::int32_t painter_height);

struct ColumnHit {
    int column = -1;         // -1 when none
    std::int32_t cell_x = 0; // from the column's left edge
};
ColumnHit column_at(const std::vector<std::int32_t>& edges, std::int32_t x, std::int32_t horizontal_value);

struct RowHit {
    int row = 0;             // the row count when no row is there
    std::int32_t cell_y = 0; // from the row's top
};
// The row under y, counted down from the first visible row and limited to
// the last row that shows; above the items (in the header) the first row.
RowHit row_at(std::int32_t y, int first_row, std::int32_t row_height, std::int32_t header_height,
              std::int32_t painter_height, int row_count);

// Whole rows that fit below the header; 0 without room or row height.
std::int32_t vertical_page(std::int32_t painter_height, std::int32_t header_height, std::int32_t row_height);

// The horizontal value that shows the column [left, right): its right edge
// first, then its left edge, so a column wider than the painter shows its
// start.
std::int32_t horizontal_value_showing(std::int32_t left, std::int32_t right, std::int32_t painter_width,
                                      std::int32_t horizontal_value);

// The first row that shows the row with as few rows scrolled as can be.
// A page below one row is taken as one row, so the row is then the first.
int first_row_showing(int row, int first_row, std::int32_t page);

// Where a cell of the given left edge, width and row is in the painter,
// cut to the painter's item area (below the header): (position, size),
// an empty size when nothing of it shows.
Rect visible_cell(std::int32_t left, std::int32_t width, int row, int first_row, std::int32_t row_height,
                  std::int32_t header_height, Point painter_size, std::int32_t horizontal_value);

} // namespace grid_geometry
