#include "ui/grid_toggle_row_selection.h"

void GridToggleRowSelection::on_cell_down(int, int row, Point, Point, Control&)
{
    // A press below the rows toggles nothing but still becomes the anchor,
    // so that a drag from there starts at the last row rather than at
    // whichever row an earlier press left behind.
    anchor_row_ = row;
    anchor_was_selected_ = contains(row);
    set_row(row, !anchor_was_selected_);
}

void GridToggleRowSelection::on_cell_drag(int, int row, Point, Point, Control&)
{
    if (anchor_row_ >= 0 && row >= 0)
        set_range(anchor_row_, row, !anchor_was_selected_);
}

void GridToggleRowSelection::on_cell_hold_down(int, int row, Control&) { set_row(row, true); }
