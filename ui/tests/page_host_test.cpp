// Page sets: which page shows after adding, removing, turning and
// destroying pages (host and pages gone in either order), the list
// button's menu of pages driven through a scripted choice, and the About
// content as a page of a skinned host.
#include "ui/control_list_button.h"
#include "ui/control_page.h"
#include "ui/control_page_host.h"
#include "ui/control_product_page.h"
#include "ui/key_code.h"
#include "ui/menu_item.h"
#include "ui/tests/ui_test_support.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/framework_driver.h"
#include "platform/testing/temp_device_root.h"
#include "platform/testing/ui_driver.h"
#include "platform/user/shell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::testing::MenuDriver;
using platform::testing::MenuScript;
using ui_test::Listener;
using ui_test::Probe;
using ui_test::TestForm;

namespace {

// Counts what the host hears of its pages and its layouts; `on_change`
// runs at each change, as a listener's handler would.
class CountingHost : public ControlPageHost {
public:
    using ControlPageHost::ControlPageHost;
    int changes = 0;
    int layouts = 0;
    std::function<void()> on_change;
    // Counts and runs the hook without passing the call on to ControlPageHost.
    void notify_pages_changed() override
    {
        ++changes;
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (on_change)
            on_change();
    }
    // The call is passed on after counting, so the pages are still laid out as in a plain host.
    void set_rect(Point position, Point size) override
    {
        ++layouts;
        ControlPageHost::set_rect(position, size);
    }
};

// Which of the host's pages have their own visible flag set, as digits.
std::string shown(const ControlPageHost& host)
{
    std::string digits;
    for (std::size_t i = 0; i < host.pages().size(); ++i) {
        // This reads the page's own flag and not is_visible(), so a page of a hidden host still
        // counts. The digit is the page's present index: once an earlier page is removed, the
        // later ones move down by one. It holds for up to ten pages.
        if (host.pages()[i]->own_visible())
            digits += static_cast<char>('0' + i);
    }
    return digits;
}

// An active form with one host of 200 x 100 on it. The tests own the pages, and a page joins the
// host by being constructed and leaves it by being destroyed.
class PageHostTest : public ::testing::Test {
protected:
    PageHostTest()
    {
        form.move_window(Point{0, 26}, Point{240, 268});
        form.set_active(true);
        host->set_design_rect(Point{0, 0}, Point{200, 100});
    }

