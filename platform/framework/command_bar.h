// The command bar: the frame's menus and tool buttons, shown in the shell's
// menu bar across the bottom of the screen. Tapping a menu button opens its
// popup upward from the button, after WM_INITMENUPOPUP has gone to the
// frame (whose update handlers set the items' state); a chosen item and a
// tapped tool button send WM_COMMAND to the frame. Tool buttons keep a
// pressed state (TB_PRESSBUTTON).
#pragma once

#include <string>
#include <vector>

#include "platform/framework/toolbar.h"
#include "platform/framework/wnd.h"

// Bar styles the frame passes; the bar always sits in the shell's menu bar.
#define CBRS_ALIGN_TOP 0x1000L
#define CBRS_ALIGN_BOTTOM 0x2000L
#define CBRS_SIZE_FIXED 0x0400L
#define AFX_IDW_TOOLBAR 0xE800

class CCeCommandBar : public CWnd {
public:
    CCeCommandBar();
    ~CCeCommandBar() override;

    BOOL CreateEx(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT id = AFX_IDW_TOOLBAR);
    // Adds the menu's popups as menu buttons, at the button position; the
    // buttons' texts are the popups' titles.
    BOOL InsertMenuBar(UINT menuId, int button = 0);
    // A gap of the given width at the end.
    BOOL InsertSeparator(int width = 6);
    // The toolbar's buttons at the end, with their images.
    BOOL LoadToolBar(UINT toolbarId);

    // The bar's layout, in the menu bar's coordinates.
    struct Button {
        enum class Kind { Menu, Separator, Tool };
        Kind kind = Kind::Tool;
        UINT command = 0;      // a tool button's command
        HMENU popup = nullptr; // a menu button's popup
        std::u16string text;   // a menu button's text
        int image = -1;        // a tool button's image index
        BYTE state = TBSTATE_ENABLED;
        RECT rect{};
    };
    const std::vector<Button>& Buttons() const { return buttons_; }
    // Opens a menu button's popup (as a tap on it does); returns the
    // chosen command or 0.
    UINT OpenMenu(int button);
    // Taps a button as the stylus does.
    void TapButton(int button);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void lay_out();
    void paint(HDC dc, const RECT& bar);
    void tap(POINT barPoint, bool down);
    int button_of_command(UINT command) const;
    void release_shell_bar();

    std::vector<Button> buttons_;
    HMENU menuBar_ = nullptr;
    HBITMAP images_ = nullptr;
    int imageWidth_ = 16;
    int imageHeight_ = 16;
    int pressedMenu_ = -1;
    HWND barOwner_ = nullptr; // the window whose bar in the shell this is
};

using CCommandBar = CCeCommandBar;
