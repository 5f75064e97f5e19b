// Drop-down combo boxes: the selected item's text in a box with an arrow;
// a tap drops the item list down (as a popup list in the work area, below
// or above the box, scrolling when long) and a choice selects
// (CBN_SELCHANGE). The arrow keys step the selection.
#include <string>

#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/framework/controls/item_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

namespace {

// Draws the closed box and runs its drop-down list as a popup menu. A message goes to
// common_message first, then to the ItemList, which holds the items and the selection, and last to
// the switch. Taps and CB_SHOWDROPDOWN meet in drop_down, which waits until the list closes; its
// choice and the arrow keys both pass through select_by_user, where CBN_SELCHANGE is sent.
constexpr int kArrowWidth = 14;

struct ComboState {
    ItemList items;
    // Set for as long as the popup is open. It stops a second drop_down from nesting inside the
    // first, draws the arrow pressed and answers CB_GETDROPPEDSTATE.
    bool dropped = false;
    HFONT font = nullptr;
};

StateTable<ComboState>& states()
{
    static auto* table = new StateTable<ComboState>;
    return *table;
}

void paint(HWND window, const ComboState& state)
{
    using namespace user::plain;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != 0;
    fill(dc, client, kWindow);
    frame(dc, client, enabled ? kFrame : kGrayText);
    // In a client 100 wide the arrow takes 86 to 100 and the text area 1 to 86, with the text
    // itself starting at 3.
    const RECT button{client.right - kArrowWidth, client.top, client.right, client.bottom};
    fill(dc, button, state.dropped ? kPressed : kFace);
    frame(dc, button, enabled ? kFrame : kGrayText);
    arrow(dc, button, false, state.dropped ? kPressedText : enabled ? kText : kGrayText);
    // A negative index means no selection; the box then shows neither text nor focus highlight.
    if (state.items.selected >= 0) {
        const bool focused = GetFocus() == window;
        RECT textRect{client.left + 1, client.top + 1, button.left, client.bottom - 1};
        if (focused)
            fill(dc, textRect, kHighlight);
        textRect.left += 2;
        draw_text(dc, state.items.text(state.items.selected).c_str(), textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                  focused   ? kHighlightText
                  : enabled ? kText
                            : kGrayText,
                  control_font(state.font));
    }
    EndPaint(window, &ps);
}

void select_by_user(HWND window, ComboState& state, int index)
{
    // Choosing the item that is already selected sends no CBN_SELCHANGE. The range check also
    // absorbs an arrow step that leads off the list.
    if (index < 0 || index >= static_cast<int>(state.items.size()) || index == state.items.selected)
        return;
    state.items.selected = index;
    InvalidateRect(window, nullptr, FALSE);
    notify_parent(window, CBN_SELCHANGE);
}

void drop_down(HWND window, ComboState& state)
{
    // An empty list does not open and sends no notification.
    if (state.dropped || state.items.size() == 0)
        return;
    state.dropped = true;
    InvalidateRect(window, nullptr, FALSE);
    // Sent before the menu is filled, so items the parent changes in its handler show up in the
    // list.
    notify_parent(window, CBN_DROPDOWN);
    HMENU list = CreatePopupMenu();
    // Command ids are the index plus 1, because TrackPopupMenuEx returns 0 when nothing is chosen:
    // item 0 has id 1, and a result of 3 means index 2.
    for (int i = 0; i < static_cast<int>(state.items.size()); ++i)
        AppendMenuW(list, MF_STRING | (i == state.items.selected ? MF_CHECKED : 0), static_cast<UINT_PTR>(i + 1),
                    state.items.text(i).c_str());
    // The list opens below the box, or above it when there is more room
    // there, and never over the box itself.
    TPMPARAMS params{sizeof(TPMPARAMS), {}};
    // Screen coordinates, as the popup position needs them; rect is an alias of the same
    // rectangle.
    GetWindowRect(window, &params.rcExclude);
    const RECT& rect = params.rcExclude;
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        list, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rect.left, rect.bottom, window, &params));
    DestroyMenu(list);
    // Messages are handled while the popup is open, so the window and its state may be gone by
    // now. The state is therefore looked up afresh instead of using the reference passed in; the
    // menu is already destroyed on either path.
    if (!IsWindow(window))
        return;
    ComboState* still = states().find(window);
    if (still == nullptr)
        return;
    // Cleared before the closing notifications, so a handler may ask for the dropped state or open
    // the list again. A new choice sends CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP; a dismissed
    // list sends CBN_SELENDCANCEL, CBN_CLOSEUP.
    still->dropped = false;
    InvalidateRect(window, nullptr, FALSE);
    if (chosen != 0) {
        select_by_user(window, *still, static_cast<int>(chosen) - 1);
        notify_parent(window, CBN_SELENDOK);
    } else {
        notify_parent(window, CBN_SELENDCANCEL);
    }
    notify_parent(window, CBN_CLOSEUP);
}

} // namespace

LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto done = common_message(states(), window, message, wParam, lParam, paint))
        return *done;
    ComboState* state = states().find(window);
    LRESULT result = 0;
    if (state != nullptr &&
        state->items.handle(message, wParam, lParam, (style_of(window) & CBS_SORT) != 0, true, result)) {
        // Repaints after whatever the item list handled, queries included, since the item or
        // selection on show may have changed.
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(window);
        drop_down(window, *state);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN)
            select_by_user(window, *state, state->items.after_arrow(wParam == VK_UP));
        return 0;
    case WM_SETFOCUS:
        // The highlight behind the text depends on the focus, so both focus messages repaint.
        InvalidateRect(window, nullptr, FALSE);
        notify_parent(window, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, FALSE);
        notify_parent(window, CBN_KILLFOCUS);
        return 0;
    // Keeps a dialog from using the arrow keys to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case CB_SHOWDROPDOWN:
        if (wParam)
            drop_down(window, *state);
        return TRUE;
    case CB_GETDROPPEDSTATE: return state->dropped;
    case CB_SELECTSTRING: {
        LRESULT found = 0;
        // Reuses the prefix search of CB_FINDSTRING. A match is selected without CBN_SELCHANGE; a
        // negative result leaves the selection alone and is returned as it is.
        state->items.handle(CB_FINDSTRING, wParam, lParam, false, true, found);
        if (found >= 0) {
            state->items.selected = static_cast<int>(found);
            InvalidateRect(window, nullptr, FALSE);
        }
        return found;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
