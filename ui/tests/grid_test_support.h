// A concrete grid for the grid's tests: counts, widths and heights set by
// the test, cells drawn as solid colours that name the cell and its state,
// and an item source that records what the grid passes it and answers
// from a set of selected cells.
#pragma once

#include "ui/control_grid.h"
#include "ui/key_code.h"
#include "ui/tests/ui_test_support.h"

#include "skin/canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace grid_test {

inline std::string point_text(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// The selection side: a set of selected cells, the highlight, and a log
// of the pen and key events the grid hands over.
class RecordingSelection : public virtual GridSource {
public:
    std::vector<std::string> calls;
    std::set<std::pair<int, int>> selected;
    int highlight_column_ = -1;
    int highlight_row_ = -1;

    bool is_selected(int column, int row) const override { return selected.count({column, row}) != 0; }
    void on_cell_down(int column, int row, Point cell_point, Point, Control&) override
    {
        record("down", column, row, cell_point);
    }
    void on_cell_drag(int column, int row, Point cell_point, Point, Control&) override
    {
        record("drag", column, row, cell_point);
    }
    void on_cell_up(int column, int row, Point cell_point, Point, Control&) override
    {
        record("up", column, row, cell_point);
    }
    void on_cell_hold_down(int column, int row, Control&) override
    {
        calls.push_back("hold " + std::to_string(column) + " " + std::to_string(row));
    }
    void on_cell_hold_up(int column, int row, Control&) override
    {
        calls.push_back("unhold " + std::to_string(column) + " " + std::to_string(row));
    }
    void set_highlight(int column, int row) override
    {
        if (column == highlight_column_ && row == highlight_row_)
            return;
        highlight_column_ = column;
        highlight_row_ = row;
        on_highlight_changed();
    }
    bool is_highlighted(int column, int row) const override
    {
        return column == highlight_column_ && row == highlight_row_;
    }
    int highlight_column() const override { return highlight_column_; }
    int highlight_row() const override { return highlight_row_; }
    // Down moves the selection to the next row of column 0.
    bool on_key(int key, Control&) override
    {
        calls.push_back("key " + std::to_string(key));
        if (key != key_down)
            return false;
        const int row = selected.empty() ? 0 : selected.begin()->second + 1;
        selected = {{0, row}};
        on_selection_changed(row);
        return true;
    }

private:
    void record(const char* what, int column, int row, Point cell_point)
    {
        calls.push_back(std::string(what) + " " + std::to_string(column) + " " + std::to_string(row) + " " +
                        point_text(cell_point));
    }
};

// Cell (c, r) is drawn in RGB(10 + 20 c, 10 + 20 r, state) with state 0
// normal, 100 selected, 50 highlighted, 150 both; header cell c in
// RGB(250, 10 + 20 c, 250).
inline COLORREF cell_colour(int column, int row, bool selected = false, bool highlighted = false)
{
    return RGB(10 + 20 * column, 10 + 20 * row, (selected ? 100 : 0) + (highlighted ? 50 : 0));
}
inline COLORREF header_colour(int column) { return RGB(250, 10 + 20 * column, 250); }

class TestGrid : public ControlGrid, public RecordingSelection {
public:
    TestGrid(Container* parent, int rows, int columns, int naming_mode = naming_none, const String& name = u"Grid")
        : ControlGrid(parent, name, naming_mode), rows_(rows), columns_(columns)
    {}

    int rows_;
    int columns_;
    std::vector<std::int32_t> widths; // -1 for columns not listed
    std::int32_t header = 0;
    std::int32_t height = -1; // the skin's item height when below 0
    std::int32_t indent = 0;
    std::vector<std::string> drawn;

    int row_count() const override { return rows_; }
    int column_count() const override { return columns_; }
    std::int32_t row_height(int row) const override { return height >= 0 ? height : ControlGrid::row_height(row); }
    std::int32_t header_height() const override { return header; }
    std::int32_t column_width(int column) const override
    {
        return static_cast<std::size_t>(column) < widths.size() ? widths[column] : -1;
    }
    std::int32_t indent_width(int) const override { return indent; }
    void on_indent_pressed(const CellRecord& record) override
    {
        calls.push_back("indent " + std::to_string(record.column) + " " + std::to_string(record.row));
    }
    void draw_cell(int column, int row, Canvas& canvas, Point position, Point size, bool selected,
                   bool highlighted) override
    {
        drawn.push_back("cell " + std::to_string(column) + " " + std::to_string(row) + " " + point_text(position) +
                        " " + point_text(size));
        const COLORREF c = cell_colour(column, row, selected, highlighted);
        canvas.fill_rect(position, size, Colour{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    }
    void draw_header_cell(int column, Canvas& canvas, Point position, Point size) override
    {
        drawn.push_back("header " + std::to_string(column) + " " + point_text(position) + " " + point_text(size));
        const COLORREF c = header_colour(column);
        canvas.fill_rect(position, size, Colour{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    }
};

// Records the grid's notifications with their records; focus changes are
// left out.
class GridListener : public ui_test::Listener {
public:
    void on_focus_changed() override {}
    // Runs after an edit's end is recorded: the owner reading its control.
    std::function<void()> on_edited;
    void on_cell_pressed(Control*, ArgumentWord argument) override { events.push_back("pressed " + cell(argument)); }
    void on_cell_held(Control*, ArgumentWord argument) override { events.push_back("held " + cell(argument)); }
    void on_header_pressed(Control*, ArgumentWord argument) override
    {
        events.push_back("header pressed " + header(argument));
    }
    void on_header_held(Control*, ArgumentWord argument) override
    {
        events.push_back("header held " + header(argument));
    }
    void on_cell_edited(Control*, ArgumentWord argument) override
    {
        const auto& record = *reinterpret_cast<const ControlGrid::EditRecord*>(argument);
        events.push_back("edited " + std::to_string(record.column) + " " + std::to_string(record.row) +
                         (record.accepted ? " accepted" : " refused"));
        if (on_edited)
            on_edited();
    }
    void on_selection_changed(Control*, ArgumentWord argument) override
    {
        events.push_back("selection " + std::to_string(argument));
    }
    void on_scroll(Control*) override { events.push_back("scroll"); }

private:
    static std::string cell(ArgumentWord argument)
    {
        const auto& record = *reinterpret_cast<const ControlGrid::CellRecord*>(argument);
        return std::to_string(record.column) + " " + std::to_string(record.row) + " " + point_text(record.cell_point);
    }
    static std::string header(ArgumentWord argument)
    {
        const auto& record = *reinterpret_cast<const ControlGrid::HeaderRecord*>(argument);
        return std::to_string(record.column) + " " + point_text(record.cell_point);
    }
};

// For the fatal reports, which end the process: the report is made in a
// forked child.
class FastDeathTest : public ::testing::Test {
protected:
    FastDeathTest() : style_(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "fast"); }
    ~FastDeathTest() override { GTEST_FLAG_SET(death_test_style, style_); }

private:
    std::string style_;
};

} // namespace grid_test
