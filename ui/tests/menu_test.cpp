// Menu items, their checked children, and the merging of the providers'
// trees into a form's menus.
#include "ui/menu_item.h"
#include "ui/menu_provider.h"
#include "ui/menu_provider_list.h"

#include "ui/control_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the target behind a menu item. It notes the id of each item it is asked to refresh and
// then changes the item itself, so a test can see both that the request arrived and that the
// change reached the caller's own item.
class Target : public ControlListener {
public:
    std::vector<std::string> updated;
    void on_update_menu_item(MenuItem& item) override
    {
        // The ids used here are plain ASCII, so copying them unit by unit into a narrow string
        // loses nothing and gives readable failures.
        updated.push_back(std::string(item.id.begin(), item.id.end()));
        item.check_mark = true;
    }
};

// A provider with fixed answers. Its target goes on the item itself and not on the children it
// makes, so a child that ends up with a target got it from the merge.
class Provider : public MenuProvider {
public:
    Provider(String id, int priority, bool popup, String tag, ControlListener* target, int children = 0)
        : id(std::move(id)), priority(priority), popup(popup), tag(std::move(tag)), target(target), children(children)
    {}
    void fill(MenuItem& item) override
    {
        // The assignment replaces the caller's whole item, so the target and the children have to
        // be set after it.
        item = MenuItem(id, id + u" text");
        item.target = target;
        // A child's id is the provider's id plus one digit: "early" with two children gives
        // "early0" and "early1". One digit is enough for up to ten children.
        for (int i = 0; i < children; ++i)
            item.children.append(MenuItem(id + String(1, char16_t(u'0' + i)), u"child"));
    }
    bool is_popup() override { return popup; }
    String get_tag() override { return tag; }
    int get_priority() override { return priority; }

    String id;
    int priority;
    bool popup;
    String tag;
    ControlListener* target;
    int children;
};

// Takes the direct children in order and does not go deeper, so a popup merged whole counts as one
// id.
std::vector<String> ids(const MenuItem& item)
{
    std::vector<String> result;
    for (int i = 0; i < item.children.count(); ++i)
        result.push_back(item.children[i].id);
    return result;
}

TEST(MenuItem, ChildrenAreCheckedAndTargetsFillOnlyWhatIsMissing)
{
    MenuItem item(u"root", u"&Root");
    EXPECT_TRUE(item.is_leaf());
    EXPECT_TRUE(item.enabled);
    EXPECT_EQ(item.image_index, -1);
    Target mine;
    Target theirs;
    MenuItem sub(u"sub", u"Sub");
    sub.children.append(MenuItem(u"deep", u"Deep"));
    sub.target = &theirs;
    item.children.append(sub);
    item.children.append(MenuItem(u"leaf", u"Leaf"));
    // Only null targets are filled. "sub" keeps the target it was given, yet "deep" below it gets
    // the argument and not its parent's target.
    item.set_target_tree(&mine);
    EXPECT_EQ(item.target, &mine);
    EXPECT_EQ(item.children[0].target, &theirs);
    EXPECT_EQ(item.children[0].children[0].target, &mine); // every descendant without one
    EXPECT_EQ(item.children[1].target, &mine);
    item.mark_last_separator();
    EXPECT_TRUE(item.children[1].separator_after);
    EXPECT_FALSE(item.children[0].separator_after);

    // A bad position ends the process with exit code 1, so the access has to run in a death test.
    // With two children, 2 is the first position past the end.
    EXPECT_EXIT(item.children[2], ::testing::ExitedWithCode(1), "pos is invalid");
    EXPECT_EXIT(item.children[-1], ::testing::ExitedWithCode(1), "pos is invalid");
}

