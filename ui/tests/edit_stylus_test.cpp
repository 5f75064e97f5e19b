// The self-drawn edit field under the stylus: taps and drags place the
// caret and the selection, a double tap takes a word, and tap-and-hold (or
// the Apps key) opens the Cut/Copy/Paste menu.
#include "ui/tests/edit_test_support.h"

#include "platform/testing/framework_driver.h"
#include "platform/user/shell.h"

#include <gtest/gtest.h>

namespace {

using edit_test::EditTest;
using platform::testing::MenuDriver;
using platform::testing::MenuItemView;

constexpr Point name_border{2, 3};

bool input_panel_up()
{
    SIPINFO info{};
    info.cbSize = sizeof(SIPINFO);
    return SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON) != 0;
}

class EditStylusTest : public EditTest {
protected:
    EditStylusTest()
    {
        open_form();
        name->set_focus();
        settle(); // painted: the characters are measured
        changes.senders.clear();
    }
    std::vector<int> selection() const { return {name->anchor(), name->caret()}; }
    Point at_index(int index) const { return point_of_index(*name, index, name_border); }
};

TEST_F(EditStylusTest, ADoubleTapTakesTheWordAndItsSpacesFromEveryIndex)
{
    ASSERT_EQ(name->get_text(), u" ab  cd e ");
    ASSERT_EQ(name->char_edges().size(), 10u);
    const std::vector<int> word[] = {{1, 1}, {1, 5}, {1, 5},  {1, 5},  {1, 5},  {5, 8},
                                     {5, 8}, {5, 8}, {8, 10}, {8, 10}, {10, 10}};
    for (int i = 0; i <= 10; ++i) {
        ASSERT_EQ(name->index_at(at_index(i)), i);
        name->on_pointer_down(at_index(i), 1);
        EXPECT_EQ(selection(), word[i]) << "double tap at " << i;
        name->on_pointer_up(at_index(i), 1);
        EXPECT_EQ(selection(), word[i]) << "released at " << i;
    }

    // A real double tap in the middle word: the word and the space after it.
    platform::testing::double_tap(on_screen(at_index(6)));
    EXPECT_EQ(selection(), (std::vector<int>{5, 8}));
    ASSERT_FALSE(changes.clicks.empty());
    EXPECT_EQ(changes.clicks.back().flags, 1);
    EXPECT_EQ(changes.clicks.back().point, at_index(6));
}

TEST_F(EditStylusTest, TapsPlaceTheCaretAndDragsSelect)
{
    // Left of the text box: the start; right of the text: the end.
    EXPECT_EQ(name->index_at(Point{0, 20}), 0);
    EXPECT_EQ(name->index_at(Point{125, 20}), 10);

    platform::testing::tap(on_screen(at_index(4)));
    EXPECT_EQ(selection(), (std::vector<int>{4, 4}));
    ASSERT_EQ(changes.clicks.size(), 1u);
    EXPECT_EQ(changes.clicks[0].flags, 0);
    EXPECT_EQ(changes.clicks[0].point, at_index(4));

    platform::testing::drag(on_screen(at_index(7)), on_screen(at_index(2)));
    EXPECT_EQ(selection(), (std::vector<int>{7, 2}));
    EXPECT_EQ(changes.clicks.size(), 2u);
    EXPECT_FALSE(name->is_dragging());
    EXPECT_TRUE(changes.senders.empty());

    // A release without a press of its own is not a click.
    name->on_pointer_up(at_index(1), 0);
    EXPECT_EQ(changes.clicks.size(), 2u);
    EXPECT_EQ(selection(), (std::vector<int>{7, 2}));
}

