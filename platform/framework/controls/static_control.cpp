// Static text and icons.
#include <cstdlib>
#include <string>

#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/framework/resource_loaders.h"
#include "platform/gdi/gdi.h"
#include "platform/user/icon.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

namespace {

// Per-window data. The text is not kept here: it stays with the window and is read again at each
// paint.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
    bool ownsIcon = false;
};

// Created on first use and never deleted, so no static destructor can take the table away while
// windows still receive messages.
StateTable<StaticState>& states()
{
    static auto* table = new StateTable<StaticState>;
    return *table;
}

void paint(HWND window, StaticState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // WM_ERASEBKGND answers 1 without drawing, so this fill is what removes the old text or icon.
    user::plain::fill(dc, client, user::plain::kWindow);
    const DWORD style = style_of(window);
    // The type is a number in the low bits, not a set of flags. SS_CENTER is 1, SS_RIGHT 2 and
    // SS_ICON 3, so a plain bit test for centring would also match an icon; mask first, then
    // compare.
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if (state.icon != nullptr)
            DrawIcon(dc, 0, 0, state.icon);
    } else {
        std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)), u'\0');
        // The count includes the terminator, which lands in the string's own closing unit: for
        // "OK" the size is 2 and the count passed is 3.
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
        UINT format = DT_WORDBREAK;
        switch (style & SS_TYPEMASK) {
        case SS_CENTER: format |= DT_CENTER; break;
        case SS_RIGHT: format |= DT_RIGHT; break;
        default: break;
        }
        // DT_VCENTER takes effect only together with DT_SINGLELINE, so word breaking has to go.
        if (style & SS_CENTERIMAGE)
            format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
        const COLORREF colour = IsWindowEnabled(window) ? user::plain::kText : user::plain::kGrayText;
        user::plain::draw_text(dc, text.c_str(), client, format, colour, control_font(state.font));
    }
    EndPaint(window, &ps);
}

} // namespace

// state is null for messages that come before WM_CREATE has made the entry, so each case that uses
// it tests it first.
LRESULT static_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticState* state = states().find(window);
    switch (message) {
    case WM_CREATE: {
        StaticState& created = states().create(window);
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // An icon static names its icon resource by number in its text.
        if ((static_cast<DWORD>(create->style) & SS_TYPEMASK) == SS_ICON && create->lpszName != nullptr) {
            std::string digits;
            // Stops at the first unit that is not a digit: "128" gives 128, "12ab" gives 12, and
            // "app" gives no digits, which leaves the icon null.
            for (const char16_t* c = create->lpszName; *c >= u'0' && *c <= u'9'; ++c)
                digits += static_cast<char>(*c);
            if (!digits.empty()) {
                // Resource icons are shared by every loader: never freed here.
                created.icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(std::atoi(digits.c_str())));
                created.ownsIcon = false;
            }
        }
        return 0;
    }
    case WM_NCDESTROY:
        if (state != nullptr && state->ownsIcon)
            DestroyIcon(state->icon);
        // Must follow the last use of state, which points into the entry erased here.
        states().erase(window);
        return 0;
    case WM_PAINT:
        if (state != nullptr) {
            paint(window, *state);
            return 0;
        }
        break;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        // The new text has to be stored before the repaint, because paint reads it back from the
        // window.
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_SETFONT:
        if (state != nullptr)
            state->font = reinterpret_cast<HFONT>(wParam);
        // lParam is the sender's redraw flag; without it the new font shows at the next paint.
        if (lParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
    case STM_SETIMAGE:
        if (state != nullptr && wParam == IMAGE_ICON) {
            const HICON previous = state->icon;
            if (state->ownsIcon)
                DestroyIcon(previous);
            state->icon = reinterpret_cast<HICON>(lParam);
            // An icon set by message stays the sender's: with the flag false, WM_NCDESTROY does
            // not destroy it.
            state->ownsIcon = false;
            InvalidateRect(window, nullptr, TRUE);
            return state->ownsIcon ? 0 : reinterpret_cast<LRESULT>(previous);
        }
        return 0;
    case STM_GETIMAGE: return state != nullptr && wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(state->icon) : 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
