// The up-down control: two arrow buttons that step a position within a
// range. Each step asks the parent first (WM_NOTIFY with UDN_DELTAPOS);
// a non-zero answer refuses it. Then the position moves and the parent
// gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION.
#include <algorithm>

#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

namespace {

// The range may run either way, so lower can be the larger number. Code that needs an ordered pair
// takes the min and max of the two ends first.
struct UpDownState {
    int lower = 100; // the platform's defaults: 100 down to 0
    int upper = 0;
    int position = 0;
    // Zero when neither arrow is held. The sign is also the arrow number used by paint and step.
    int pressed = 0; // +1 the up arrow, -1 the down arrow
    HWND buddy = nullptr;
};

StateTable<UpDownState>& states()
{
    static auto* table = new StateTable<UpDownState>;
    return *table;
}

void paint(HWND window, const UpDownState& state)
{
    using namespace user::plain;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // An odd height gives the spare row to the down arrow: 15 rows split into 0 to 6 and 7 to 14.
    // WM_LBUTTONDOWN divides the same way, and the two must agree or a click would hit the arrow
    // not drawn there.
    const int middle = client.bottom / 2;
    const RECT up{0, 0, client.right, middle};
    const RECT down{0, middle, client.right, client.bottom};
    const bool enabled = IsWindowEnabled(window) != 0;
    // Visits +1 and then -1, the same values that pressed holds, so one comparison finds the arrow
    // to draw pressed.
    for (int arrow = 1; arrow >= -1; arrow -= 2) {
        const RECT& box = arrow > 0 ? up : down;
        const bool pressed = state.pressed == arrow;
        fill(dc, box, pressed ? kPressed : kFace);
        frame(dc, box, enabled ? kFrame : kGrayText);
        user::plain::arrow(dc, box, arrow > 0, pressed ? kPressedText : enabled ? kText : kGrayText);
    }
    EndPaint(window, &ps);
}

// One step in the direction of the arrow: up goes toward the upper end of
// the range, whichever way round the range is.
void step(HWND window, UpDownState& state, int arrow)
{
    // With the default range of 100 down to 0, the up arrow gives -1, so a position of 50 moves to
    // 49, nearer the upper end.
    const int direction = state.upper >= state.lower ? arrow : -arrow;
    NMUPDOWN change{};
    change.hdr.hwndFrom = window;
    change.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = state.position;
    change.iDelta = direction;
    HWND parent = GetParent(window);
    // The parent gets the structure by address and may change iPos or iDelta; the new position is
    // worked out from what it leaves there. Without a parent nobody can refuse and the step goes
    // ahead.
    if (parent != nullptr && SendMessageW(parent, WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change)) != 0)
        return; // refused
    // The parent may have destroyed the window while handling the notification. The state could be
    // gone with it, so it must not be touched before this test.
    if (!IsWindow(window))
        return;
    const int low = std::min(state.lower, state.upper);
    const int high = std::max(state.lower, state.upper);
    int position = change.iPos + change.iDelta;
    // Passing an end either wraps to the other end or stops. In a range of 0 to 10, a step of 5
    // from 8 makes 13, which becomes 0 with UDS_WRAP and 10 without; the excess is not carried
    // over.
    if (position > high)
        position = (style_of(window) & UDS_WRAP) ? low : high;
    if (position < low)
        position = (style_of(window) & UDS_WRAP) ? high : low;
    // Stored before the scroll message goes out, so a parent that asks for the position while
    // handling it gets the new one.
    state.position = position;
    if (parent != nullptr)
        SendMessageW(parent, (style_of(window) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(window));
}

} // namespace

// Messages that common_message answers end here. The cases below use state without a null test, so
// they rely on it to have dealt with any message for a window that has no entry.
LRESULT up_down_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto done = common_message(states(), window, message, wParam, lParam, paint))
        return *done;
    UpDownState* state = states().find(window);
    switch (message) {
    case WM_LBUTTONDOWN: {
        RECT client;
        GetClientRect(window, &client);
        state->pressed = GET_Y_LPARAM(lParam) < client.bottom / 2 ? 1 : -1;
        // Capture brings the button release here even when the mouse has left the window;
        // otherwise the arrow would stay drawn as pressed.
        SetCapture(window);
        InvalidateRect(window, nullptr, FALSE);
        // Comes last because the parent can destroy the window during the step; nothing after it
        // touches state.
        step(window, *state, state->pressed);
        return 0;
    }
    case WM_LBUTTONUP:
        // A release without a press that began here changes nothing and leaves another window's
        // capture alone.
        if (state->pressed != 0) {
            state->pressed = 0;
            if (GetCapture() == window)
                ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    // Keys step without setting pressed, so the arrow does not look pushed.
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN)
            step(window, *state, wParam == VK_UP ? 1 : -1);
        return 0;
    case UDM_SETRANGE:
        // The upper end is in the low word and the lower end in the high word. The SHORT cast
        // restores the sign: 0xFFFF becomes -1. The position is not clamped to the new range until
        // the next step or UDM_SETPOS.
        state->upper = static_cast<SHORT>(LOWORD(lParam));
        state->lower = static_cast<SHORT>(HIWORD(lParam));
        return 0;
    case UDM_SETRANGE32:
        state->lower = static_cast<int>(wParam);
        state->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE: return MAKELRESULT(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_GETRANGE32:
        // Either pointer may be null when the caller wants only one end.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state->lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state->upper;
        return 0;
    case UDM_SETPOS: {
        const int previous = state->position;
        const int low = std::min(state->lower, state->upper);
        const int high = std::max(state->lower, state->upper);
        // std::clamp needs its bounds in order, hence low and high: with the range 100 down to 0,
        // a request for 150 is held at 100. No repaint follows, since paint does not show the
        // position.
        state->position = std::clamp<int>(static_cast<SHORT>(LOWORD(lParam)), low, high);
        return previous;
    }
    // A negative position travels as its 16-bit pattern, so -1 comes back as 0xFFFF in the low
    // word and the caller must read it as signed.
    case UDM_GETPOS: return MAKELRESULT(static_cast<WORD>(state->position), 0);
    case UDM_SETBUDDY: {
        HWND previous = state->buddy;
        state->buddy = reinterpret_cast<HWND>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(state->buddy);
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
