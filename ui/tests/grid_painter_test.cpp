// The grid's painter: cells and header read back from the pixels of a
// paint, clipped to the painter and scrolled; the pen turned into cell and
// header events and notifications; tap-and-hold, the indent, the wheel and
// keys; the looks, state pictures and tap-and-hold wish from the skin; and the fatal report
// of a grid painted after its rows changed without a refresh.
#include "ui/tests/grid_test_support.h"

#include "skin/canvas_impl.h"
#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/fatal_error.h"
#include "runtime/tests/log_test_support.h"

#include "platform/testing/pixel_picture.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using grid_test::cell_colour;
using grid_test::GridListener;
using grid_test::header_colour;
using grid_test::TestGrid;

namespace {

using Runs = std::vector<std::pair<COLORREF, int>>;
// The test canvases start out in this colour, so a white run means that nothing was painted there.
constexpr COLORREF white = RGB(255, 255, 255);

// The colours along one pixel row of a DC, as runs of equal colour.
Runs runs_at(HDC dc, int y, int width)
{
    const auto pixels = platform::testing::read_pixels(dc, 0, y, width, 1);
    Runs runs;
    for (COLORREF c : pixels[0]) {
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.emplace_back(c, 1);
    }
    // The run lengths add up to the width, so a list of runs fixes where each cell starts and
    // ends. Neighbours of the same colour would merge into one run.
    return runs;
}

// Pen tests compare grid->calls, what the item source received, with the listener's events, what
// the owner was told. Each test makes its grid as a local, so the grid is gone before the
// container and the listener are.
class GridPainterTest : public ::testing::Test {
protected:
    platform::testing::UiSession session;
    GridListener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};

    // Columns of 30, 30 and 60 (120 in all) in a grid of 100 x 110 at
    // (0, 0), a header of 20 and rows of 40: rows 0 and 1 show whole, row 2
    // cut at 10 pixels.
    std::unique_ptr<TestGrid> make_grid(int rows)
    {
        auto grid = std::make_unique<TestGrid>(&container, rows, 3);
        grid->widths = {30, 30, 60};
        grid->header = 20;
        grid->set_design_rect(Point{0, 0}, Point{100, 110});
        return grid;
    }

    void paint(ControlGrid& grid, HDC dc)
    {
        // The canvas is 20 pixels taller than the grid, so anything drawn past the painter's
        // bottom at 110 would show. Each call paints over what the DC already holds.
        Canvas canvas(std::make_unique<CanvasImpl>(dc, Point{0, 0}, Point{100, 130}));
        grid.paint(canvas, Point{0, 0}, Point{100, 130});
    }

    void tap(Point down, Point up)
    {
        container.primary_down(down, 0);
        // The move is sent even when both points are the same, so a tap on a cell has a drag call
        // between down and up.
        container.pointer_move(up);
        container.primary_up(up, 0);
    }
};

