// A grid item source without a grid: counts set by the test, and a record
// of what the selection model reported to the grid ("selection 3",
// "highlight", "show row 2", "show column 1").
#pragma once

#include "ui/tests/ui_test_support.h"

#include "ui/container.h"
#include "ui/grid_source.h"
#include "ui/key_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid_test {

template <class Model>
class FakeGrid : public Model {
public:
    int rows = 10;
    int columns = 3;
    std::vector<std::string> calls;

    int row_count() const override { return rows; }
    int column_count() const override { return columns; }
    void on_selection_changed(int index) override { calls.push_back("selection " + std::to_string(index)); }
    void on_highlight_changed() override { calls.push_back("highlight"); }
    void show_column(int column) override { calls.push_back("show column " + std::to_string(column)); }
    void show_row(int row) override { calls.push_back("show row " + std::to_string(row)); }

    std::vector<std::string> take_calls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
};

using Calls = std::vector<std::string>;

// The painter and the grid that the pen and key slots get: a plain control.
class GridSelectionTest : public ::testing::Test {
protected:
    Container container{nullptr, nullptr, u"Panel", naming_none, nullptr};
    ui_test::Probe painter{&container, u"painter"};
    Control& grid = painter;

    template <class Model>
    void press(FakeGrid<Model>& model, int row, int column = 0)
    {
        model.on_cell_down(column, row, {1, 1}, {1, 1}, painter);
    }
    template <class Model>
    void drag(FakeGrid<Model>& model, int row, int column = 0)
    {
        model.on_cell_drag(column, row, {1, 1}, {1, 1}, painter);
    }
    template <class Model>
    void release(FakeGrid<Model>& model, int row, int column = 0)
    {
        model.on_cell_up(column, row, {1, 1}, {1, 1}, painter);
    }
    template <class Model>
    void hold(FakeGrid<Model>& model, int row, int column = 0)
    {
        model.on_cell_hold_down(column, row, painter);
    }
};

} // namespace grid_test
