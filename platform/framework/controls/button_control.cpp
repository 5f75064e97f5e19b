// Buttons: push and default push buttons, check boxes, radio buttons in
// groups, and group boxes. The stylus presses a button while it is down on
// it; lifting it there clicks. Space clicks the focused button.
#include <string>

#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

namespace {

// Draws the button kinds and turns mouse, keyboard and BM_ messages into pushes, check changes and
// BN_CLICKED. button_procedure first offers a message to common_message, which makes, paints and
// frees the per-window state, and handles the rest itself. Mouse and Space presses go through
// set_pushed to click, which changes the check of the automatic kinds and then tells the parent.
// State changes merely invalidate the window and paint reads the state later, so a new field that
// affects the look must invalidate too.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    // True from the press until the stylus lifts or capture is lost. Dragging off the button
    // clears pushed but leaves this set, so dragging back presses it again; Space and BM_SETSTATE
    // set pushed without it.
    bool tracking = false;
    // Null stands for the UI font. The handle is borrowed from the sender of WM_SETFONT and is not
    // deleted here.
    HFONT font = nullptr;
};

StateTable<ButtonState>& states()
{
    // Allocated once and not deleted, so messages that arrive while static objects are being
    // destroyed still find a live table.
    static auto* table = new StateTable<ButtonState>;
    return *table;
}

// The kind is a number in the low four bits, not a set of flags: 7 is a group box although it
// contains the bits of 3, an automatic check box. Compare the masked value as a whole.
DWORD kind_of(HWND window) { return style_of(window) & BS_TYPEMASK; }
bool is_radio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool is_check(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }

