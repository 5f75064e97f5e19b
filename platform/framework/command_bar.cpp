// The command bar in the shell's menu bar.
#include "platform/framework/command_bar.h"

#include <algorithm>

#include "platform/framework/resource_loaders.h"
#include "platform/framework/resources.h"
#include "platform/user/menu.h"
#include "platform/user/menu_bars.h"
#include "platform/gdi/gdi.h"
#include "platform/user/plain_style.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"
#include "platform/user/shell.h"

namespace {

constexpr UINT kOpenMenuMessage = WM_USER + 0x200; // wParam: the menu button
// Added to the measured text width, so it is the room on both sides together.
constexpr int kMenuPadding = 12;
constexpr int kToolPadding = 8;
// Read from the shell's layout at each call rather than kept.
int bar_height()
{
    const RECT& bar = platform::user::screen_layout().menuBar;
    return bar.bottom - bar.top;
}

} // namespace

CCeCommandBar::CCeCommandBar() = default;

CCeCommandBar::~CCeCommandBar()
{
    // Comes first because the shell holds callbacks that capture this object. The WM_DESTROY that
    // follows calls it again, which then does nothing.
    release_shell_bar();
    if (m_hWnd != nullptr)
        DestroyWindow();
    // The popups in the menu buttons are submenus of this menu and go with it.
    if (menuBar_ != nullptr)
        ::DestroyMenu(menuBar_);
    if (images_ != nullptr)
        ::DeleteObject(images_);
}

BOOL CCeCommandBar::CreateEx(CWnd* parent, DWORD style, UINT id)
{
    // One object makes one window at a time; a second call while it exists is refused.
    if (parent == nullptr || m_hWnd != nullptr)
        return FALSE;
    // The bar's window takes no room in the frame: it is drawn in the
    // shell's menu bar.
    if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | (style & WS_VISIBLE), 0, 0, 0, 0, parent->m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // The frame's bar, shown while the frame (or a window it owns without
    // a bar of its own) is active.
    barOwner_ = parent->m_hWnd;
    // Both callbacks capture this, so the registration must not outlive the object;
    // release_shell_bar ends it.
    platform::user::install_menu_bar(
        barOwner_, this,
        {[this](HDC dc, const RECT& bar) { paint(dc, bar); }, [this](POINT point, bool down) { tap(point, down); }});
    return TRUE;
}

void CCeCommandBar::release_shell_bar()
{
    // A null owner means nothing is registered, which makes repeated calls harmless.
    if (barOwner_ == nullptr)
        return;
    platform::user::remove_menu_bar(barOwner_, this);
    barOwner_ = nullptr;
}

BOOL CCeCommandBar::InsertMenuBar(UINT menuId, int button)
{
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(menuId));
    if (menu == nullptr)
        return FALSE;
    if (menuBar_ != nullptr)
        ::DestroyMenu(menuBar_);
    menuBar_ = menu;
    std::vector<Button> menus;
    // Top-level items without a popup are skipped, so button positions may differ from menu
    // positions.
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        HMENU popup = ::GetSubMenu(menu, i);
        if (popup == nullptr)
            continue;
        Button entry;
        entry.kind = Button::Kind::Menu;
        entry.popup = popup;
        // Room for 63 characters and the terminator; a longer title is cut.
        WCHAR text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        entry.text = text;
        menus.push_back(std::move(entry));
    }
    // Positions outside the bar go to the nearest end: with three buttons, 10 becomes 3 and -1
    // becomes 0. Separators and tools count as positions too.
    const auto at = static_cast<std::size_t>(std::clamp(button, 0, static_cast<int>(buttons_.size())));
    buttons_.insert(buttons_.begin() + static_cast<std::ptrdiff_t>(at), menus.begin(), menus.end());
    lay_out();
    return TRUE;
}

BOOL CCeCommandBar::InsertSeparator(int width)
{
    Button gap;
    gap.kind = Button::Kind::Separator;
    // A separator's width is kept nowhere but in its rectangle, where lay_out reads it back. A
    // negative width becomes 0.
    gap.rect = RECT{0, 0, std::max(0, width), bar_height()};
    buttons_.push_back(gap);
    lay_out();
    return TRUE;
}

