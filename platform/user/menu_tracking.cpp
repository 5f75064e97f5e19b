// TrackPopupMenuEx: the popup menu as a topmost window over the screen,
// with its own modal loop. A tap on an enabled command item chooses it; a
// tap elsewhere, Escape, or EndMenu dismisses the menu; the arrow keys
// move the highlight and Enter chooses it.
#include <algorithm>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"
#include "platform/user/screen_layout.h"
#include "platform/user/windows.h"

namespace platform::user {

namespace {

constexpr int kItemHeight = 20;
// Long menus (a combo box's list of zones) get lower items so that they
// still fit on the screen.
constexpr int kSmallestItemHeight = 12;
constexpr int kSeparatorHeight = 7;
constexpr int kCheckWidth = 16;
constexpr int kRightPadding = 10;
constexpr int kMinimumWidth = 60;
constexpr LPCWSTR kMenuClass = u"#MenuPopup";

struct Tracking {
    ShownMenu shown;
    Menu* menu = nullptr;
    HWND window = nullptr;
    int highlighted = -1;
    bool done = false;
    UINT chosen = 0;
};

thread_local Tracking* t_tracking = nullptr;
MenuObserver* g_observer = nullptr;

bool choosable(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)); }

int item_at(const Tracking& tracking, POINT screenPoint)
{
    for (std::size_t i = 0; i < tracking.shown.itemRects.size(); ++i)
        if (PtInRect(&tracking.shown.itemRects[i], screenPoint))
            return static_cast<int>(i);
    return -1;
}

void paint_menu(HWND window, const Tracking& tracking)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    plain::fill(dc, client, plain::kWindow);
    const POINT origin{tracking.shown.screenRect.left + 1, tracking.shown.screenRect.top + 1};
    for (std::size_t i = 0; i < tracking.menu->items.size(); ++i) {
        const MenuItem& item = tracking.menu->items[i];
        RECT rect = tracking.shown.itemRects[i];
        OffsetRect(&rect, -origin.x, -origin.y);
        if (item.flags & MF_SEPARATOR) {
            const int y = (rect.top + rect.bottom) / 2;
            plain::fill(dc, RECT{rect.left + 2, y, rect.right - 2, y + 1}, plain::kShadow);
            continue;
        }
        const bool lit = static_cast<int>(i) == tracking.highlighted && choosable(item);
        if (lit)
            plain::fill(dc, rect, plain::kHighlight);
        const COLORREF colour = lit                                        ? plain::kHighlightText
                                : (item.flags & (MF_GRAYED | MF_DISABLED)) ? plain::kGrayText
                                                                           : plain::kText;
        if (item.flags & MF_CHECKED)
            plain::check_mark(
                dc,
                RECT{rect.left + 3, (rect.top + rect.bottom) / 2 - 5, rect.left + 13, (rect.top + rect.bottom) / 2 + 5},
                colour);
        RECT textRect{rect.left + kCheckWidth, rect.top, rect.right - 4, rect.bottom};
        plain::draw_text(dc, item.text.c_str(), textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour);
        if (item.flags & MF_POPUP)
            plain::arrow(dc, RECT{rect.right - 12, rect.top, rect.right - 2, rect.bottom}, true, colour);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK_menu_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Tracking* tracking = t_tracking;
    if (tracking == nullptr || tracking->window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paint_menu(window, *tracking); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &point);
        const int index = item_at(*tracking, point);
        if (message == WM_LBUTTONDOWN && !PtInRect(&tracking->shown.screenRect, point)) {
            // A tap outside only dismisses: the window under it hears
            // nothing of it.
            ignore_rest_of_stylus_press();
            tracking->done = true;
            return 0;
        }
        if (index != tracking->highlighted) {
            tracking->highlighted = index;
            InvalidateRect(window, nullptr, FALSE);
        }
        if (message == WM_LBUTTONUP && PtInRect(&tracking->shown.screenRect, point) && index >= 0 &&
            choosable(tracking->menu->items[static_cast<std::size_t>(index)])) {
            tracking->chosen = static_cast<UINT>(tracking->menu->items[static_cast<std::size_t>(index)].id);
            tracking->done = true;
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != window)
            tracking->done = true;
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void move_highlight(Tracking& tracking, int step)
{
    const int count = static_cast<int>(tracking.menu->items.size());
    int index = tracking.highlighted;
    for (int tries = 0; tries < count; ++tries) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (choosable(tracking.menu->items[static_cast<std::size_t>(index)])) {
            tracking.highlighted = index;
            InvalidateRect(tracking.window, nullptr, FALSE);
            return;
        }
    }
}

// Keys go to the menu while it is shown, whichever window has the focus.
bool take_key(Tracking& tracking, const MSG& message)
{
    if (message.message == WM_CHAR || message.message == WM_KEYUP)
        return true;
    if (message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
    case VK_ESCAPE: tracking.done = true; break;
    case VK_UP: move_highlight(tracking, -1); break;
    case VK_DOWN: move_highlight(tracking, 1); break;
    case VK_RETURN:
        if (tracking.highlighted >= 0) {
            const MenuItem& item = tracking.menu->items[static_cast<std::size_t>(tracking.highlighted)];
            if (choosable(item)) {
                tracking.chosen = static_cast<UINT>(item.id);
                tracking.done = true;
            }
        }
        break;
    default: break;
    }
    return true;
}

