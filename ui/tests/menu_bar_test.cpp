// A form's menu bar on the platform's shell menu bar: the buttons its
// providers give, popups filled as they open, commands routed to the
// items' targets, the soft keys, the toolbar ids, and the module without
// the bar's resources.
#include "ui/control_menu_main.h"
#include "ui/form_window.h"
#include "ui/menu_item.h"
#include "ui/menu_manager_pocket.h"
#include "ui/menu_provider.h"
#include "ui/menu_provider_list.h"
#include "ui/popup_menus.h"
#include "ui/tests/ui_test_support.h"

#include "runtime/fatal_error.h"
#include "runtime/tests/log_test_support.h"

#include "platform/framework/resources.h"
#include "platform/framework/shell_menu_bar.h"
#include "platform/testing/device_kind.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/menu_bars.h"
#include "platform/user/screen_layout.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <memory>

using platform::framework::MenuBarButton;
using platform::testing::MenuDriver;
using platform::testing::MenuScript;
using ui_test::TestForm;

namespace {

// The bar's resources as a module using the library carries them: the
// toolbars of both modes, 16-pixel images (four) and 32-pixel ones (two).
std::shared_ptr<const platform::framework::ResourceTable> menu_bar_resources()
{
    // Both bitmap names load the same image, because the loader passed to the parser ignores the
    // name it is asked for.
    std::string script = "bitmap 115 \"16.bmp\"\nbitmap 125 \"32.bmp\"\n";
    // These toolbars have no buttons of their own, so what a test sees on such a bar comes from
    // its providers.
    for (int id : {117, 118, 119, 120, 121})
        script += "toolbar " + std::to_string(id) + " bitmap 115 size 16 16\nend\n";
    // The second mode's toolbars carry exactly two buttons, and the soft-key test finds two on its
    // bar although it adds three providers.
    for (int id : {1117, 1118, 1119, 1120, 1121})
        script += "toolbar " + std::to_string(id) + " bitmap 115 size 16 16\n  button 40000\n  button 40001\nend\n";
    auto table = std::make_shared<platform::framework::ResourceTable>();
    std::string error;
    // An EXPECT rather than an ASSERT, since a fatal assertion cannot be used in a function that
    // returns a value. After a parse error the test is marked failed, but the table is still
    // returned.
    EXPECT_TRUE(platform::framework::parse_resource_script(
        script, [](const std::string&) { return std::optional(framework_test::tool_images_bmp()); }, *table, error))
        << error;
    // 64 x 16 serves as two 32-pixel images as well.
    return table;
}

// Records the commands and menu updates that reach it; fills a popup's
// children as it opens.
class Target : public ControlListener {
public:
    std::vector<std::string> commands;
    std::vector<MenuItem> children;
    void on_command(const String& command) override { commands.push_back(ui_test::narrow(command)); }
    // Appends without clearing, so an item that arrived with children would keep them in front.
    // With the list left empty, the popup gets nothing from here.
    void on_update_menu_item(MenuItem& item) override
    {
        for (const MenuItem& child : children)
            item.children.append(child);
    }
};

// Gives fixed answers. The item is held by value, so a test that changes its own MenuItem after
// construction does not change what the provider fills in.
class Provider : public MenuProvider {
public:
    Provider(MenuItem item, bool popup, int priority, const String& tag = String())
        : item_(std::move(item)), popup_(popup), priority_(priority), tag_(tag)
    {}
    void fill(MenuItem& item) override { item = item_; }
    bool is_popup() override { return popup_; }
    String get_tag() override { return tag_; }
    int get_priority() override { return priority_; }

private:
    MenuItem item_;
    bool popup_;
    int priority_;
    String tag_;
};

// The target is kept as a plain pointer, so it has to outlive the item. Passing null makes an item
// whose choice has nobody to tell.
MenuItem item(const char16_t* id, const char16_t* text, ControlListener* target)
{
    MenuItem made(id, text);
    made.target = target;
    return made;
}

// Any message that the form window passes on runs the bar's update.
void let_the_bar_update(Form& form)
{
    // Posted rather than sent, so the message goes through the queue and is dispatched by the pump
    // below. Tests call this before they read the bar, as the bar is not up to date until then.
    PostMessageW(form.hwnd(), WM_NULL, 0, 0);
    platform::testing::pump_messages();
}

POINT on_screen(const MenuBarButton& button)
{
    // The middle of the button across, at a fixed 13 pixels below the bar's top. A button from 40
    // to 80 is tapped at x = 60. The rectangle's top and bottom are not used.
    return POINT{(button.rect.left + button.rect.right) / 2, platform::user::kMenuBarTop + 13};
}

class MenuBarTest : public LoggingTest {
protected:
    // The session member is declared before previous_, so it is already running when the resources
    // are swapped in. The destructor's body puts the old table back before either member goes.
    MenuBarTest() : previous_(platform::framework::install_resources(menu_bar_resources())) { set_log_switch(1); }
    ~MenuBarTest() override { platform::framework::install_resources(previous_); }

