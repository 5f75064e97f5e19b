/*
 * Keeps one selected cell for a grid and moves it by pen and keys. The pen slots go through
 * select_valid, which ignores places outside the grid, while on_key limits the index it moves by
 * itself; both end in select, which stores the cell and reports it. Column and row are
 * independent, so one may be set while the other is still -1.
 */
#include "ui/grid_cell_selection.h"

#include "ui/key_code.h"

#include <algorithm>

namespace {

// One step from `index` within 0 .. last; none selected steps to 0.
int step(int index, int by, int last) { return index < 0 ? 0 : std::clamp(index + by, 0, last); }

} // namespace

void GridCellSelection::select(int column, int row)
{
    if (column == selected_column_ && row == selected_row_)
        return;
    // Stored before the report, so the selection already reads as the new cell while the change is
    // handled.
    selected_column_ = column;
    selected_row_ = row;
    on_selection_changed(row);
}

bool GridCellSelection::is_selected(int column, int row) const
{
    // Without the tests against 0, asking about (-1, -1) would match an empty selection.
    return column >= 0 && row >= 0 && column == selected_column_ && row == selected_row_;
}

bool GridCellSelection::is_highlighted(int column, int row) const
{
    return column >= 0 && row >= 0 && column == highlight_column() && row == highlight_row();
}

void GridCellSelection::select_valid(int column, int row)
{
    if (is_valid_column(column) && is_valid_row(row))
        select(column, row);
}

void GridCellSelection::on_cell_down(int column, int row, Point, Point, Control&) { select_valid(column, row); }

void GridCellSelection::on_cell_drag(int column, int row, Point, Point, Control&) { select_valid(column, row); }

void GridCellSelection::on_cell_hold_down(int column, int row, Control&) { select_valid(column, row); }

bool GridCellSelection::on_key(int key, Control&)
{
    if (!has_cells())
        return false;
    const int last_column = column_count() - 1;
    const int last_row = row_count() - 1;
    int column = selected_column_;
    int row = selected_row_;
    switch (key) {
    case key_left: column = step(column, -1, last_column); break;
    // With 3 columns, Right on column 2 stays at 2, Right on -1 gives 0, and a stale column 9
    // comes back to 2.
    case key_right: column = step(column, +1, last_column); break;
    case key_up: row = step(row, -1, last_row); break;
    case key_down: row = step(row, +1, last_row); break;
    case key_home: column = 0; break;
    case key_end: column = last_column; break;
    default: return false;
    }
    select(column, row);
    // Runs even when select found no change, so a key at the grid's edge still moves the highlight
    // and scrolls the cell into view.
    set_highlight(column, row);
    // The index a key left alone may be none, or beyond a grid that shrank.
    if (is_valid_column(column))
        show_column(column);
    if (is_valid_row(row))
        show_row(row);
    return true;
}
