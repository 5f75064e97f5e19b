// What the standard controls share.
#include "platform/framework/controls/control_state.h"

#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

// Supplies the font fallback and the border drawing that controls share; both read their input on
// each call and keep no state.
HFONT control_font(HFONT chosen) { return chosen != nullptr ? chosen : user::plain::ui_font(); }

void draw_border(HWND window)
{
    if (!(style_of(window) & WS_BORDER))
        return;
    HDC whole = GetWindowDC(window);
    RECT rect;
    GetWindowRect(window, &rect);
    // A window DC has its origin at the window's corner, so the screen rectangle 30,40 to 130,60
    // becomes 0,0 to 100,20.
    OffsetRect(&rect, -rect.left, -rect.top);
    user::plain::frame(whole, rect, IsWindowEnabled(window) ? user::plain::kFrame : user::plain::kGrayText);
    ReleaseDC(window, whole);
}

} // namespace platform::framework::controls