TEST_F(GridPainterTest, CellsShowTheirStateScrollAndStayInsideThePainter)
{
    auto grid = make_grid(5);
    grid->selected = {{1, 0}};
    grid->set_highlight(2, 1);
    platform::testing::TestCanvas target(100, 130);
    paint(*grid, target.dc());
    EXPECT_EQ(runs_at(target.dc(), 10, 100),
              (Runs{{header_colour(0), 30}, {header_colour(1), 30}, {header_colour(2), 40}}));
    EXPECT_EQ(runs_at(target.dc(), 20, 100),
              (Runs{{cell_colour(0, 0), 30}, {cell_colour(1, 0, true), 30}, {cell_colour(2, 0), 40}}));
    EXPECT_EQ(runs_at(target.dc(), 99, 100),
              (Runs{{cell_colour(0, 1), 30}, {cell_colour(1, 1), 30}, {cell_colour(2, 1, false, true), 40}}));
    EXPECT_EQ(runs_at(target.dc(), 109, 100),
              (Runs{{cell_colour(0, 2), 30}, {cell_colour(1, 2), 30}, {cell_colour(2, 2), 40}}));
    EXPECT_EQ(runs_at(target.dc(), 110, 100), (Runs{{white, 100}})); // row 2 is cut at the painter's bottom

    // Scrolled by 20 pixels and 3 rows: column 0 shows its last 10 pixels,
    // rows 3 and 4 are the last ones and nothing is drawn below them.
    grid->set_horizontal_value(20);
    grid->set_vertical_value(3);
    grid->drawn.clear();
    target.fill(white);
    paint(*grid, target.dc());
    EXPECT_EQ(runs_at(target.dc(), 10, 100),
              (Runs{{header_colour(0), 10}, {header_colour(1), 30}, {header_colour(2), 60}}));
    EXPECT_EQ(runs_at(target.dc(), 59, 100),
              (Runs{{cell_colour(0, 3), 10}, {cell_colour(1, 3), 30}, {cell_colour(2, 3), 60}}));
    EXPECT_EQ(runs_at(target.dc(), 60, 100),
              (Runs{{cell_colour(0, 4), 10}, {cell_colour(1, 4), 30}, {cell_colour(2, 4), 60}}));
    EXPECT_EQ(runs_at(target.dc(), 100, 100), (Runs{{white, 100}}));
    // The item source gets the full rectangle of a cell, not the visible part: column 0 is drawn
    // at x -20 with its width of 30, and clipping leaves 10 pixels. The header comes first, then
    // the cells row by row.
    EXPECT_EQ(grid->drawn,
              (std::vector<std::string>{"header 0 -20 0 30 20", "header 1 10 0 30 20", "header 2 40 0 60 20",
                                        "cell 0 3 -20 20 30 40", "cell 1 3 10 20 30 40", "cell 2 3 40 20 60 40",
                                        "cell 0 4 -20 60 30 40", "cell 1 4 10 60 30 40", "cell 2 4 40 60 60 40"}));

    // Columns wholly scrolled away are not drawn at all.
    grid->widths = {30, 30, 160};
    grid->refresh();
    // Column 1 ends at 60, exactly at the scroll, so none of its pixels is left and it is skipped
    // like column 0. The first row stays 3 through the refresh.
    grid->set_horizontal_value(60);
    grid->drawn.clear();
    paint(*grid, target.dc());
    EXPECT_EQ(grid->drawn,
              (std::vector<std::string>{"header 2 0 0 160 20", "cell 2 3 0 20 160 40", "cell 2 4 0 60 160 40"}));
}

TEST_F(GridPainterTest, ColumnsAtTheFarEndOfTheContentAreDrawnWhereTheyShow)
{
    // Edges 0, INT32_MAX - 50 and INT32_MAX, scrolled to the end of a
    // painter 80 wide at x 100: the first column shows its last 30 pixels.
    TestGrid grid(&container, 1, 2);
    // The widths add up to more than an int32_t can hold, so the last edge stops at INT32_MAX and
    // the second column gets 50 pixels instead of 100.
    grid.widths = {INT32_MAX - 50, 100};
    grid.set_design_rect(Point{100, 0}, Point{80, 40});
    grid.set_horizontal_value(INT32_MAX);
    ASSERT_EQ(grid.horizontal_value(), INT32_MAX - 80);
    platform::testing::TestCanvas target(200, 40);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{200, 40}));
    grid.paint(canvas, Point{0, 0}, Point{200, 40});
    // Column 0 starts at 100 - (INT32_MAX - 80), far to the left, and its width of INT32_MAX - 50
    // brings its right edge to 130. Adding the painter's 100 to that column's edge before taking
    // the scroll off would overflow 32 bits.
    EXPECT_EQ(grid.drawn, (std::vector<std::string>{"cell 0 0 " + std::to_string(100 - (INT32_MAX - 80)) + " 0 " +
                                                        std::to_string(INT32_MAX - 50) + " 40",
                                                    "cell 1 0 130 0 50 40"}));
    EXPECT_EQ(runs_at(target.dc(), 20, 200),
              (Runs{{white, 100}, {cell_colour(0, 0), 30}, {cell_colour(1, 0), 50}, {white, 20}}));
}