    std::unique_ptr<ControlPage> add(const char16_t* name)
    {
        return std::make_unique<ControlPage>(host.get(), name, naming_none);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // host goes before its form, the form before its listener, and the session last.
    platform::testing::UiSession session;
    Listener listener;
    TestForm form{nullptr, &listener};
    std::unique_ptr<CountingHost> host = std::make_unique<CountingHost>(&form, u"host", naming_none);
};

TEST_F(PageHostTest, TheFirstPageShowsAndTurningStopsAtBothEnds)
{
    auto p0 = add(u"p0");
    auto p1 = add(u"p1");
    auto p2 = add(u"p2");
    EXPECT_EQ(shown(*host), "0");
    EXPECT_EQ(host->get_panel_container().focused(), p0.get());
    // One notification for each page added, including the two that were added hidden.
    EXPECT_EQ(host->changes, 3);
    EXPECT_EQ(host->visible_page_index(), 0);

    host->show_next_page();
    host->show_next_page();
    EXPECT_EQ(shown(*host), "2");
    EXPECT_TRUE(p2->has_focus());
    // Already on the last page, so a further step stays there and does not wrap round to the
    // first.
    host->show_next_page();
    EXPECT_EQ(shown(*host), "2");

    // Left and Right that the page's controls leave alone turn the page.
    EXPECT_TRUE(p2->on_key_down(key_left, 0));
    // The page claims the release as well as the press, and the two together turn by a single
    // page, from 2 to 1.
    EXPECT_TRUE(p2->on_key_up(key_left, 0));
    EXPECT_EQ(shown(*host), "1");
    EXPECT_TRUE(p1->on_key_down(key_right, 0));
    EXPECT_EQ(shown(*host), "2");
    // A key that does not turn pages is refused on both press and release, so the caller can tell
    // it was not used.
    EXPECT_FALSE(p2->on_key_down(key_up, 0));
    EXPECT_FALSE(p2->on_key_up(key_up, 0));

    host->show_previous_page();
    host->show_previous_page();
    EXPECT_EQ(shown(*host), "0");
    const int changes = host->changes;
    host->show_previous_page();
    EXPECT_EQ(shown(*host), "0");
    // A step that cannot go anywhere is not a change, so the listeners hear nothing of it.
    EXPECT_EQ(host->changes, changes);

    // A page shown by hand hides the others; with none shown, "previous"
    // turns to the last page.
    p1->set_visible(true);
    EXPECT_EQ(shown(*host), "1");
    p1->set_visible(false);
    host->show_previous_page();
    EXPECT_EQ(shown(*host), "2");
}

TEST_F(PageHostTest, RemovingAPageLaysTheHostOutAgainAndShowsTheLastWhenTheShownOneWent)
{
    auto p0 = add(u"p0");
    auto p1 = add(u"p1");
    auto p2 = add(u"p2");
    const int changes = host->changes;
    const int layouts = host->layouts;
    p0.reset(); // the shown page
    EXPECT_EQ(host->page_count(), 2);
    // The indexes have moved: p1 is now 0 and p2 is 1. The digit therefore stands for p2, not for
    // the neighbour of the page that went.
    EXPECT_EQ(shown(*host), "1"); // p2, the last remaining
    EXPECT_TRUE(p2->own_visible());
    EXPECT_GT(host->changes, changes);
    // Exactly one new layout for one removed page.
    EXPECT_EQ(host->layouts, layouts + 1);

    p1.reset(); // hidden: the shown page stays
    EXPECT_EQ(host->pages(), std::vector<ControlPage*>{p2.get()});
    EXPECT_TRUE(p2->own_visible());
    p2.reset();
    // With no pages left the index is -1, and turning in either direction has to cope with an
    // empty set.
    EXPECT_EQ(host->visible_page_index(), -1);
    host->show_next_page();
    host->show_previous_page();
    EXPECT_TRUE(host->get_panel_container().controls().empty());
}

TEST_F(PageHostTest, PagesAndHostMayGoInEitherOrder)
{
    auto p0 = add(u"p0");
    auto p1 = add(u"p1");
    // The timer is running when the host goes, to check that being cut loose also stops it.
    p0->start_timer(1.0);
    Probe inside(&p0->get_panel_container(), u"inside");
    // The host goes first here. It has to clear the pages' pointers to itself, since the pages
    // live on and would otherwise reach for it in their own destructors.
    host.reset();
    EXPECT_EQ(p0->host(), nullptr);
    EXPECT_EQ(p1->host(), nullptr);
    EXPECT_EQ(p0->timer_id(), 0);
    // A page cut loose still takes a caption and goes quietly, with its
    // own controls.
    p1->set_caption(u"later");
    EXPECT_EQ(p1->get_caption(), u"later");
    // Its controls still take its panel's focus; the page has no container
    // left to take the focus in.
    inside.set_focus();
    EXPECT_EQ(p0->get_panel_container().focused(), &inside);
    // Lets time pass so that a timer left running on the loose page would get its chance to fire.
    platform::testing::run_for(2000);
    p1.reset();
    EXPECT_EQ(p0->get_panel_container().controls(), std::vector<Control*>{&inside});
}

TEST_F(PageHostTest, APageDestroyedWhenItIsShownLeavesTheLastRemainingPageShown)
{
    // The host tells its listeners as the page shows; one of them destroys
    // it, by the next page or through the menu of pages.
    for (const bool by_menu : {false, true}) {
        // The pages are local to the round, so the host starts the second round empty again.
        auto p0 = add(u"p0");
        auto p1 = add(u"p1");
        auto p2 = add(u"p2");
        host->on_change = [&] {
            // unique_ptr::reset() clears the pointer before it deletes the page. A change reported
            // while the page is going therefore finds p1 null, and the test for null keeps this
            // handler from touching it a second time.
            if (p1 != nullptr && p1->own_visible())
                p1.reset();
        };
        if (by_menu)
            host->show_page(p1.get());
        else
            host->show_next_page();
        // The handler refers to this round's p1, and the pages leaving at the end of the round can
        // report changes too, so it has to be taken off before they go.
        host->on_change = nullptr;
        EXPECT_EQ(p1, nullptr) << by_menu;
        EXPECT_EQ(host->pages(), (std::vector<ControlPage*>{p0.get(), p2.get()})) << by_menu;
        // p0 and p2 remain, so index 1 is p2, the last one.
        EXPECT_EQ(shown(*host), "1") << by_menu;
    }
}

TEST_F(PageHostTest, ShowingAPageWhileTheHostIsHiddenStillLeavesOnePageShown)
{
    auto p0 = add(u"p0");
    auto p1 = add(u"p1");
    auto p2 = add(u"p2");
    // Hiding the host leaves the pages' own flags as they are, so a turn can still be followed
    // through them.
    host->set_visible(false);
    const int changes = host->changes;
    host->show_next_page();
    EXPECT_EQ(shown(*host), "1");
    EXPECT_GT(host->changes, changes);
    host->set_visible(true);
    // The page turned to while the host was hidden becomes really visible once the host is shown.
    EXPECT_TRUE(p1->is_visible());
    EXPECT_EQ(shown(*host), "1");
}

TEST_F(PageHostTest, PlacedPagesShareOneRectangle)
{
    auto p0 = add(u"p0");
    auto p1 = add(u"p1");
    host->place_pages(Point{5, 6}, Point{70, 80});
    // p1 is hidden and gets the rectangle all the same, so the loop covers pages that are not on
    // show.
    for (const ControlPage* page : host->pages()) {
        EXPECT_EQ(page->position(), (Point{5, 6}));
        EXPECT_EQ(page->size(), (Point{70, 80}));
    }
}

TEST_F(PageHostTest, AListButtonDestroyedWhileItsMenuIsOpenIsLeftAlone)
{
    auto list = std::make_unique<ControlListButton>(&form, u"list", naming_none);
    auto first = std::make_unique<ControlPage>(list.get(), u"first", naming_none);
    auto second = std::make_unique<ControlPage>(list.get(), u"second", naming_none);
    MenuScript menus;
    menus.expect([&](MenuDriver& shown_menu) {
        const auto items = shown_menu.items();
        ASSERT_EQ(items.size(), 2u);
        // This step runs while show_page_menu() is still waiting for the menu. The button is
        // destroyed first and the choice made afterwards, so the call resumes with an answer for
        // an object that is gone.
        list.reset();
        shown_menu.choose(items[1].id);
    });
    // The call needs a plain pointer, because `list` itself is emptied while the call is running.
    ControlListButton* const opened = list.get();
    opened->show_page_menu();
    EXPECT_EQ(list, nullptr);
    // Nothing pending means the scripted step did run; without this check a menu that never opened
    // would pass as well.
    EXPECT_EQ(menus.pending(), 0u);
    EXPECT_EQ(second->host(), nullptr);
}

// Adds a list button to the same form. Pages made by the tests are locals and so go before the
// list they belong to.
class ListButtonTest : public PageHostTest {
protected:
    ListButtonTest() { list.list_button().set_design_rect(Point{10, 20}, Point{30, 15}); }

