// Where a form's window goes: the work area, the start positions, moving.
#include "ui/form.h"

#include "ui/form_window.h"
#include "ui/private_messages.h"

#include "skin/geometry.h"
#include "skin/platform_kind.h"
#include "skin/screen_dc.h"

#include "runtime/log.h"

#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"
#include "platform/user/shell.h"
#include "platform/user/windows.h"

#include <string>

namespace {

// Half the room left, truncated toward zero.
int centred(int start, int room, int size) { return start + static_cast<int>((room - size) / 2.0); }

constexpr LONG_PTR style_hold_a = 0x10000;
constexpr LONG_PTR style_hold_b = 0x20000;

} // namespace

Point get_screen_size()
{
    const ScreenDC screen;
    return {GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)};
}

namespace {

// A smartphone's bars by screen width; it has no input panel.
int smartphone_bar(int screen_width)
{
    switch (screen_width) {
    case 176: return 20;
    case 240: return 27;
    case 352: return 40;
    case 480: return 54;
    default: return 0;
    }
}

} // namespace

void Form::get_workarea(Point& origin, Point& size, bool use_input_panel)
{
    const Point screen = get_screen_size();
    if (is_smartphone()) {
        const int bar = smartphone_bar(screen.x);
        origin = Point{0, bar};
        size = Point{screen.x, screen.y - 2 * bar};
        get_log() << "Form::get_workarea " << origin << " " << size << "\n";
        return;
    }
    const int top_bar = screen.x == 480 || screen.x == 640 ? 52 : 26;
    origin = Point{0, top_bar};
    SIPINFO info{};
    info.cbSize = 48;
    if (use_input_panel && SHSipInfo(SPI_GETSIPINFO, 0, &info, 0) && (info.fdwFlags & SIPF_ON) != 0) {
        size = Point{info.rcVisibleDesktop.right - origin.x, info.rcVisibleDesktop.bottom - origin.y};
    } else {
        // The menu bar at the bottom is as high as the title bar.
        size = Point{screen.x - 2 * origin.x, screen.y - 2 * top_bar};
    }
    get_log() << "Form::get_workarea " << origin << " " << size << "\n";
}

void Form::place()
{
    const Point required = required_size();
    Point position = get_window_position();
    Point extent = point_max(size(), required);
    if (start_position_ == 6 || size() == Point{0, 0})
        return;
    Point area_origin;
    Point area_size;
    get_workarea(area_origin, area_size, true);
    const bool keep_size = window_->keeps_size();
    const bool keep_position = window_->keeps_position();
    switch (start_position_) {
    case 0:
        if (!keep_size)
            extent = required;
        if (!keep_position)
            position = get_point(u"Position", Point{0, 0});
        break;
    case 1:
    case 2: {
        if (!keep_size || first_placement_)
            extent = required;
        if (start_position_ == 2 && parent_ != nullptr && is_live(parent_)) {
            area_origin = parent_->get_window_position();
            area_size = parent_->get_size();
        }
        if (!keep_position || first_placement_)
            position =
                Point{centred(area_origin.x, area_size.x, extent.x), centred(area_origin.y, area_size.y, extent.y)};
        break;
    }
    case 3:
    case 4:
    case 5:
        extent = point_max(required, area_size);
        position = area_origin;
        break;
    default: break; // the current position, with the size of at least what is required
    }
    move_window(position, extent);
    first_placement_ = false;
}

void Form::move_window(Point position, Point size)
{
    const LONG_PTR style = GetWindowLongW(hwnd(), GWL_STYLE);
    LONG_PTR wanted = style & ~(style_hold_a | style_hold_b);
    if (window_->hold_a() != 0)
        wanted |= style_hold_a;
    if (window_->hold_b() != 0)
        wanted |= style_hold_b;
    if (wanted != style) {
        NarrowString line = "Changing window style for the window hwnd=";
        line += std::to_string(reinterpret_cast<std::uintptr_t>(hwnd()));
        line += "\n";
        get_log() << line.c_str();
        SetWindowLongW(hwnd(), GWL_STYLE, wanted);
        SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    MoveWindow(hwnd(), position.x, position.y, size.x, size.y, TRUE);
    // A window already of that size gets no WM_SIZE, yet the form may not
    // have been laid out at it (a new form placed where its window was
    // made): do what WM_SIZE does.
    RECT client{};
    GetClientRect(hwnd(), &client);
    const Point client_size{client.right - client.left, client.bottom - client.top};
    if (client_size != this->size()) {
        set_bounds(Point{0, 0}, client_size);
        invalidate_all();
    }
}

void broadcast_placement_refresh()
{
    // Placing a form may make or remove forms: take the count afresh.
    for (std::size_t i = 0; i < Form::forms().size(); ++i)
        SendMessageW(Form::forms()[i]->hwnd(), WM_WININICHANGE, setting_input_panel, 0);
}
