// The tab control on a skin whose header fonts are measured here: scroll
// buttons only for captions wider than the tab, stretched columns that
// fill the header, the max and min buttons scrolling by half the header,
// the header following the page shown (also after pages went), and the
// smartphone's menu of pages in place of the header.
#include "ui/control_page.h"
#include "ui/control_tab.h"
#include "ui/menu_item.h"
#include "ui/tests/ui_test_support.h"

#include "skin/canvas.h"
#include "skin/canvas_impl.h"
#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/device_kind.h"
#include "platform/testing/pixel_picture.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/ui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using ui_test::TestForm;

namespace {

// Also hears the header's taps that the tab passes on.
class Listener : public ui_test::Listener {
public:
    void on_cell_pressed(Control*, ArgumentWord) override { events.push_back("cell pressed"); }
};

const char* const skin_text = R"(skin Tabs
resolution 240 320

form Tabs
    point Size 240 268
    control Tab
        string KindGrid TabHeader
        string KindMin TabMin
        string KindMax TabMax
        integer HeaderHeight 20
        integer ButtonWidth 10
        integer TextBorder 2
        point Position 10 30
        point Size 100 80
    end
    control Bottom
        string KindGrid TabHeader
        string KindMin TabMin
        string KindMax TabMax
        integer HeaderHeight 20
        string Orientation BOTTOM
        point Position 10 30
        point Size 100 80
    end
end

kind TabHeader
    font ItemNormal "12 0 0 0 Tahoma"
    font ItemSelection "12 1 0 0 Tahoma"
end

kind TabMin
end

kind TabMax
end
)";

class TabTest : public LoggingTest {
protected:
    TabTest()
    {
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        form.move_window(Point{0, 26}, Point{240, 268});
        outer = std::make_unique<Container>(&form, properties.get(), u"Tabs", naming_by_form, &listener);
    }

    std::unique_ptr<ControlTab> make_tab(const char16_t* name = u"Tab")
    {
        return std::make_unique<ControlTab>(outer.get(), name, naming_by_form);
    }
    void add_pages(ControlTab& tab, const std::vector<const char16_t*>& captions)
    {
        for (const char16_t* caption : captions) {
            String name = u"page";
            name += static_cast<char16_t>(u'0' + pages.size());
            pages.push_back(std::make_unique<ControlPage>(&tab, name, naming_none));
            pages.back()->set_caption(caption);
        }
        tab.reapply_rect();
    }
    // The width of a caption of `count` letters M: the widest of the
    // header's fonts (the bold one) advances the same for every M.
    std::int32_t m_width(ControlTab& tab, int count) const
    {
        return tab.header().cell_look(true, false).font.text_extent(u"M").x * count;
    }

    platform::testing::UiSession session;
    platform::testing::TempDeviceRoot root;
    std::unique_ptr<Properties> properties;
    Listener listener;
    TestForm form{nullptr, &listener};
    std::unique_ptr<Container> outer;
    std::vector<std::unique_ptr<ControlPage>> pages;
};

TEST_F(TabTest, CaptionsWiderThanTheTabShowBothScrollButtons)
{
    auto tab = make_tab();
    ASSERT_EQ(tab->header_height(), 20);
    const std::int32_t bold = m_width(*tab, 1);
    ASSERT_GT(bold, tab->header().cell_look(false, false).font.text_extent(u"M").x);
    add_pages(*tab, {u"MMMM", u"MMMMMM", u"MMMMM"});
    // The widest font counts, with the border on both sides.
    EXPECT_EQ(tab->header().column_widths, (std::vector<std::int32_t>{4 * bold + 4, 6 * bold + 4, 5 * bold + 4}));
    ASSERT_GT(15 * bold + 12, 100);
    EXPECT_EQ(tab->min_button().size(), (Point{10, 20}));
    EXPECT_EQ(tab->max_button().size(), (Point{10, 20}));
    EXPECT_EQ(tab->min_button().position(), (Point{10 + 80, 30}));
    EXPECT_EQ(tab->max_button().position(), (Point{10 + 90, 30}));
    EXPECT_EQ(tab->header().position(), (Point{10, 30}));
    EXPECT_EQ(tab->header().size(), (Point{80, 20}));
    for (const auto& page : pages) {
        EXPECT_EQ(page->position(), (Point{10, 50}));
        EXPECT_EQ(page->size(), (Point{100, 60}));
    }
}

