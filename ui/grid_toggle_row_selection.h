// A row-set selection where a tap toggles a row and a drag gives the rows
// it passes over the state the first row took; tap-and-hold adds a row.
//
// UI thread only.
#pragma once

#include "ui/grid_row_set_selection.h"

class GridToggleRowSelection : public GridRowSetSelection {
public:
    // The row of the last press (the row count for a press below the
    // rows); -1 before the first.
    int anchor_row() const { return anchor_row_; }

    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;

private:
    int anchor_row_ = -1;
    bool anchor_was_selected_ = false;
};
