// The grid's layout as its owner sees it: column edges from fixed widths
// and weights, the sliders' ranges and pages, showing a row or a column,
// cell places, and grids whose rows have no height.
#include "ui/tests/grid_test_support.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

using grid_test::GridListener;
using grid_test::TestGrid;

namespace {

// The tests set widths, header or row height first and the rectangle after, because setting the
// rectangle computes the layout; a later change needs a refresh. Cell places come back in form
// coordinates, so a grid at 10 20 adds that offset.
class GridLayoutTest : public ::testing::Test {
protected:
    platform::testing::UiSession session;
    GridListener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};

    // A grid at (10, 20) of the given size.
    std::unique_ptr<TestGrid> make_grid(int rows, int columns, Point size, std::vector<std::int32_t> widths = {})
    {
        auto grid = std::make_unique<TestGrid>(&container, rows, columns);
        grid->widths = std::move(widths);
        grid->set_design_rect(Point{10, 20}, size);
        return grid;
    }
};

TEST_F(GridLayoutTest, WeightedColumnsShareTheFreeWidthAndTheLastTakesTheRest)
{
    auto grid = make_grid(2, 3, Point{250, 100}, {50, -1, -3});
    EXPECT_EQ(grid->painter().position(), (Point{10, 20}));
    EXPECT_EQ(grid->painter().size(), (Point{250, 100}));
    // A negative width is a weight. Of 250 pixels the fixed column takes 50, and the remaining 200
    // are shared 1 to 3, which gives 50 and 150 and so edges at 100 and 250.
    EXPECT_EQ(grid->column_edges(), (std::vector<std::int32_t>{0, 50, 100, 250}));
    EXPECT_EQ(grid->cell_position(2, 1), (Point{110, 60}));
    EXPECT_EQ(grid->cell_size(2, 1), (Point{150, 40}));

    // A wider grid gives the weighted columns more; the fixed one keeps 50.
    grid->set_design_rect(Point{10, 20}, Point{450, 100});
    EXPECT_EQ(grid->column_edges(), (std::vector<std::int32_t>{0, 50, 150, 450}));
}

TEST_F(GridLayoutTest, SliderRangesFollowTheRowsAndTheTotalWidth)
{
    struct Case {
        int rows;
        std::int32_t header;
        Point size;
        std::vector<std::int32_t> widths;
        int vertical_max, vertical_page, horizontal_max, horizontal_page;
    };
    // The vertical page counts rows that fit whole below the header: 100 / 40 and 80 / 40 both
    // give 2, but a header of 21 leaves 79 and so 1. The horizontal slider counts pixels instead,
    // up to the sum of the widths.
    const Case cases[] = {
        {10, 0, {100, 100}, {60, 60}, 10, 2, 120, 100},  {10, 20, {100, 100}, {60, 60}, 10, 2, 120, 100},
        {10, 21, {100, 100}, {60, 60}, 10, 1, 120, 100}, {0, 0, {100, 100}, {-1}, 0, 0, 100, 100},
        {3, 0, {200, 300}, {50, 50}, 3, 3, 100, 100}, // everything fits: the page is the whole range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows) + " header " + std::to_string(c.header));
        auto grid = std::make_unique<TestGrid>(&container, c.rows, static_cast<int>(c.widths.size()));
        grid->widths = c.widths;
        grid->header = c.header;
        grid->set_design_rect(Point{0, 0}, c.size);
        EXPECT_EQ(grid->get_vertical_slider().get_max(), c.vertical_max);
        EXPECT_EQ(grid->get_vertical_slider().get_page(), c.vertical_page);
        EXPECT_EQ(grid->get_horizontal_slider().get_max(), c.horizontal_max);
        EXPECT_EQ(grid->get_horizontal_slider().get_page(), c.horizontal_page);
    }
}