    static MenuManagerImplPocket& manager_of(Form& form)
    {
        // The cast is to a reference, so a form with another kind of manager throws std::bad_cast
        // instead of yielding a null pointer.
        return dynamic_cast<MenuManagerImplPocket&>(form.window()->menu_manager());
    }
    String log_text()
    {
        // Flushed first so that lines the log still holds are in the file when it is read.
        get_log().flush();
        return log_file_text();
    }

    platform::testing::UiSession session;

private:
    std::shared_ptr<const platform::framework::ResourceTable> previous_;
};

TEST_F(MenuBarTest, ProvidersBecomeButtonsAndCommandsReachTheirItemsTargets)
{
    TestForm form;
    Target target;
    MenuItem go = item(u"go", u"&Go", &target);
    go.image_index = 1;
    go.separator_after = true;
    MenuItem last = item(u"last", u"Last", &target);
    last.separator_after = true; // the last button: no separator after it
    Provider file(item(u"file", u"File", &target), true, 1);
    Provider goes(go, false, 2);
    Provider untargeted(MenuItem(u"nobody", u"Nobody"), false, 3);
    Provider lasts(last, false, 4);
    // Added as priorities 4, 1, 2, 3, while the buttons are expected as 1, 2, 3, 4. The bar's
    // order therefore has to come from the priority and not from the order of adding.
    form.menu_providers().add(&lasts);
    form.menu_providers().add(&file);
    form.menu_providers().add(&goes);
    form.menu_providers().add(&untargeted);
    ControlMenuMainImpl menu_main(&form, u"MenuMain", naming_none);
    let_the_bar_update(form);

    MenuManagerImplPocket& manager = manager_of(form);
    ASSERT_NE(manager.bar(), nullptr);
    EXPECT_EQ(manager.toolbar_id(), 121);
    EXPECT_EQ(platform::user::shown_menu_bar_window(), form.hwnd());
    const std::vector<MenuBarButton> buttons = platform::framework::menu_bar_buttons(manager.bar());
    // Four providers and one separator, the one after Go. The separator asked for by Last would be
    // a sixth button and is dropped.
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0].command, 100);
    EXPECT_EQ(buttons[0].style, 0x98); // a popup with a caption
    EXPECT_EQ(buttons[0].text, u"File");
    EXPECT_EQ(buttons[1].command, 101);
    EXPECT_EQ(buttons[1].text, u"Go"); // the mnemonic's '&' is gone
    EXPECT_EQ(buttons[1].image, 1);    // the first image of the bar's bitmap is 0
    EXPECT_EQ(buttons[2].style, TBSTYLE_SEP);
    // The separator takes no command id: Go is 101 and the next real button is 102, though it
    // stands at index 3.
    EXPECT_EQ(buttons[3].command, 102);
    EXPECT_EQ(buttons[4].command, 103);
    EXPECT_EQ(buttons[4].text, u"Last");
    // One past the highest id in use, not a number of items: the four providers hold 100 to 103.
    EXPECT_EQ(manager.command_count(), 104);

    platform::testing::tap(on_screen(buttons[1]));
    SendMessageW(form.hwnd(), WM_COMMAND, 99, 0);  // not the bar's
    SendMessageW(form.hwnd(), WM_COMMAND, 100, 0); // the first provider's item
    SendMessageW(form.hwnd(), WM_COMMAND, 102, 0); // no target: nobody to tell
    SendMessageW(form.hwnd(), WM_COMMAND, 104, 0); // beyond the table
    // The tap gives "go" and the message with 100 gives "file". The ids 99, 102 and 104 leave no
    // trace.
    EXPECT_EQ(target.commands, (std::vector<std::string>{"go", "file"}));

    // The popup is filled by its target as it opens; its items' ids follow
    // the toolbar's.
    MenuItem open = item(u"open", u"Open", &target);
    open.hint = u"Ctrl+O";
    MenuItem grayed = item(u"grayed", u"Grayed", &target);
    grayed.enabled = false;
    grayed.check_mark = true;
    grayed.separator_after = true; // last of its level: no separator
    target.children = {open, grayed};
    MenuScript menus;
    // The script is set before the tap because it runs while the popup is open, and the command it
    // chooses has already arrived when the tap returns.
    menus.expect([](MenuDriver& menu) {
        const auto items = menu.items();
        ASSERT_EQ(items.size(), 2u);
        // The bar's buttons used 100 to 103, so the popup's first item gets 104.
        EXPECT_EQ(items[0].id, 104u);
        EXPECT_EQ(items[0].text, u"Open\tCtrl+O");
        EXPECT_FALSE(items[1].enabled);
        EXPECT_TRUE(items[1].checked);
        menu.choose(104);
    });
    platform::testing::tap(on_screen(buttons[0]));
    EXPECT_EQ(target.commands.back(), "open");
    // Shows that the popup did open. Had it not, the expectations inside the script would never
    // have run.
    EXPECT_EQ(menus.pending(), 0u);

    // A rebuilt bar makes its popups afresh and lets the old ones go.
    HMENU popup = reinterpret_cast<HMENU>(buttons[0].data);
    // The button's data holds its popup's handle. It is taken from the list read before the
    // rebuild, so that the old menu can be looked for afterwards.
    ASSERT_TRUE(IsMenu(popup));
    form.refresh_menu();
    let_the_bar_update(form);
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_EQ(platform::framework::menu_bar_buttons(manager.bar()).size(), 5u);
}

