// TrackPopupMenuEx: the popup menu as a topmost window in the work area
// (between the shell's bars), with its own modal loop. A menu longer than
// the room scrolls, with a scroll bar. A tap on an enabled command item
// chooses it; a tap elsewhere (which reaches nothing else), Escape, or
// EndMenu dismisses the menu; the arrow keys move the highlight and Enter
// chooses it.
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
#include "platform/user/scroll_bar.h"
#include "platform/user/windows.h"

namespace platform::user {

namespace {

// Sizes in pixels. Rows lie inside a one-pixel border, which is where the offsets of 1 and the
// extra 2 in width and height below come from.
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 7;
constexpr int kCheckWidth = 16;
constexpr int kRightPadding = 10;
constexpr int kMinimumWidth = 60;
constexpr LPCWSTR kMenuClass = u"#MenuPopup";

// The state of one TrackPopupMenuEx call. It lives on that call's stack and is reached through
// t_tracking by the window procedure and the functions that end or choose. They only set `done`
// and `chosen`; the modal loop sees `done` and cleans up.
struct Tracking {
    ShownMenu shown;
    Menu* menu = nullptr;
    HWND window = nullptr;
    // -1 for none. The stylus can put it on a grayed item or a separator, so painting and Enter
    // check choosable again.
    int highlighted = -1;
    bool done = false;
    // 0 stands for dismissed, so an item with command id 0 cannot be told from no choice.
    UINT chosen = 0;
    // The rows' heights, and for a menu longer than its room the first
    // item in view, how many are in view, and a drag of the thumb.
    std::vector<int> rowHeights;
    bool scrolls = false;
    // Items from first up to, but not including, first + inView have rectangles; the others have
    // empty ones.
    int first = 0;
    int inView = 0;
    bool dragging = false;
    // How far below the thumb's top edge the stylus took hold of it.
    int grabOffset = 0;
    // DestroyMenu of the menu while it shows: freed when the tracking ends.
    bool destroyed = false;
};

// The tracking belongs to its thread, while the observer is shared by all threads.
thread_local Tracking* t_tracking = nullptr;
MenuObserver* g_observer = nullptr;

// Popup items are drawn with an arrow but cannot be chosen.
bool choosable(const MenuItem& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)); }

int item_count(const Tracking& tracking) { return static_cast<int>(tracking.rowHeights.size()); }

// The strip inside the right border, in screen coordinates.
RECT bar_rect(const Tracking& tracking)
{
    const RECT& r = tracking.shown.screenRect;
    return RECT{r.right - 1 - kScrollBarWidth, r.top + 1, r.right - 1, r.bottom - 1};
}

VerticalScrollBar scroll_bar(const Tracking& tracking)
{
    // Built anew from the current state at each use, so it follows scrolling without being kept in
    // step.
    return VerticalScrollBar(bar_rect(tracking), ScrollRange{item_count(tracking), tracking.inView, tracking.first});
}

// The items' rectangles from the first in view down to the menu's bottom;
// those out of view get empty ones.
void place_items(Tracking& tracking)
{
    const RECT& r = tracking.shown.screenRect;
    // Rows stop short of the scroll bar, so a point on the bar hits no item.
    const int right = tracking.scrolls ? r.right - 1 - kScrollBarWidth : r.right - 1;
    tracking.shown.itemRects.assign(tracking.rowHeights.size(), RECT{0, 0, 0, 0});
    tracking.inView = 0;
    int top = r.top + 1;
    for (int i = tracking.first; i < item_count(tracking); ++i) {
        const int height = tracking.rowHeights[static_cast<std::size_t>(i)];
        // A row that would not fit whole ends the view. With top 100 and bottom 162, rows of 20
        // begin at 101, 121 and 141 and the third ends at 161, just fitting; with bottom 161 only
        // two would.
        if (top + height > r.bottom - 1)
            break;
        tracking.shown.itemRects[static_cast<std::size_t>(i)] = RECT{r.left + 1, top, right, top + height};
        top += height;
        ++tracking.inView;
    }
    tracking.shown.lineUp = tracking.shown.lineDown = RECT{0, 0, 0, 0};
    if (tracking.scrolls) {
        // Has to come after the loop, as the bar is built from inView.
        const VerticalScrollBar bar = scroll_bar(tracking);
        tracking.shown.lineUp = bar.line_up();
        tracking.shown.lineDown = bar.line_down();
    }
}

void scroll_to(Tracking& tracking, int first)
{
    // The last rows stay at the bottom: with 10 items and 4 in view, first goes no higher than 6.
    first = std::clamp(first, 0, std::max(0, item_count(tracking) - tracking.inView));
    if (first == tracking.first)
        return;
    tracking.first = first;
    // Hit testing and painting both read the rectangles, so these must move before the repaint.
    // The background needs no erasing because paint_menu fills the whole client area.
    place_items(tracking);
    InvalidateRect(tracking.window, nullptr, FALSE);
}

