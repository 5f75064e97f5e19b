/*
 * Keeps the free ids of each mode in a vector used as a stack, so the id given back last is the
 * next one taken.
 */
#include "ui/menu_bar_ids.h"

#include <vector>

#include "runtime/fatal_error.h"

namespace {

std::vector<int> toolbar_ids{117, 118, 119, 120, 121};
std::vector<int> soft_button_ids{1117, 1118, 1119, 1120, 1121};

std::vector<int>& pool(bool soft_buttons) { return soft_buttons ? soft_button_ids : toolbar_ids; }

} // namespace

int take_menu_bar_id(bool soft_buttons)
{
    std::vector<int>& ids = pool(soft_buttons);
    if (ids.empty())
        gluck(u"ControlMenuMainImpl", u"Add more tolbar ids to the resource file! :)");
    const int id = ids.back();
    ids.pop_back();
    return id;
}

// The mode must be the one the id was taken with, as it alone picks the pool.
void give_back_menu_bar_id(bool soft_buttons, int id) { pool(soft_buttons).push_back(id); }
