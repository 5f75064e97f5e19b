/*
 * Draws the header and visible cells of a grid and turns pointer, hold and wheel input into calls
 * on that grid. Painting reads the column edges, row height and scroll values afresh on each call,
 * so the painter keeps no layout of its own. Handlers that need to know what lies under a point
 * get its area, column, row and cell-local point from hit_at and pass them on. Two fields link
 * separate calls: press_area_ ties a pointer down to its release, and holding_ ties a hold down to
 * its hold up.
 */
#include "ui/control_grid_painter.h"

#include "ui/control_grid.h"

#include "skin/canvas.h"

#include "runtime/fatal_error.h"

#include <algorithm>
#include <utility>

using namespace grid_geometry;

ControlGridPainter::ControlGridPainter(ControlGrid& grid)
    : Control(&grid.get_panel_container(), String(), naming_none), grid_(grid)
{}

ControlGridPainter::~ControlGridPainter() = default;

// Its own skin flag is never read: tap-and-hold reaches the cells when the
// grid asks for it.
bool ControlGridPainter::get_gestures() const { return grid_.Control::get_gestures(); }

// Painting ----------------------------------------------------------------

void ControlGridPainter::paint(Canvas& canvas, Point, Point)
{
    const int rows = std::max(grid_.row_count(), 0);
    const int columns = std::max(grid_.column_count(), 0);
    const std::vector<std::int32_t>& edges = grid_.column_edges();
    // Edges are boundaries, so 3 columns need 4 entries; the loops below read edges[column + 1]
    // and rely on this. The row count must also still be the one the grid was laid out with.
    if (edges.size() != static_cast<std::size_t>(columns) + 1 || rows != grid_.laid_out_rows())
        gluck(u"ControlGrid::Painter::paint",
              u"Number of items in grid " + grid_.report_name() + u" had changed, but no refresh was called");

    // Cells at the rim are drawn at full size and cut here, so the clip must stay pushed until the
    // last cell is done.
    canvas.push_clip(position(), size());
    const std::int32_t hh = grid_.header_height();
    const std::int32_t rh = grid_.row_height(0);
    const std::int32_t scroll = grid_.horizontal_value();
    // Only the columns that reach into the painter are drawn.
    int first_column = 0;
    // With edges 0, 50, 120, 200, scroll 60 and width 100, column 0 ends at -10 and is skipped.
    // Columns 1 and 2 start at -10 and 60, so end_column becomes 3.
    while (first_column < columns && edges[first_column + 1] - scroll <= 0)
        ++first_column;
    int end_column = first_column;
    while (end_column < columns && edges[end_column] - scroll < size().x)
        ++end_column;
    // Scrolled first: an edge far out in content pixels comes back into
    // the painter before the painter's own position is added.
    auto column_x = [&](int column) { return position().x + (edges[column] - scroll); };
    auto column_w = [&](int column) { return edges[column + 1] - edges[column]; };

    if (hh > 0) {
        for (int column = first_column; column < end_column; ++column)
            grid_.draw_header_cell(column, canvas, Point{column_x(column), position().y}, Point{column_w(column), hh});
    }
    if (rh > 0) {
        // Rows start below the header, and the vertical value is a row index, not pixels: with
        // header 20, row height 18 and value 5, row 5 lies at 20 and row 6 at 38. The 64-bit sum
        // cannot wrap before the height test ends the loop.
        std::int64_t top = hh;
        for (int row = std::max(grid_.vertical_value(), 0); row < rows && top < size().y; ++row, top += rh) {
            const std::int32_t y = position().y + static_cast<std::int32_t>(top);
            for (int column = first_column; column < end_column; ++column) {
                grid_.draw_cell(column, row, canvas, Point{column_x(column), y}, Point{column_w(column), rh},
                                grid_.is_selected(column, row), grid_.is_highlighted(column, row));
            }
        }
    }
    canvas.pop_clip();
}

// The pen -----------------------------------------------------------------

