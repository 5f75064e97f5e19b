// A row-set selection that the pen extends as in a list box: a tap
// selects one row, Ctrl and a tap toggles one, Shift and a tap gives the
// rows from the last one tapped the state of that row (before any row was
// tapped, or after a tap below the rows, it taps as without Shift);
// dragging goes on with what the press began. It handles no keys.
//
// UI thread only.
#pragma once

#include "ui/grid_row_set_selection.h"

class GridMultiRowSelection : public GridRowSetSelection {
public:
    // What a drag after the press does.
    enum DragMode : int {
        drag_done = 0,         // nothing: the Shift press did it all
        drag_toggle_range = 1, // the rows from the anchor take the anchor's new state
        drag_single = 2,       // the row under the pen alone
    };

    int anchor_row() const { return anchor_row_; }
    int last_row() const { return last_row_; }
    int drag_mode() const { return drag_mode_; }

    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;

private:
    void drag_to(int row);

    int anchor_row_ = -1;
    bool anchor_was_selected_ = false;
    int last_row_ = -1;
    int drag_mode_ = drag_done;
};
