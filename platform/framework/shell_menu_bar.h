// The shell's menu bar for a window (SHCreateMenuBar): a toolbar shown in
// the menu bar across the bottom of the screen while its window is active
// (see platform/user/menu_bars.h), in place of the frame's command bar.
//
// The bar starts with the buttons of the module's toolbar resource; its
// owner then fills it with the toolbar messages (TB_INSERTBUTTON,
// TB_DELETEBUTTON, TB_BUTTONCOUNT, TB_SETBUTTONINFO) and adds button images
// with CommandBar_AddBitmap. A tapped button sends WM_COMMAND with its
// command to the owner; a drop-down button first sends WM_INITMENUPOPUP
// with its popup menu (its dwData) and its command in the low word of
// lParam, then opens the popup upward from the bar, and a chosen item
// sends WM_COMMAND with the item's id.
#pragma once

#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/framework/toolbar.h"

struct SHMENUBARINFO {
    DWORD cbSize; // 36 on the handheld, or this record's size
    HWND hwndParent;
    DWORD dwFlags;      // none are known: 0
    UINT nToolBarId;    // the toolbar resource the bar starts from
    HINSTANCE hInstRes; // the module holding it
    int nBmpId;         // unused: images come through CommandBar_AddBitmap
    int cBmpImages;
    HWND hwndMB; // out: the bar
    COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;

// Makes the bar for hwndParent (replacing the one it showed) and stores it
// in hwndMB. Fails (hwndMB null) for a record too small, a dead parent
// (ERROR_INVALID_WINDOW_HANDLE), or a module without the toolbar resource
// (ERROR_RESOURCE_NAME_NOT_FOUND). The bar is a child of its parent and
// dies with it; hiding it (ShowWindow) or its parent empties the menu bar.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);

// Adds the bitmap resource's images (side by side, each of the given size)
// to the bar's images; returns the index of the first one, or -1 when the
// window is no such bar or the bitmap does not load.
int CommandBar_AddBitmap(HWND bar, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth, int imageHeight);

namespace platform::framework {

// A bar's button as the shell shows it; rect is in the menu bar's
// coordinates ((0, 0) at its top left corner), empty for a hidden button.
struct MenuBarButton {
    int image = I_IMAGENONE;
    int command = 0;
    BYTE state = 0;
    BYTE style = 0;
    DWORD_PTR data = 0;
    std::u16string text;
    RECT rect{};
};

// The buttons of a bar SHCreateMenuBar made; empty for any other window.
std::vector<MenuBarButton> menu_bar_buttons(HWND bar);

} // namespace platform::framework