TEST_F(MenuBarTest, AProviderGoneSinceTheBarWasBuiltOpensNoPopup)
{
    TestForm form;
    Target target;
    Provider first(item(u"a", u"A", &target), true, 1);
    Provider second(item(u"b", u"B", &target), true, 2);
    form.menu_providers().add(&first);
    form.menu_providers().add(&second);
    ControlMenuMainImpl menu_main(&form, u"MenuMain", naming_none);
    let_the_bar_update(form);
    MenuManagerImplPocket& manager = manager_of(form);
    const std::vector<MenuBarButton> buttons = platform::framework::menu_bar_buttons(manager.bar());
    // No messages are pumped after this, so the bar still has two buttons while the list has one
    // provider.
    form.menu_providers().remove(&second);
    // Straight to the manager, before the bar is rebuilt: the position the
    // button stood for is no provider any more.
    HMENU popup = CreatePopupMenu();
    // A marker entry: if the manager emptied the menu before looking up the provider, the count
    // below would be 0.
    AppendMenuW(popup, MF_STRING, 1, u"Stale");
    // The low word names the button by its command: 101 is the first command, 100, plus position
    // 1. With one provider left, only position 0 exists.
    manager.on_init_popup(form, popup, MAKELPARAM(101, 0));
    EXPECT_EQ(GetMenuItemCount(popup), 1); // left as it was
    DestroyMenu(popup);
}

