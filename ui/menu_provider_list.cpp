/*
 * Keeps a form's menu providers in priority order and merges their item trees into the two
 * soft-key menus. The build methods choose providers by tag and pass each one to merge_provider,
 * which has it fill a fresh item, lets the target refresh a popup, and adds the outcome to the
 * menu. finish_soft_key_menu then settles the caption or collapses a menu of one. update_item
 * works the other way round: it starts from an existing item and looks for the providers that
 * answer for it.
 */
#include "ui/menu_provider_list.h"

#include "ui/control_listener.h"
#include "ui/form.h"
#include "ui/menu_item.h"
#include "ui/menu_provider.h"

#include "skin/properties.h"

#include <algorithm>

namespace {

const String tag_ok = u"#smartphone_ok#";
const String tag_menu = u"#smartphone_menu#";
const String tag_tab = u"#smartphone_tab#";

// A child that has a target keeps it, but its own children without one still get `target`, not the
// child's.
void set_missing_targets(MenuItem& item, ControlListener* target)
{
    for (int i = 0; i < item.children.count(); ++i) {
        MenuItem& child = item.children[i];
        if (child.target == nullptr)
            child.target = target;
        set_missing_targets(child, target);
    }
}

} // namespace

void MenuProviderList::add(MenuProvider* provider)
{
    providers_.push_back(provider);
    // The stable sort leaves providers of equal priority in the order they were added. Priorities
    // are compared only here, so one that changes later has no effect until the next add.
    std::stable_sort(providers_.begin(), providers_.end(),
                     [](MenuProvider* a, MenuProvider* b) { return a->get_priority() < b->get_priority(); });
    changed();
}

void MenuProviderList::remove(MenuProvider* provider)
{
    const auto found = std::find(providers_.begin(), providers_.end(), provider);
    if (found != providers_.end())
        providers_.erase(found);
    changed();
}

void MenuProviderList::changed()
{
    if (owner_ != nullptr)
        owner_->refresh_menu();
}

void MenuProviderList::merge_provider(MenuProvider* provider, MenuItem& item, bool as_one_child)
{
    MenuItem filled;
    provider->fill(filled);
    // A plain item goes in whole whatever `as_one_child` says, and its target is not asked to
    // refresh it.
    if (!provider->is_popup()) {
        item.children.append(filled);
        return;
    }
    // An item without a target has nobody to ask for its state.
    if (filled.target != nullptr)
        filled.target->on_update_menu_item(filled);
    if (as_one_child) {
        item.children.append(filled);
    } else {
        // The children are read only after the refresh above, because the target may have just
        // changed them. The first popup with a text also names the key, as long as the item has
        // none.
        for (int i = 0; i < filled.children.count(); ++i)
            item.children.append(filled.children[i]);
        if (item.text.empty())
            item.text = filled.text;
    }
    if (filled.target != nullptr)
        item.set_target_tree(filled.target);
}

void MenuProviderList::finish_soft_key_menu(MenuItem& item, const char16_t* text_key, const char16_t* default_text)
{
    if (item.children.empty())
        return;
    if (item.children.count() == 1) {
        // The copy is needed because the child lives inside `item.children`, which the assignment
        // replaces. The key then stands for that single entry itself instead of opening a menu of
        // one.
        const MenuItem only = item.children[0];
        item = only;
        return;
    }
    if (item.text.empty()) {
        const Properties* properties = owner_ != nullptr ? owner_->properties() : nullptr;
        item.text = properties != nullptr ? properties->translate(text_key, default_text) : String(default_text);
    }
}

void MenuProviderList::build_ok_menu(MenuItem& item)
{
    // Walking a copy keeps the loop valid if a fill or a target's update adds or removes a
    // provider.
    const std::vector<MenuProvider*> providers = providers_;
    for (MenuProvider* provider : providers) {
        if (provider->get_tag() == tag_ok)
            merge_provider(provider, item, false);
    }
    finish_soft_key_menu(item, u"menuSoftButtonOk", u"Action");
}

void MenuProviderList::build_menu_menu(MenuItem& item)
{
    const std::vector<MenuProvider*> providers = providers_;
    for (MenuProvider* provider : providers) {
        const String tag = provider->get_tag();
        // Providers with an unknown tag land here too, so none is lost for lack of a known one.
        if (tag != tag_ok && tag != tag_menu && tag != tag_tab)
            merge_provider(provider, item, true);
    }
    for (MenuProvider* provider : providers) {
        if (provider->get_tag() == tag_menu)
            merge_provider(provider, item, false);
    }
    for (MenuProvider* provider : providers) {
        if (provider->get_tag() == tag_tab) {
            // Marks the entry before the tab's items and then the last of them, which sets the
            // group off on both sides.
            item.mark_last_separator();
            merge_provider(provider, item, false);
            item.mark_last_separator();
        }
    }
    finish_soft_key_menu(item, u"menuSoftButtonMenu", u"Menu");
}

void MenuProviderList::update_item(MenuItem& item)
{
    const std::vector<MenuProvider*> providers = providers_;
    for (MenuProvider* provider : providers) {
        MenuItem filled;
        provider->fill(filled);
        if (filled.id != item.id || filled.target == nullptr)
            continue;
        filled.target->on_update_menu_item(item);
        if (item.target == nullptr)
            item.target = filled.target;
        // Runs after the target's update so that children made by it are covered as well.
        set_missing_targets(item, filled.target);
    }
}
