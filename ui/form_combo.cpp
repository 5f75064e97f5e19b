/*
 * Opens a drop-down as a STATIC window made under the parent, wraps it in a combo FormWindow, then
 * moves it to the desktop and gives it focus and capture. Losing that capture is what later closes
 * it.
 */
#include "ui/form_combo.h"

#include "ui/form_window.h"

#include "runtime/log.h"

#include "platform/kernel/module_file_name.h"
#include "platform/user/input.h"
#include "platform/user/windows.h"

namespace {

FormWindow* make_drop_down_window(Form* parent, Point point, Point size)
{
    HWND parent_window = parent != nullptr ? parent->hwnd() : nullptr;
    // Screen coordinates, because the constructor later gives the window the desktop as its
    // parent.
    POINT screen{point.x, point.y};
    ClientToScreen(parent_window, &screen);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, u"STATIC", u"", WS_CHILD, screen.x, screen.y, size.x, size.y,
                                  parent_window, nullptr, GetModuleHandleW(nullptr), nullptr);
    return new FormWindow(window, true);
}

} // namespace

FormCombo::FormCombo(Form* parent, Properties* properties, const String& name, ControlListener* listener, Point point,
                     Point size)
    : Form(parent, make_drop_down_window(parent, point, size), properties, name, listener)
{
    get_log() << "FormCombo::FormCombo 1\n";
    // The window got its size before the FormWindow was attached, so the form is laid out by hand.
    set_bounds(Point{0, 0}, size);
    get_log() << "FormCombo::FormCombo 2\n";
    HWND window = hwnd();
    SetFocus(window);
    SetParent(window, nullptr);
    SetCapture(window);
    ShowWindow(window, SW_SHOWNORMAL);
    get_log() << "FormCombo::FormCombo 3\n";
}

FormCombo::~FormCombo() = default;

bool FormCombo::can_close()
{
    get_log() << "FormCombo::can_close 1\n";
    return true;
}