TEST_F(MenuBarTest, AModuleWithoutTheBarsResourcesLeavesTheFormWithoutABar)
{
    // Replaces the fixture's table with an empty one for this test. The fixture's destructor still
    // restores the table from before the test.
    platform::framework::install_resources(std::make_shared<platform::framework::ResourceTable>());
    {
        // The inner block ends the form and its bar before the log is read, since the line about
        // the returned id is written on destruction.
        TestForm form;
        Target target;
        Provider provider(item(u"a", u"A", &target), false, 1);
        form.menu_providers().add(&provider);
        ControlMenuMainImpl menu_main(&form, u"MenuMain", naming_none);
        let_the_bar_update(form);
        form.refresh_menu();
        let_the_bar_update(form);
        EXPECT_EQ(manager_of(form).bar(), nullptr);
        EXPECT_EQ(manager_of(form).toolbar_id(), 121); // one id, kept from the first build
        EXPECT_EQ(platform::user::shown_menu_bar_window(), nullptr);
        // The provider is declared after the form and is destroyed before it, so it is taken off
        // the form's list while both still exist.
        form.menu_providers().remove(&provider);
    }
    const String log = log_text();
    const String build = u"MenuManagerImplPocket::build() creating 121\nERROR: SHCreateMenuBar failed\n";
    // The second search starts one character past the first match, so it succeeds only if the
    // whole build message was logged twice.
    const std::size_t first = log.find(build);
    ASSERT_NE(first, String::npos);
    EXPECT_NE(log.find(build, first + 1), String::npos); // tried again with the same id
    EXPECT_NE(log.find(u"~MenuManagerImplPocket() returning id121\n"), String::npos);
}

TEST_F(MenuBarTest, TheImagesFollowTheScreensDensity)
{
    // Both cases ask for image index 3. With four images, 0 to 3, it is the last valid one; with
    // two, only 0 and 1 exist and the request is refused.
    struct Case {
        int dpi;
        const char16_t* expected;
    } cases[] = {
        {96, u"Using bitmap with wince_bug_resource_id=3\n"},                        // 115: four 16-pixel images
        {192, u"ERROR: invalid toolbar image requested. wince_bug_resource_id=3\n"}, // 125: two of 32
    };
    for (const Case& c : cases) {
        // Set before the form and its bar are made, so that the bar picks its bitmap for this
        // density. The two expected texts differ, so a line left in the log by the first case
        // cannot satisfy the second.
        platform::testing::set_screen_dpi(c.dpi);
        TestForm form;
        Target target;
        MenuItem imaged = item(u"a", u"A", &target);
        imaged.image_index = 3;
        Provider provider(imaged, false, 1);
        form.menu_providers().add(&provider);
        ControlMenuMainImpl menu_main(&form, u"MenuMain", naming_none);
        let_the_bar_update(form);
        EXPECT_NE(log_text().find(c.expected), String::npos) << c.dpi;
        form.menu_providers().remove(&provider);
    }
}

TEST_F(MenuBarTest, TheSixthBarOfAModeIsAFatalReport)
{
    // The statement runs in a child process, so the five ids taken there are not missing from this
    // process afterwards.
    EXPECT_EXIT(
        {
            std::vector<std::unique_ptr<TestForm>> forms;
            std::vector<std::unique_ptr<ControlMenuMainImpl>> bars;
            for (int i = 0; i < 6; ++i) {
                forms.push_back(std::make_unique<TestForm>(nullptr, nullptr, u"Form" + String(1, u'0' + i)));
                // The bars are kept in a vector because a destroyed bar gives its id back, and the
                // sixth would then find one free. The ids run out only if all five stay alive.
                bars.push_back(std::make_unique<ControlMenuMainImpl>(forms.back().get(), u"MenuMain", naming_none));
                let_the_bar_update(*forms.back());
            }
        },
        testing::ExitedWithCode(fatal_error_exit_code),
        "Gluck: Add more tolbar ids to the resource file! :\\) @ ControlMenuMainImpl");
}

