// Menus and their items, and the tracking of popup menus on the screen.
#include "platform/user/menu.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/base/errors.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"
#include "platform/user/screen_layout.h"
#include "platform/user/windows.h"

namespace platform::user {

namespace {

// The set of menus whose handles are valid. The lock is not recursive, so menu_from_handle, which
// takes it, must not be called while it is held.
struct MenuRegistry {
    std::mutex lock;
    std::set<Menu*> live;
};

MenuRegistry& registry()
{
    static MenuRegistry* menus = new MenuRegistry; // lives through static destruction
    return *menus;
}

HMENU create_menu(bool popup)
{
    auto* menu = new Menu;
    menu->popupMenu = popup;
    MenuRegistry& menus = registry();
    std::lock_guard guard(menus.lock);
    menus.live.insert(menu);
    return menu;
}

// The item an MF_BYPOSITION or MF_BYCOMMAND reference names; by command the
// search goes into popups too, and `owner` gets the menu holding it.
MenuItem* find_item(Menu* menu, UINT item, UINT flags, Menu** owner = nullptr)
{
    // A null menu is accepted so that callers can pass the result of menu_from_handle straight in;
    // the error is already set by then.
    if (menu == nullptr)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return nullptr;
        if (owner != nullptr)
            *owner = menu;
        return &menu->items[item];
    }
    // MF_BYCOMMAND is 0, so a reference without MF_BYPOSITION lands here. The search is depth
    // first in item order, and with duplicate ids the first match wins. Popup items and separators
    // do not match by id themselves.
    for (MenuItem& entry : menu->items) {
        if (!(entry.flags & MF_POPUP) && !(entry.flags & MF_SEPARATOR) && entry.id == item) {
            if (owner != nullptr)
                *owner = menu;
            return &entry;
        }
        if (entry.flags & MF_POPUP)
            if (MenuItem* inner = find_item(entry.popup, item, flags, owner))
                return inner;
    }
    return nullptr;
}

// Fills an item for AppendMenuW and InsertMenuW. False means the popup handle was dead, and the
// caller then leaves its menu unchanged.
bool make_item(UINT flags, UINT_PTR idOrPopup, LPCWSTR text, MenuItem& item)
{
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
    if (flags & MF_POPUP) {
        item.popup = menu_from_handle(reinterpret_cast<HMENU>(idOrPopup));
        if (item.popup == nullptr)
            return false;
        // A menu made with CreateMenu becomes a popup menu by being attached to an item.
        item.popup->popupMenu = true;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = idOrPopup;
    }
    if (text != nullptr && !(flags & MF_SEPARATOR))
        item.text = text;
    return true;
}

// Takes the menu and all the popups below it out of the registry without freeing them. The caller
// holds the registry lock, and must do this before the delete, as the destructor does not touch
// the registry.
void forget_tree(Menu* menu)
{
    for (MenuItem& item : menu->items)
        if (item.popup != nullptr)
            forget_tree(item.popup);
    registry().live.erase(menu);
}

} // namespace

// Popups are freed here and not by MenuItem, so items can be moved or erased from the vector
// without freeing what they point to.
Menu::~Menu()
{
    for (MenuItem& item : items)
        delete item.popup;
}

// The handle is the menu's own address. It is only compared with the live ones here, never read
// through, so a dead handle can be passed in.
Menu* menu_from_handle(HMENU handle)
{
    MenuRegistry& menus = registry();
    std::lock_guard guard(menus.lock);
    if (handle == nullptr || menus.live.count(handle) == 0) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return handle;
}

} // namespace platform::user

using platform::user::Menu;
using platform::user::MenuItem;
using platform::user::menu_from_handle;

HMENU CreateMenu() { return platform::user::create_menu(false); }
HMENU CreatePopupMenu() { return platform::user::create_menu(true); }

BOOL IsMenu(HMENU handle) { return menu_from_handle(handle) != nullptr; }

