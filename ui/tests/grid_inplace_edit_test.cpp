// Editing a cell in place: the owner's control (a probe, an edit field)
// laid over the cell, shown and focused; Escape, Enter, a tap off the control, the grid losing the
// focus or being disabled end the edit with or without accepting it; a
// control destroyed during the edit, or a cell that went away, leaves
// nothing dangling.
#include "ui/control_edit.h"
#include "ui/tests/grid_test_support.h"

#include "runtime/fatal_error.h"

#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

using grid_test::GridListener;
using grid_test::TestGrid;
using ui_test::Probe;

namespace {

// Tests drive the grid directly or through its container, then read three records: the listener's
// events for what the owner was told, the editor's events for what the control received, and
// grid->calls for what reached the item source. Members are destroyed in reverse order, so the
// editor goes before the grid whose panel container it was made in.
class GridInplaceEditTest : public ::testing::Test {
protected:
    GridInplaceEditTest()
    {
        // Columns of 30, 30 and 60 in 100 x 110 at (0, 0), a header of 20,
        // rows of 40: two rows a page.
        grid->widths = {30, 30, 60};
        grid->header = 20;
        grid->set_design_rect(Point{0, 0}, Point{100, 110});
        container.set_active(true);
        container.set_focus(grid.get());
    }

    platform::testing::UiSession session;
    GridListener listener;
    Container container{nullptr, nullptr, u"Panel", naming_none, &listener};
    std::unique_ptr<TestGrid> grid = std::make_unique<TestGrid>(&container, 5, 3);
    Probe outside{&container, u"outside", Point{120, 0}, Point{20, 20}};
    std::unique_ptr<Probe> editor = std::make_unique<Probe>(&grid->get_panel_container(), u"editor");