TEST_F(MenuBarTest, SoftKeysMergeTheirTaggedProviders)
{
    // Chosen before the form is made, so that its bar is built with the soft keys' toolbar ids, of
    // which 1121 is taken first.
    platform::testing::set_smartphone(true);
    TestForm form;
    Target target;
    // The tags decide the soft key: this one goes to the first key, while the untagged provider
    // and the one tagged for the menu share the second.
    Provider ok(item(u"done", u"Done", &target), false, 1, u"#smartphone_ok#");
    Provider first(item(u"first", u"First", &target), false, 2);
    Provider second(item(u"second", u"Second", &target), false, 3, u"#smartphone_menu#");
    form.menu_providers().add(&ok);
    form.menu_providers().add(&first);
    form.menu_providers().add(&second);
    ControlMenuMainImpl menu_main(&form, u"MenuMain", naming_none);
    let_the_bar_update(form);

    MenuManagerImplPocket& manager = manager_of(form);
    EXPECT_EQ(manager.toolbar_id(), 1121);
    const std::vector<MenuBarButton> buttons = platform::framework::menu_bar_buttons(manager.bar());
    ASSERT_EQ(buttons.size(), 2u);
    // One OK item: the soft key is that item and runs its command itself.
    EXPECT_EQ(buttons[0].text, u"Done");
    EXPECT_FALSE(buttons[0].style & TBSTYLE_DROPDOWN);
    EXPECT_EQ(buttons[1].text, u"Menu");
    EXPECT_TRUE(buttons[1].style & TBSTYLE_DROPDOWN);
    platform::testing::tap(on_screen(buttons[0]));
    EXPECT_EQ(target.commands, std::vector<std::string>{"done"});

    MenuScript menus;
    menus.expect([](MenuDriver& menu) {
        const auto items = menu.items();
        ASSERT_EQ(items.size(), 2u);
        // Merged items keep the order of their priorities, 2 before 3, whether tagged or not.
        EXPECT_EQ(items[0].text, u"First");
        EXPECT_EQ(items[1].text, u"Second");
        menu.choose(items[1].id);
    });
    platform::testing::tap(on_screen(buttons[1]));
    EXPECT_EQ(target.commands.back(), "second");
}

TEST_F(MenuBarTest, ContextMenusAnswerTheChosenIdAndRefuseUnknownAlignments)
{
    TestForm form;
    // Puts the form's left edge at x = 0, so the menu asked for at x = 10 is expected at 10 on the
    // screen too.
    form.move_window(Point{0, 26}, Point{240, 268});
    Target target;
    MenuItem menu(u"", u"");
    menu.children.append(item(u"first", u"First", &target));
    menu.children.append(item(u"second", u"Second", nullptr));
    MenuScript menus;
    // Two scripts for four calls: only the first two calls below may open a menu. Choosing id 1
    // answers the first child.
    menus.expect([](MenuDriver& shown) {
        EXPECT_EQ(platform::user::shown_menu()->screenRect.left, 10);
        shown.choose(1);
    });
    menus.expect([](MenuDriver& shown) { shown.dismiss(); });
    ControlListener* chosen = nullptr;
    EXPECT_EQ(show_context_menu(form, menu, Point{10, 20}, 0, 0, &chosen), u"first");
    EXPECT_EQ(chosen, &target);
    EXPECT_EQ(show_context_menu(form, menu, Point{10, 20}, 0, 0, &chosen), u"");
    // The pointer still held the first call's target, so a dismissed menu has to reset it and not
    // merely leave it alone.
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(show_context_menu(form, menu, Point{10, 20}, 3, 0, &chosen), u""); // no menu shows
    // The other alignment is refused as well, here with a null place for the target, so the
    // refusal has to manage without one.
    EXPECT_EQ(show_context_menu(form, menu, Point{10, 20}, 0, -1, nullptr), u"");
    EXPECT_TRUE(target.commands.empty()); // the caller acts on the answer
    EXPECT_EQ(menus.pending(), 0u);
}

} // namespace
