// The grid's arithmetic as tables: column edges from fixed widths and
// weights, hit geometry, the scroll values that show a row or a column,
// the vertical page and the visible part of a cell, row heights of 0
// included.
#include "ui/grid_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace grid_geometry;

namespace {

using Widths = std::vector<std::int32_t>;

TEST(GridGeometryTest, ColumnEdgesShareTheFreeWidthByWeightAndTheLastWeightedColumnTakesTheRest)
{
    struct Case {
        Widths widths;
        std::int32_t painter_width;
        Widths edges;
    };
    const Case cases[] = {
        {{}, 100, {0}},
        {{50, -1, -3}, 250, {0, 50, 100, 250}},
        {{30, 40}, 10, {0, 30, 70}},           // fixed widths stay, wider than the painter
        {{-1, -1, -1}, 100, {0, 33, 66, 100}}, // the last one takes the rounding
        {{-1, 20, -1}, 101, {0, 40, 60, 101}},
        {{-2, 60}, 50, {0, 0, 60}}, // no free width left
        {{-1, 0, -1}, 0, {0, 0, 0, 0}},
        {{-1}, -5, {0, 0}},                                                    // a painter without width
        {{-1, 10}, 11, {0, 1, 11}},                                            // one free pixel
        {{-1000000000, -1000000000}, 2000000000, {0, 1000000000, 2000000000}}, // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.widths) + " in " + std::to_string(c.painter_width));
        EXPECT_EQ(column_edges(c.widths, c.painter_width), c.edges);
    }
    EXPECT_EQ(fixed_width({50, -1, -3, 7}), 57);
}

TEST(GridGeometryTest, AreaAndColumnUnderAPoint)
{
    // Header 20 high in a painter 100 high.
    const std::pair<std::int32_t, Area> areas[] = {{-1, area_none},  {0, area_header}, {19, area_header},
                                                   {20, area_items}, {99, area_items}, {100, area_none}};
    for (const auto& [y, area] : areas)
        EXPECT_EQ(area_at(y, 20, 100), area) << "y " << y;
    EXPECT_EQ(area_at(0, 0, 100), area_items);

    struct Case {
        std::int32_t x;
        std::int32_t horizontal_value;
        int column;
        std::int32_t cell_x;
    };
    const Widths edges = {0, 50, 100, 250};
    const Case cases[] = {
        {-1, 0, -1, 0},  {0, 0, 0, 0},   {49, 0, 0, 49},    {50, 0, 1, 0},    {249, 0, 2, 149},
        {250, 0, -1, 0}, {0, 60, 1, 10}, {189, 60, 2, 149}, {190, 60, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " scrolled " + std::to_string(c.horizontal_value));
        const ColumnHit hit = column_at(edges, c.x, c.horizontal_value);
        EXPECT_EQ(hit.column, c.column);
        if (c.column >= 0) {
            EXPECT_EQ(hit.cell_x, c.cell_x);
        }
    }
    EXPECT_EQ(column_at({0}, 5, 0).column, -1); // no columns
    EXPECT_EQ(column_at({}, 5, 0).column, -1);
}

TEST(GridGeometryTest, RowUnderAPointStopsAtTheLastVisibleRowAndReportsNoneBeyondTheRows)
{
    struct Case {
        std::int32_t y;
        int first_row;
        std::int32_t row_height;
        std::int32_t header_height;
        std::int32_t painter_height;
        int rows;
        int row;
        std::int32_t cell_y;
    };
    const Case cases[] = {
        {0, 0, 40, 0, 100, 10, 0, 0},     {39, 0, 40, 0, 100, 10, 0, 39},
        {40, 0, 40, 0, 100, 10, 1, 0},    {99, 0, 40, 0, 100, 10, 2, 19}, // the row cut by the painter's bottom
        {150, 0, 40, 0, 100, 10, 2, 70},                                  // below the painter: the last visible row
        {45, 3, 40, 0, 100, 10, 4, 5},                                    // scrolled
        {10, 3, 40, 20, 100, 10, 3, -10},                                 // in the header: the first row, above it
        {25, 3, 40, 20, 100, 10, 3, 5},   {85, 0, 40, 0, 100, 2, 2, 0},   // below the last row: none
        {5, 0, 40, 0, 100, 0, 0, 0},                                      // no rows at all
        {30, 0, 40, 20, 10, 10, 0, 10},                                   // a painter lower than its header
        {50, 0, 0, 0, 100, 10, 10, 0},                                    // row height 0: nothing under the pen
        {50, 0, -4, 10, 100, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + " first " + std::to_string(c.first_row) + " height " +
                     std::to_string(c.row_height) + " rows " + std::to_string(c.rows));
        const RowHit hit = row_at(c.y, c.first_row, c.row_height, c.header_height, c.painter_height, c.rows);
        EXPECT_EQ(hit.row, c.row);
        if (c.row < c.rows) {
            EXPECT_EQ(hit.cell_y, c.cell_y);
        }
    }
}

TEST(GridGeometryTest, PageAndScrollValuesThatShowARowOrAColumn)
{
    EXPECT_EQ(vertical_page(100, 0, 40), 2);
    EXPECT_EQ(vertical_page(100, 20, 40), 2);
    EXPECT_EQ(vertical_page(100, 21, 40), 1);
    EXPECT_EQ(vertical_page(10, 20, 40), 0);
    EXPECT_EQ(vertical_page(100, 0, 0), 0);
    EXPECT_EQ(vertical_page(100, 0, -40), 0);

    struct RowCase {
        int row;
        int first_row;
        std::int32_t page;
        int first_after;
    };
    const RowCase rows[] = {
        {5, 0, 2, 4}, // 10 rows of 40 in a painter 100 high
        {0, 3, 2, 0}, {3, 3, 2, 3},  {4, 3, 2, 3},
        {5, 3, 2, 4}, {9, 0, 10, 0}, {5, 0, 0, 5}, // less than a row shows: the row becomes the first
        {2, 4, 0, 2},
    };
    for (const RowCase& c : rows) {
        EXPECT_EQ(first_row_showing(c.row, c.first_row, c.page), c.first_after)
            << "row " << c.row << " from " << c.first_row << " page " << c.page;
    }

    struct ColumnCase {
        std::int32_t left, right, painter_width, value, value_after;
    };
    const ColumnCase columns[] = {
        {0, 50, 100, 0, 0},     {100, 250, 100, 0, 100}, {100, 150, 100, 0, 50}, {0, 50, 100, 60, 0},
        {50, 100, 100, 60, 50}, {100, 350, 100, 0, 100}, // wider than the painter: its start shows
        {60, 90, 100, 20, 20},
    };
    for (const ColumnCase& c : columns) {
        EXPECT_EQ(horizontal_value_showing(c.left, c.right, c.painter_width, c.value), c.value_after)
            << "[" << c.left << ", " << c.right << ") from " << c.value;
    }
}

TEST(GridGeometryTest, VisibleCellIsCutToThePainterBelowItsHeader)
{
    struct Case {
        std::int32_t left, width;
        int row, first_row;
        std::int32_t row_height, header_height;
        std::int32_t horizontal_value;
        Rect rect;
    };
    const Point painter{200, 100};
    const Case cases[] = {
        {50, 50, 1, 0, 30, 10, 0, {{50, 40}, {50, 30}}},
        {150, 100, 2, 0, 30, 10, 0, {{150, 70}, {50, 30}}}, // cut on the right
        {0, 100, 2, 0, 40, 10, 40, {{0, 90}, {60, 10}}},    // cut on the left and at the bottom
        {0, 50, 0, 0, 40, 20, 0, {{0, 20}, {50, 40}}},
        {0, 50, 0, 2, 40, 20, 0, {{0, 20}, {50, 0}}},   // scrolled above the first row
        {300, 50, 0, 0, 40, 0, 0, {{200, 0}, {0, 40}}}, // right of the painter
        {0, 50, 5, 0, 0, 0, 0, {{0, 0}, {50, 0}}},      // row height 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("left " + std::to_string(c.left) + " row " + std::to_string(c.row));
        const Rect rect = visible_cell(c.left, c.width, c.row, c.first_row, c.row_height, c.header_height, painter,
                                       c.horizontal_value);
        EXPECT_EQ(rect.position, c.rect.position);
        EXPECT_EQ(rect.size, c.rect.size);
    }
}

} // namespace
