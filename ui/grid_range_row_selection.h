// A row-set selection where a press selects one row and a drag selects
// the rows from there to the pen; Up, Down, PageUp and PageDown move a
// single selected row.
//
// UI thread only.
#pragma once

#include "ui/grid_row_set_selection.h"

class GridRangeRowSelection : public GridRowSetSelection {
public:
    // The row of the last press (the row count for a press below the
    // rows); -1 before the first.
    int last_pressed_row() const { return last_pressed_row_; }

    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;
    bool on_key(int key, Control& grid) override;

private:
    int last_pressed_row_ = -1;
};