TEST_F(GridPainterTest, TapsOnCellsAndHeaderRaiseTheirNotificationsOnlyWhenPressAndReleaseAgree)
{
    auto grid = make_grid(5);
    struct Case {
        Point down, up;
        std::vector<std::string> calls;
        std::vector<std::string> events;
    };
    // Press and release must agree on cell or header, not on the same cell: from cell 0 1 to cell
    // 2 2 the owner is told of the release cell. A drag from a cell into the header keeps row 0
    // and counts y from its top at 20, so 10 becomes -10.
    const Case cases[] = {
        {{45, 30}, {45, 30}, {"down 1 0 15 10", "drag 1 0 15 10", "up 1 0 15 10"}, {"pressed 1 0 15 10"}},
        {{45, 10}, {50, 12}, {}, {"header pressed 1 20 12"}},
        {{45, 10}, {45, 30}, {}, {}}, // header to cell: neither
        {{45, 30}, {45, 10}, {"down 1 0 15 10", "drag 1 0 15 -10", "up 1 0 15 -10"}, {}},
        {{15, 70}, {75, 105}, {"down 0 1 15 10", "drag 2 2 15 5", "up 2 2 15 5"}, {"pressed 2 2 15 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(grid_test::point_text(c.down) + " to " + grid_test::point_text(c.up));
        grid->calls.clear();
        listener.events.clear();
        tap(c.down, c.up);
        EXPECT_EQ(grid->painter().press_area(), grid_geometry::area_none);
        EXPECT_EQ(grid->calls, c.calls);
        EXPECT_EQ(listener.events, c.events);
    }
}

TEST_F(GridPainterTest, RowsRemovedUnderAPressedPenLeaveTheReleaseOnNoRow)
{
    auto grid = make_grid(5);
    container.primary_down(Point{45, 70}, 0);
    grid->rows_ = 1;
    grid->refresh();
    container.primary_up(Point{45, 70}, 0); // row 1 is gone: the row count stands for none
    // Row 1 on the release is the new row count, not the old row 1; the y of 0 instead of 10 tells
    // the two apart.
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"down 1 1 15 10", "up 1 1 15 0"}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"pressed 1 1 15 0"}));
    EXPECT_EQ(grid->painter().press_area(), grid_geometry::area_none);
}

TEST_F(GridPainterTest, MovesHighlightTheCellUnderThePenAndLeavingClearsIt)
{
    auto grid = make_grid(5);
    container.pointer_move(Point{75, 30});
    EXPECT_EQ((std::pair{grid->highlight_column(), grid->highlight_row()}), (std::pair{2, 0}));
    container.pointer_move(Point{75, 10}); // the header highlights nothing
    EXPECT_EQ((std::pair{grid->highlight_column(), grid->highlight_row()}), (std::pair{-1, -1}));
    container.pointer_move(Point{5, 65});
    EXPECT_EQ((std::pair{grid->highlight_column(), grid->highlight_row()}), (std::pair{0, 1}));
    container.pointer_leave();
    EXPECT_EQ((std::pair{grid->highlight_column(), grid->highlight_row()}), (std::pair{-1, -1}));
}

TEST_F(GridPainterTest, HoldsReachTheCellsAndTheIndentTakesPressesOfTheFirstColumn)
{
    auto grid = make_grid(5);
    EXPECT_FALSE(container.gestures_at(Point{45, 70})); // the grid did not ask for tap-and-hold
    // The holds are sent to the container directly, so they reach the cell although the grid did
    // not ask for the gesture. The owner hears of the hold once; the release gives just the item
    // source a call.
    container.hold_down(Point{45, 70}, 0);
    container.hold_up(Point{45, 70}, 0);
    container.hold_down(Point{45, 10}, 0); // the header has no hold of its own
    container.hold_up(Point{45, 10}, 0);
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"hold 1 1", "unhold 1 1"}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"held 1 1 15 10"}));

    // An indent of 12 covers x 0 to 11 of column 0. The tap and the hold at x 11 together give a
    // single indent call and no event for the owner, while x 12 is an ordinary press on the cell.
    grid->indent = 12;
    grid->calls.clear();
    listener.events.clear();
    tap(Point{11, 30}, Point{11, 30});
    container.hold_down(Point{11, 30}, 0);
    container.hold_up(Point{11, 30}, 0);
    tap(Point{11, 10}, Point{11, 10}); // no indent in the header
    tap(Point{12, 30}, Point{12, 30});
    EXPECT_EQ(grid->calls,
              (std::vector<std::string>{"indent 0 0", "down 0 0 12 10", "drag 0 0 12 10", "up 0 0 12 10"}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"header pressed 0 11 10", "pressed 0 0 12 10"}));
}

TEST_F(GridPainterTest, AWheelStepScrollsThreeRowsUpAndStopsAtTheTop)
{
    auto grid = make_grid(12);
    grid->set_vertical_value(5);
    struct Step {
        int steps;
        int first_after;
    };
    // A step moves three rows against its sign, between 0 and 12 rows less the page of 2: 5 - 3 =
    // 2, then 2 - 3 stops at 0; 0 + 6 = 6, then 6 + 27 stops at 10.
    for (const Step step : {Step{1, 2}, {1, 0}, {1, 0}, {-2, 6}, {-9, 10}}) {
        container.wheel(Point{45, 30}, step.steps);
        EXPECT_EQ(grid->vertical_value(), step.first_after) << "steps " << step.steps;
    }
    // The highlight follows the pen over the rows that came.
    EXPECT_EQ((std::pair{grid->highlight_column(), grid->highlight_row()}), (std::pair{1, 10}));
}

