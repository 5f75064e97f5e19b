// A form's menu providers, sorted by ascending priority, and the merging of
// their item trees into the menus of the soft keys.
#pragma once

#include <vector>

class Form;
class MenuItem;
class MenuProvider;

class MenuProviderList {
public:
    explicit MenuProviderList(Form* owner) : owner_(owner) {}
    MenuProviderList(const MenuProviderList&) = delete;
    MenuProviderList& operator=(const MenuProviderList&) = delete;

    // Each change refreshes the owner's menu.
    void add(MenuProvider* provider);
    void remove(MenuProvider* provider);
    void changed();

    // The soft keys' menus: the providers tagged "#smartphone_ok#", and
    // everything else (the untagged ones, then "#smartphone_menu#", then
    // "#smartphone_tab#" between separators).
    void build_ok_menu(MenuItem& item);
    void build_menu_menu(MenuItem& item);
    // The provider's item goes into `item`: as one child, or (a popup
    // without `as_one_child`) its children do.
    void merge_provider(MenuProvider* provider, MenuItem& item, bool as_one_child);
    // The providers' item of the same id tells its target to update `item`
    // and lends it that target.
    void update_item(MenuItem& item);

    const std::vector<MenuProvider*>& providers() const { return providers_; }

private:
    void finish_soft_key_menu(MenuItem& item, const char16_t* text_key, const char16_t* default_text);

    Form* owner_;
    std::vector<MenuProvider*> providers_; // not owned
};