TEST(MenuProviderList, ProvidersSortByPriorityAndMergeAsTheyAsk)
{
    Target target;
    Provider late(u"late", 20, false, u"", &target);
    Provider early(u"early", 5, true, u"", &target, 2);
    Provider none(u"orphan", 10, true, u"", nullptr, 1);
    MenuProviderList list(nullptr);
    // Added with priorities 20, 5 and 10, so neither the order of adding nor its reverse gives the
    // expected 5, 10, 20.
    list.add(&late);
    list.add(&early);
    list.add(&none);
    EXPECT_EQ(list.providers(), (std::vector<MenuProvider*>{&early, &none, &late}));

    // A popup merged whole or by its children; the target refreshes it first.
    MenuItem whole;
    list.merge_provider(&early, whole, true);
    EXPECT_EQ(ids(whole), (std::vector<String>{u"early"}));
    EXPECT_TRUE(whole.children[0].check_mark);
    MenuItem spread;
    // With false the popup's own entry disappears: its children go straight into the item, which
    // takes over the popup's text, and they inherit its target.
    list.merge_provider(&early, spread, false);
    EXPECT_EQ(ids(spread), (std::vector<String>{u"early0", u"early1"}));
    EXPECT_EQ(spread.text, u"early text");
    EXPECT_EQ(spread.children[1].target, &target);
    // A popup without a target is merged without asking anybody.
    MenuItem orphan;
    list.merge_provider(&none, orphan, false);
    EXPECT_EQ(ids(orphan), (std::vector<String>{u"orphan0"}));
    EXPECT_EQ(target.updated, (std::vector<std::string>{"early", "early"}));

    // The item starts with nothing but an id. The list finds the provider with that id, hands over
    // its target and lets the target refresh the item.
    MenuItem asked(u"late", u"");
    list.update_item(asked);
    EXPECT_EQ(asked.target, &target);
    EXPECT_TRUE(asked.check_mark);

    list.remove(&none);
    list.remove(&none); // not there any more: nothing happens
    EXPECT_EQ(list.providers(), (std::vector<MenuProvider*>{&early, &late}));
}

TEST(MenuProviderList, SoftKeyMenusGatherTheirTaggedProviders)
{
    Target target;
    Provider ok(u"ok", 1, false, u"#smartphone_ok#", &target);
    Provider plain(u"plain", 2, false, u"", &target);
    Provider menu(u"menu", 3, true, u"#smartphone_menu#", &target, 2);
    Provider tab(u"tab", 4, true, u"#smartphone_tab#", &target, 1);
    MenuProviderList list(nullptr);
    for (MenuProvider* p : std::vector<MenuProvider*>{&ok, &plain, &menu, &tab})
        list.add(p);

    // One OK entry: the soft key is that entry itself.
    MenuItem ok_menu(u"#FakeId#", u"");
    // The placeholder item is itself replaced by the one entry, id included, instead of getting it
    // as a child.
    list.build_ok_menu(ok_menu);
    EXPECT_EQ(ok_menu.id, u"ok");
    EXPECT_TRUE(ok_menu.is_leaf());

    MenuItem menu_menu(u"#FakeId#", u"");
    list.build_menu_menu(menu_menu);
    // The menu key leaves out the provider tagged for OK and takes the untagged one as well as
    // those tagged for menu and tab. Popups are spread into their children here.
    EXPECT_EQ(ids(menu_menu), (std::vector<String>{u"plain", u"menu0", u"menu1", u"tab0"}));
    EXPECT_EQ(menu_menu.text, u"menu text"); // the first merged popup's text
    // The separator follows the last child of each spread popup: position 2 is "menu1", the end of
    // the first popup, and position 3 is "tab0", the end of the second.
    EXPECT_TRUE(menu_menu.children[2].separator_after);
    EXPECT_TRUE(menu_menu.children[3].separator_after);

    // Several OK entries without a text: the translated default.
    Provider second_ok(u"ok2", 5, false, u"#smartphone_ok#", &target);
    list.add(&second_ok);
    MenuItem both(u"#FakeId#", u"");
    list.build_ok_menu(both);
    EXPECT_EQ(both.text, u"Action");
    EXPECT_EQ(both.children.count(), 2);
}

} // namespace
