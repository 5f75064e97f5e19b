// Menus: menu bars and popup menus with their items (commands, popups,
// separators; grayed and checked states), and TrackPopupMenuEx, which shows
// a popup on the screen and runs a modal loop until an item is chosen or
// the menu is dismissed.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"

#define MF_STRING 0x00000000u
#define MF_ENABLED 0x00000000u
#define MF_UNCHECKED 0x00000000u
#define MF_BYCOMMAND 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_CHECKED 0x00000008u
#define MF_POPUP 0x00000010u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u

#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;
};
using LPTPMPARAMS = TPMPARAMS*;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// The handle dies at once; a menu shown now is dismissed and freed when
// TrackPopupMenuEx returns.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP the item is a popup and `idOrPopup` its HMENU.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position: -1 (as UINT) for a popup or a bad position,
// 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Each returns the item's previous state, or -1 (as DWORD/UINT) when there
// is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int bufferSize, UINT flags);

// Shows the popup at (x, y) in screen coordinates, aligned by the flags
// and kept in the work area (below params' rcExclude where it fits, else
// above it), scrolling when it is longer than the room; sends WM_INITMENUPOPUP to the owner first (unless
// TPM_NONOTIFY). With TPM_RETURNCMD returns the chosen command (0 when
// dismissed); otherwise posts WM_COMMAND with it to the owner and returns
// TRUE when one was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
// Ends the menu being tracked on this thread, as dismissed.
BOOL EndMenu();

inline BOOL AppendMenu(HMENU m, UINT f, UINT_PTR id, LPCWSTR t) { return AppendMenuW(m, f, id, t); }
inline BOOL InsertMenu(HMENU m, UINT p, UINT f, UINT_PTR id, LPCWSTR t) { return InsertMenuW(m, p, f, id, t); }
inline int GetMenuString(HMENU m, UINT i, LPWSTR b, int n, UINT f) { return GetMenuStringW(m, i, b, n, f); }

namespace platform::user {

struct MenuItem {
    UINT flags = 0; // MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    UINT_PTR id = 0;
    std::u16string text;
    Menu* popup = nullptr; // owned
};

class Menu {
public:
    bool popupMenu = false;
    std::vector<MenuItem> items;
    ~Menu();
};

// The menu handle checked: null (ERROR_INVALID_MENU_HANDLE) when dead.
Menu* menu_from_handle(HMENU menu);

// A popup menu being shown, as tests and the menu's own window see it.
struct ShownMenu {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    RECT screenRect{};
    // The items' rectangles in screen coordinates, one per item; empty for
    // an item scrolled out of view.
    std::vector<RECT> itemRects;
    // A menu longer than its room scrolls: its scroll bar's arrow boxes
    // (empty when it has none).
    RECT lineUp{};
    RECT lineDown{};
};

// Told when a tracked popup menu has been shown (after WM_INITMENUPOPUP,
// painted); it may choose an item with choose_shown_menu_item or dismiss
// the menu with EndMenu. Tests install one; the program has none.
class MenuObserver {
public:
    virtual ~MenuObserver() = default;
    virtual void menu_shown(const ShownMenu& menu) = 0;
};
MenuObserver* set_menu_observer(MenuObserver* observer);

// The menu shown on this thread now, or null.
const ShownMenu* shown_menu();
// DestroyMenu of the menu shown on this thread: the menu is dismissed and
// freed once its tracking is over. False for any other menu.
bool defer_destruction_while_shown(Menu* menu);
// Chooses the item with the command id in the menu shown now; false when
// there is none or it is grayed.
bool choose_shown_menu_item(UINT id);

} // namespace platform::user