// Item rectangles from the menu's texts, the menu placed by the alignment
// flags and kept on the screen.
void lay_out(Tracking& tracking, UINT flags, int x, int y)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(screen, plain::ui_font());
    int commands = 0;
    int separators = 0;
    for (const MenuItem& item : tracking.menu->items)
        ++((item.flags & MF_SEPARATOR) ? separators : commands);
    const int itemHeight = commands == 0 ? kItemHeight
                                         : std::clamp((kScreenHeight - 2 - separators * kSeparatorHeight) / commands,
                                                      kSmallestItemHeight, kItemHeight);
    int width = kMinimumWidth;
    int height = 0;
    for (const MenuItem& item : tracking.menu->items) {
        if (item.flags & MF_SEPARATOR) {
            height += kSeparatorHeight;
            continue;
        }
        SIZE extent{0, 0};
        GetTextExtentPoint32W(screen, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
        width = std::max<int>(width, kCheckWidth + extent.cx + kRightPadding + ((item.flags & MF_POPUP) ? 10 : 0));
        height += itemHeight;
    }
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);
    width = std::min(width + 2, kScreenWidth);
    height = std::min(height + 2, kScreenHeight);

    int left = x;
    if (flags & TPM_RIGHTALIGN)
        left = x - width;
    else if (flags & TPM_CENTERALIGN)
        left = x - width / 2;
    int top = y;
    if (flags & TPM_BOTTOMALIGN)
        top = y - height;
    else if (flags & TPM_VCENTERALIGN)
        top = y - height / 2;
    left = std::clamp(left, 0, kScreenWidth - width);
    top = std::clamp(top, 0, kScreenHeight - height);
    tracking.shown.screenRect = RECT{left, top, left + width, top + height};

    int itemTop = top + 1;
    tracking.shown.itemRects.clear();
    for (const MenuItem& item : tracking.menu->items) {
        const int rowHeight = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : itemHeight;
        tracking.shown.itemRects.push_back(RECT{left + 1, itemTop, left + width - 1, itemTop + rowHeight});
        itemTop += rowHeight;
    }
}

bool ensure_menu_class()
{
    WNDCLASSW existing{};
    if (GetClassInfoW(nullptr, kMenuClass, &existing))
        return true;
    WNDCLASSW info{};
    info.lpfnWndProc = &CALLBACK_menu_procedure;
    info.lpszClassName = kMenuClass;
    return RegisterClassW(&info) != 0;
}

} // namespace

MenuObserver* set_menu_observer(MenuObserver* observer)
{
    MenuObserver* previous = g_observer;
    g_observer = observer;
    return previous;
}

const ShownMenu* shown_menu() { return t_tracking == nullptr ? nullptr : &t_tracking->shown; }

bool choose_shown_menu_item(UINT id)
{
    Tracking* tracking = t_tracking;
    if (tracking == nullptr)
        return false;
    for (const MenuItem& item : tracking->menu->items) {
        if (choosable(item) && item.id == id) {
            tracking->chosen = id;
            tracking->done = true;
            return true;
        }
    }
    return false;
}

} // namespace platform::user

BOOL EndMenu()
{
    platform::user::Tracking* tracking = platform::user::t_tracking;
    if (tracking == nullptr)
        return FALSE;
    tracking->done = true;
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU handle, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    using namespace platform::user;
    Menu* menu = menu_from_handle(handle);
    if (menu == nullptr || t_tracking != nullptr || (owner != nullptr && !IsWindow(owner)))
        return FALSE; // one menu at a time
    if (!(flags & TPM_NONOTIFY) && owner != nullptr)
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), MAKELPARAM(0, FALSE));
    if (menu_from_handle(handle) == nullptr || !ensure_menu_class())
        return FALSE;

    Tracking tracking;
    tracking.menu = menu;
    tracking.shown.menu = handle;
    tracking.shown.owner = owner;
    lay_out(tracking, flags, x, y);
    const RECT& r = tracking.shown.screenRect;
    t_tracking = &tracking;
    tracking.window =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, u"", WS_POPUP | WS_BORDER | WS_VISIBLE, r.left,
                        r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    if (tracking.window == nullptr) {
        t_tracking = nullptr;
        return FALSE;
    }
    SetCapture(tracking.window);
    UpdateWindow(tracking.window);
    if (g_observer != nullptr)
        g_observer->menu_shown(tracking.shown);

    std::optional<int> quit;
    MSG message;
    while (!tracking.done) {
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            quit = static_cast<int>(message.wParam);
            break;
        }
        if (take_key(tracking, message))
            continue;
        DispatchMessageW(&message);
    }
    t_tracking = nullptr;
    if (GetCapture() == tracking.window)
        ReleaseCapture();
    DestroyWindow(tracking.window);
    if (quit)
        PostQuitMessage(*quit); // the loop above ends; the caller's sees the quit
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(tracking.chosen);
    if (tracking.chosen == 0)
        return FALSE;
    if (owner != nullptr)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(tracking.chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