// Scrolls so that the item is in view.
void bring_into_view(Tracking& tracking, int index)
{
    // Scrolls no further than needed: an item above the view becomes the first, one below it the
    // last. With first 0 and 4 in view, item 6 gives first 3.
    if (index < tracking.first)
        scroll_to(tracking, index);
    else if (index >= tracking.first + tracking.inView)
        scroll_to(tracking, index - tracking.inView + 1);
}

// Items out of view have empty rectangles, which contain no point, so they cannot be hit.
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
    // The client area's corner in screen coordinates, one pixel inside the border. Subtracting it
    // turns the stored screen rectangles into client ones.
    const POINT origin{tracking.shown.screenRect.left + 1, tracking.shown.screenRect.top + 1};
    for (std::size_t i = 0; i < tracking.menu->items.size(); ++i) {
        const MenuItem& item = tracking.menu->items[i];
        RECT rect = tracking.shown.itemRects[i];
        if (IsRectEmpty(&rect))
            continue; // out of view
        OffsetRect(&rect, -origin.x, -origin.y);
        if (item.flags & MF_SEPARATOR) {
            const int y = (rect.top + rect.bottom) / 2;
            plain::fill(dc, RECT{rect.left + 2, y, rect.right - 2, y + 1}, plain::kShadow);
            continue;
        }
        // A highlighted item that cannot be chosen is drawn as if it were not highlighted.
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
    if (tracking.scrolls) {
        // The bar in the window's client coordinates.
        RECT bar = bar_rect(tracking);
        OffsetRect(&bar, -origin.x, -origin.y);
        VerticalScrollBar(bar, ScrollRange{item_count(tracking), tracking.inView, tracking.first}).paint(dc);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK_menu_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Tracking* tracking = t_tracking;
    // While CreateWindowExW runs, `window` is not yet filled in, and while the window is destroyed
    // t_tracking is already null; messages of both times get the default handling.
    if (tracking == nullptr || tracking->window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paint_menu(window, *tracking); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The item and bar rectangles are in screen coordinates. The point may lie outside the
        // menu, since the window holds the capture.
        ClientToScreen(window, &point);
        // A drag takes every stylus message until the lift, even outside the menu, so it neither
        // highlights nor chooses. With the thumb's top at 130 and a press at 137 the offset is 7;
        // a move to 157 asks for the thumb's top at 150.
        if (tracking->dragging) {
            if (message == WM_MOUSEMOVE)
                scroll_to(*tracking, scroll_bar(*tracking).first_for_thumb_top(point.y - tracking->grabOffset));
            if (message == WM_LBUTTONUP)
                tracking->dragging = false;
            return 0;
        }
        // The bar is tested before the items, so a press on it does not reach the highlighting
        // below.
        if (message == WM_LBUTTONDOWN && tracking->scrolls) {
            const VerticalScrollBar bar = scroll_bar(*tracking);
            const ScrollPart part = bar.part_at(point);
            if (part == ScrollPart::Thumb) {
                tracking->dragging = true;
                tracking->grabOffset = point.y - bar.thumb().top;
                return 0;
            }
            if (part != ScrollPart::None) {
                scroll_to(*tracking, bar.scrolled(part));
                return 0;
            }
        }
        const int index = item_at(*tracking, point);
        if (message == WM_LBUTTONDOWN && !PtInRect(&tracking->shown.screenRect, point)) {
            // A tap outside only dismisses: the window under it hears
            // nothing of it.
            ignore_rest_of_stylus_press();
            tracking->done = true;
            return 0;
        }
        // The highlight follows the stylus while it is down, and goes to -1 when it slides off the
        // items.
        if (index != tracking->highlighted) {
            tracking->highlighted = index;
            InvalidateRect(window, nullptr, FALSE);
        }
        // The choice falls on the lift, not on the press, so sliding off the menu before lifting
        // chooses nothing. Lifting over a grayed item or a separator leaves the menu open.
        if (message == WM_LBUTTONUP && PtInRect(&tracking->shown.screenRect, point) && index >= 0 &&
            choosable(tracking->menu->items[static_cast<std::size_t>(index)])) {
            tracking->chosen = static_cast<UINT>(tracking->menu->items[static_cast<std::size_t>(index)].id);
            tracking->done = true;
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. Without the capture the menu would no longer
        // hear of taps outside it, so losing it to another window dismisses the menu.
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
    // At most one round, so a menu with nothing to choose keeps its highlight, and an empty one
    // never reaches the division by count.
    for (int tries = 0; tries < count; ++tries) {
        // With no highlight, Down starts at the first item and Up at the last. Otherwise the step
        // wraps: with 5 items, Up from 0 gives (0 - 1 + 5) % 5 = 4.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (choosable(tracking.menu->items[static_cast<std::size_t>(index)])) {
            tracking.highlighted = index;
            bring_into_view(tracking, index);
            // Needed even after bring_into_view, which repaints only when it scrolls.
            InvalidateRect(tracking.window, nullptr, FALSE);
            return;
        }
    }
}

// Keys go to the menu while it is shown, whichever window has the focus.
bool take_key(Tracking& tracking, const MSG& message)
{
    // Swallowed so that the window with the focus does not get half of a key stroke. The modal
    // loop does not translate key messages, so a WM_CHAR seen here comes from elsewhere.
    if (message.message == WM_CHAR || message.message == WM_KEYUP)
        return true;
    if (message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
    case VK_ESCAPE: tracking.done = true; break;
    case VK_UP: move_highlight(tracking, -1); break;
    case VK_DOWN: move_highlight(tracking, 1); break;
    case VK_RETURN:
        // Enter without a choosable highlighted item leaves the menu open.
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
    // Keys without a meaning here are swallowed too.
    return true;
}

// The menu's size from its texts, placed by the alignment flags within the
// work area. With a rectangle to keep clear (a combo box's), the menu goes
// below it where it fits, else above it, else on the side with more room.
// A menu longer than its room scrolls.
void lay_out(Tracking& tracking, UINT flags, int x, int y, const RECT* exclude)
{
    // The screen's DC serves for measuring only; its old font is put back before the release.
    HDC screen = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(screen, plain::ui_font());
    int width = kMinimumWidth;
    int itemsHeight = 0;
    tracking.rowHeights.clear();
    for (const MenuItem& item : tracking.menu->items) {
        const int rowHeight = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        tracking.rowHeights.push_back(rowHeight);
        itemsHeight += rowHeight;
        if (item.flags & MF_SEPARATOR)
            continue;
        SIZE extent{0, 0};
        GetTextExtentPoint32W(screen, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
        // A text 50 pixels wide needs 16 + 50 + 10 = 76, or 86 with a popup's arrow; short texts
        // are widened to 60.
        width = std::max<int>(width, kCheckWidth + extent.cx + kRightPadding + ((item.flags & MF_POPUP) ? 10 : 0));
    }
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);

    const RECT& work = screen_layout().workArea;
    const int room = work.bottom - work.top;
    int height = itemsHeight + 2;
    int top = y;
    if (exclude != nullptr) {
        // The room below starts at y, not at the rectangle's bottom, so the caller passes y as the
        // lower side of its box. The vertical alignment flags play no part in this branch.
        const int below = work.bottom - std::max<int>(y, work.top);
        const int above = std::min<int>(exclude->top, work.bottom) - work.top;
        // With the work area from 26 to 294, y 220 and the box's top at 200, there are 74 pixels
        // below and 174 above. A height of 62 goes below at 220; 102 goes above, from 98 to 200;
        // 202 goes above too, cut to 174.
        if (height <= below || below >= above) {
            height = std::min(height, below);
            top = work.bottom - below;
        } else {
            height = std::min(height, above);
            top = work.top + above - height;
        }
    } else {
        height = std::min(height, room);
        if (flags & TPM_BOTTOMALIGN)
            top = y - height;
        else if (flags & TPM_VCENTERALIGN)
            top = y - height / 2;
        // The height was cut to the room first, so the upper bound is not below the lower one.
        top = std::clamp<int>(top, work.top, work.bottom - height);
    }
    // A height cut above means that not all rows fit.
    tracking.scrolls = height < itemsHeight + 2;
    if (tracking.scrolls)
        width += kScrollBarWidth;
    width += 2;
    if (exclude != nullptr) // a list is at least as wide as its box
        width = std::max<int>(width, exclude->right - exclude->left);
    // Capped before the clamp of `left`, whose upper bound would otherwise be negative.
    width = std::min(width, screen_layout().width);

    int left = x;
    if (flags & TPM_RIGHTALIGN)
        left = x - width;
    else if (flags & TPM_CENTERALIGN)
        left = x - width / 2;
    left = std::clamp(left, 0, screen_layout().width - width);
    tracking.shown.screenRect = RECT{left, top, left + width, top + height};
    tracking.first = 0;
    // Needs screenRect, rowHeights, scrolls and first, all set by now.
    place_items(tracking);
    if (tracking.scrolls) {
        // No part of a row left over at the far end from the anchor.
        int used = 2;
        // Rows out of view have empty rectangles and add nothing: a menu 100 high with rows of 20
        // shows 4, uses 82 and loses 18.
        for (const RECT& item : tracking.shown.itemRects)
            used += item.bottom - item.top;
        RECT& r = tracking.shown.screenRect;
        // A menu above the box keeps its bottom edge against it and gives up space at the top; any
        // other gives it up at the bottom.
        if (exclude != nullptr && r.bottom == exclude->top)
            r.top = r.bottom - used;
        else
            r.bottom = r.top + used;
        // The top edge may have moved, and the scroll bar's height has to follow the new
        // rectangle.
        place_items(tracking);
    }
}

// Registers the window class at first use; later calls find it. When it fails, TrackPopupMenuEx
// shows nothing.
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

// Gives back the previous observer so that the caller can restore it; null removes the present
// one.
MenuObserver* set_menu_observer(MenuObserver* observer)
{
    MenuObserver* previous = g_observer;
    g_observer = observer;
    return previous;
}

// Points into the running TrackPopupMenuEx call and is dead once that returns.
const ShownMenu* shown_menu() { return t_tracking == nullptr ? nullptr : &t_tracking->shown; }

bool defer_destruction_while_shown(Menu* menu)
{
    Tracking* tracking = t_tracking;
    // Compares with the tracked menu itself, not with the popups inside it.
    if (tracking == nullptr || tracking->menu != menu)
        return false;
    // True leaves the delete to TrackPopupMenuEx, so DestroyMenu must not free the menu as well.
    tracking->destroyed = true;
    tracking->done = true;
    return true;
}

bool choose_shown_menu_item(UINT id)
{
    Tracking* tracking = t_tracking;
    if (tracking == nullptr)
        return false;
    // Looks at the shown menu's own items only, including those scrolled out of view.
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
    // Only asks for the end: the window stays until the modal loop next tests `done`.
    tracking->done = true;
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU handle, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params)
{
    using namespace platform::user;
    Menu* menu = menu_from_handle(handle);
    if (menu == nullptr || t_tracking != nullptr || (owner != nullptr && !IsWindow(owner)))
        return FALSE; // one menu at a time
    if (!(flags & TPM_NONOTIFY) && owner != nullptr)
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), MAKELPARAM(0, FALSE));
    // The owner may have destroyed the menu while handling WM_INITMENUPOPUP, so the handle is
    // checked again. Items it added or changed there are counted, as the layout comes after.
    if (menu_from_handle(handle) == nullptr || !ensure_menu_class())
        return FALSE;

    Tracking tracking;
    tracking.menu = menu;
    tracking.shown.menu = handle;
    tracking.shown.owner = owner;
    lay_out(tracking, flags, x, y, params != nullptr ? &params->rcExclude : nullptr);
    const RECT& r = tracking.shown.screenRect;
    t_tracking = &tracking;
    tracking.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, u"", WS_POPUP | WS_BORDER, r.left,
                                      r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    if (tracking.window == nullptr) {
        // `tracking` is about to go out of scope; a pointer left behind would dangle and make
        // later calls refuse to show a menu.
        t_tracking = nullptr;
        return FALSE;
    }
    // A menu never takes the activation: its owner keeps the focus, and
    // what the focus holds (a field's selection) is still there to act on.
    ShowWindow(tracking.window, SW_SHOWNOACTIVATE);
    // With the capture, taps outside the menu come to its window and can dismiss it.
    SetCapture(tracking.window);
    // Paints at once, before the observer is told and the loop begins.
    UpdateWindow(tracking.window);
    if (g_observer != nullptr)
        g_observer->menu_shown(tracking.shown);

    std::optional<int> quit;
    MSG message;
    // If the observer has already chosen an item or ended the menu, no message is read.
    while (!tracking.done) {
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            // WM_QUIT's exit code is kept to be posted again after the cleanup.
            quit = static_cast<int>(message.wParam);
            break;
        }
        if (take_key(tracking, message))
            continue;
        DispatchMessageW(&message);
    }
    // Cleared before the capture and the window go, so that the messages these cause no longer
    // reach the tracking.
    t_tracking = nullptr;
    // Another window may hold the capture by now, and that one is left alone.
    if (GetCapture() == tracking.window)
        ReleaseCapture();
    DestroyWindow(tracking.window);
    if (tracking.destroyed) { // dismissed by its destruction
        delete tracking.menu;
        // Destroying the menu counts as dismissal even if an item had been chosen just before.
        tracking.chosen = 0;
    }
    if (quit)
        PostQuitMessage(*quit); // the loop above ends; the caller's sees the quit
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(tracking.chosen);
    if (tracking.chosen == 0)
        return FALSE;
    // Posted, not sent, so the owner handles the command after this call has returned. Without an
    // owner the result is still TRUE, but nobody hears which item it was.
    if (owner != nullptr)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(tracking.chosen, 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    // The reserved number and the rectangle are dropped, so no area is kept clear.
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