TEST_F(EditStylusTest, ATapGoesToTheNearerSideOfTheCharacterAndNeverIntoASurrogatePair)
{
    // "Digits" measures every digit the same: the middle of a digit
    // decides.
    digits->set_text(u"0123");
    settle();
    const int advance = digits->char_edges()[0];
    ASSERT_GT(advance, 3);
    const int first_x = digits->position().x + 2; // its border
    for (int i = 0; i < 4; ++i) {
        const int middle = first_x + i * advance + advance / 2;
        EXPECT_EQ(digits->index_at(Point{middle - 1, 50}), i) << "left of the middle of " << i;
        EXPECT_EQ(digits->index_at(Point{middle, 50}), i + 1) << "at the middle of " << i;
    }

    name->set_text(u"a\U0001F600b");
    settle();
    std::vector<int> reached;
    for (int x = 0; x < 130; ++x) {
        const int index = name->index_at(Point{x, 20});
        if (reached.empty() || reached.back() != index)
            reached.push_back(index);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(EditStylusTest, ATapFocusesTheFieldAndTheInputPanelComesForWritableFieldsOnly)
{
    locked->set_focus();
    EXPECT_FALSE(input_panel_up());
    EXPECT_EQ(name->caret(), 0);
    platform::testing::tap(on_screen(at_index(3)));
    EXPECT_TRUE(name->has_focus());
    EXPECT_TRUE(input_panel_up());
    EXPECT_EQ(name->caret(), 3);

    // The read-only field takes the focus without the panel.
    platform::testing::tap(on_screen(Point{locked->position().x + 5, locked->position().y + 5}));
    EXPECT_TRUE(locked->has_focus());
    EXPECT_FALSE(input_panel_up());
    EXPECT_EQ(name->caret(), 0); // the selection went with the focus

    // Only the field's picture takes the stylus: nothing past its edges.
    EXPECT_TRUE(name->hit_test(Point{10, 10}));
    EXPECT_TRUE(name->hit_test(Point{129, 29}));
    EXPECT_FALSE(name->hit_test(Point{130, 20}));
    EXPECT_FALSE(name->hit_test(Point{9, 20}));
}

TEST_F(EditStylusTest, TapAndHoldOffersWhatTheSelectionAllowsAndDoesTheChoice)
{
    platform::testing::MenuScript menus;
    std::vector<MenuItemView> offered;
    const auto choose = [&](UINT id) {
        menus.expect([&offered, id](MenuDriver& menu) {
            offered = menu.items();
            menu.choose(id);
        });
    };
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const MenuItemView& item : offered) {
            if (!item.separator)
                states.push_back(item.enabled);
        }
        return states;
    };
    // The items by their command ids: Cut 1, Copy 2, Paste 3, Delete 4,
    // Select All 5.
    name->set_selection(3, 3);
    choose(5);
    platform::testing::hold(on_screen(at_index(3)));
    ASSERT_EQ(offered.size(), 6u);
    EXPECT_EQ(offered[0].text, u"Cut");
    EXPECT_EQ(offered[1].text, u"Copy");
    EXPECT_EQ(offered[2].text, u"Paste");
    EXPECT_EQ(offered[3].text, u"Delete");
    EXPECT_TRUE(offered[4].separator);
    EXPECT_EQ(offered[5].text, u"Select All");
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, true}));
    EXPECT_EQ(selection(), (std::vector<int>{0, 10}));

    choose(1); // everything selected: Cut
    platform::testing::hold(on_screen(at_index(3)));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(name->get_text(), u"");
    EXPECT_EQ(clipboard_units(), String(u" ab  cd e ") + u'\0');
    EXPECT_EQ(changes.senders.size(), 1u);

    choose(3); // Paste it back
    platform::testing::hold(on_screen(at_index(0)));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(name->get_text(), u" ab  cd e ");

    choose(4); // Delete: gone, and not to the clipboard
    name->set_selection(5, 8);
    platform::testing::hold(on_screen(at_index(6)));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(name->get_text(), u" ab  e ");
    EXPECT_EQ(selection(), (std::vector<int>{5, 5}));
    EXPECT_EQ(clipboard_units(), String(u" ab  cd e ") + u'\0');

    // The Apps key opens the menu at the caret; a read-only field offers
    // only Copy and Select All.
    locked->set_focus();
    locked->set_selection(0, 5);
    settle();
    RECT menu_rect{};
    menus.expect([&](MenuDriver& menu) {
        offered = menu.items();
        menu_rect = platform::user::shown_menu()->screenRect;
        menu.choose(2);
    });
    press(VK_APPS);
    // At the caret, half-way down the text box.
    const POINT caret = on_screen(Point{10 + locked->char_edges()[4], 70 + 10});
    EXPECT_EQ(menu_rect.left, caret.x);
    EXPECT_EQ(menu_rect.top, caret.y);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(clipboard_units(), String(u"fixed") + u'\0');
    EXPECT_EQ(menus.pending(), 0u);
    EXPECT_EQ(locked->get_text(), u"fixed text");
}

TEST_F(EditStylusTest, TheMenuSpeaksTheLanguageAndADismissedMenuChangesNothing)
{
    root.write_file("lang.lng", "menuPaste Einsetzen\nmenuSelectAll Alles markieren\n");
    ASSERT_TRUE(properties->load_language(u"\\lang.lng"));
    platform::testing::MenuScript menus;
    std::vector<String> texts;
    menus.expect([&](MenuDriver& menu) {
        for (const MenuItemView& item : menu.items())
            texts.push_back(item.text);
        menu.dismiss();
    });
    name->set_selection(1, 3);
    platform::testing::hold(on_screen(at_index(2)));
    EXPECT_EQ(texts, (std::vector<String>{u"Cut", u"Copy", u"Einsetzen", u"Delete", String(), u"Alles markieren"}));
    EXPECT_EQ(name->get_text(), u" ab  cd e ");
    EXPECT_EQ(selection(), (std::vector<int>{1, 3}));
    EXPECT_EQ(menus.pending(), 0u);
}

// The menu runs the form's messages while it is open; one of them may
// destroy the field, and whatever was chosen then finds nothing to act on.
TEST_F(EditStylusTest, AFieldDestroyedWhileItsMenuIsOpenIsLeftAlone)
{
    for (const bool by_apps_key : {false, true}) {
        SCOPED_TRACE(by_apps_key ? "the Apps key" : "tap-and-hold");
        close_form();
        open_form();
        name->set_focus();
        name->set_selection(1, 3);
        settle();
        platform::testing::MenuScript menus;
        menus.expect([&](MenuDriver& menu) {
            name.reset();
            menu.choose(1); // Cut
        });
        if (by_apps_key)
            press(VK_APPS);
        else
            platform::testing::hold(on_screen(at_index(2)));
        settle();
        EXPECT_EQ(name, nullptr);
        EXPECT_EQ(menus.pending(), 0u);
        EXPECT_EQ(clipboard_units(), u"<none>");
    }
}

} // namespace