BOOL CCeCommandBar::LoadToolBar(UINT toolbarId)
{
    const auto& toolbars = platform::framework::resources().toolbars;
    auto found = toolbars.find(toolbarId);
    if (found == toolbars.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    const platform::framework::ToolbarTemplate& bar = found->second;
    // Loaded before the bar is touched, so a failure leaves its buttons and images as they were.
    HBITMAP images = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(bar.bitmapId));
    if (images == nullptr)
        return FALSE;
    if (images_ != nullptr)
        ::DeleteObject(images_);
    images_ = images;
    imageWidth_ = bar.buttonWidth;
    imageHeight_ = bar.buttonHeight;
    // Counts images, not entries: the commands 101, 0, 102 give images 0 and 1 with a separator
    // between them.
    int image = 0;
    for (UINT command : bar.buttons) {
        Button entry;
        if (command == 0) {
            entry.kind = Button::Kind::Separator;
            entry.rect = RECT{0, 0, 6, bar_height()};
        } else {
            entry.kind = Button::Kind::Tool;
            entry.command = command;
            entry.image = image++;
        }
        buttons_.push_back(entry);
    }
    lay_out();
    return TRUE;
}

// Places the buttons from left to right and asks the shell to repaint. With images 16 wide, a tool
// button takes 16 + 8 = 24, so a separator of 6 after it starts at 24 and the next button at 30.
// Call it after a change to the button list, since painting and tapping both rely on these
// rectangles.
void CCeCommandBar::lay_out()
{
    HDC screen = ::GetDC(nullptr);
    // The same font that paint uses, or the measured widths would not fit the drawn text.
    HGDIOBJ old = ::SelectObject(screen, platform::user::plain::ui_font(true));
    int x = 0;
    for (Button& button : buttons_) {
        // Separators keep this width; menu and tool buttons compute theirs afresh.
        int width = button.rect.right - button.rect.left;
        if (button.kind == Button::Kind::Menu) {
            SIZE extent{0, 0};
            ::GetTextExtentPoint32W(screen, button.text.c_str(), static_cast<int>(button.text.size()), &extent);
            width = extent.cx + kMenuPadding;
        } else if (button.kind == Button::Kind::Tool) {
            width = imageWidth_ + kToolPadding;
        }
        button.rect = RECT{x, 0, x + width, bar_height()};
        x += width;
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    platform::user::invalidate_shell_bars();
}

void CCeCommandBar::paint(HDC dc, const RECT& bar)
{
    using namespace platform::user::plain;
    fill(dc, bar, kFace);
    fill(dc, RECT{bar.left, bar.top, bar.right, bar.top + 1}, kFrame);
    // One memory DC serves the whole row of tool buttons; without images they are drawn as bare
    // faces.
    HDC images = images_ != nullptr ? ::CreateCompatibleDC(dc) : nullptr;
    HGDIOBJ oldImage = images != nullptr ? ::SelectObject(images, images_) : nullptr;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        if (button.state & TBSTATE_HIDDEN)
            continue;
        RECT rect = button.rect;
        // Leaves the frame line along the bar's top edge uncovered.
        rect.top += 1;
        if (button.kind == Button::Kind::Menu) {
            // OpenMenu sets this index while the popup is up, which draws the button as pressed.
            const bool open = pressedMenu_ == static_cast<int>(i);
            if (open)
                fill(dc, rect, kPressed);
            draw_text(dc, button.text.c_str(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                      open ? kPressedText : kText, ui_font(true));
        } else if (button.kind == Button::Kind::Tool) {
            const bool down = (button.state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
            RECT face{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
            if (down) {
                fill(dc, face, kShadow);
                frame(dc, face, kFrame);
            }
            // Centres the image and shifts it by one pixel when down: in a button 24 wide, an
            // image of 16 starts at offset 4, or 5 when down.
            const int x = rect.left + (rect.right - rect.left - imageWidth_) / 2 + (down ? 1 : 0);
            const int y = rect.top + (rect.bottom - rect.top - imageHeight_) / 2 + (down ? 1 : 0);
            // The images lie side by side in one bitmap, so image 2 at width 16 is copied from x =
            // 32. A disabled button's image is combined with the background by SRCAND instead of
            // replacing it.
            if (images != nullptr)
                ::BitBlt(dc, x, y, imageWidth_, imageHeight_, images, button.image * imageWidth_, 0,
                         (button.state & TBSTATE_ENABLED) ? SRCCOPY : SRCAND);
        }
    }
    // The bitmap is taken out of the DC before the DC goes, because a selected bitmap cannot be
    // deleted later.
    if (images != nullptr) {
        ::SelectObject(images, oldImage);
        ::DeleteDC(images);
    }
}

void CCeCommandBar::tap(POINT point, bool down)
{
    // Acts on the press; the release is ignored.
    if (!down || m_hWnd == nullptr)
        return;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Button& button = buttons_[i];
        // PtInRect leaves out the right and bottom edges, so a point on the border of two buttons
        // belongs to the right one.
        if ((button.state & TBSTATE_HIDDEN) || !::PtInRect(&button.rect, point))
            continue;
        TapButton(static_cast<int>(i));
        return;
    }
}

// Both kinds of button post a message and return at once. A tool's WM_COMMAND goes to the parent
// with the bar's handle in lParam; a separator or a disabled tool does nothing.
void CCeCommandBar::TapButton(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size() || m_hWnd == nullptr)
        return;
    const Button& button = buttons_[static_cast<std::size_t>(index)];
    HWND owner = ::GetParent(m_hWnd);
    if (button.kind == Button::Kind::Menu) {
        // Opened from the bar's own queue: the shell's input handling has
        // returned by then.
        PostMessage(kOpenMenuMessage, static_cast<WPARAM>(index), 0);
    } else if (button.kind == Button::Kind::Tool && (button.state & TBSTATE_ENABLED) && owner != nullptr) {
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(button.command, 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

UINT CCeCommandBar::OpenMenu(int index)
{
    // Checked again because the index may come from a posted message, and buttons can be deleted
    // before it arrives.
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size() || m_hWnd == nullptr)
        return 0;
    const Button& button = buttons_[static_cast<std::size_t>(index)];
    if (button.kind != Button::Kind::Menu)
        return 0;
    HWND owner = ::GetParent(m_hWnd);
    pressedMenu_ = index;
    platform::user::invalidate_shell_bars();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command. Aligning the
    // popup's bottom with the bar's top opens it upward.
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenuEx(button.popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD, button.rect.left,
                           platform::user::screen_layout().menuBar.top, owner, nullptr));
    pressedMenu_ = -1;
    platform::user::invalidate_shell_bars();
    // The popup runs its own message loop, in which the owner may be destroyed, hence the IsWindow
    // test. A cancelled popup gives 0 and posts nothing.
    if (chosen != 0 && owner != nullptr && ::IsWindow(owner))
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen;
}

// Compares tool buttons alone, since menu buttons and separators keep command 0.
int CCeCommandBar::button_of_command(UINT command) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].kind == Button::Kind::Tool && buttons_[i].command == command)
            return static_cast<int>(i);
    return -1;
}

