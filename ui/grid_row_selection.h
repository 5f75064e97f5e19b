// A grid selection of one row (a list): the pen selects the row it
// touches, Up, Down, PageUp, PageDown, Home and End move the selection,
// and the selection follows rows the owner inserts or removes.
//
// UI thread only.
#pragma once

#include "ui/grid_highlight.h"

class GridRowSelection : public GridHighlight {
public:
    // Reports the change when the row differs from the selected one, and
    // scrolls a valid row into view.
    void select(int row);
    // -1 when no row is selected.
    int selected_row() const { return selected_row_; }

    // Rows inserted before the selected one move it down; inserting at
    // the selected row keeps its index.
    void rows_inserted(int at, int count);
    // Rows removed before the selected one move it up; removing the
    // selected row clears the selection.
    void rows_removed(int at, int count);

    bool is_selected(int column, int row) const override;
    bool is_highlighted(int column, int row) const override;
    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;
    void on_rows_inserted(int at, int count) override;
    void on_rows_removed(int at, int count) override;
    bool on_key(int key, Control& grid) override;

private:
    void select_valid(int row);

    int selected_row_ = -1;
};
