// An object that contributes one item tree to its form's menu and answers
// for its commands (button window parts, the tab control).
#pragma once

#include "runtime/text_types.h"

class MenuItem;

class MenuProvider {
public:
    virtual ~MenuProvider() = default;
    // Fills the item: its id, text, state, target and children.
    virtual void fill(MenuItem& item) = 0;
    // The item opens a popup whose children the target refreshes
    // (on_update_menu_item) before it shows.
    virtual bool is_popup() = 0;
    // Places the item in a soft-key menu ("#smartphone_ok#",
    // "#smartphone_menu#", "#smartphone_tab#"), or empty.
    virtual String get_tag() = 0;
    // The sort key among the form's providers.
    virtual int get_priority() = 0;
};
