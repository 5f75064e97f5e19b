// A grid selection of one column (a tab header's selected tab): the pen
// selects the column it touches, Left, Right, Home and End move the
// selection. The row does not matter.
//
// UI thread only.
#pragma once

#include "ui/grid_highlight.h"

class GridColumnSelection : public GridHighlight {
public:
    // Reports the change when the column differs from the selected one.
    void select(int column);
    // -1 when no column is selected.
    int selected_column() const { return selected_column_; }

    bool is_selected(int column, int row) const override;
    bool is_highlighted(int column, int row) const override;
    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;
    bool on_key(int key, Control& grid) override;

private:
    void select_valid(int column);

    int selected_column_ = -1;
};
