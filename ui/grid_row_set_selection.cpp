/*
 * Holds the selected rows as a sorted vector without repeats, so that membership and range edges
 * come from binary search. The editing operations build a new vector and give it to replace(), the
 * one place that stores the set and reports it. Rows named by a caller are first limited to the
 * grid's row count, while rows_inserted() and rows_removed() only shift or drop indexes already
 * held.
 */
#include "ui/grid_row_set_selection.h"

#include <algorithm>
#include <cstddef>

bool GridRowSetSelection::contains(int row) const { return std::binary_search(rows_.begin(), rows_.end(), row); }

void GridRowSetSelection::replace(std::vector<int> rows)
{
    // Both vectors are sorted without repeats, so equal vectors mean equal sets and nothing to
    // report.
    if (rows == rows_)
        return;
    // Stored first, so a listener that asks for the rows during the report gets the new set.
    rows_ = std::move(rows);
    on_selection_changed(-1);
}

GridRowSetSelection::RowSpan GridRowSetSelection::valid_rows_between(int from, int to) const
{
    // In a grid of 5 rows, 7 and -2 give 0 .. 4, while 8 and 9 give 8 .. 4, which callers read as
    // no rows. An empty grid has -1 as its upper limit, so it too yields none.
    return {std::max(std::min(from, to), 0), std::min(std::max(from, to), row_count() - 1)};
}

bool GridRowSetSelection::is_exactly(int first, int last) const
{
    if (first > last)
        return rows_.empty();
    // Sorted without repeats: the ends and the size say it all.
    return rows_.size() == static_cast<std::size_t>(last - first) + 1 && rows_.front() == first && rows_.back() == last;
}

void GridRowSetSelection::clear() { replace({}); }

void GridRowSetSelection::set_row(int row, bool state) { set_range(row, row, state); }

void GridRowSetSelection::set_range(int from, int to, bool state)
{
    const auto [first, last] = valid_rows_between(from, to);
    if (first > last)
        return;
    // For rows 1, 3, 4, 8 and the range 3 .. 5, the iterators enclose 3 and 4, a count of 2.
    // Selecting needs 3, so the set becomes 1, 3, 4, 5, 8; deselecting needs 0, so it becomes 1,
    // 8.
    const auto range_begin = std::lower_bound(rows_.begin(), rows_.end(), first);
    const auto range_end = std::upper_bound(range_begin, rows_.end(), last);
    // A pen that stays on one row sends drag after drag with nothing to
    // change; the set is rebuilt only when the range lacks the state.
    const auto selected_in_range = range_end - range_begin;
    if (selected_in_range == (state ? last - first + 1 : 0))
        return;
    std::vector<int> rows;
    rows.reserve(rows_.size() + (state ? last - first + 1 : 0));
    // Rows before the range, the range, then rows after it: the result is already in order and
    // needs no sort.
    rows.insert(rows.end(), rows_.begin(), range_begin);
    if (state) {
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
    }
    rows.insert(rows.end(), range_end, rows_.end());
    replace(std::move(rows));
}

void GridRowSetSelection::select_only(int row) { select_range(row, row); }

void GridRowSetSelection::select_range(int from, int to)
{
    const auto [first, last] = valid_rows_between(from, to);
    if (is_exactly(first, last))
        return;
    std::vector<int> rows;
    if (first <= last) {
        rows.reserve(last - first + 1);
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
    }
    replace(std::move(rows));
}

void GridRowSetSelection::assign(std::vector<int> rows)
{
    const int count = row_count();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }),
               rows.end());
    // Sorting must come before unique, which drops only neighbouring repeats.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    replace(std::move(rows));
}

void GridRowSetSelection::rows_inserted(int at, int count)
{
    if (count <= 0 || at < 0)
        return;
    std::vector<int> rows = rows_;
    // Every row from `at` on moves by the same amount, so order and uniqueness hold: 2 and 5 with
    // 3 rows inserted at 5 become 2 and 8.
    for (int& row : rows) {
        if (row >= at)
            row += count;
    }
    replace(std::move(rows));
}

void GridRowSetSelection::rows_removed(int at, int count)
{
    if (count <= 0 || at < 0)
        return;
    // Rows that left the set change it as much as rows that moved.
    std::vector<int> rows;
    rows.reserve(rows_.size());
    // Removing 3 rows at 3 from the set 2, 4, 7 keeps 2, drops 4 (4 - 3 is below 3) and turns 7
    // into 4.
    for (int row : rows_) {
        if (row < at)
            rows.push_back(row);
        else if (row - at >= count)
            rows.push_back(row - count);
    }
    replace(std::move(rows));
}

bool GridRowSetSelection::is_selected(int, int row) const { return contains(row); }

bool GridRowSetSelection::is_highlighted(int, int row) const { return row >= 0 && row == highlight_row(); }

void GridRowSetSelection::on_rows_inserted(int at, int count) { rows_inserted(at, count); }

void GridRowSetSelection::on_rows_removed(int at, int count) { rows_removed(at, count); }

bool GridRowSetSelection::on_key(int, Control&) { return false; }
