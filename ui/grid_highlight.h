// The common part of the grid selection models: the cell under the pen,
// which the grid's painter reports and the models draw as highlighted, and
// the pen slots that no model acts on.
//
// UI thread only.
#pragma once

#include "ui/grid_source.h"

class GridHighlight : public virtual GridSource {
public:
    // Stores the cell; reports the change when either index changed.
    void set_highlight(int column, int row) override;
    int highlight_column() const override { return highlight_column_; }
    int highlight_row() const override { return highlight_row_; }

    // Releasing the pen or ending a hold selects nothing in any model.
    void on_cell_up(int column, int row, Point cell_point, Point point, Control& painter) override;
    void on_cell_hold_up(int column, int row, Control& painter) override;

protected:
    bool is_valid_column(int column) const { return column >= 0 && column < column_count(); }
    bool is_valid_row(int row) const { return row >= 0 && row < row_count(); }
    // Keys move a selection only over a grid that has cells.
    bool has_cells() const { return row_count() > 0 && column_count() > 0; }

private:
    int highlight_column_ = -1;
    int highlight_row_ = -1;
};