std::u16string text_of(HWND window)
{
    // The length excludes the terminator, while the count passed to GetWindowTextW includes it.
    // The extra place is the string's own terminator, so a 5-character text is read with a count
    // of 6.
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

void paint(HWND window, const ButtonState& state)
{
    using namespace user::plain;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const DWORD kind = kind_of(window);
    const bool enabled = IsWindowEnabled(window) != 0;
    const std::u16string text = text_of(window);
    const HFONT font = control_font(state.font);
    // WM_ERASEBKGND is answered without erasing, so paint has to cover the whole client area
    // itself.
    fill(dc, client, kWindow);
    if (kind == BS_GROUPBOX) {
        // The frame starts 6 pixels down so that it runs through the middle of the 13-pixel label,
        // whose background then blanks out that stretch of line. A text 40 wide clears left + 6 to
        // left + 50 and is drawn from left + 8.
        RECT box{client.left, client.top + 6, client.right, client.bottom};
        frame(dc, box, kShadow);
        SIZE extent{0, 0};
        // The extent depends on the font selected in the DC, so the control's font goes in for the
        // measurement and the old one is put back afterwards.
        HGDIOBJ old = SelectObject(dc, font);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        if (!text.empty()) {
            RECT label{client.left + 6, client.top, client.left + 10 + extent.cx, client.top + 13};
            fill(dc, label, kWindow);
            OffsetRect(&label, 2, 0);
            draw_text(dc, text.c_str(), label, DT_LEFT | DT_TOP | DT_SINGLELINE, enabled ? kText : kGrayText, font);
        }
    } else if (is_check(kind) || is_radio(kind)) {
        const int size = 13;
        // Centres the box vertically: a client height of 20 gives top 3 and a box from 3 to 16.
        // The label then starts at 18, after the 13-pixel box and a gap of 5.
        const int top = (client.bottom - size) / 2;
        RECT box{client.left, top, client.left + size, top + size};
        if (is_radio(kind)) {
            HBRUSH brush = CreateSolidBrush(state.pushed ? kShadow : kWindow);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
            SelectObject(dc, oldPen);
            // A brush must not be deleted while it is selected, so the old one goes back first.
            SelectObject(dc, oldBrush);
            DeleteObject(brush);
            if (state.check == BST_CHECKED) {
                HBRUSH dot = CreateSolidBrush(enabled ? kText : kGrayText);
                oldBrush = SelectObject(dc, dot);
                Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
                SelectObject(dc, oldBrush);
                DeleteObject(dot);
            }
        } else {
            fill(dc, box, state.pushed ? kShadow : kWindow);
            frame(dc, box, enabled ? kFrame : kGrayText);
            // The indeterminate state draws the same mark as the checked one; a radio button shows
            // its dot for BST_CHECKED alone.
            if (state.check != BST_UNCHECKED)
                check_mark(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                           enabled ? kText : kGrayText);
        }
        RECT label{client.left + size + 5, client.top, client.right, client.bottom};
        draw_text(dc, text.c_str(), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled ? kText : kGrayText, font);
    } else {
        const bool pressed = state.pushed;
        fill(dc, client, pressed ? kPressed : kFace);
        frame(dc, client, enabled ? kFrame : kGrayText);
        if (kind == BS_DEFPUSHBUTTON) {
            RECT inner = client;
            InflateRect(&inner, -1, -1);
            frame(dc, inner, enabled ? kFrame : kGrayText);
        }
        const COLORREF colour = !enabled ? kGrayText : pressed ? kPressedText : kText;
        draw_text(dc, text.c_str(), client, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, font);
    }
    EndPaint(window, &ps);
}

void set_check(HWND window, ButtonState& state, UINT check)
{
    // Setting the same value again causes no repaint. The parent is not told from here; click does
    // that.
    if (state.check != check) {
        state.check = check;
        InvalidateRect(window, nullptr, FALSE);
    }
}

// An automatic radio button clears the others of its group: the radio
// buttons around it up to the controls that start a group (WS_GROUP).
void check_radio_in_group(HWND window)
{
    HWND parent = GetParent(window);
    if (parent == nullptr)
        return;
    const std::vector<HWND> siblings = children_in_creation_order(parent);
    std::size_t at = 0;
    while (at < siblings.size() && siblings[at] != window)
        ++at;
    if (at == siblings.size())
        return;
    // Walks back to the nearest control with WS_GROUP, starting with the button itself, or to the
    // first child. The forward walk starts one further on, so the button's own WS_GROUP does not
    // end its group. With A and D marked in A, B, C, D, a click on C covers A to C.
    std::size_t first = at;
    while (first > 0 && !(style_of(siblings[first]) & WS_GROUP))
        --first;
    std::size_t last = at + 1;
    while (last < siblings.size() && !(style_of(siblings[last]) & WS_GROUP))
        ++last;
    for (std::size_t i = first; i < last; ++i) {
        // A longer class name is cut to 15 characters, which still cannot equal BUTTON. The
        // comparison is case-sensitive.
        WCHAR className[16] = {};
        GetClassNameW(siblings[i], className, 16);
        if (siblings[i] == window || std::u16string_view(className) != u"BUTTON" || !is_radio(kind_of(siblings[i])))
            continue;
        // BM_SETCHECK changes the check without BN_CLICKED, so the parent hears just of the button
        // that was clicked.
        SendMessageW(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Shared end of a stylus click, Space and BM_CLICK. The check changes before the parent is told,
// so a handler that asks with BM_GETCHECK gets the new value. BS_CHECKBOX and BS_RADIOBUTTON keep
// their check here; it is up to the parent to set it.
void click(HWND window)
{
    ButtonState* state = states().find(window);
    if (state == nullptr)
        return;
    const DWORD kind = kind_of(window);
    if (kind == BS_AUTOCHECKBOX)
        set_check(window, *state, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    else if (kind == BS_AUTORADIOBUTTON) {
        set_check(window, *state, BST_CHECKED);
        check_radio_in_group(window);
    }
    notify_parent(window, BN_CLICKED);
}

bool inside(HWND window, LPARAM lParam)
{
    RECT client;
    GetClientRect(window, &client);
    // Capture can deliver points left of or above the client area. The GET_X and GET_Y macros keep
    // the sign, so such a point counts as outside.
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != 0;
}

void set_pushed(HWND window, ButtonState& state, bool pushed)
{
    if (state.pushed != pushed) {
        state.pushed = pushed;
        InvalidateRect(window, nullptr, FALSE);
    }
}

} // namespace

LRESULT button_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto done = common_message(states(), window, message, wParam, lParam, paint))
        return *done;
    // Not null from here on: common_message has already answered for a window without state.
    ButtonState* state = states().find(window);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A group box takes neither focus nor capture, so it cannot start a click.
        if (kind_of(window) == BS_GROUPBOX)
            return 0;
        SetFocus(window);
        SetCapture(window);
        state->tracking = true;
        set_pushed(window, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking)
            set_pushed(window, *state, inside(window, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (state->tracking) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
            // procedure; with tracking off that case does nothing.
            state->tracking = false;
            const bool clicked = inside(window, lParam);
            set_pushed(window, *state, false);
            if (GetCapture() == window)
                ReleaseCapture();
            if (clicked)
                click(window);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window that gains the capture. Losing it to another window cancels the
        // press without a click.
        if (reinterpret_cast<HWND>(lParam) != window && state->tracking) {
            state->tracking = false;
            set_pushed(window, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            set_pushed(window, *state, true);
        return 0;
    case WM_KEYUP:
        // Needs the push from the key-down, so a Space that was pressed elsewhere and is released
        // here does not click.
        if (wParam == VK_SPACE && state->pushed) {
            set_pushed(window, *state, false);
            click(window);
        }
        return 0;
    case WM_GETDLGCODE: {
        const DWORD kind = kind_of(window);
        if (is_radio(kind))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (kind == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return kind == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
    }
    case BM_GETCHECK: return state->check;
    case BM_SETCHECK:
        // Push buttons and group boxes ignore the message. The mask keeps the two check bits, so
        // BST_PUSHED or BST_FOCUS in wParam cannot get into the check.
        if (is_check(kind_of(window)) || is_radio(kind_of(window)))
            set_check(window, *state, static_cast<UINT>(wParam) & (BST_CHECKED | BST_INDETERMINATE));
        return 0;
    // The parts use separate bits: checked, pushed and focused gives 1 + 4 + 8 = 13.
    case BM_GETSTATE: return state->check | (state->pushed ? BST_PUSHED : 0) | (GetFocus() == window ? BST_FOCUS : 0);
    case BM_SETSTATE: set_pushed(window, *state, wParam != 0); return 0;
    case BM_SETSTYLE: {
        // Swaps the low four kind bits and keeps the rest, so WS_GROUP and the other window styles
        // survive whatever wParam holds.
        const DWORD style = (style_of(window) & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        if (lParam)
            InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case BM_CLICK: click(window); return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default processing runs first so that the repaint shows the new text or enabled
        // state.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return result;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
