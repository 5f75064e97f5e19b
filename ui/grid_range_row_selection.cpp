/*
 * Drives the inherited row set from pen and keys: a press stores its row as the fixed end of the
 * range a drag selects, while a key replaces the set with one row beside it.
 */
#include "ui/grid_range_row_selection.h"

#include "ui/key_code.h"

#include <algorithm>

void GridRangeRowSelection::on_cell_down(int, int row, Point, Point, Control&)
{
    // A press below the rows empties the set, and a drag from there
    // selects up to the pen.
    last_pressed_row_ = row;
    select_only(row);
}

void GridRangeRowSelection::on_cell_drag(int, int row, Point, Point, Control&)
{
    // Before the first press there is no fixed end to select from.
    if (last_pressed_row_ >= 0)
        select_range(last_pressed_row_, row);
}

void GridRangeRowSelection::on_cell_hold_down(int, int row, Control&)
{
    // Holding on a row already in the set leaves the whole set as it is.
    if (is_valid_row(row) && !contains(row))
        select_only(row);
}

bool GridRangeRowSelection::on_key(int key, Control&)
{
    if (!has_cells())
        return false;
    const int last = row_count() - 1;
    const std::vector<int>& rows = selected_rows();
    int row;
    switch (key) {
    case key_up:
    // Up starts from the front of the set and Down from its back; an empty set gives the first and
    // the last row.
    case key_page_up: row = rows.empty() ? 0 : rows.front() - 1; break;
    case key_down:
    case key_page_down: row = rows.empty() ? last : rows.back() + 1; break;
    default: return false;
    }
    row = std::clamp(row, 0, last);
    select_only(row);
    set_highlight(0, -1);
    show_row(row);
    return true;
}
