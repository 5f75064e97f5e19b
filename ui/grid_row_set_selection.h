// The common part of the grid selection models over a set of rows: the
// set, sorted and without repeats, the operations that change it (each
// reports one change, and only when the set changed), and the following of
// rows the owner inserts or removes. How the pen and the keys change the
// set is left to the variants (toggle, range, Shift and Ctrl).
//
// UI thread only.
#pragma once

#include "ui/grid_highlight.h"

#include <vector>

class GridRowSetSelection : public GridHighlight {
public:
    const std::vector<int>& selected_rows() const { return rows_; }
    bool contains(int row) const;

    void clear();
    // Adds or removes a valid row.
    void set_row(int row, bool state);
    // Gives every valid row from the smaller to the larger index the state.
    void set_range(int from, int to, bool state);
    // The set becomes the valid row alone (empty for another row).
    void select_only(int row);
    // The set becomes exactly the valid rows from the smaller to the larger
    // index.
    void select_range(int from, int to);
    // The set becomes the valid rows of `rows`, in any order.
    void assign(std::vector<int> rows);

    // Selected rows at or after `at` move down by `count`.
    void rows_inserted(int at, int count);
    // Selected rows in at .. at + count - 1 leave the set; those after move
    // up by `count`.
    void rows_removed(int at, int count);

    bool is_selected(int column, int row) const override;
    bool is_highlighted(int column, int row) const override;
    void on_rows_inserted(int at, int count) override;
    void on_rows_removed(int at, int count) override;
    // Only the range model has keys.
    bool on_key(int key, Control& grid) override;

private:
    // The valid rows from the smaller to the larger index; first > last
    // when there are none.
    struct RowSpan {
        int first;
        int last;
    };
    RowSpan valid_rows_between(int from, int to) const;
    // Whether the set is the rows first .. last (empty when first > last).
    bool is_exactly(int first, int last) const;
    // Takes a sorted set without repeats; reports when it differs.
    void replace(std::vector<int> rows);

    std::vector<int> rows_;
};
