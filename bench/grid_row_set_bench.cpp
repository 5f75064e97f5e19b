// The row-set selection models over large grids. A pen sends a drag event
// for every pixel it moves, mostly without leaving its row: such an event
// must cost next to nothing however many rows are selected, and one that
// does change the set stays linear in its size.
#include "ui/grid_multi_row_selection.h"
#include "ui/grid_range_row_selection.h"
#include "ui/grid_toggle_row_selection.h"

#include "ui/container.h"
#include "ui/control.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A source with nothing but its rows and one column.
template <class Model>
class Rows : public Model {
public:
    explicit Rows(int rows) : rows_(rows) {}
    int row_count() const override { return rows_; }
    int column_count() const override { return 1; }
    void on_selection_changed(int) override {}
    void on_highlight_changed() override {}
    void show_column(int) override {}
    void show_row(int) override {}

private:
    int rows_;
};

// The painter the pen slots get.
struct Pen {
    Container container{nullptr, nullptr, u"Panel", naming_none, nullptr};
    Control painter{&container, u"Painter", naming_none};
};

// A toggle drag over every row, then the pen wobbling on the last one:
// each event gives the rows up to the pen the state they already have.
void toggle_drag_on_one_row(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Rows<GridToggleRowSelection> set(rows);
    Pen pen;
    set.on_cell_down(0, 0, {}, {}, pen.painter);
    set.on_cell_drag(0, rows - 1, {}, {}, pen.painter);
    for (auto _ : state)
        set.on_cell_drag(0, rows - 1, {}, {}, pen.painter);
    benchmark::DoNotOptimize(set.selected_rows().data());
}
BENCHMARK(toggle_drag_on_one_row)->Arg(1000)->Arg(100000);

// A range drag from the first row to the last, the pen then moving one
// row up and back (every event changes the set) or staying on the last row
// (no event changes it): rows, moving.
void range_drag_at_the_end(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    Rows<GridRangeRowSelection> set(rows);
    Pen pen;
    set.on_cell_down(0, 0, {}, {}, pen.painter);
    int pen_row = rows - 1;
    for (auto _ : state) {
        set.on_cell_drag(0, pen_row, {}, {}, pen.painter);
        if (moving)
            pen_row = pen_row == rows - 1 ? rows - 2 : rows - 1;
    }
    benchmark::DoNotOptimize(set.selected_rows().data());
}
BENCHMARK(range_drag_at_the_end)->ArgsProduct({{1000, 100000}, {0, 1}});

// A Ctrl drag toggling one more row of a scattered half-selected set.
void toggle_one_row_of_a_scattered_set(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Rows<GridMultiRowSelection> set(rows);
    std::mt19937 random(42);
    std::vector<int> half;
    for (int row = 0; row < rows; ++row) {
        if (random() % 2)
            half.push_back(row);
    }
    set.assign(half);
    bool state_of_row = true;
    for (auto _ : state) {
        set.set_row(rows / 2, state_of_row);
        state_of_row = !state_of_row;
    }
    benchmark::DoNotOptimize(set.selected_rows().data());
}
BENCHMARK(toggle_one_row_of_a_scattered_set)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
