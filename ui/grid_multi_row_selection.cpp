#include "ui/grid_multi_row_selection.h"

#include "ui/control.h"
#include "ui/key_code.h"

void GridMultiRowSelection::on_cell_down(int, int row, Point, Point, Control& painter)
{
    anchor_row_ = row;
    anchor_was_selected_ = contains(row);
    // Shift extends from the last row tapped; without one it is a plain or
    // Ctrl tap.
    if (painter.is_modifier_down(key_shift) && is_valid_row(last_row_)) {
        set_range(last_row_, row, contains(last_row_));
        drag_mode_ = drag_done;
        return;
    }
    last_row_ = row;
    // A plain tap's clearing happens in the drag, in the same one change.
    drag_mode_ = painter.is_modifier_down(key_ctrl) ? drag_toggle_range : drag_single;
    drag_to(row);
}

void GridMultiRowSelection::on_cell_drag(int, int row, Point, Point, Control&) { drag_to(row); }

void GridMultiRowSelection::drag_to(int row)
{
    if (row_count() <= 0)
        return;
    last_row_ = row;
    if (drag_mode_ == drag_toggle_range)
        set_range(anchor_row_, row, !anchor_was_selected_);
    else if (drag_mode_ == drag_single)
        select_only(row);
}

void GridMultiRowSelection::on_cell_hold_down(int, int row, Control& painter)
{
    if (!is_valid_row(row) || contains(row))
        return;
    if (painter.is_modifier_down(key_ctrl))
        set_row(row, true);
    else
        select_only(row);
}
