/*
 * Keeps one row index and sends each change of it through select(), which stores it, reports it
 * and scrolls to it in that order. The pen slots pass through select_valid(), so a press outside
 * the rows leaves the selection alone. Inserted and removed rows shift the index, and on_key()
 * turns a key into a target row.
 */
#include "ui/grid_row_selection.h"

#include "ui/key_code.h"

#include <algorithm>

void GridRowSelection::select(int row)
{
    // Stored before the report, so a listener that reads selected_row() gets the new row.
    // Selecting the same row again reports nothing but still scrolls to it.
    if (row != selected_row_) {
        selected_row_ = row;
        on_selection_changed(row);
    }
    if (is_valid_row(row))
        show_row(row);
}

void GridRowSelection::rows_inserted(int at, int count)
{
    if (count > 0 && at >= 0 && at < selected_row_)
        select(selected_row_ + count);
}

void GridRowSelection::rows_removed(int at, int count)
{
    if (count <= 0 || at < 0 || selected_row_ < 0 || at > selected_row_)
        return;
    // With row 7 selected, removing 4 rows at 3 gives 4 <= 4 and selects row 3; removing 5 takes
    // row 7 itself and selects -1.
    if (count <= selected_row_ - at)
        select(selected_row_ - count);
    else
        select(-1);
}

bool GridRowSelection::is_selected(int, int row) const { return row >= 0 && row == selected_row_; }

bool GridRowSelection::is_highlighted(int, int row) const { return row >= 0 && row == highlight_row(); }

void GridRowSelection::select_valid(int row)
{
    if (is_valid_row(row))
        select(row);
}

void GridRowSelection::on_cell_down(int, int row, Point, Point, Control&) { select_valid(row); }

void GridRowSelection::on_cell_drag(int, int row, Point, Point, Control&) { select_valid(row); }

void GridRowSelection::on_cell_hold_down(int, int row, Control&) { select_valid(row); }

void GridRowSelection::on_rows_inserted(int at, int count) { rows_inserted(at, count); }

void GridRowSelection::on_rows_removed(int at, int count) { rows_removed(at, count); }

bool GridRowSelection::on_key(int key, Control&)
{
    if (!has_cells())
        return false;
    const int last = row_count() - 1;
    int row;
    switch (key) {
    case key_up:
    case key_page_up:
        // False at the first row tells the caller that the key moved nothing.
        if (selected_row_ == 0)
            return false;
        row = selected_row_ < 0 ? 0 : selected_row_ - 1;
        break;
    case key_down:
    case key_page_down:
        if (selected_row_ == last)
            return false;
        row = selected_row_ + 1; // row 0 when none is selected
        break;
    case key_home: row = 0; break;
    case key_end: row = last; break;
    default: return false;
    }
    // A selection left beyond the last row by a shrinking grid comes back
    // in range with the first key.
    select(std::clamp(row, 0, last));
    // Row -1 matches no row in is_highlighted(), so the pen's highlight goes once keys move the
    // selection.
    set_highlight(0, -1);
    return true;
}