TEST_F(TabTest, FittingCaptionsLeaveTheButtonsWithoutWidthAndStretchingFillsTheHeader)
{
    auto tab = make_tab();
    add_pages(*tab, {u"M", u"MM", u"M"});
    EXPECT_EQ(tab->min_button().size().x, 0);
    EXPECT_EQ(tab->max_button().size().x, 0);
    EXPECT_EQ(tab->header().size(), (Point{100, 20}));
    const std::vector<std::int32_t>& widths = tab->header().column_widths;
    EXPECT_LT(std::accumulate(widths.begin(), widths.end(), 0), 100);

    tab->set_stretch();
    tab->reapply_rect();
    EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), 100);
    EXPECT_EQ(tab->header().column_edges().back(), 100);

    auto bottom = make_tab(u"Bottom");
    EXPECT_TRUE(bottom->header_at_bottom());
    EXPECT_EQ(bottom->header().position(), (Point{10, 90}));
}

TEST_F(TabTest, TheScrollButtonsMoveTheHeaderByHalfItsWidthAndStopAtTheEnds)
{
    auto tab = make_tab();
    add_pages(*tab, {u"MMMMMM", u"MMMMMM", u"MMMMMM", u"MMMMMM"});
    const std::int32_t total = tab->header().column_edges().back();
    const std::int32_t width = tab->header().painter().size().x;
    ASSERT_EQ(width, 80);
    ASSERT_GT(total, 2 * width);
    std::vector<int> values;
    const int end = total - width;
    const int clicks = end / 40 + 2; // the last ones at the end
    for (int i = 0; i < clicks; ++i) {
        tab->max_button().click_at_centre();
        values.push_back(tab->header().horizontal_value());
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], std::min<int>(40 * static_cast<int>(i + 1), end)) << i;
    tab->min_button().click_at_centre();
    EXPECT_EQ(tab->header().horizontal_value(), end - 40);
    for (int i = 0; i < 10; ++i)
        tab->min_button().click_at_centre();
    EXPECT_EQ(tab->header().horizontal_value(), 0);

    // The caption of the page shown scrolls into view: its start, as each
    // caption is wider than the header.
    ASSERT_GT(tab->header().column_edges()[1], width);
    for (int i = 0; i < 3; ++i)
        tab->show_next_page();
    EXPECT_EQ(tab->header().horizontal_value(), tab->header().column_edges()[3]);
    tab->show_page(pages[1].get());
    EXPECT_EQ(tab->header().horizontal_value(), tab->header().column_edges()[1]);
    // The buttons' clicks stay in the tab; other controls' go on.
    EXPECT_TRUE(listener.events.empty() || listener.events.back().rfind("click", 0) != 0);
    ui_test::Probe other(&pages[0]->get_panel_container(), u"other");
    other.on_click(&other, 3);
    EXPECT_EQ(listener.events.back(), "click 3");
}

