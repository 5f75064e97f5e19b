// The screen bitmap, its presenter, and the shell's title bar and menu
// bar.
#include "platform/user/screen.h"

#include <mutex>
#include <thread>

#include "platform/base/colour.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_shapes.h"
#include "platform/gdi/gdi_text.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen_layout.h"

namespace platform::user {

void paint_desktop();
bool done_button_shown();

namespace {

struct ScreenState {
    std::recursive_mutex lock;
    gdi::Bitmap* bitmap = nullptr;
    ScreenPresenter* presenter = nullptr;
    std::thread::id presenterThread; // the UI thread that shows the screen
    bool changed = true;
    bool barsDirty = true;
    MenuBarPainter menuBarPainter;
};

ScreenState& state()
{
    static ScreenState* screen = [] {
        auto* made = new ScreenState; // never destroyed
        made->bitmap = gdi::Bitmap::create_colour(kScreenWidth, kScreenHeight);
        gdi::set_screen_size(SIZE{kScreenWidth, kScreenHeight});
        return made;
    }();
    return *screen;
}

// The shell's colours.
constexpr COLORREF kTitleBarColour = RGB(0, 0, 132);
constexpr COLORREF kTitleTextColour = RGB(255, 255, 255);
constexpr COLORREF kMenuBarColour = RGB(214, 211, 206);
constexpr COLORREF kMenuBarEdgeColour = RGB(128, 128, 128);

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

std::u16string title_text()
{
    Window* active = window_tree().active;
    for (Window* w = active; w != nullptr; w = w->owner) {
        if (!w->text.empty())
            return w->text;
    }
    return std::u16string();
}

void paint_title_bar()
{
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, gdi::RectangleSet(kTitleBarRect));
    fill(dc, kTitleBarRect, kTitleBarColour);
    HFONT font = CreateFontW(-13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, kTitleTextColour);
    SetBkMode(dc, TRANSPARENT);
    RECT text{6, 0, kScreenWidth - 6, kTitleBarBottom};
    const std::u16string title = title_text();
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (done_button_shown()) {
        RECT button = kDoneButtonRect;
        HBRUSH edge = CreateSolidBrush(kTitleTextColour);
        FrameRect(dc, &button, edge);
        DeleteObject(edge);
        DrawTextW(dc, u"ok", 2, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    gdi::DeviceContext::destroy(dc);
}

void paint_menu_bar(const MenuBarPainter& painter)
{
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, gdi::RectangleSet(kMenuBarRect));
    fill(dc, kMenuBarRect, kMenuBarColour);
    fill(dc, RECT{0, kMenuBarTop, kScreenWidth, kMenuBarTop + 1}, kMenuBarEdgeColour);
    gdi::DeviceContext::destroy(dc);
    if (painter) {
        const RECT bar{0, 0, kScreenWidth, kScreenHeight - kMenuBarTop};
        HDC barDc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, kMenuBarTop},
                                                           gdi::RectangleSet(kMenuBarRect));
        painter(barDc, bar);
        gdi::DeviceContext::destroy(barDc);
    }
}

} // namespace

gdi::Bitmap& screen_bitmap() { return *state().bitmap; }

ScreenPresenter* set_screen_presenter(ScreenPresenter* presenter)
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    ScreenPresenter* previous = screen.presenter;
    screen.presenter = presenter;
    screen.presenterThread = presenter ? std::this_thread::get_id() : std::thread::id();
    screen.changed = true;
    return previous;
}

void mark_screen_changed()
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    screen.changed = true;
}

void set_menu_bar_painter(MenuBarPainter painter)
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    screen.menuBarPainter = std::move(painter);
    screen.barsDirty = true;
}

void invalidate_shell_bars()
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    screen.barsDirty = true;
}

void refresh_screen()
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    paint_desktop();
    if (screen.barsDirty) {
        screen.barsDirty = false;
        paint_title_bar();
        paint_menu_bar(screen.menuBarPainter);
        screen.changed = true;
    }
    if (screen.changed && screen.presenter != nullptr) {
        screen.changed = false;
        screen.presenter->present(*screen.bitmap);
    }
}

void on_queue_idle(ThreadQueue&) { refresh_screen_from_ui_thread(); }

void refresh_screen_from_ui_thread()
{
    // Only the UI thread that shows the screen brings it up to date; other
    // threads that look at their queues leave it alone.
    ScreenState& screen = state();
    {
        std::lock_guard guard(screen.lock);
        if (screen.presenter != nullptr && screen.presenterThread != std::this_thread::get_id())
            return;
    }
    refresh_screen();
}

} // namespace platform::user
