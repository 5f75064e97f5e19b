// The grid selection models over a set of rows: the set's operations, and
// the toggle, range and Shift/Ctrl pen variants.

#include "ui/grid_multi_row_selection.h"
#include "ui/grid_range_row_selection.h"
#include "ui/grid_toggle_row_selection.h"

#include "ui/tests/grid_selection_fixture.h"

#include "platform/user/input_state.h"
#include "platform/user/input.h"

using grid_test::Calls;
using grid_test::FakeGrid;
using grid_test::GridSelectionTest;
using platform::user::reset_key_states;
using platform::user::set_key_state;

namespace {

using Rows = std::vector<int>;

// The set's own operations, through the simplest variant.
using RowSet = FakeGrid<GridToggleRowSelection>;

// Three values start at -1, the mark for "no row" or "no column". A model that has seen no press
// therefore has no anchor to drag from.
TEST_F(GridSelectionTest, ARowSetStartsEmptyWithNothingHighlighted)
{
    RowSet set;
    EXPECT_TRUE(set.selected_rows().empty());
    EXPECT_EQ(set.highlight_column(), -1);
    EXPECT_EQ(set.highlight_row(), -1);
    EXPECT_EQ(set.anchor_row(), -1);
    // The loop takes in both neighbours of the valid rows, -1 and 10. Index -1 must not match the
    // unset highlight row, which is also -1.
    for (int row = -1; row <= set.rows; ++row) {
        EXPECT_FALSE(set.is_selected(0, row));
        EXPECT_FALSE(set.is_highlighted(0, row));
    }
}

// The steps run on one set, so each rows_after is also the starting point of the next step. A step
// added, removed or moved changes what the later ones must expect.
TEST_F(GridSelectionTest, EveryRowSetOperationReportsOnceAndOnlyWhenTheSetChanged)
{
    struct Step {
        const char* label;
        // A plain function pointer, so the lambdas in the table may not capture anything; whatever
        // they work on comes in through the set they are given.
        void (*apply)(RowSet&);
        Rows rows_after;
        bool reported;
    };
    // Out-of-range input is dropped or clipped, never stored: set_range(5, 40, false) removes rows
    // 5 and 6 from {3, 4, 5, 6}, and select_only(10) leaves nothing. The late steps guard the test
    // for a change. Going from {1, 4, 9} to {7, 8, 9} keeps the size and the last row, and from
    // {1, 7, 8, 9} to rows 1 to 9 keeps both ends, yet both must be reported.
    const Step steps[] = {
        {"clear an empty set", [](RowSet& s) { s.clear(); }, {}, false},
        {"add a row", [](RowSet& s) { s.set_row(3, true); }, {3}, true},
        {"add it again", [](RowSet& s) { s.set_row(3, true); }, {3}, false},
        {"add a row past the end", [](RowSet& s) { s.set_row(10, true); }, {3}, false},
        {"add a negative row", [](RowSet& s) { s.set_row(-1, true); }, {3}, false},
        {"a range given backwards", [](RowSet& s) { s.set_range(6, 4, true); }, {3, 4, 5, 6}, true},
        {"remove a range over the end", [](RowSet& s) { s.set_range(5, 40, false); }, {3, 4}, true},
        {"a range over both ends", [](RowSet& s) { s.set_range(-5, 40, true); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"remove a row", [](RowSet& s) { s.set_row(0, false); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"remove a missing row", [](RowSet& s) { s.set_row(0, false); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"select only one", [](RowSet& s) { s.select_only(7); }, {7}, true},
        {"select only the same", [](RowSet& s) { s.select_only(7); }, {7}, false},
        {"select only a missing row", [](RowSet& s) { s.select_only(10); }, {}, true},
        {"select only a missing row again", [](RowSet& s) { s.select_only(-1); }, {}, false},
        {"select a range", [](RowSet& s) { s.select_range(8, 2); }, {2, 3, 4, 5, 6, 7, 8}, true},
        {"select a range over the end", [](RowSet& s) { s.select_range(8, 12); }, {8, 9}, true},
        {"assign out of order",
         [](RowSet& s) {
             // Rows 15 and -2 are outside the ten rows and fall away, the second 1 collapses into
             // the first, and the rest comes back in ascending order: {1, 4, 9}.
             s.assign({9, 1, 4, 1, 15, -2});
         },
         {1, 4, 9},
         true},
        {"assign the same",
         [](RowSet& s) {
             // The order of the argument does not count: sorted, it is the set already held, so no
             // report follows.
             s.assign({4, 9, 1});
         },
         {1, 4, 9},
         false},
        {"a range as long, to the same last row", [](RowSet& s) { s.select_range(9, 7); }, {7, 8, 9}, true},
        {"add a row before a gap", [](RowSet& s) { s.set_row(1, true); }, {1, 7, 8, 9}, true},
        {"a range with the same ends", [](RowSet& s) { s.select_range(9, 1); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
        {"clear", [](RowSet& s) { s.clear(); }, {}, true},
    };
    RowSet set;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.apply(set);
        EXPECT_EQ(set.selected_rows(), step.rows_after);
        // A set has no single index to name, so its report carries -1 even when rows are selected.
        // Comparing the whole record also catches a second report from one operation, and taking
        // the calls empties it for the next step.
        EXPECT_EQ(set.take_calls(), step.reported ? Calls{"selection -1"} : Calls{});
    }
}

// Rows inserted or removed with a set selected.
struct RowSetEditCase {
    // The label names the case in a failure. The rows affected by an edit are at to at + count -
    // 1, numbered as they are before a removal or after an insertion.
    const char* label;
    bool insert;
    int at;
    int count;
    Rows rows_after;
};

TEST_F(GridSelectionTest, TheSelectedSetFollowsInsertedAndRemovedRows)
{
    // Rows 4 and 5 are neighbours and the others stand alone, so an edit can split a run, close a
    // gap or miss the set. Removing two rows at 3 takes out 3 and 4: row 1 stays, the selected 4
    // is lost, 5 becomes 3 and 8 becomes 6. A zero count or a negative index leaves the set as it
    // was, even when the removed span would reach into valid rows, as -4 with 6 does.
    const Rows before = {1, 4, 5, 8};
    const RowSetEditCase cases[] = {
        {"insert at 0", true, 0, 2, {3, 6, 7, 10}},
        {"insert at a selected row moves it", true, 4, 1, {1, 5, 6, 9}},
        {"insert between", true, 6, 3, {1, 4, 5, 11}},
        {"insert after the last selected", true, 9, 5, before},
        {"insert no rows", true, 0, 0, before},
        {"insert at a negative index", true, -1, 2, before},
        {"remove before all", false, 0, 1, {0, 3, 4, 7}},
        {"remove selected rows only at the end", false, 8, 2, {1, 4, 5}},
        {"remove a selected row with none after it moving", false, 5, 5, {1, 4}},
        {"remove rows in the middle", false, 3, 2, {1, 3, 6}},
        {"remove unselected rows between", false, 6, 2, {1, 4, 5, 6}},
        {"remove after the last selected", false, 9, 3, before},
        {"remove everything", false, 0, 10, {}},
        {"remove no rows", false, 4, 0, before},
        {"remove at a negative index", false, -4, 6, before},
    };
    for (const RowSetEditCase& c : cases) {
        SCOPED_TRACE(c.label);
        RowSet set;
        // The count is not changed by the edits below. Twenty rows leave room for the highest
        // shifted row, 11, which the default ten would not have.
        set.rows = 20;
        set.assign(before);
        // The assignment reports a change of its own, which must not be counted as one made by the
        // edit.
        set.take_calls();

        if (c.insert)
            set.on_rows_inserted(c.at, c.count);
        else
            set.on_rows_removed(c.at, c.count);
        EXPECT_EQ(set.selected_rows(), c.rows_after);
        // Shifting rows is a change of the set even if the same items stay selected, and it is
        // reported once however many rows move.
        EXPECT_EQ(set.take_calls(), c.rows_after == before ? Calls{} : Calls{"selection -1"});
    }
}

// These two models are driven by the pen alone. They return false for the keys the other row
// models act on, and leave no report behind.
TEST_F(GridSelectionTest, TheToggleAndShiftCtrlModelsHandleNoKeys)
{
    FakeGrid<GridToggleRowSelection> toggle;
    FakeGrid<GridMultiRowSelection> multi;
    for (int key : {key_up, key_down, key_page_up, key_page_down, key_home, key_end, key_space}) {
        EXPECT_FALSE(toggle.on_key(key, grid));
        EXPECT_FALSE(multi.on_key(key, grid));
    }
    EXPECT_TRUE(toggle.calls.empty());
    EXPECT_TRUE(multi.calls.empty());
}

// Toggle model ------------------------------------------------------------

TEST_F(GridSelectionTest, ATogglePressFlipsTheRowAndTheDragGivesItsNewStateToTheRowsPassed)
{
    FakeGrid<GridToggleRowSelection> toggle;
    // Row 2 is unselected, so the press selects it and fixes "selected" as the state that the drag
    // hands on to rows 3 and 4.
    press(toggle, 2);
    drag(toggle, 3);
    drag(toggle, 4);
    release(toggle, 4);
    EXPECT_EQ(toggle.selected_rows(), (Rows{2, 3, 4}));
    // One report each for the press and the two drags; the release adds none.
    EXPECT_EQ(toggle.take_calls(), (Calls{"selection -1", "selection -1", "selection -1"}));

    // From a selected row the drag deselects, upwards too.
    toggle.set_row(0, true);
    // The set is {0, 2, 3, 4} here. The press takes row 4 out, and the drag then clears what it
    // passes.
    press(toggle, 4);
    drag(toggle, 3);
    drag(toggle, 2);
    // The pen jumps from row 2 to row 0. Row 1 lies between them but was not selected, so clearing
    // it makes no difference.
    drag(toggle, 0);
    EXPECT_TRUE(toggle.selected_rows().empty());

    // Pressing a selected row and dragging over two more rows deselects
    // all three.
    toggle.assign({5, 6, 7});
    press(toggle, 5);
    drag(toggle, 6);
    drag(toggle, 7);
    EXPECT_TRUE(toggle.selected_rows().empty());
    // The anchor is the row of the press and stays there while the drag moves on to row 7.
    EXPECT_EQ(toggle.anchor_row(), 5);
}

TEST_F(GridSelectionTest, ToggleHoldAddsAValidRowAndADragFromBelowTheRowsStartsAtTheLast)
{
    FakeGrid<GridToggleRowSelection> toggle;
    hold(toggle, 6);
    hold(toggle, 6); // already in: unchanged
    // Row 10 equals the row count, one past the last valid row, so the hold adds nothing.
    hold(toggle, 10);
    EXPECT_EQ(toggle.selected_rows(), (Rows{6}));
    EXPECT_EQ(toggle.take_calls(), (Calls{"selection -1"}));
    // The hold on row 6 selected it without making it the start of a drag.
    drag(toggle, 8); // no press yet: nothing to drag from
    EXPECT_EQ(toggle.selected_rows(), (Rows{6}));

    // A press below the rows (the painter's "no row") toggles nothing and
    // takes over from the row pressed before: the drag runs from the end.
    press(toggle, 2);
    // The anchor is stored as 10 although no such row exists. If the press were ignored
    // altogether, the drag to 8 would start at row 2 and select rows 3 to 7 as well.
    press(toggle, 10);
    EXPECT_EQ(toggle.selected_rows(), (Rows{2, 6}));
    EXPECT_EQ(toggle.anchor_row(), 10);
    drag(toggle, 8);
    EXPECT_EQ(toggle.selected_rows(), (Rows{2, 6, 8, 9}));

    // A drag below the rows reaches the last one; one to no row at all
    // changes nothing.
    press(toggle, 4);
    // Row 10 is clipped to 9, so the drag from 4 fills rows 4 to 9. The following -1 is not
    // clipped to row 0, which would have added rows 0, 1 and 3.
    drag(toggle, 10);
    drag(toggle, -1);
    EXPECT_EQ(toggle.selected_rows(), (Rows{2, 4, 5, 6, 7, 8, 9}));
}

// Range model -------------------------------------------------------------

TEST_F(GridSelectionTest, ARangePressSelectsOneRowAndTheDragTheRowsFromItToThePen)
{
    FakeGrid<GridRangeRowSelection> range;
    // Two rows selected beforehand show that the press replaces the set rather than adding to it.
    range.assign({0, 9});
    press(range, 4);
    EXPECT_EQ(range.selected_rows(), (Rows{4}));
    drag(range, 7);
    EXPECT_EQ(range.selected_rows(), (Rows{4, 5, 6, 7}));
    // The range is built afresh from pressed row 4 to the pen, so rows 5 to 7 of the earlier range
    // drop out.
    drag(range, 2); // back over the pressed row: the range turns round
    EXPECT_EQ(range.selected_rows(), (Rows{2, 3, 4}));
    drag(range, 10); // below the rows: up to the last
    EXPECT_EQ(range.selected_rows(), (Rows{4, 5, 6, 7, 8, 9}));
    release(range, 9);
    // The drags and the release at row 9 leave the pressed row as it was; it is the fixed end of
    // the range.
    EXPECT_EQ(range.last_pressed_row(), 4);

    // A press below the rows empties the set; a drag from there selects up
    // to the pen.
    press(range, 10);
    EXPECT_TRUE(range.selected_rows().empty());
    // The start is the invalid row 10, so the range from 10 to 7 is cut to the rows that exist.
    drag(range, 7);
    EXPECT_EQ(range.selected_rows(), (Rows{7, 8, 9}));
}

TEST_F(GridSelectionTest, ARangeHoldSelectsAnUnselectedRowAlone)
{
    FakeGrid<GridRangeRowSelection> range;
    range.assign({2, 3, 4});
    range.take_calls();
    hold(range, 3); // selected: the range stays for a context menu
    hold(range, 10);
    hold(range, -1);
    EXPECT_EQ(range.selected_rows(), (Rows{2, 3, 4}));
    EXPECT_TRUE(range.calls.empty());
    // Row 6 is outside the selected range, so it replaces the three rows, with one report for the
    // whole exchange.
    hold(range, 6);
    EXPECT_EQ(range.selected_rows(), (Rows{6}));
    EXPECT_EQ(range.take_calls(), (Calls{"selection -1"}));

    // A new model, in which no earlier press or hold can have left a starting row.
    FakeGrid<GridRangeRowSelection> untouched;
    drag(untouched, 4); // a drag without a press selects nothing
    EXPECT_TRUE(untouched.selected_rows().empty());
}

// The keys reduce the set to one row: Up and PageUp take the row before the first selected one,
// Down and PageDown the row after the last.
TEST_F(GridSelectionTest, RangeKeysMoveOneSelectedRowPastTheEndsOfTheSet)
{
    struct RangeKeyCase {
        const char* label;
        Rows before;
        int key;
        bool handled;
        Rows after;
    };
    // From {3, 4, 7}, Up gives 3 - 1 = 2 and Down gives 7 + 1 = 8. Past an end the result is held
    // at that end, so {0, 9} with Down becomes {9}. With nothing selected Down goes to the last
    // row, 9, unlike the single-row model, where it goes to row 0. The page keys move by one row
    // too.
    const RangeKeyCase cases[] = {
        {"Up from none", {}, key_up, true, {0}},
        {"PageUp from none", {}, key_page_up, true, {0}},
        {"Down from none", {}, key_down, true, {9}},
        {"PageDown from none", {}, key_page_down, true, {9}},
        {"Up at first", {0}, key_up, true, {0}},
        {"Down at first", {0}, key_down, true, {1}},
        {"Up from a range", {3, 4, 7}, key_up, true, {2}},
        {"Down from a range", {3, 4, 7}, key_down, true, {8}},
        {"PageDown from a range", {3, 4, 7}, key_page_down, true, {8}},
        {"Up at last", {9}, key_up, true, {8}},
        {"Down at last", {9}, key_down, true, {9}},
        {"Down from first and last", {0, 9}, key_down, true, {9}},
        {"Home", {4}, key_home, false, {4}},
        {"End", {4}, key_end, false, {4}},
        {"Left", {4}, key_left, false, {4}},
    };
    for (const RangeKeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeGrid<GridRangeRowSelection> range;
        range.assign(c.before);
        range.take_calls();

        EXPECT_EQ(range.on_key(c.key, grid), c.handled);
        EXPECT_EQ(range.selected_rows(), c.after);
        // A handled key updates the highlight and scrolls even when the row stays the same, as
        // with Up at row 0. The selection report comes first, and only on a change.
        Calls expected;
        if (c.handled) {
            if (c.after != c.before)
                expected.push_back("selection -1");
            expected.push_back("highlight");
            // A handled case must have a row in its after list, since front() on an empty vector
            // is undefined.
            expected.push_back("show row " + std::to_string(c.after.front()));
        }
        EXPECT_EQ(range.take_calls(), expected);
    }

    // Either count at zero means there are no cells, so ten rows without a column are refused like
    // no rows at all.
    for (const auto& [rows, columns] : {std::pair{0, 3}, std::pair{10, 0}}) {
        FakeGrid<GridRangeRowSelection> empty;
        empty.rows = rows;
        empty.columns = columns;
        EXPECT_FALSE(empty.on_key(key_down, grid));
        EXPECT_FALSE(empty.on_key(key_up, grid));
        EXPECT_TRUE(empty.calls.empty());
    }
}

// Shift/Ctrl model --------------------------------------------------------

class MultiRowSelectionTest : public GridSelectionTest {
protected:
    // Key states are set through free functions and do not belong to the fixture, so without this
    // reset a key left down could reach the next test.
    void TearDown() override { reset_key_states(); }

    // The modifiers are not passed to the press, so they have to be in place before it. Both are
    // set on every tap, false included, and released only after the pen is up.
    void tap(int row, bool shift = false, bool ctrl = false)
    {
        set_key_state(VK_SHIFT, shift);
        set_key_state(VK_CONTROL, ctrl);
        press(multi, row);
        release(multi, row);
        reset_key_states();
    }

    FakeGrid<GridMultiRowSelection> multi;
};

TEST_F(MultiRowSelectionTest, ShiftExtendsCtrlTogglesAndAPlainTapSelectsOneRow)
{
    struct Tap {
        const char* label;
        int row;
        bool shift, ctrl;
        Rows after;
    };
    // The taps build on each other in one model. Shift gives the state of the last tapped row to
    // the whole span: after Ctrl has taken out row 6, Shift on row 3 removes rows 3 to 6 and
    // leaves {2, 7, 8}. With both keys on row 9 the row between is selected as well; Ctrl alone
    // would have given {7, 9}.
    const Tap taps[] = {
        {"tap 2", 2, false, false, {2}},
        {"Shift-tap 5", 5, true, false, {2, 3, 4, 5}},
        {"Ctrl-tap 3", 3, false, true, {2, 4, 5}},
        {"Ctrl-tap 8", 8, false, true, {2, 4, 5, 8}},
        // The last row tapped (8) is selected, so Shift selects up to 6.
        {"Shift-tap 6", 6, true, false, {2, 4, 5, 6, 7, 8}},
        {"Ctrl-tap 3 again", 3, false, true, {2, 3, 4, 5, 6, 7, 8}},
        {"Ctrl-tap 6", 6, false, true, {2, 3, 4, 5, 7, 8}},
        // The last row tapped (6) is deselected: Shift deselects.
        {"Shift-tap 3", 3, true, false, {2, 7, 8}},
        {"tap 7", 7, false, false, {7}},
        {"Shift and Ctrl tap 9: Shift wins", 9, true, true, {7, 8, 9}},
        {"tap below the rows", 10, false, false, {}},
    };
    for (const Tap& tap_case : taps) {
        SCOPED_TRACE(tap_case.label);
        tap(tap_case.row, tap_case.shift, tap_case.ctrl);
        EXPECT_EQ(multi.selected_rows(), tap_case.after);
    }
}

TEST_F(MultiRowSelectionTest, EachTapReportsOneChangeAtMost)
{
    tap(4);
    EXPECT_EQ(multi.take_calls(), (Calls{"selection -1"}));
    tap(4); // already the only row: nothing changes
    EXPECT_TRUE(multi.calls.empty());
    // Shift adds two rows, 5 and 6, in a single report.
    tap(6, true);
    EXPECT_EQ(multi.take_calls(), (Calls{"selection -1"}));
    // Three selected rows give way to row 2. Clearing them and adding the new row must not show up
    // as two reports.
    tap(2);
    EXPECT_EQ(multi.take_calls(), (Calls{"selection -1"}));
}

TEST_F(MultiRowSelectionTest, ShiftWithNoRowTappedBeforeSelectsTheRowAlone)
{
    // Assigning rows does not count as a tap, so there is still no last row for Shift to start
    // from.
    multi.assign({0, 1});
    tap(5, true);
    EXPECT_EQ(multi.selected_rows(), (Rows{5}));
    // The Shift tap on row 5 did set the last row, so this one has a start and selects 5 to 7.
    tap(7, true);
    EXPECT_EQ(multi.selected_rows(), (Rows{5, 6, 7}));
}

TEST_F(MultiRowSelectionTest, DragsGoOnWithWhatThePressBegan)
{
    press(multi, 3); // plain: the row under the pen alone
    EXPECT_EQ(multi.drag_mode(), GridMultiRowSelection::drag_single);
    // In this mode the selection moves with the pen: row 3 is given up for row 5 and no range is
    // formed.
    drag(multi, 5);
    EXPECT_EQ(multi.selected_rows(), (Rows{5}));
    EXPECT_EQ(multi.last_row(), 5);

    set_key_state(VK_CONTROL, true); // Ctrl from an unselected row: selects the range
    press(multi, 1);
    // The key is released before the drag, so the drag must follow the mode stored at the press
    // and not the key state of the moment.
    reset_key_states();
    EXPECT_EQ(multi.drag_mode(), GridMultiRowSelection::drag_toggle_range);
    drag(multi, 3);
    EXPECT_EQ(multi.selected_rows(), (Rows{1, 2, 3, 5}));

    set_key_state(VK_CONTROL, true); // Ctrl from a selected row: deselects it
    press(multi, 5);
    reset_key_states();
    // The press removed row 5, and the drag carries that state up over rows 4 and 3. Only 3 was
    // still selected, which leaves {1, 2}.
    drag(multi, 3);
    EXPECT_EQ(multi.selected_rows(), (Rows{1, 2}));

    // Shift did it all at the press: the last row (3, deselected) gave
    // its state to rows 0 to 3.
    set_key_state(VK_SHIFT, true);
    press(multi, 0);
    reset_key_states();
    EXPECT_EQ(multi.drag_mode(), GridMultiRowSelection::drag_done);
    EXPECT_TRUE(multi.selected_rows().empty());
    // The drag changes no selection in this mode, but the last row still follows the pen to row 9.
    drag(multi, 9);
    EXPECT_TRUE(multi.selected_rows().empty());
    EXPECT_EQ(multi.last_row(), 9);
}

TEST_F(MultiRowSelectionTest, HoldSelectsAnUnselectedRowAloneOrWithCtrlAddsIt)
{
    multi.assign({1, 2});
    hold(multi, 2); // selected: the set stays
    hold(multi, 10);
    EXPECT_EQ(multi.selected_rows(), (Rows{1, 2}));
    set_key_state(VK_CONTROL, true);
    // Ctrl is read by the hold as well: with it row 6 joins the set, while the same hold without
    // it, on row 8 below, replaces the set.
    hold(multi, 6);
    reset_key_states();
    EXPECT_EQ(multi.selected_rows(), (Rows{1, 2, 6}));
    multi.take_calls();
    hold(multi, 8);
    EXPECT_EQ(multi.selected_rows(), (Rows{8}));
    EXPECT_EQ(multi.take_calls(), (Calls{"selection -1"}));
}

TEST_F(MultiRowSelectionTest, APenOverAGridWithoutRowsChangesNothing)
{
    // With no rows, index 0 equals the row count and is already past the end, so plain, Ctrl and
    // Shift taps and the hold must all refuse it.
    multi.rows = 0;
    tap(0);
    tap(0, false, true);
    tap(0, true);
    hold(multi, 0);
    EXPECT_TRUE(multi.selected_rows().empty());
    EXPECT_TRUE(multi.calls.empty());
}

} // namespace
