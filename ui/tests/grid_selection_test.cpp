// The single-index grid selection models: one column, one row, one cell.

#include "ui/grid_cell_selection.h"
#include "ui/grid_column_selection.h"
#include "ui/grid_row_selection.h"

#include "ui/tests/grid_selection_fixture.h"

using grid_test::Calls;
using grid_test::FakeGrid;
using grid_test::GridSelectionTest;

namespace {

// A key pressed with a given selection, and what it leads to; -1 for
// nothing selected.
struct KeyCase {
    const char* label;
    // This may lie outside the grid, to try a selection left over from a larger one.
    int selected_before;
    int key;
    // The value on_key must return. When it is false, the test also expects no report at all.
    bool handled;
    int selected_after;
};

// Column model ------------------------------------------------------------

TEST_F(GridSelectionTest, AColumnModelStartsWithNothingSelectedOrHighlighted)
{
    FakeGrid<GridColumnSelection> tabs;
    EXPECT_EQ(tabs.selected_column(), -1);
    EXPECT_EQ(tabs.highlight_column(), -1);
    EXPECT_EQ(tabs.highlight_row(), -1);
    // The loop begins at -1, which equals the stored "nothing selected" value. A plain comparison
    // of the two would wrongly show that column as selected.
    for (int column = -1; column < tabs.columns; ++column) {
        EXPECT_FALSE(tabs.is_selected(column, 0));
        EXPECT_FALSE(tabs.is_highlighted(column, 0));
    }
}

TEST_F(GridSelectionTest, ColumnKeysMoveWithinTheColumnsAndShowTheSelection)
{
    // Results are held within columns 0 to 4: Left from none gives 0, and Left from column 7 gives
    // 4 and not 6. At either end the key is still handled, though the selection stays. The
    // vertical keys and Enter are left alone.
    const KeyCase cases[] = {
        {"Left from none", -1, key_left, true, 0},
        {"Right from none", -1, key_right, true, 0},
        {"Home from none", -1, key_home, true, 0},
        {"End from none", -1, key_end, true, 4},
        {"Left at first", 0, key_left, true, 0},
        {"Right at first", 0, key_right, true, 1},
        {"Left in the middle", 2, key_left, true, 1},
        {"Right in the middle", 2, key_right, true, 3},
        {"Home in the middle", 2, key_home, true, 0},
        {"End in the middle", 2, key_end, true, 4},
        {"Left at last", 4, key_left, true, 3},
        {"Right at last", 4, key_right, true, 4},
        {"Left beyond the last", 7, key_left, true, 4},
        {"Up", 2, key_up, false, 2},
        {"Down", 2, key_down, false, 2},
        {"PageDown", 2, key_page_down, false, 2},
        {"Enter", 2, key_enter, false, 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGrid<GridColumnSelection> tabs;
        tabs.rows = 1;
        tabs.columns = 5;
        // Selecting column 7 of 5 is accepted as it stands; the key that follows brings it back
        // into range.
        tabs.select(c.selected_before);
        tabs.take_calls();

        EXPECT_EQ(tabs.on_key(c.key, grid), c.handled);
        EXPECT_EQ(tabs.selected_column(), c.selected_after);
        Calls expected;
        if (c.handled) {
            // The selection is reported only on a change, but the column is shown after every
            // handled key. No highlight report is expected, because none was set beforehand.
            if (c.selected_after != c.selected_before)
                expected.push_back("selection " + std::to_string(c.selected_after));
            expected.push_back("show column " + std::to_string(c.selected_after));
        }
        EXPECT_EQ(tabs.take_calls(), expected);
    }
}

TEST_F(GridSelectionTest, ColumnKeysOverAGridWithoutCellsAreNotHandled)
{
    // The column keys need a row too: five columns without rows have no cell to select.
    for (const auto& [rows, columns] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(std::to_string(rows) + " rows, " + std::to_string(columns) + " columns");
        FakeGrid<GridColumnSelection> tabs;
        tabs.rows = rows;
        tabs.columns = columns;
        for (int key : {key_left, key_right, key_home, key_end})
            EXPECT_FALSE(tabs.on_key(key, grid));
        EXPECT_EQ(tabs.selected_column(), -1);
        EXPECT_TRUE(tabs.calls.empty());
    }
}

TEST_F(GridSelectionTest, AColumnKeyEndsThePenHighlight)
{
    FakeGrid<GridColumnSelection> tabs;
    tabs.set_highlight(2, 0);
    // The highlight was set on row 0 and still shows on row 5, since this model compares the
    // column alone.
    EXPECT_TRUE(tabs.is_highlighted(2, 5));
    tabs.take_calls();

    ASSERT_TRUE(tabs.on_key(key_right, grid));
    // The order is part of the check: the new selection, then the end of the highlight, then the
    // scrolling. The highlight is reported here because there was one to end.
    EXPECT_EQ(tabs.take_calls(), (Calls{"selection 0", "highlight", "show column 0"}));
    for (int column = 0; column < tabs.columns; ++column)
        EXPECT_FALSE(tabs.is_highlighted(column, 0));
}

TEST_F(GridSelectionTest, ThePenSelectsTheValidColumnItTouchesWhateverTheRow)
{
    FakeGrid<GridColumnSelection> tabs;
    // The fixture's pen helpers take the row before the column, while is_selected and
    // set_highlight take the column first. This presses column 1 in row 0.
    press(tabs, 0, 1);
    EXPECT_EQ(tabs.take_calls(), (Calls{"selection 1"}));
    EXPECT_TRUE(tabs.is_selected(1, 0));
    EXPECT_TRUE(tabs.is_selected(1, 9));
    EXPECT_FALSE(tabs.is_selected(0, 0));

    // The pen has moved from row 0 to row 3, which is no change to a column selection.
    drag(tabs, 3, 1); // the same column again: no report
    drag(tabs, 3, 2);
    // The pen goes up over column 0, but a release selects nothing, so column 2 remains.
    release(tabs, 3, 0);
    EXPECT_EQ(tabs.take_calls(), (Calls{"selection 2"}));
    hold(tabs, 0, 0);
    EXPECT_EQ(tabs.take_calls(), (Calls{"selection 0"}));

    // Off the columns (the painter's -1, or a column the source no longer
    // has) the selection stays.
    press(tabs, 0, -1);
    // Column 3 is the first one past the three columns, and the hold on 17 is far beyond; neither
    // is clipped to the last column.
    drag(tabs, 0, 3);
    hold(tabs, 0, 17);
    EXPECT_EQ(tabs.selected_column(), 0);
    EXPECT_TRUE(tabs.calls.empty());
}

TEST_F(GridSelectionTest, TheHighlightReportsOnlyChanges)
{
    FakeGrid<GridColumnSelection> tabs;
    // This is the state a new model starts in, so setting it is no change.
    tabs.set_highlight(-1, -1);
    EXPECT_TRUE(tabs.calls.empty());
    tabs.set_highlight(1, 0);
    tabs.set_highlight(1, 0);
    tabs.set_highlight(1, 2); // the row alone changed
    tabs.set_highlight(-1, -1);
    // Three of the five calls changed something: setting the cell, moving it to row 2 and clearing
    // it. The column model keeps the row and reports its change even though its own highlight test
    // disregards it.
    EXPECT_EQ(tabs.take_calls(), (Calls{"highlight", "highlight", "highlight"}));
    EXPECT_EQ(tabs.highlight_column(), -1);
    EXPECT_EQ(tabs.highlight_row(), -1);
}

} // namespace

// Row model ---------------------------------------------------------------

namespace {

TEST_F(GridSelectionTest, ARowModelStartsWithNothingSelectedOrHighlighted)
{
    FakeGrid<GridRowSelection> list;
    EXPECT_EQ(list.selected_row(), -1);
    EXPECT_EQ(list.highlight_row(), -1);
    // As with the columns, -1 must not count as selected just because it equals the stored "none".
    for (int row = -1; row < list.rows; ++row) {
        EXPECT_FALSE(list.is_selected(0, row));
        EXPECT_FALSE(list.is_highlighted(0, row));
    }
}

TEST_F(GridSelectionTest, RowKeysMoveWithinTheRowsAndShowTheSelection)
{
    // Unlike the column keys, a step that cannot move is not handled: Up at row 0 and Down at row
    // 9 return false and report nothing. End at row 9 is handled all the same. From none, Up and
    // Down both lead to row 0. From row 14 of 10 either direction lands on row 9, which is a
    // change and so is handled. The page keys move by one row.
    const KeyCase cases[] = {
        {"Up from none", -1, key_up, true, 0},
        {"PageUp from none", -1, key_page_up, true, 0},
        {"Down from none", -1, key_down, true, 0},
        {"PageDown from none", -1, key_page_down, true, 0},
        {"Home from none", -1, key_home, true, 0},
        {"End from none", -1, key_end, true, 9},
        {"Up at first", 0, key_up, false, 0},
        {"PageUp at first", 0, key_page_up, false, 0},
        {"Down at first", 0, key_down, true, 1},
        {"Up in the middle", 5, key_up, true, 4},
        {"PageUp in the middle", 5, key_page_up, true, 4},
        {"Down in the middle", 5, key_down, true, 6},
        {"PageDown in the middle", 5, key_page_down, true, 6},
        {"Home in the middle", 5, key_home, true, 0},
        {"End in the middle", 5, key_end, true, 9},
        {"Down at last", 9, key_down, false, 9},
        {"PageDown at last", 9, key_page_down, false, 9},
        {"Up at last", 9, key_up, true, 8},
        {"End at last", 9, key_end, true, 9},
        {"Up beyond the last", 14, key_up, true, 9},
        {"Down beyond the last", 14, key_down, true, 9},
        {"Left", 5, key_left, false, 5},
        {"Right", 5, key_right, false, 5},
        {"Space", 5, key_space, false, 5},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGrid<GridRowSelection> list;
        list.select(c.selected_before);
        list.take_calls();

        EXPECT_EQ(list.on_key(c.key, grid), c.handled);
        EXPECT_EQ(list.selected_row(), c.selected_after);
        Calls expected;
        if (c.handled) {
            if (c.selected_after != c.selected_before)
                expected.push_back("selection " + std::to_string(c.selected_after));
            // Here the row is shown before the highlight is reported, and that report comes even
            // though no highlight was set. Both also follow when the selection did not change, as
            // for End at the last row.
            expected.push_back("show row " + std::to_string(c.selected_after));
            expected.push_back("highlight");
        }
        EXPECT_EQ(list.take_calls(), expected);
        // The row a key has selected is drawn as selected only; the key leaves no highlight on it.
        EXPECT_FALSE(list.is_highlighted(0, c.selected_after));
    }
}

TEST_F(GridSelectionTest, RowKeysOverAGridWithoutCellsAreNotHandled)
{
    // Both ways of having no cells are tried: no rows, and ten rows without a column.
    for (const auto& [rows, columns] : {std::pair{0, 3}, std::pair{10, 0}}) {
        FakeGrid<GridRowSelection> list;
        list.rows = rows;
        list.columns = columns;
        for (int key : {key_up, key_down, key_page_up, key_page_down, key_home, key_end})
            EXPECT_FALSE(list.on_key(key, grid));
        EXPECT_TRUE(list.calls.empty());
    }
}

TEST_F(GridSelectionTest, ThePenSelectsTheValidRowItTouchesAndShowsIt)
{
    FakeGrid<GridRowSelection> list;
    // The column is 2, but the model keeps only the row, so the cell in column 0 of row 3 is
    // selected too.
    press(list, 3, 2);
    EXPECT_EQ(list.take_calls(), (Calls{"selection 3", "show row 3"}));
    EXPECT_TRUE(list.is_selected(0, 3));
    drag(list, 3, 0); // the same row: scrolled to, not reported
    drag(list, 4);
    release(list, 4);
    // The drag within row 3 scrolls without a report, the drag to row 4 does both, and the release
    // adds nothing.
    EXPECT_EQ(list.take_calls(), (Calls{"show row 3", "selection 4", "show row 4"}));
    hold(list, 1);
    EXPECT_EQ(list.selected_row(), 1);

    // The painter's "no row" is the row count.
    list.take_calls();
    press(list, 10);
    // A row of -1 is refused like the row count. Neither clears the selection, so a pen leaving
    // the rows keeps row 1.
    drag(list, -1);
    hold(list, 10);
    EXPECT_EQ(list.selected_row(), 1);
    EXPECT_TRUE(list.calls.empty());
}

TEST_F(GridSelectionTest, SelectingARowOutsideTheGridReportsButDoesNotScroll)
{
    FakeGrid<GridRowSelection> list;
    list.select(-1);
    EXPECT_TRUE(list.calls.empty());
    // Row 12 does not exist in ten rows, yet it is stored and reported as given. Only the
    // scrolling is left out, since there is no such row to show.
    list.select(12);
    list.select(-1);
    EXPECT_EQ(list.take_calls(), (Calls{"selection 12", "selection -1"}));
}

// Rows inserted or removed with a row selected, and the row selected after.
struct RowEditCase {
    const char* label;
    bool insert;
    // The index of the first row inserted or removed, with the number of rows after it; -1 in the
    // two selection fields means none.
    int at;
    int count;
    int selected_before;
    int selected_after;
};

TEST_F(GridSelectionTest, TheSelectedRowFollowsInsertedAndRemovedRows)
{
    // Inserting three rows at 2 moves row 5 to 8, and removing two at 3 moves it to 3. Removing
    // two rows at 4 covers 4 and 5, so the selection is lost. Inserting exactly at the selected
    // row leaves the index at 5, whereas the row sets move a selected row in that case. Negative
    // indices and zero counts do nothing.
    const RowEditCase cases[] = {
        {"insert before", true, 2, 3, 5, 8},
        {"insert at the selected row keeps it", true, 5, 1, 5, 5},
        {"insert after", true, 6, 2, 5, 5},
        {"insert at 0", true, 0, 1, 2, 3},
        {"insert with nothing selected", true, 0, 4, -1, -1},
        {"insert no rows", true, 2, 0, 5, 5},
        {"insert at a negative index", true, -3, 2, 5, 5},
        {"remove two before", false, 3, 2, 5, 3},
        {"remove ending with the selected row", false, 4, 2, 5, -1},
        {"remove the selected row alone", false, 5, 1, 5, -1},
        {"remove from the selected row on", false, 5, 3, 5, -1},
        {"remove over the selected row", false, 0, 10, 5, -1},
        {"remove after", false, 6, 3, 5, 5},
        {"remove with nothing selected", false, 0, 3, -1, -1},
        {"remove no rows", false, 3, 0, 5, 5},
        {"remove at a negative index", false, -2, 3, 5, 5},
    };
    for (const RowEditCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGrid<GridRowSelection> list;
        // The row count stays fixed during the edit, so it has to leave room for the selection to
        // move up, here as far as row 8.
        list.rows = 20;
        list.select(c.selected_before);
        list.take_calls();

        if (c.insert)
            list.on_rows_inserted(c.at, c.count);
        else
            list.on_rows_removed(c.at, c.count);
        EXPECT_EQ(list.selected_row(), c.selected_after);
        // Only the first call is examined, so other reports after it are allowed. An edit that
        // leaves the selection alone passes as long as its record does not open with a report of
        // that same row.
        const bool reported =
            !list.calls.empty() && list.calls.front() == "selection " + std::to_string(c.selected_after);
        EXPECT_EQ(reported, c.selected_after != c.selected_before);
    }
}

// Cell model --------------------------------------------------------------

struct CellKeyCase {
    const char* label;
    // Either index can be -1 on its own, because a key moves along one axis and leaves the other
    // as it is.
    int column_before, row_before;
    int key;
    bool handled;
    int column_after, row_after;
};

TEST_F(GridSelectionTest, CellKeysMoveTheSelectedCellAndTheHighlightWithIt)
{
    // Left, Right, Home and End change the column, Up and Down the row. From nothing, Right gives
    // column 0 with the row still -1. Steps past an edge are handled and held there, and Down from
    // row 15 of 10 gives 9. PageDown and Enter are not handled.
    const CellKeyCase cases[] = {
        {"Left from none", -1, -1, key_left, true, 0, -1},
        {"Right from none", -1, -1, key_right, true, 0, -1},
        {"Up from none", -1, -1, key_up, true, -1, 0},
        {"Down from none", -1, -1, key_down, true, -1, 0},
        {"Home from none", -1, -1, key_home, true, 0, -1},
        {"End from none", -1, -1, key_end, true, 3, -1},
        {"Left at the first column", 0, 4, key_left, true, 0, 4},
        {"Up at the first row", 2, 0, key_up, true, 2, 0},
        {"Left in the middle", 2, 4, key_left, true, 1, 4},
        {"Right in the middle", 2, 4, key_right, true, 3, 4},
        {"Up in the middle", 2, 4, key_up, true, 2, 3},
        {"Down in the middle", 2, 4, key_down, true, 2, 5},
        {"Home in the middle", 2, 4, key_home, true, 0, 4},
        {"End in the middle", 2, 4, key_end, true, 3, 4},
        {"Right at the last column", 3, 9, key_right, true, 3, 9},
        {"Down at the last row", 3, 9, key_down, true, 3, 9},
        {"Down beyond the last row", 1, 15, key_down, true, 1, 9},
        {"PageDown", 2, 4, key_page_down, false, 2, 4},
        {"Enter", 2, 4, key_enter, false, 2, 4},
    };
    for (const CellKeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGrid<GridCellSelection> table;
        // Four columns make 3 the last one, which is where End leads; the ten rows are the
        // fixture's default.
        table.columns = 4;
        table.select(c.column_before, c.row_before);
        table.take_calls();

        EXPECT_EQ(table.on_key(c.key, grid), c.handled);
        EXPECT_EQ(table.selected_column(), c.column_after);
        EXPECT_EQ(table.selected_row(), c.row_after);
        if (!c.handled) {
            EXPECT_TRUE(table.calls.empty());
            // A refused key does not move the highlight to the selected cell, so the comparisons
            // below apply to handled keys only.
            continue;
        }
        EXPECT_EQ(table.highlight_column(), c.column_after);
        EXPECT_EQ(table.highlight_row(), c.row_after);
        Calls expected;
        // A change of either index is reported, but the report carries the row alone. Left from
        // nothing selects column 0 and therefore still says "selection -1".
        if (c.column_after != c.column_before || c.row_after != c.row_before)
            expected.push_back("selection " + std::to_string(c.row_after));
        expected.push_back("highlight");
        // An axis without an index is not scrolled, so Up from nothing shows a row and no column.
        // When both are set, the column is shown first.
        if (c.column_after >= 0)
            expected.push_back("show column " + std::to_string(c.column_after));
        if (c.row_after >= 0)
            expected.push_back("show row " + std::to_string(c.row_after));
        EXPECT_EQ(table.take_calls(), expected);
    }
}

TEST_F(GridSelectionTest, UpThenDownFromNothingSelectsRowsZeroAndOneWithNoColumn)
{
    FakeGrid<GridCellSelection> table;
    // Up moves the row from -1 to 0 and Down from 0 to 1, while the column is never touched. The
    // selection is half set and is kept that way.
    ASSERT_TRUE(table.on_key(key_up, grid));
    ASSERT_TRUE(table.on_key(key_down, grid));
    EXPECT_EQ(table.selected_column(), -1);
    EXPECT_EQ(table.selected_row(), 1);
    EXPECT_FALSE(table.is_selected(-1, 1)); // no cell shows as selected
}

TEST_F(GridSelectionTest, CellKeysOverAGridWithoutCellsAreNotHandled)
{
    // A missing axis stops the keys of the other one too: with ten rows and no columns, Up and
    // Down are refused.
    for (const auto& [rows, columns] : {std::pair{0, 3}, std::pair{10, 0}}) {
        FakeGrid<GridCellSelection> table;
        table.rows = rows;
        table.columns = columns;
        for (int key : {key_left, key_right, key_up, key_down, key_home, key_end})
            EXPECT_FALSE(table.on_key(key, grid));
        EXPECT_TRUE(table.calls.empty());
    }
}

TEST_F(GridSelectionTest, ThePenSelectsACellOnlyWhenBothIndicesAreValid)
{
    FakeGrid<GridCellSelection> table;
    // This is row 4, column 1. The report names only the row, so is_selected has to be asked about
    // the column.
    press(table, 4, 1);
    EXPECT_EQ(table.take_calls(), (Calls{"selection 4"}));
    EXPECT_TRUE(table.is_selected(1, 4));
    EXPECT_FALSE(table.is_selected(1, 3));
    EXPECT_FALSE(table.is_selected(0, 4));
    // The same cell again, so this drag is silent and the single report below belongs to the next
    // one.
    drag(table, 4, 1);
    drag(table, 4, 2); // the column alone changed: still a change
    EXPECT_EQ(table.take_calls(), (Calls{"selection 4"}));
    hold(table, 0, 0);
    EXPECT_EQ(table.take_calls(), (Calls{"selection 0"}));

    // The first three calls have one valid index each: row 10 is past the end, and columns -1 and
    // 3 are outside the three columns. The valid index must not be taken over by itself. The
    // release is on a real cell but does not select.
    press(table, 10, 1);
    drag(table, 3, -1);
    hold(table, 3, 3);
    release(table, 3, 1);
    EXPECT_TRUE(table.is_selected(0, 0));
    EXPECT_TRUE(table.calls.empty());

    // Both indices have to match for the highlight, while the column model lights the whole
    // column.
    table.set_highlight(2, 5);
    EXPECT_TRUE(table.is_highlighted(2, 5));
    EXPECT_FALSE(table.is_highlighted(2, 4));
    EXPECT_FALSE(table.is_highlighted(1, 5));
}

} // namespace

// A control combined with a model the way the grid is ---------------------

namespace {

// The listener a grid-like control reports to.
class SelectionListener : public ControlListener {
public:
    // The sender is kept next to the argument, so that the test can tell whose notification
    // arrived as well as what it said.
    std::vector<std::pair<Control*, ArgumentWord>> selections;
    void on_selection_changed(Control* sender, ArgumentWord argument) override
    {
        selections.emplace_back(sender, argument);
    }
};

// The grid's part of the source, as the grid supplies it: the source's
// selection report is raised as the listener's notification.
class GridLikeControl : public Control, public virtual GridSource {
public:
    explicit GridLikeControl(Container* parent) : Control(parent, u"grid", naming_none) {}
    using Control::on_selection_changed;
    // The override with one index would hide the two-argument version inherited from Control,
    // which the using declaration keeps callable. The qualified call goes to that version directly
    // and names this control as the sender.
    void on_selection_changed(int index) override { Control::on_selection_changed(this, index); }
    // The highlight and scrolling reports are part of the interface and need a body, but this test
    // follows the selection report alone.
    void on_highlight_changed() override {}
    void show_column(int) override {}
    void show_row(int) override {}
};

// The control and the model share one GridSource through virtual inheritance, so a report made by
// the model lands in the control's override. With two separate copies, converting the list to a
// GridSource would be ambiguous.
class PlanetList : public GridLikeControl, public GridRowSelection {
public:
    using GridLikeControl::GridLikeControl;
    // Nine rows make 8 the last one, the value that the End key must deliver to the listener.
    int row_count() const override { return 9; }
    int column_count() const override { return 2; }
};

TEST(GridSourceCombination, TheModelsReportReachesTheListenerAsTheGridsNotification)
{
    // The container is given the listener and the list is given the container, so they are
    // declared in this order and destroyed in reverse, each after the one that refers to it.
    SelectionListener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};
    PlanetList list(&container);
    GridSource& source = list;

    // The key goes in through the source interface, as a caller that knows nothing of the model
    // would send it. These checks are fatal because the lines after them index the record.
    ASSERT_TRUE(source.on_key(key_end, list));
    ASSERT_EQ(listener.selections.size(), 1u);
    EXPECT_EQ(listener.selections[0].first, &list);
    EXPECT_EQ(listener.selections[0].second, 8);

    // A child's notification passes through the grid unchanged.
    Control* child = &list;
    // The value 42 is no row of this list, which shows that the two-argument call is forwarded as
    // it is, without a check against the rows.
    list.on_selection_changed(child, 42);
    ASSERT_EQ(listener.selections.size(), 2u);
    EXPECT_EQ(listener.selections[1].second, 42);
}

} // namespace
