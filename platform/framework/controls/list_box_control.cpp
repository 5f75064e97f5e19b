// List boxes: items with item data, sorted or in the order added, one
// selected item, scrolling with a scroll bar (arrows, a page at a tap on
// the track, a thumb to drag); a tap selects (LBN_SELCHANGE), the arrow
// keys move the selection.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/wide_string.h"
#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/framework/controls/item_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"
#include "platform/user/scroll_bar.h"

namespace platform::framework::controls {

namespace {

// Shows an ItemList as rows of fixed height and turns clicks, keys and scroll bar drags into
// changes of the selected item or of the top row. list_box_procedure offers a message to
// common_message first, then to the item list, and handles the rest itself. Painting, hit testing
// and scrolling all work from ListState::top, so it has to be brought back into range whenever the
// number of items changes. Choices by the user go through select_by_user, which can notify the
// parent; those made by LB_ messages do not.
constexpr int kItemHeight = 16;
constexpr int kScrollWidth = user::kScrollBarWidth;

struct ListState {
    ItemList items;
    // Index of the item in the first row. A row on the screen is item top + row.
    int top = 0;
    HFONT font = nullptr;
    // While the thumb is dragged: how far below the thumb's top it was
    // taken.
    bool dragging = false;
    int grabOffset = 0;
};

StateTable<ListState>& states()
{
    static auto* table = new StateTable<ListState>;
    return *table;
}

// Counts only rows that fit completely: a height of 100 gives 6, although paint also draws the
// cut-off seventh. At least 1, so a very low box can still scroll to each item.
int rows(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return std::max<int>(1, client.bottom / kItemHeight);
}

// Whether there is a scroll bar is worked out anew each time. Painting and clicking both ask here,
// so the bar takes clicks only while it is drawn.
bool scrolls(HWND window, const ListState& state) { return static_cast<int>(state.items.size()) > rows(window); }

// Built from the current size, item count and top row on each call, so no stored bar has to be
// kept up to date.
user::VerticalScrollBar scroll_bar(HWND window, const ListState& state)
{
    RECT client;
    GetClientRect(window, &client);
    const RECT bar{client.right - kScrollWidth, 0, client.right, client.bottom};
    return user::VerticalScrollBar(bar,
                                   user::ScrollRange{static_cast<int>(state.items.size()), rows(window), state.top});
}

void scroll_to(HWND window, ListState& state, int top)
{
    // The last page stays full: 20 items with 6 rows allow a top of at most 14. The inner max
    // keeps the upper bound from going negative when all items fit, as std::clamp needs bounds in
    // order.
    top = std::clamp(top, 0, std::max(0, static_cast<int>(state.items.size()) - rows(window)));
    if (top != state.top) {
        state.top = top;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void show_selection(HWND window, ListState& state)
{
    const int shown = rows(window);
    // Scrolls just far enough to show the selected item: with 6 rows, top 0 and item 9 selected,
    // top becomes 9 - 6 + 1 = 4.
    if (state.items.selected >= 0) {
        if (state.items.selected < state.top)
            state.top = state.items.selected;
        else if (state.items.selected >= state.top + shown)
            state.top = state.items.selected - shown + 1;
    }
    // Needed even with nothing selected, because deleting items can leave top beyond the last full
    // page. The repaint follows in any case, since a text or the highlight may have changed while
    // top did not.
    state.top = std::clamp(state.top, 0, std::max(0, static_cast<int>(state.items.size()) - shown));
    InvalidateRect(window, nullptr, FALSE);
}

void paint(HWND window, const ListState& state)
{
    using namespace user::plain;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    fill(dc, client, kWindow);
    const bool bar = scrolls(window, state);
    // Rows end where the scroll bar begins, so neither highlight nor text runs under it.
    const int right = bar ? client.right - kScrollWidth : client.right;
    const bool enabled = IsWindowEnabled(window) != 0;
    for (int row = 0; state.top + row < static_cast<int>(state.items.size()); ++row) {
        const int index = state.top + row;
        const RECT rect{0, row * kItemHeight, right, (row + 1) * kItemHeight};
        if (rect.top >= client.bottom)
            break;
        const bool selected = index == state.items.selected;
        if (selected)
            fill(dc, rect, kHighlight);
        RECT textRect{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
        draw_text(dc, state.items.text(index).c_str(), textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                  selected  ? kHighlightText
                  : enabled ? kText
                            : kGrayText,
                  control_font(state.font));
    }
    if (bar)
        scroll_bar(window, state).paint(dc);
    EndPaint(window, &ps);
    draw_border(window);
}

void select_by_user(HWND window, ListState& state, int index)
{
    // Callers may pass an index outside the list: a click below the last item or an arrow key at
    // either end then changes nothing.
    if (index < 0 || index >= static_cast<int>(state.items.size()))
        return;
    const bool changed = index != state.items.selected;
    // The selection is stored before the parent is notified, so a handler that asks for
    // LB_GETCURSEL gets the new item. Choosing the same item again sends no LBN_SELCHANGE.
    state.items.selected = index;
    show_selection(window, state);
    if (changed && (style_of(window) & LBS_NOTIFY))
        notify_parent(window, LBN_SELCHANGE);
}

} // namespace

LRESULT list_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto done = common_message(states(), window, message, wParam, lParam, paint))
        return *done;
    ListState* state = states().find(window);
    LRESULT result = 0;
    if (state != nullptr &&
        state->items.handle(message, wParam, lParam, (style_of(window) & LBS_SORT) != 0, false, result)) {
        // The items may have changed, so the view is adjusted here once for all item messages.
        show_selection(window, *state);
        return result;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(window);
        RECT client;
        GetClientRect(window, &client);
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        if (scrolls(window, *state) && x >= client.right - kScrollWidth) {
            const user::VerticalScrollBar bar = scroll_bar(window, *state);
            const user::ScrollPart part = bar.part_at(POINT{x, y});
            if (part == user::ScrollPart::Thumb) {
                state->dragging = true;
                // Remembers where on the thumb it was taken, so that it does not jump to the
                // pointer: taken at y 27 with its top at 20, the offset is 7, and moving to y 40
                // asks for a thumb top of 33.
                state->grabOffset = y - bar.thumb().top;
                // With the capture, mouse moves keep coming while the pointer is outside the box.
                SetCapture(window);
            } else {
                scroll_to(window, *state, bar.scrolled(part));
            }
            return 0;
        }
        // With top 5 a click at y 40 is in row 40 / 16 = 2 and selects item 7.
        select_by_user(window, *state, state->top + y / kItemHeight);
        if (message == WM_LBUTTONDBLCLK && (style_of(window) & LBS_NOTIFY))
            notify_parent(window, LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (state->dragging)
            scroll_to(window, *state,
                      scroll_bar(window, *state).first_for_thumb_top(GET_Y_LPARAM(lParam) - state->grabOffset));
        return 0;
    case WM_LBUTTONUP:
        // Released only if this window still holds the capture, so another window's capture is
        // left alone.
        if (state->dragging && GetCapture() == window)
            ReleaseCapture();
        state->dragging = false;
        return 0;
    // If the capture goes elsewhere during a drag, the button release may not arrive here; ending
    // the drag now stops later moves from scrolling the list.
    case WM_CAPTURECHANGED: state->dragging = false; return 0;
    case WM_KEYDOWN:
        // The first press selects item 0 when nothing is selected. At the ends after_arrow gives
        // -1 or the item count, which select_by_user ignores.
        if (wParam == VK_UP || wParam == VK_DOWN)
            select_by_user(window, *state, state->items.after_arrow(wParam == VK_UP));
        return 0;
    case WM_SETFOCUS:
        if (style_of(window) & LBS_NOTIFY)
            notify_parent(window, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (style_of(window) & LBS_NOTIFY)
            notify_parent(window, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_SETTOPINDEX:
        state->top = static_cast<int>(wParam);
        show_selection(window, *state);
        return LB_OKAY;
    case LB_GETTOPINDEX: return state->top;
    case LB_GETITEMHEIGHT: return kItemHeight;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
