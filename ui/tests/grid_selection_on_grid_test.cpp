// The selection models on a real grid: the pen reaches them through the
// grid's painter, with the form's modifiers, and their reports come back
// as the grid's notifications.
#include "ui/control_grid.h"
#include "ui/grid_multi_row_selection.h"
#include "ui/grid_toggle_row_selection.h"
#include "ui/tests/grid_test_support.h"

#include "platform/testing/ui_driver.h"
#include "platform/user/input.h"
#include "platform/user/input_state.h"

#include <gtest/gtest.h>

namespace {

using platform::user::reset_key_states;
using platform::user::set_key_state;
using Rows = std::vector<int>;

// One column of ten rows of 40 pixels, five of them in view.
template <class Model>
class RowSetList : public ControlGrid, public Model {
public:
    explicit RowSetList(Container* parent) : ControlGrid(parent, u"List", naming_none) {}
    int row_count() const override { return 10; }
    int column_count() const override { return 1; }
    void draw_cell(int, int, Canvas&, Point, Point, bool, bool) override {}
};

class GridSelectionOnGridTest : public ::testing::Test {
protected:
    void SetUp() override { container.set_active(true); }
    void TearDown() override { reset_key_states(); }

    // A tap on the middle of a row.
    void tap(int row, bool shift = false, bool ctrl = false)
    {
        set_key_state(VK_SHIFT, shift);
        set_key_state(VK_CONTROL, ctrl);
        const Point point{50, 40 * row + 20};
        container.primary_down(point, 0);
        container.primary_up(point, 0);
        reset_key_states();
    }

    platform::testing::UiSession session;
    grid_test::GridListener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};
};

TEST_F(GridSelectionOnGridTest, ShiftAndCtrlTapsReachTheShiftCtrlModelThroughThePainter)
{
    RowSetList<GridMultiRowSelection> list(&container);
    list.set_design_rect(Point{0, 0}, Point{100, 200});
    tap(2);
    tap(4, true);
    tap(3, false, true);
    EXPECT_EQ(list.selected_rows(), (Rows{2, 4}));
    tap(1);
    EXPECT_EQ(list.selected_rows(), (Rows{1}));
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"selection -1", "pressed 0 2 50 20", "selection -1", "pressed 0 4 50 20",
                                        "selection -1", "pressed 0 3 50 20", "selection -1", "pressed 0 1 50 20"}));
}

TEST_F(GridSelectionOnGridTest, AToggleDragOverThePainterGivesTheRowsPassedThePressedRowsNewState)
{
    RowSetList<GridToggleRowSelection> list(&container);
    list.set_design_rect(Point{0, 0}, Point{100, 200});
    list.assign({4});
    container.primary_down(Point{50, 60}, 0); // row 1
    container.pointer_move(Point{50, 100});   // row 2
    container.pointer_move(Point{50, 140});   // row 3
    container.primary_up(Point{50, 140}, 0);
    EXPECT_EQ(list.selected_rows(), (Rows{1, 2, 3, 4}));

    container.primary_down(Point{50, 180}, 0); // row 4, selected
    container.pointer_move(Point{50, 100});    // up to row 2
    container.primary_up(Point{50, 100}, 0);
    EXPECT_EQ(list.selected_rows(), (Rows{1}));
}

} // namespace