TEST_F(GridLayoutTest, ShowingARowOrAColumnScrollsAsLittleAsNeeded)
{
    auto grid = make_grid(10, 4, Point{100, 100}, {60, 60, 60, 250});
    ASSERT_EQ(grid->vertical_value(), 0);

    struct RowStep {
        int row;
        int first_after;
    };
    // Two rows fit. Row 5 comes in from below as the last one, so the first is 4; row 1 comes in
    // from above and becomes the first itself. A row in view, or one outside 0 to 9, moves
    // nothing.
    for (const RowStep step : {RowStep{5, 4}, {4, 4}, {5, 4}, {1, 1}, {9, 8}, {-1, 8}, {10, 8}, {0, 0}}) {
        grid->show_row(step.row);
        EXPECT_EQ(grid->vertical_value(), step.first_after) << "row " << step.row;
    }

    struct ColumnStep {
        int column;
        int value_after;
    };
    // Columns [0, 60), [60, 120), [120, 180), [180, 430) in 100 pixels.
    for (const ColumnStep step : {ColumnStep{1, 20}, {0, 0}, {2, 80}, {1, 60}, {3, 180}, {-1, 180}, {4, 180}, {0, 0}}) {
        // Column 1 ends at 120 and needs 120 - 100 = 20 when it comes in from the right, but its
        // left edge 60 when it comes in from the left. Column 3 is wider than the view, so its
        // left edge 180 is shown, not its right one.
        grid->show_column(step.column);
        EXPECT_EQ(grid->horizontal_value(), step.value_after) << "column " << step.column;
    }
    // Scrolling is reported as a repaint of the grid only.
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "scroll"), 0);
}

TEST_F(GridLayoutTest, CellRectIsTheVisiblePartOfTheCellInFormCoordinates)
{
    auto grid = make_grid(10, 3, Point{100, 100}, {60, 60, 60});
    grid->header = 20;
    grid->refresh();
    grid->set_horizontal_value(30);
    grid->set_vertical_value(1);
    struct Case {
        int column, row;
        Rect rect;
    };
    // The painter spans x 10 to 110 and its rows y 40 to 120. Cell 0 1 would start at 10 - 30 =
    // -20 and end at 40, so 30 pixels of it show. A row out of sight leaves the cell its x and
    // width but no height, while a cell that does not exist gives the painter's corner.
    const Case cases[] = {
        {0, 1, {{10, 40}, {30, 40}}},                                // cut on the left
        {1, 2, {{40, 80}, {60, 40}}}, {2, 2, {{100, 80}, {10, 40}}}, // cut on the right
        {1, 3, {{40, 120}, {60, 0}}},                                // below the painter
        {1, 0, {{40, 40}, {60, 0}}},                                 // scrolled away above
        {3, 1, {{10, 20}, {0, 0}}},                                  // no such column
        {0, 10, {{10, 20}, {0, 0}}},                                 // no such row
        {-1, 1, {{10, 20}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.column) + " " + std::to_string(c.row));
        const Rect rect = grid->cell_rect(c.column, c.row);
        EXPECT_EQ(rect.position, c.rect.position);
        EXPECT_EQ(rect.size, c.rect.size);
    }
    // Unlike cell_rect these are not clipped, and a missing cell gives zero instead of the
    // painter's corner.
    EXPECT_EQ(grid->cell_position(0, 1), (Point{-20, 40}));
    EXPECT_EQ(grid->cell_position(5, 1), (Point{}));
    EXPECT_EQ(grid->cell_size(0, -1), (Point{}));
}

TEST_F(GridLayoutTest, RowsWithoutHeightLeaveTheSlidersAloneAndNothingUnderThePen)
{
    auto grid = std::make_unique<TestGrid>(&container, 10, 2);
    grid->height = 0;
    grid->set_design_rect(Point{10, 20}, Point{100, 100});
    EXPECT_EQ(grid->painter().size(), (Point{100, 100}));
    EXPECT_EQ(grid->row_at(Point{5, 50}).row, 10);
    grid->show_row(5);
    EXPECT_EQ(grid->vertical_value(), 0);

    container.primary_down(Point{20, 70}, 0);
    container.primary_up(Point{20, 70}, 0);
    // Row 10, the row count, stands for no row. The press still reaches the item source and the
    // owner, so a handler has to compare the row with the count before using it.
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"down 0 10 10 0", "up 0 10 10 0"}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"pressed 0 10 10 0"}));
}

} // namespace
