// A grid selection of one cell (a table): the pen selects the cell it
// touches, the arrow keys, Home and End move the selection, and the
// highlight follows the keys.
//
// UI thread only.
#pragma once

#include "ui/grid_highlight.h"

class GridCellSelection : public GridHighlight {
public:
    // Reports the change (with the row) when the cell differs from the
    // selected one.
    void select(int column, int row);
    // -1 for none; a key may select a row with no column, or the reverse.
    int selected_column() const { return selected_column_; }
    int selected_row() const { return selected_row_; }

    bool is_selected(int column, int row) const override;
    bool is_highlighted(int column, int row) const override;
    void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_down(int column, int row, Control& painter) override;
    bool on_key(int key, Control& grid) override;

private:
    void select_valid(int column, int row);

    int selected_column_ = -1;
    int selected_row_ = -1;
};
