// The self-drawn edit field on the screen: the caret kept inside the box as
// the text scrolls, the caret's blink on the form's timer, the selection's
// box and colours, the caret gone with the focus, and the pictures of the
// field's states.
#include "ui/form_window.h"
#include "ui/tests/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

using edit_test::EditTest;
using platform::testing::screen_pixel;

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF black = RGB(0, 0, 0);

class EditPaintTest : public EditTest {
protected:
    EditPaintTest() { open_form(); }

    // How many pixels of the colour the form column x shows between the
    // form rows top and bottom (excluded).
    int count_in_column(int x, int top, int bottom, COLORREF colour) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            const POINT at = on_screen(Point{x, y});
            if (screen_pixel(at.x, at.y) == colour)
                ++count;
        }
        return count;
    }
    // The same over the columns [left, right).
    int count_in(int left, int right, int top, int bottom, COLORREF colour) const
    {
        int count = 0;
        for (int x = left; x < right; ++x)
            count += count_in_column(x, top, bottom, colour);
        return count;
    }
};

TEST_F(EditPaintTest, ATextWiderThanTheBoxScrollsSoThatTheCaretStaysInIt)
{
    // "Digits": at x 10, 50 wide, insets 2: a box of 46 pixels, 45 for
    // the text beside a 1-pixel caret.
    digits->set_focus();
    digits->set_text(u"0123456789012345");
    settle();
    const std::vector<int>& edges = digits->char_edges();
    ASSERT_EQ(edges.size(), 16u);
    const int advance = edges[0];
    ASSERT_GT(advance, 3);
    for (std::size_t i = 0; i < edges.size(); ++i)
        ASSERT_EQ(edges[i], static_cast<int>(i + 1) * advance) << "digits of one advance";

    struct Step {
        const char* what;
        UINT key;
        int caret;
        int scroll;
    };
    const Step steps[] = {
        {"at the end the text's end meets the box's", 0, 16, 45 - 16 * advance},
        {"Home scrolls back to the start", VK_HOME, 0, 0},
        {"End again", VK_END, 16, 45 - 16 * advance},
        {"one left: the caret is still inside", VK_LEFT, 15, 45 - 16 * advance},
    };
    for (const Step& step : steps) {
        if (step.key != 0)
            press(step.key);
        EXPECT_EQ(digits->caret(), step.caret) << step.what;
        EXPECT_EQ(digits->scroll(), step.scroll) << step.what;
        EXPECT_GE(digits->scroll() + step.caret * advance, 0) << step.what;
        EXPECT_LE(digits->scroll() + step.caret * advance, 45) << step.what;
    }
    // A caret left of the box brings its character to the box's left edge.
    digits->set_selection(3, 3);
    settle();
    EXPECT_EQ(digits->scroll(), -3 * advance);
    // The box's first column is the fourth digit's: where the tap lands.
    EXPECT_EQ(digits->index_at(Point{12, 50}), 3);
    // A text that fits again is never scrolled.
    digits->set_text(u"01");
    settle();
    EXPECT_EQ(digits->scroll(), 0);
}

TEST_F(EditPaintTest, TheCaretBlinksOnTheFormsTimerWhileTheFieldHasTheFocus)
{
    name->set_focus();
    name->set_text(u"ab");
    settle();
    // The caret stands after "ab": 1 pixel of the selection picture.
    const int caret_x = 10 + 2 + name->char_edges()[1];
    const int half = name->blink_period() / 2;
    int shown = 0;
    int hidden = 0;
    int previous = name->blink();
    for (int tick = 0; tick < 2 * name->blink_period(); ++tick) {
        platform::testing::run_for(50);
        settle();
        ASSERT_EQ(name->blink(), (previous + 1) % name->blink_period());
        previous = name->blink();
        const bool visible = count_in_column(caret_x, 13, 27, blue) == 14;
        EXPECT_EQ(visible, name->blink() < half) << "blink " << name->blink();
        (visible ? shown : hidden) += 1;
    }
    EXPECT_EQ(shown, 10); // 250 ms shown, 250 ms hidden, twice
    EXPECT_EQ(hidden, 10);

    // Only the turns repaint.
    const auto dirty_after_tick = [&] {
        settle();
        name->on_timer();
        return form->window()->dirty_size() != Point{0, 0};
    };
    while (name->blink() != 0)
        name->on_timer();
    EXPECT_FALSE(dirty_after_tick()); // 0 -> 1: still shown
    while (name->blink() != half - 1)
        name->on_timer();
    EXPECT_TRUE(dirty_after_tick()); // the caret goes

    // A key brings the caret back at once and starts its cycle again.
    press(VK_LEFT);
    EXPECT_EQ(name->blink(), 0);
    // Without the focus nothing blinks.
    digits->set_focus();
    const int frozen = name->blink();
    name->on_timer();
    EXPECT_EQ(name->blink(), frozen);
}

TEST_F(EditPaintTest, TheSelectionShowsInItsOwnPictureAndColourAndGoesWithTheFocus)
{
    name->set_focus();
    name->set_text(u"mmmm mmmm");
    name->set_selection(2, 7);
    settle();
    const std::vector<int>& edges = name->char_edges();
    const int x0 = 10 + 2;
    const int start = x0 + edges[1];
    const int end = x0 + edges[6] + 1; // the caret after the selection
    EXPECT_EQ(count_in(start, end, 13, 27, white), 0);
    EXPECT_GT(count_in(start, end, 13, 27, blue), 0);
    EXPECT_GT(count_in(start, end, 13, 27, yellow), 0);
    EXPECT_EQ(count_in(start, end, 13, 27, black), 0);
    EXPECT_EQ(count_in(x0, start, 13, 27, blue), 0);
    EXPECT_GT(count_in(x0, start, 13, 27, black), 0);
    EXPECT_EQ(count_in(end, 10 + 120 - 4, 13, 27, blue), 0);
    EXPECT_GT(count_in(end, 10 + 120 - 4, 13, 27, black), 0);

    // The focus gone, the selection collapses to the start and the caret
    // hides.
    digits->set_focus();
    settle();
    EXPECT_EQ(name->anchor(), 0);
    EXPECT_EQ(name->caret(), 0);
    EXPECT_EQ(count_in(x0, 10 + 120 - 4, 13, 27, blue), 0);
    EXPECT_EQ(count_in(x0, 10 + 120 - 4, 13, 27, yellow), 0);
}

TEST_F(EditPaintTest, TheFieldUnderTheStylusShowsItsHighlightedPicture)
{
    const POINT inside = on_screen(Point{10 + 48, 42});
    EXPECT_EQ(screen_pixel(inside.x, inside.y), white);
    form->pointer_move(Point{30, 50});
    settle();
    EXPECT_EQ(screen_pixel(inside.x, inside.y), RGB(0, 255, 0));
    form->pointer_leave();
    settle();
    EXPECT_EQ(screen_pixel(inside.x, inside.y), white);
}

TEST_F(EditPaintTest, ADisabledFieldShowsItsDisabledPicture)
{
    name->set_enabled(false);
    settle();
    const POINT inside = on_screen(Point{10 + 118, 12});
    EXPECT_EQ(screen_pixel(inside.x, inside.y), RGB(128, 128, 128));
    // Read-only without a picture of its own: the disabled one.
    name->set_enabled(true);
    name->set_readonly(true);
    settle();
    EXPECT_EQ(screen_pixel(inside.x, inside.y), RGB(128, 128, 128));
    name->set_readonly(false);
    settle();
    EXPECT_EQ(screen_pixel(inside.x, inside.y), white);
}

} // namespace
