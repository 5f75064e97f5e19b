/*
 * Turns an item tree into native popup menus and reads the user's choice back. append_menu_item
 * and fill_popup call each other to walk the tree depth first, and the id and target tables grow
 * in step, so one command id indexes both at every depth. show_context_menu starts the tables,
 * runs the menu and looks the answer up before they go.
 */
#include "ui/popup_menus.h"

#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/menu_item.h"

#include "platform/user/menu.h"
#include "platform/user/windows.h"

void append_menu_item(const MenuItem& item, HMENU menu, std::vector<String>& ids,
                      std::vector<ControlListener*>* targets, bool last)
{
    String caption = item.text;
    // Text after a tab is set in a column of its own, the way shortcuts are shown.
    if (!item.hint.empty())
        caption += u'\t' + item.hint;
    UINT flags = item.enabled ? MF_STRING : MF_GRAYED;
    if (item.check_mark)
        flags |= MF_CHECKED;
    if (item.is_leaf()) {
        // The size is read before the push, so the id equals the position the entry is about to
        // take: with one entry in the table, this leaf gets 1.
        AppendMenuW(menu, flags, static_cast<UINT_PTR>(ids.size()), caption.c_str());
        ids.push_back(item.id);
        if (targets != nullptr)
            targets->push_back(item.target);
    } else {
        HMENU popup = CreatePopupMenu();
        fill_popup(item, popup, ids, targets);
        // Once attached, the popup belongs to its parent menu and is destroyed along with it.
        AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
    }
    if (item.separator_after && !last)
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void fill_popup(const MenuItem& item, HMENU menu, std::vector<String>& ids, std::vector<ControlListener*>* targets)
{
    const int count = item.children.count();
    for (int i = 0; i < count; ++i)
        append_menu_item(item.children[i], menu, ids, targets, i == count - 1);
}

String show_context_menu(Form& form, const MenuItem& item, Point point, int h, int v, ControlListener** target)
{
    static const UINT horizontal[3] = {TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN};
    static const UINT vertical[3] = {TPM_TOPALIGN, TPM_VCENTERALIGN, TPM_BOTTOMALIGN};
    if (target != nullptr)
        *target = nullptr;
    // Must come before the tables above are indexed by h and v.
    if (h < 0 || h > 2 || v < 0 || v > 2)
        return String();
    // Position 0 is taken up front, so the first leaf gets 1 and no item shares the 0 of a
    // dismissed menu.
    std::vector<String> ids(1);
    std::vector<ControlListener*> targets(1, nullptr);
    HMENU menu = CreatePopupMenu();
    fill_popup(item, menu, ids, &targets);
    HWND window = form.window()->window();
    POINT screen{point.x, point.y};
    ClientToScreen(window, &screen);
    const auto command = static_cast<std::size_t>(
        TrackPopupMenuEx(menu, horizontal[h] | vertical[v] | TPM_RETURNCMD, screen.x, screen.y, window, nullptr));
    DestroyMenu(menu);
    if (command >= ids.size()) // a dismissed menu answers 0, the empty entry
        return String();
    if (target != nullptr)
        *target = targets[command];
    return ids[command];
}