TEST_F(TabTest, TheHeaderFollowsThePageShownAndSurvivesPagesGoing)
{
    auto tab = make_tab();
    add_pages(*tab, {u"A", u"B", u"C"});
    ASSERT_EQ(tab->header().size().x, 100); // no scrolling
    EXPECT_EQ(tab->header().selected_column(), 0);
    tab->show_next_page();
    EXPECT_EQ(tab->header().selected_column(), 1);

    // Selecting a column shows its page.
    tab->header().select(2);
    EXPECT_TRUE(pages[2]->own_visible());
    EXPECT_FALSE(pages[1]->own_visible());

    // A tap on a caption shows its page and gives it the focus.
    const Point on_first{10 + tab->header().column_edges()[0] + 2, 35};
    tab->on_pointer_down(on_first, 0);
    tab->on_pointer_up(on_first, 0);
    EXPECT_TRUE(pages[0]->own_visible());
    EXPECT_EQ(tab->get_panel_container().focused(), pages[0].get());
    const Point on_third{10 + tab->header().column_edges()[2] + 2, 35};
    listener.events.clear();
    tab->on_pointer_down(on_third, 0);
    tab->on_pointer_up(on_third, 0);
    EXPECT_TRUE(pages[2]->own_visible());
    EXPECT_EQ(tab->header().selected_column(), 2);
    EXPECT_EQ(tab->get_panel_container().focused(), pages[2].get());
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "cell pressed"), 1);

    // A command naming a page shows it; other commands go on.
    tab->on_command(u"page0");
    EXPECT_TRUE(pages[0]->own_visible());
    EXPECT_EQ(tab->header().selected_column(), 0);
    tab->on_command(u"other");
    EXPECT_EQ(listener.events.back(), "command other");

    // Pages going, hidden or shown, leave a header that paints.
    platform::testing::TestCanvas target(240, 268);
    Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{240, 268}));
    pages[2].reset();
    tab->paint(canvas, Point{0, 0}, Point{240, 268});
    pages[0].reset();
    EXPECT_TRUE(pages[1]->own_visible());
    EXPECT_EQ(tab->header().selected_column(), 0);
    tab->paint(canvas, Point{0, 0}, Point{240, 268});
    pages[1].reset();
    EXPECT_EQ(tab->page_count(), 0);
    tab->paint(canvas, Point{0, 0}, Point{240, 268});
    EXPECT_EQ(tab->header().column_edges().size(), 1u);
}

TEST_F(TabTest, OnASmartphoneTheFormsMenuOffersThePagesInPlaceOfTheHeader)
{
    platform::testing::set_smartphone(true);
    auto tab = make_tab();
    add_pages(*tab, {u"One", u"Two"});
    EXPECT_FALSE(tab->header_visible());
    EXPECT_FALSE(tab->header().own_visible());
    EXPECT_FALSE(tab->min_button().own_visible());
    for (const auto& page : pages) {
        EXPECT_EQ(page->position(), (Point{10, 30}));
        EXPECT_EQ(page->size(), (Point{100, 80}));
    }
    EXPECT_EQ(form.menu_providers().providers(), std::vector<MenuProvider*>{tab.get()});
    EXPECT_EQ(tab->get_tag(), u"#smartphone_tab#");
    EXPECT_EQ(tab->get_priority(), -10);
    EXPECT_TRUE(tab->is_popup());

    MenuItem menu;
    form.menu_providers().build_menu_menu(menu);
    ASSERT_EQ(ui_test::menu_entries(menu), (std::vector<std::string>{"page0 One checked", "page1 Two"}));
    ASSERT_EQ(menu.children[1].target, tab.get());
    menu.children[1].target->on_command(menu.children[1].id);
    EXPECT_TRUE(pages[1]->own_visible());

    // The header back: the menu goes.
    tab->set_header_visible(true);
    EXPECT_TRUE(form.menu_providers().providers().empty());
    EXPECT_EQ(pages[0]->position(), (Point{10, 50}));
    tab->set_header_visible(false);
    pages.clear();
    tab.reset();
    EXPECT_TRUE(form.menu_providers().providers().empty());

    // A tab that goes before its pages leaves the menu too, and its pages
    // go quietly afterwards.
    auto first = make_tab();
    add_pages(*first, {u"Three"});
    ASSERT_EQ(form.menu_providers().providers(), std::vector<MenuProvider*>{first.get()});
    first.reset();
    EXPECT_TRUE(form.menu_providers().providers().empty());
    pages.clear();
}

} // namespace