TEST_F(GridPainterTest, KeysGoToTheItemSourceWhichRefreshesTheGridWhenItTakesThem)
{
    auto grid = make_grid(5);
    EXPECT_TRUE(grid->on_key_down(key_apps, 0));
    EXPECT_TRUE(grid->calls.empty());
    EXPECT_TRUE(grid->on_key_down(key_down, 0));
    // The item source turns this key down, so the result is false and no second selection event
    // follows.
    EXPECT_FALSE(grid->on_key_down(key_left, 0));
    EXPECT_FALSE(grid->on_key_up(key_down, 0));
    EXPECT_EQ(grid->calls,
              (std::vector<std::string>{"key " + std::to_string(key_down), "key " + std::to_string(key_left)}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"selection 0"}));
}

// The three controls differ in what they leave out, so the tests can see what takes its place:
// Grid has no maximum border and no picture for the hovered state, Plain no header colour and no
// disabled picture, and Bars just the width of the scroll bars.
const char* const skin_text = R"(skin Grids
resolution 240 320

form Grids
    point Size 240 268
    control Grid
        integer ItemHeight 25
        integer Gestures 1
        point BorderMin 2 3
        color ItemNormal 1 2 3
        color ItemSelection 4 5 6
        font ItemHighlight "12 1 0 0 Tahoma"
        color HeaderNormal 7 8 9
        picture Normal 0 0 0 0 10 10 10 10 stretch red
        picture Disabled 0 0 0 0 10 10 10 10 stretch blue
    end
    control Bars
        integer ScrollWidth 10
    end
    control Plain
        color ItemNormal 1 2 3
        color ItemSelection 4 5 6
        picture Normal 0 0 0 0 10 10 10 10 stretch red
    end
end
)";

// Here the grids take their looks from a compiled skin. The container finds the form by the name
// Grids, and a TestGrid made with naming_by_form finds its section by the name it is given.
class GridSkinTest : public LoggingTest {
protected:
    GridSkinTest()
    {
        root.write_file("skin/red.bmp", solid_bmp(10, 10, 255, 0, 0));
        root.write_file("skin/blue.bmp", solid_bmp(10, 10, 0, 0, 255));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        // The skin must be written before Properties opens it, which is why this and the container
        // are made in the constructor's body and held by pointer.
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        container = std::make_unique<Container>(nullptr, properties.get(), u"Grids", naming_by_form, nullptr);
    }

    // The colour at the middle of a grid of 10 x 10 at (0, 0).
    static COLORREF centre_of(ControlGrid& grid)
    {
        platform::testing::TestCanvas target(10, 10);
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{10, 10}));
        grid.paint(canvas, Point{0, 0}, Point{10, 10});
        return platform::testing::read_pixels(target.dc(), 5, 5, 1, 1)[0][0];
    }

    platform::testing::UiSession session;
    // The container is given a plain pointer to the properties and is declared after them, so it
    // is destroyed first.
    std::unique_ptr<Properties> properties;
    std::unique_ptr<Container> container;
};

TEST_F(GridSkinTest, LooksFallBackAlongTheirChainTheStatePictureFollowsTheEnabledStateAndHoldsReachThePainter)
{
    // With no rows and no columns nothing covers the state picture, so the centre pixel shows the
    // picture itself.
    TestGrid grid(container.get(), 0, 0, naming_by_form, u"Grid");
    EXPECT_EQ(grid.item_height(), 25);
    EXPECT_EQ(grid.row_height(3), 25);
    EXPECT_EQ(grid.cell_border_min(), (Point{2, 3}));
    EXPECT_EQ(grid.cell_border_max(), (Point{2, 3}));
    const Colour normal{1, 2, 3, 0};
    const Colour selection{4, 5, 6, 0};
    EXPECT_EQ(grid.cell_look(false, false).colour, normal);
    EXPECT_EQ(grid.cell_look(true, false).colour, selection);
    EXPECT_EQ(grid.cell_look(false, true).colour, normal); // the highlight changes only the font
    EXPECT_TRUE(grid.cell_look(false, true).font.is_valid());
    EXPECT_FALSE(grid.cell_look(false, false).font.is_valid());
    EXPECT_EQ(grid.cell_look(true, true).colour, selection);
    EXPECT_EQ(grid.header_look().colour, (Colour{7, 8, 9, 0}));

    grid.set_design_rect(Point{0, 0}, Point{10, 10});
    auto centre = [&] { return centre_of(grid); };
    EXPECT_EQ(centre(), RGB(255, 0, 0));
    container->pointer_move(Point{5, 5});
    ASSERT_TRUE(grid.is_hovered());
    EXPECT_EQ(centre(), RGB(255, 0, 0));              // "Highlighted" is the "Normal" picture unless the skin has one
    EXPECT_TRUE(grid.hit_test(Point{5, 5}));          // the opaque picture takes the pen
    EXPECT_TRUE(container->gestures_at(Point{5, 5})); // tap-and-hold reaches the painter
    grid.set_enabled(false);
    EXPECT_EQ(centre(), RGB(0, 0, 255));
}