BOOL DestroyMenu(HMENU handle)
{
    Menu* menu = menu_from_handle(handle);
    if (menu == nullptr)
        return FALSE;
    {
        auto& menus = platform::user::registry();
        std::lock_guard guard(menus.lock);
        // From here on the handles of the menu and its popups are refused, even if the memory
        // stays for a while.
        platform::user::forget_tree(menu);
    }
    // The menu shown now lives on until its tracking, which this ends, is
    // over: the tracking still reads it.
    if (!platform::user::defer_destruction_while_shown(menu))
        delete menu; // and its popups
    return TRUE;
}

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    Menu* menu = menu_from_handle(handle);
    MenuItem item;
    if (menu == nullptr || !platform::user::make_item(flags, idOrPopup, text, item))
        return FALSE;
    // The menu owns the item's popup from this point on.
    menu->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text)
{
    Menu* menu = menu_from_handle(handle);
    MenuItem item;
    if (menu == nullptr || !platform::user::make_item(flags, idOrPopup, text, item))
        return FALSE;
    // Stays at the end when no item has the given command id.
    std::size_t at = menu->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends: position 9 in a menu of 3 items becomes 3.
        at = std::min<std::size_t>(position, menu->items.size());
    } else {
        // Unlike find_item, this looks at the menu's own items only and does not go into popups.
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            if (menu->items[i].id == position && !(menu->items[i].flags & (MF_POPUP | MF_SEPARATOR))) {
                at = i;
                break;
            }
    }
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

namespace {

// Shared by DeleteMenu and RemoveMenu, which differ in the popup: the first frees it, the second
// leaves it live in the registry, with its handle in the caller's hands.
BOOL remove_item(HMENU handle, UINT position, UINT flags, bool destroyPopup)
{
    Menu* owner = nullptr;
    MenuItem* item = platform::user::find_item(menu_from_handle(handle), position, flags, &owner);
    if (item == nullptr)
        return FALSE;
    // Read before the erase, which invalidates `item`.
    Menu* popup = item->popup;
    // By command the item may sit in a nested popup, so the index is taken within the owner's
    // items, not those of the menu passed in.
    owner->items.erase(owner->items.begin() + (item - owner->items.data()));
    if (popup != nullptr && destroyPopup) {
        {
            auto& menus = platform::user::registry();
            std::lock_guard guard(menus.lock);
            platform::user::forget_tree(popup);
        }
        delete popup;
    }
    return TRUE;
}

} // namespace

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) { return remove_item(handle, position, flags, true); }
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) { return remove_item(handle, position, flags, false); }

int GetMenuItemCount(HMENU handle)
{
    Menu* menu = menu_from_handle(handle);
    return menu == nullptr ? -1 : static_cast<int>(menu->items.size());
}

UINT GetMenuItemID(HMENU handle, int position)
{
    Menu* menu = menu_from_handle(handle);
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    if (item.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    if (item.flags & MF_SEPARATOR)
        return 0;
    return static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU handle, int position)
{
    Menu* menu = menu_from_handle(handle);
    if (menu == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    // Null for an item that is not a popup.
    return menu->items[static_cast<std::size_t>(position)].popup;
}

UINT EnableMenuItem(HMENU handle, UINT position, UINT flags)
{
    MenuItem* item = platform::user::find_item(menu_from_handle(handle), position, flags);
    if (item == nullptr)
        return static_cast<UINT>(-1);
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so passing it clears both bits and leaves the rest: flags 0x9 (grayed,
    // checked) become 0x8, and 1 is returned.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU handle, UINT position, UINT flags)
{
    MenuItem* item = platform::user::find_item(menu_from_handle(handle), position, flags);
    if (item == nullptr)
        return static_cast<DWORD>(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    // MF_UNCHECKED is 0, so leaving MF_CHECKED out of the flags takes the mark away.
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU handle, UINT position, UINT flags)
{
    MenuItem* item = platform::user::find_item(menu_from_handle(handle), position, flags);
    if (item == nullptr)
        return static_cast<UINT>(-1);
    UINT state = item->flags;
    // A popup's item count goes above the low byte: a plain popup with 3 items gives 0x310.
    if (item->popup != nullptr)
        state |= static_cast<UINT>(item->popup->items.size()) << 8;
    return state;
}

int GetMenuStringW(HMENU handle, UINT position, LPWSTR buffer, int bufferSize, UINT flags)
{
    MenuItem* item = platform::user::find_item(menu_from_handle(handle), position, flags);
    if (item == nullptr)
        return 0;
    const int length = static_cast<int>(item->text.size());
    // Without a usable buffer this is a query for the length, terminator not counted.
    if (buffer == nullptr || bufferSize <= 0)
        return length;
    // One place is kept for the terminator: "Settings" into a buffer of 5 gives "Sett" and returns
    // 4.
    const int copied = std::min(length, bufferSize - 1);
    std::copy_n(item->text.data(), copied, buffer);
    buffer[copied] = 0;
    return copied;
}