    // Begins an edit and then drops what the start itself recorded, so a test sees just what comes
    // after. An edit still running is ended by the new start, and its report is dropped here too.
    void start(int column, int row)
    {
        grid->start_inplace_edit(editor.get(), column, row);
        editor->clear();
        listener.events.clear();
    }
};

TEST_F(GridInplaceEditTest, TheControlCoversTheCellScrolledIntoViewAndTakesTheFocus)
{
    grid->start_inplace_edit(editor.get(), 1, 4);
    EXPECT_EQ(grid->inplace_control(), editor.get());
    EXPECT_EQ((std::pair{grid->inplace_column(), grid->inplace_row()}), (std::pair{1, 4}));
    // Of 5 rows 2 fit whole below the header, so the first row can be at most 3. Row 4 is then the
    // second one shown and starts at 20 + 40 = 60.
    EXPECT_EQ(grid->vertical_value(), 3);
    EXPECT_EQ(editor->position(), (Point{30, 60}));
    EXPECT_EQ(editor->size(), (Point{30, 40}));
    EXPECT_EQ(editor->z_order(), 1);
    EXPECT_TRUE(editor->is_visible());
    EXPECT_TRUE(editor->has_focus());
    // Two levels of focus: the editor has it inside the grid's panel container, while the form's
    // container still counts the grid as focused.
    EXPECT_TRUE(container.is_focused(grid.get()));

    // The last column scrolls into view.
    grid->start_inplace_edit(editor.get(), 2, 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 1 4 accepted"}));
    // Column 2 spans 60 to 120 in a view of 100, so it needs a scroll of 20 and is placed at 60 -
    // 20 = 40.
    EXPECT_EQ(grid->horizontal_value(), 20);
    EXPECT_EQ(grid->vertical_value(), 0);
    EXPECT_EQ(editor->position(), (Point{40, 20}));
    EXPECT_EQ(editor->size(), (Point{60, 40}));

    // Other keys go to the control; the item source sees none of them.
    container.on_key_down(key_left, 0);
    EXPECT_EQ(editor->events.back(), "key " + std::to_string(key_left) + " 0");
    EXPECT_TRUE(grid->calls.empty());
}

TEST_F(GridInplaceEditTest, EscapeRefusesEnterAcceptsAndBothHideTheControl)
{
    struct Case {
        int key;
        const char* event;
    };
    for (const Case c : {Case{key_escape, "edited 1 2 refused"}, {key_enter, "edited 1 2 accepted"}}) {
        start(1, 2);
        EXPECT_TRUE(container.on_key_down(c.key, 0));
        EXPECT_EQ(listener.events, (std::vector<std::string>{c.event}));
        EXPECT_EQ(grid->inplace_control(), nullptr);
        EXPECT_EQ((std::pair{grid->inplace_column(), grid->inplace_row()}), (std::pair{-1, -1}));
        EXPECT_FALSE(editor->is_visible());
        EXPECT_EQ(grid->get_panel_container().focused(), nullptr);
        EXPECT_TRUE(container.is_focused(grid.get()));
    }
    // With the edit over, keys go to the item source again.
    container.on_key_down(key_escape, 0);
    // One entry in all: the Escape and Enter that ended the two edits were used up by the grid and
    // not shown to the item source.
    EXPECT_EQ(grid->calls, (std::vector<std::string>{"key " + std::to_string(key_escape)}));
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(GridInplaceEditTest, APressOffTheControlAcceptsTheEditAndOneOnItKeepsIt)
{
    // Unscrolled, cell 1 1 covers x from 30 up to 60 and y from 60 up to 100, so the press at 45
    // 70 lands on the editor.
    start(1, 1);
    container.primary_down(Point{45, 70}, 0); // on the control
    container.primary_up(Point{45, 70}, 0);
    EXPECT_EQ(grid->inplace_control(), editor.get());
    EXPECT_EQ(editor->events, (std::vector<std::string>{"down 45 70 0", "up 45 70 0"}));
    EXPECT_TRUE(listener.events.empty());

    struct Case {
        int button;
        Point point;
    };
    // Three buttons and three places off the editor: a cell of row 0, the header, and y 100, the
    // first pixel line below the editor.
    for (const Case c : {Case{button_primary, {80, 30}}, {button_secondary, {10, 10}}, {button_hold, {45, 100}}}) {
        start(1, 1);
        container.pointer_down(c.button, c.point, 0);
        container.pointer_up(c.button, c.point, 0);
        // Just the first event is compared, because the press that ends the edit may go on to
        // raise notifications of its own.
        EXPECT_EQ(listener.events.front(), "edited 1 1 accepted") << "button " << c.button;
        EXPECT_EQ(grid->inplace_control(), nullptr);
    }
}

TEST_F(GridInplaceEditTest, LosingTheFocusAcceptsAndDisablingRefuses)
{
    start(0, 0);
    container.primary_down(Point{125, 5}, 0); // another control of the form
    container.primary_up(Point{125, 5}, 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 0 0 accepted"}));
    EXPECT_FALSE(editor->is_visible());

    container.set_focus(grid.get());
    start(0, 1);
    grid->set_enabled(false);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 0 1 refused"}));
    EXPECT_EQ(grid->inplace_control(), nullptr);
    grid->set_enabled(true);
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(GridInplaceEditTest, AControlDestroyedDuringTheEditIsForgottenWithoutAReport)
{
    start(2, 1);
    editor.reset();
    EXPECT_EQ(grid->inplace_control(), nullptr);
    EXPECT_EQ((std::pair{grid->inplace_column(), grid->inplace_row()}), (std::pair{-1, -1}));
    // Nothing of the edit is left for these to reach.
    container.on_key_down(key_escape, 0);
    grid->refresh();
    grid->stop_inplace_edit(true);
    container.primary_down(Point{45, 30}, 0);
    container.primary_up(Point{45, 30}, 0);
    container.set_focus(&outside);
    // The press on a cell may add events of its own, so the count takes those that begin with
    // "edited"; rfind from position 0 tests for a prefix.
    EXPECT_EQ(std::count_if(listener.events.begin(), listener.events.end(),
                            [](const std::string& e) { return e.rfind("edited", 0) == 0; }),
              0);
}

TEST_F(GridInplaceEditTest, TheOwnerMayDestroyTheControlOrTheGridWhenTheEditEnds)
{
    struct Case {
        std::function<void()> end;
        const char* event;
    };
    const Case cases[] = {
        {[&] { container.on_key_down(key_enter, 0); }, "edited 1 1 accepted"},
        {[&] {
             container.primary_down(Point{80, 30}, 0);
             container.primary_up(Point{80, 30}, 0);
         },
         "edited 1 1 accepted"},
        {[&] { grid->set_enabled(false); }, "edited 1 1 refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        editor.reset();
        editor = std::make_unique<Probe>(&grid->get_panel_container(), u"editor");
        start(1, 1);
        // Runs inside the grid's report, so the grid must not touch the control once the owner has
        // been told. The handler of the round before is still set during start(), but no edit is
        // running then to call it.
        listener.on_edited = [&] { editor.reset(); };
        c.end();
        EXPECT_EQ(editor, nullptr);
        EXPECT_EQ(grid->inplace_control(), nullptr);
        ASSERT_FALSE(listener.events.empty());
        EXPECT_EQ(listener.events.front(), c.event);
        grid->set_enabled(true);
        container.set_focus(grid.get());
    }

    // Escape ends it; the owner closes the grid and its control at once.
    editor = std::make_unique<Probe>(&grid->get_panel_container(), u"editor");
    start(1, 1);
    listener.on_edited = [&] {
        editor.reset();
        grid.reset();
    };
    // The handler empties the unique_ptr in the middle of the call, so the grid is called through
    // a plain pointer, which dangles as soon as the call returns. The true result has to come back
    // without touching the destroyed grid.
    TestGrid* const closing = grid.get();
    EXPECT_TRUE(closing->on_key_down(key_escape, 0));
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 1 1 refused"}));
}

TEST_F(GridInplaceEditTest, ACellThatDoesNotExistStartsNoEditAndARemovedRowEndsOne)
{
    start(1, 1);
    grid->start_inplace_edit(editor.get(), 3, 1); // no column 3: the edit before still ends
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 1 1 accepted"}));
    EXPECT_EQ(grid->inplace_control(), nullptr);
    // Columns run from 0 to 2 and rows from 0 to 4, so each pair is just outside on one side.
    for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {0, 5}}) {
        grid->start_inplace_edit(editor.get(), column, row);
        EXPECT_EQ(grid->inplace_control(), nullptr) << column << " " << row;
    }
    grid->start_inplace_edit(nullptr, 0, 0);
    EXPECT_EQ(grid->inplace_control(), nullptr);

    start(0, 4);
    grid->rows_ = 3;
    // The grid learns of the lost rows from the refresh. Row 4 is no longer among rows 0 to 2, so
    // the edit is refused, not accepted for a cell that is gone.
    grid->refresh();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"edited 0 4 refused"}));
    EXPECT_EQ(grid->inplace_control(), nullptr);
    EXPECT_FALSE(editor->is_visible());
}

TEST_F(GridInplaceEditTest, AnEditFieldTakesTheTypedTextAndEnterHandsItToTheOwner)
{
    ControlEdit field(&grid->get_panel_container(), u"field", naming_none);
    std::vector<std::string> texts;
    // The text is read during the report, so it must still be in the field when the owner is told.
    listener.on_edited = [&] { texts.push_back(ui_test::narrow(field.get_text())); };
    grid->start_inplace_edit(&field, 0, 1);
    container.on_char(u"Mars");
    EXPECT_TRUE(container.on_key_down(key_enter, 0));
    EXPECT_EQ(texts, std::vector<std::string>{"Mars"});
    EXPECT_FALSE(field.is_visible());
}

using GridInplaceEditDeathTest = grid_test::FastDeathTest;

TEST_F(GridInplaceEditDeathTest, AControlOfAnotherContainerIsAFatalReport)
{
    Container container(nullptr, nullptr, u"Panel", naming_none, nullptr);
    TestGrid grid(&container, 2, 2);
    grid.set_design_rect(Point{0, 0}, Point{100, 100});
    // Made in the form's container, not in the grid's own panel container, which is what the check
    // compares.
    Probe outside(&container, u"outside");
    EXPECT_EXIT(grid.start_inplace_edit(&outside, 0, 0), testing::ExitedWithCode(fatal_error_exit_code),
                "Gluck: inplace_control->get_container\\(\\) != get_panel_container\\(\\) @ "
                "ControlGrid::start_inplace_edit");
}

} // namespace
