// A grid combined with a selection model of the library, as an owner
// builds one: a list of rows that the pen and the keys select, the
// selection scrolled into view and reported through the grid, and its
// cells painted in their selected and highlighted states.
#include "ui/control_grid.h"
#include "ui/grid_row_selection.h"
#include "ui/key_code.h"
#include "ui/tests/grid_test_support.h"

#include "skin/canvas.h"
#include "skin/canvas_impl.h"

#include "platform/testing/pixel_picture.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One column of rows that records the state each row is drawn in.
class RowList : public ControlGrid, public GridRowSelection {
public:
    RowList(Container* parent, int rows) : ControlGrid(parent, u"List", naming_none), rows_(rows) {}

    int rows_;
    std::vector<std::string> looks;

    int row_count() const override { return rows_; }
    int column_count() const override { return 1; }
    void draw_cell(int, int row, Canvas&, Point, Point, bool selected, bool highlighted) override
    {
        looks.push_back(std::to_string(row) + (selected ? " selected" : "") + (highlighted ? " highlighted" : ""));
    }
};

TEST(GridRowListTest, PenAndKeysSelectRowsWhichScrollIntoViewAndAreReportedThroughTheGrid)
{
    platform::testing::UiSession session;
    grid_test::GridListener listener;
    Container container(nullptr, nullptr, u"Panel", naming_none, &listener);
    RowList list(&container, 10);
    list.set_design_rect(Point{0, 0}, Point{100, 100}); // rows of 40: two whole rows and a half
    container.set_active(true);
    container.set_focus(&list);

    container.primary_down(Point{50, 50}, 0);
    container.primary_up(Point{50, 50}, 0);
    EXPECT_EQ(list.selected_row(), 1);
    for (int key : {key_down, key_down, key_down, key_end, key_up})
        EXPECT_TRUE(container.on_key_down(key, 0));
    EXPECT_EQ(list.selected_row(), 8);
    EXPECT_EQ(list.vertical_value(), 8);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"selection 1", "pressed 0 1 50 10", "selection 2",
                                                         "selection 3", "selection 4", "selection 9", "selection 8"}));

    // The pen over row 9, the selected row 8 above it.
    container.pointer_move(Point{50, 45});
    platform::testing::TestCanvas target(100, 100);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{100, 100}));
    list.looks.clear();
    list.painter().paint(canvas, Point{0, 0}, Point{100, 100});
    EXPECT_EQ(list.looks, (std::vector<std::string>{"8 selected", "9 highlighted"}));
}

} // namespace