LRESULT CCeCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up before the message is known. The result counts just for the messages that carry a
    // command id in wParam; the others ignore it.
    const int index = button_of_command(static_cast<UINT>(wParam));
    Button* button = index >= 0 ? &buttons_[static_cast<std::size_t>(index)] : nullptr;
    // Changes one state bit, leaves the rest and repaints. It returns FALSE when no tool button
    // has the command.
    const auto set_flag = [&](BYTE flag, bool on) -> LRESULT {
        if (button == nullptr)
            return FALSE;
        button->state = static_cast<BYTE>(on ? (button->state | flag) : (button->state & ~flag));
        platform::user::invalidate_shell_bars();
        return TRUE;
    };
    const bool on = LOWORD(lParam) != 0;
    switch (message) {
    // Here wParam is a button index, as posted by TapButton.
    case kOpenMenuMessage: OpenMenu(static_cast<int>(wParam)); return 0;
    case TB_PRESSBUTTON: return set_flag(TBSTATE_PRESSED, on);
    case TB_CHECKBUTTON: return set_flag(TBSTATE_CHECKED, on);
    case TB_ENABLEBUTTON: return set_flag(TBSTATE_ENABLED, on);
    case TB_HIDEBUTTON: {
        const LRESULT result = set_flag(TBSTATE_HIDDEN, on);
        lay_out();
        return result;
    }
    case TB_ISBUTTONPRESSED: return button != nullptr && (button->state & TBSTATE_PRESSED) ? TRUE : FALSE;
    case TB_ISBUTTONCHECKED: return button != nullptr && (button->state & TBSTATE_CHECKED) ? TRUE : FALSE;
    case TB_ISBUTTONENABLED: return button != nullptr && (button->state & TBSTATE_ENABLED) ? TRUE : FALSE;
    // An unknown command gives -1, which no state byte can equal.
    case TB_GETSTATE: return button != nullptr ? button->state : -1;
    case TB_SETSTATE:
        if (button == nullptr)
            return FALSE;
        // Replaces the whole state byte, so flags absent from the new value are cleared.
        button->state = static_cast<BYTE>(LOWORD(lParam));
        platform::user::invalidate_shell_bars();
        return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(buttons_.size());
    case TB_COMMANDTOINDEX: return index;
    case TB_DELETEBUTTON:
        // wParam is an index here, not a command id. It is unsigned, so a negative index also
        // fails this test.
        if (wParam >= buttons_.size())
            return FALSE;
        buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(wParam));
        lay_out();
        return TRUE;
    // Unregisters while the window is going, so the shell stops calling into a bar without a
    // window; the base class still handles the message.
    case WM_DESTROY: release_shell_bar(); break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
