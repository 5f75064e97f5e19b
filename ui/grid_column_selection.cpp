/*
 * Keeps one selected column and ignores the row in its pen slots and queries. A pen position with
 * an invalid column is dropped, whereas a key's target is clamped into range; both reach select,
 * which reports only a real change.
 */
#include "ui/grid_column_selection.h"

#include "ui/key_code.h"

#include <algorithm>

void GridColumnSelection::select(int column)
{
    if (column == selected_column_)
        return;
    selected_column_ = column;
    on_selection_changed(column);
}

bool GridColumnSelection::is_selected(int column, int) const { return column >= 0 && column == selected_column_; }

bool GridColumnSelection::is_highlighted(int column, int) const { return column >= 0 && column == highlight_column(); }

void GridColumnSelection::select_valid(int column)
{
    if (is_valid_column(column))
        select(column);
}

void GridColumnSelection::on_cell_down(int column, int, Point, Point, Control&) { select_valid(column); }

void GridColumnSelection::on_cell_drag(int column, int, Point, Point, Control&) { select_valid(column); }

void GridColumnSelection::on_cell_hold_down(int column, int, Control&) { select_valid(column); }

bool GridColumnSelection::on_key(int key, Control&)
{
    // Columns without rows are refused too. The check also keeps last at 0 or above, which the
    // clamp needs for its bounds.
    if (!has_cells())
        return false;
    const int last = column_count() - 1;
    const bool none = selected_column_ < 0;
    int column;
    switch (key) {
    // With 5 columns and a stale selection of 9, Left asks for 8 and the clamp below makes it 4.
    case key_left: column = none ? 0 : selected_column_ - 1; break;
    case key_right: column = none ? 0 : selected_column_ + 1; break;
    case key_home: column = 0; break;
    case key_end: column = last; break;
    default: return false;
    }
    // A selection left beyond the last column by a shrinking grid comes
    // back in range with the first key.
    select(std::clamp(column, 0, last));
    // The keys take over from the pen: nothing stays highlighted.
    set_highlight(-1, -1);
    // Uses the stored column, which is the clamped one, and scrolls to it even when the selection
    // did not change.
    show_column(selected_column_);
    return true;
}