    std::unique_ptr<ControlPage> add_to_list(const char16_t* name, const char16_t* caption)
    {
        auto page = std::make_unique<ControlPage>(&list, name, naming_none);
        page->set_caption(caption);
        return page;
    }

    ControlListButton list{&form, u"list", naming_none};
};

TEST_F(ListButtonTest, TheMenuOffersThePagesByIndexAndTheChoiceShowsOne)
{
    list.set_design_rect(Point{0, 0}, Point{200, 100});
    auto first = add_to_list(u"first", u"First");
    auto second = add_to_list(u"second", u"Second");
    EXPECT_EQ(list.list_button().z_order(), 1000000);
    EXPECT_EQ(first->size(), (Point{200, 100})); // every page over the whole list

    const MenuItem menu = list.page_menu();
    EXPECT_EQ(menu.id, u"menuPopup");
    EXPECT_EQ(menu.text, u"&Create New...");
    // An entry's id is the page's index written as text, and the entry of the page on show is
    // checked.
    EXPECT_EQ(ui_test::menu_entries(menu), (std::vector<std::string>{"0 First checked", "1 Second"}));

    MenuScript menus;
    menus.expect([](MenuDriver& shown_menu) {
        const auto items = shown_menu.items();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].text, u"Second");
        shown_menu.choose(items[1].id);
    });
    // The second menu is closed without a choice, which must leave the page from the first choice
    // on show.
    menus.expect([](MenuDriver& shown_menu) { shown_menu.dismiss(); });
    list.list_button().click_at_centre();
    EXPECT_EQ(shown(list), "1");
    list.list_button().click_at_centre();
    EXPECT_EQ(shown(list), "1");
    EXPECT_EQ(menus.pending(), 0u);