TEST_F(GridSkinTest, TheHeaderLookIsTheNormalItemLookAndTheDisabledPictureTheNormalOneUnlessTheSkinHasThem)
{
    TestGrid grid(container.get(), 0, 0, naming_by_form, u"Plain");
    EXPECT_EQ(grid.header_look().colour, (Colour{1, 2, 3, 0}));
    EXPECT_EQ(grid.cell_look(true, true).colour, (Colour{4, 5, 6, 0}));
    grid.set_design_rect(Point{0, 0}, Point{10, 10});
    // Plain has a Normal picture and no other, so the disabled grid stays red.
    grid.set_enabled(false);
    EXPECT_EQ(centre_of(grid), RGB(255, 0, 0));
}

TEST_F(GridSkinTest, TheVerticalBarTakesItsWidthFromTheColumnsOnlyWhileTheRowsDoNotFit)
{
    TestGrid grid(container.get(), 10, 2, naming_by_form, u"Bars");
    grid.set_design_rect(Point{0, 0}, Point{100, 100});
    // The bar takes ScrollWidth 10 of 100, and the two columns share the 90 left as 45 each. They
    // fill the painter exactly, so no horizontal bar is needed.
    EXPECT_EQ(grid.painter().size(), (Point{90, 100}));
    EXPECT_EQ(grid.column_edges(), (std::vector<std::int32_t>{0, 45, 90}));
    EXPECT_TRUE(grid.get_vertical_slider().is_visible());
    EXPECT_EQ(grid.get_vertical_slider().position(), (Point{90, 0}));
    EXPECT_EQ(grid.get_vertical_slider().size(), (Point{10, 100}));
    EXPECT_FALSE(grid.get_horizontal_slider().is_visible());

    grid.rows_ = 2;
    grid.refresh();
    EXPECT_EQ(grid.painter().size(), (Point{100, 100}));
    EXPECT_EQ(grid.column_edges(), (std::vector<std::int32_t>{0, 50, 100}));
    EXPECT_FALSE(grid.get_vertical_slider().is_visible());
}

using GridPainterDeathTest = grid_test::FastDeathTest;

TEST_F(GridPainterDeathTest, PaintingAfterARowWasAddedWithoutARefreshIsAFatalReportNamingTheGrid)
{
    Container container(nullptr, nullptr, u"Panel", naming_none, nullptr);
    TestGrid grid(&container, 3, 2, naming_none, u"Planets");
    grid.set_design_rect(Point{0, 0}, Point{100, 100});
    platform::testing::TestCanvas target(100, 100);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{100, 100}));
    // Paint compares the present counts with those of the last layout; a row added without a
    // refresh makes them differ.
    grid.rows_ = 4;
    EXPECT_EXIT(grid.paint(canvas, Point{0, 0}, Point{100, 100}), testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: Number of items in grid Planets had changed, but no refresh was called @ "
                "ControlGrid::Painter::paint");
    // The row count is put back so that the column count alone differs.
    grid.rows_ = 3;
    grid.columns_ = 1;
    EXPECT_EXIT(grid.paint(canvas, Point{0, 0}, Point{100, 100}), testing::ExitedWithCode(fatal_error_exit_code),
                "in grid Planets had changed");
    grid.refresh();
    grid.paint(canvas, Point{0, 0}, Point{100, 100});
    // The paints that ended in a fatal report ran in child processes and left nothing in this
    // grid's list, so the three entries are the cells of one column in three rows.
    EXPECT_EQ(grid.drawn.size(), 3u);
}

} // namespace