ControlGridPainter::Hit ControlGridPainter::hit_at(Point point) const
{
    const Point local{point.x - position().x, point.y - position().y};
    Hit hit;
    hit.area = grid_.area_at(local);
    const ColumnHit column = grid_.column_at(local);
    const RowHit row = grid_.row_at(local);
    hit.column = column.column;
    hit.row = row.row;
    hit.cell_point = Point{column.cell_x, row.cell_y};
    // The header starts at the painter's top, so its y is the local one, while x is shared with
    // the cells.
    hit.header_point = Point{column.cell_x, local.y};
    return hit;
}

bool ControlGridPainter::on_indent(const Hit& hit) const
{
    // Only a row that exists has an indent, and the header has none.
    return hit.area == area_items && hit.column == 0 && hit.row >= 0 && hit.row < grid_.row_count() &&
           hit.cell_point.x < grid_.indent_width(hit.row);
}

void ControlGridPainter::highlight(const Hit& hit)
{
    if (hit.area == area_items)
        grid_.set_highlight(hit.column, hit.row);
    else
        grid_.set_highlight(-1, -1);
}

void ControlGridPainter::on_pointer_move(Point point)
{
    const Hit hit = hit_at(point);
    highlight(hit);
    // The area of the press decides, not the area now under the pen, so a drag that leaves the
    // items is still reported.
    if (press_area_ == area_items)
        grid_.on_cell_drag(hit.column, hit.row, hit.cell_point, point, *this);
}

void ControlGridPainter::on_hover_leave(Control*) { grid_.set_highlight(-1, -1); }

void ControlGridPainter::on_pointer_down(Point point, int flags)
{
    const Hit hit = hit_at(point);
    // Returning before press_area_ is set keeps the release of an indent press from counting as a
    // cell press.
    if (on_indent(hit)) {
        grid_.on_indent_pressed(ControlGrid::CellRecord{hit.column, hit.row, hit.cell_point, point, flags});
        return;
    }
    press_area_ = hit.area;
    if (hit.area == area_items)
        grid_.on_cell_down(hit.column, hit.row, hit.cell_point, point, *this);
}

void ControlGridPainter::on_pointer_up(Point point, int flags)
{
    const Hit hit = hit_at(point);
    // Reset before the grid is told, so handlers already see no press in progress.
    const Area pressed = std::exchange(press_area_, area_none);
    if (pressed == area_header && hit.area == area_header)
        grid_.notify_header_pressed(ControlGrid::HeaderRecord{hit.column, hit.header_point, point, flags});
    if (pressed == area_items) {
        // The grid hears of the release wherever it happens, which closes its on_cell_down; the
        // pressed notification also needs the pen to be over the items, and names the cell of the
        // release.
        grid_.on_cell_up(hit.column, hit.row, hit.cell_point, point, *this);
        if (hit.area == area_items)
            grid_.notify_cell_pressed(ControlGrid::CellRecord{hit.column, hit.row, hit.cell_point, point, flags});
    }
}

void ControlGridPainter::on_hold_down(Point point, int)
{
    const Hit hit = hit_at(point);
    // holding_ stays unset here, so on_hold_up ignores a hold that began on the indent or outside
    // the items.
    if (on_indent(hit) || hit.area != area_items)
        return;
    holding_ = true;
    grid_.on_cell_hold_down(hit.column, hit.row, *this);
}

void ControlGridPainter::on_hold_up(Point point, int flags)
{
    if (!holding_)
        return;
    holding_ = false;
    const Hit hit = hit_at(point);
    grid_.on_cell_hold_up(hit.column, hit.row, *this);
    if (hit.area == area_header)
        grid_.notify_header_held(ControlGrid::HeaderRecord{hit.column, hit.header_point, point, flags});
    else if (hit.area == area_items)
        grid_.notify_cell_held(ControlGrid::CellRecord{hit.column, hit.row, hit.cell_point, point, flags});
}

void ControlGridPainter::on_wheel(Point point, int steps)
{
    // Each step moves three rows, and positive steps go up: value 10 with 2 steps gives 4. The
    // 64-bit arithmetic keeps extreme values from overflowing before the clamp.
    grid_.set_vertical_value(static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{grid_.vertical_value()} - 3 * std::int64_t{steps}, INT32_MIN, INT32_MAX)));
    // The rows under the pen are others now.
    highlight(hit_at(point));
}