    // Names that are no page's index show nothing; a name without a number
    // reads as 0.
    for (const char16_t* name : {u"2", u"-1", u"99999999999"}) {
        // With two pages, 2 is one past the end and -1 is before the start, while the last number
        // does not fit in 32 bits.
        list.show_page_named(name);
        EXPECT_EQ(shown(list), "1") << ui_test::narrow(name);
    }
    for (const char16_t* name : {u"0", u"none"}) {
        // Starts from page 1, so that ending at page 0 proves the name was acted on.
        list.show_page_named(u"1");
        list.show_page_named(name);
        EXPECT_EQ(shown(list), "0") << ui_test::narrow(name);
    }

    // Clicks of other controls go on to the list's container.
    Probe other(&list.get_panel_container(), u"other");
    // The clicks on the list button above may have left events behind, and the check below
    // compares the whole list.
    listener.events.clear();
    other.on_click(&other, 3);
    EXPECT_EQ(listener.events, std::vector<std::string>{"click 3"});
}

// The templates form a chain: List in Outer names the form Pages, where the list's button and the
// About page are placed, and About in turn names AboutPage, which lays out the product panel. The
// page's caption stands in Pages, at the place where the page is used.
const char* const skin_text = R"(skin Pages
resolution 240 320

form Outer
    point Size 240 268
    control List
        string FormTemplate Pages
        point Size 240 200
    end
end

form Pages
    point Size 240 200
    control btnList
        point Position 200 0
        point Size 40 20
    end
    control About
        string FormTemplate AboutPage
        string Text "About us"
    end
end

form AboutPage
    point Size 240 200
    control frmProduct
        point Size 240 20
    end
    control frmLOGO
        point Position 10 30
        point Size 100 50
    end
    control btnLOGO
        point Position 10 30
        point Size 100 50
    end
    control btnTARQ
        point Position 10 100
        point Size 100 20
    end
end
)";

// Sets up a device folder with a compiled skin and a language file, and records the addresses
// handed to the browser. `opened` is declared before the saved opener, so it exists by the time
// the recording opener is installed.
class SkinnedPagesTest : public LoggingTest {
protected:
    SkinnedPagesTest()
        : previous_opener_(platform::user::set_url_opener([this](const std::string& url) {
              opened.push_back(url);
              return true;
          }))
    {
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        root.write_file("english.lng", "TARQ_URL https://maker.example.org/\n");
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        EXPECT_TRUE(properties->load_language(u"\\english.lng"));
        form.move_window(Point{0, 26}, Point{240, 268});
    }
    // The recording opener points into this object, so the previous one must be back before the
    // members are destroyed.
    ~SkinnedPagesTest() override { platform::user::set_url_opener(previous_opener_); }

    platform::testing::UiSession session;
    platform::testing::TempDeviceRoot root;
    std::unique_ptr<Properties> properties;
    Listener listener;
    TestForm form{nullptr, &listener};
    std::vector<std::string> opened;

private:
    platform::user::UrlOpener previous_opener_;
};

TEST_F(SkinnedPagesTest, TheAboutPageTakesItsCaptionFromTheSkinAndOpensTheMakersLink)
{
    Container outer(&form, properties.get(), u"Outer", naming_by_form, &listener);
    ControlListButton list(&outer, u"List", naming_by_form);
    // The rest relies on the Pages template, so there is no use in going on without it.
    ASSERT_EQ(list.template_name(), u"Pages");
    EXPECT_EQ(list.list_button().position(), (Point{200, 0}));
    ControlProductPage about(&list, properties.get(), u"About", u"Pelmora");
    EXPECT_EQ(about.get_caption(), u"About us");
    EXPECT_EQ(about.template_name(), u"AboutPage");
    EXPECT_EQ(about.product_panel().title().text(), u"Pelmora");
    EXPECT_EQ(list.page_menu().children[0].text, u"About us");

    // One click has two effects to check: the address from the language file goes to the browser,
    // and the click still travels up to the outer listener.
    about.product_panel().maker_link().click_at_centre();
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example.org/"});
    // back() on an empty vector is undefined, so the test has to stop here if no event came.
    ASSERT_FALSE(listener.events.empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // event begins with "click ", whatever number follows.
    EXPECT_EQ(listener.events.back().rfind("click ", 0), 0u);
}

} // namespace
