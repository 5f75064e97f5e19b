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

// Keeps the one screen bitmap and its layout, paints the shell's title bar and menu bar, and hands
// the result to the installed presenter. Drawing sets the changed flag and new bar contents set
// barsDirty; refresh_screen later acts on them in the order desktop, bars, presenter. The flags,
// the bitmap and the presenter sit in one ScreenState, which the setters and refresh_screen use
// under its lock. On the windowing's path, refresh_screen_from_ui_thread keeps other threads from
// presenting.
void paint_desktop();
bool done_button_shown();

namespace {

struct ScreenState {
    // Recursive because refresh_screen holds it while it runs the menu bar painter and the
    // presenter, which may call back into functions here that lock it again on the same thread.
    std::recursive_mutex lock;
    gdi::Bitmap* bitmap = nullptr;
    ScreenPresenter* presenter = nullptr;
    std::thread::id presenterThread; // the UI thread that shows the screen
    // The bitmap holds something not yet presented. It starts true, as barsDirty does, so that the
    // first refresh draws and shows everything.
    bool changed = true;
    bool barsDirty = true;
    MenuBarPainter menuBarPainter;
};

ScreenLayout& layout_in_force()
{
    static ScreenLayout layout = ScreenLayout::for_size(kScreenWidth, kScreenHeight);
    return layout;
}

ScreenState& state()
{
    static ScreenState* screen = [] {
        auto* made = new ScreenState; // never destroyed
        const ScreenLayout& layout = layout_in_force();
        made->bitmap = gdi::Bitmap::create_colour(layout.width, layout.height);
        gdi::set_screen_size(SIZE{layout.width, layout.height});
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
    // The nearest window with text along the owner chain names the title: an untitled dialog owned
    // by a window called "Notes" shows "Notes". With no active window the title is empty.
    for (Window* w = active; w != nullptr; w = w->owner) {
        if (!w->text.empty())
            return w->text;
    }
    return std::u16string();
}

void paint_title_bar()
{
    const ScreenLayout& layout = screen_layout();
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, gdi::RectangleSet(layout.titleBar));
    fill(dc, layout.titleBar, kTitleBarColour);
    HFONT font = CreateFontW(-13, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, kTitleTextColour);
    SetBkMode(dc, TRANSPARENT);
    RECT text{6, 0, layout.width - 6, layout.titleBar.bottom};
    const std::u16string title = title_text();
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (done_button_shown()) {
        RECT button = layout.doneButton;
        HBRUSH edge = CreateSolidBrush(kTitleTextColour);
        FrameRect(dc, &button, edge);
        DeleteObject(edge);
        DrawTextW(dc, u"ok", 2, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The font has to leave the context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
    gdi::DeviceContext::destroy(dc);
}

void paint_menu_bar(const MenuBarPainter& painter)
{
    const ScreenLayout& layout = screen_layout();
    const RECT& menuBar = layout.menuBar;
    HDC dc = gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, 0}, gdi::RectangleSet(menuBar));
    fill(dc, menuBar, kMenuBarColour);
    fill(dc, RECT{0, menuBar.top, layout.width, menuBar.top + 1}, kMenuBarEdgeColour);
    gdi::DeviceContext::destroy(dc);
    if (painter) {
        const RECT bar{0, 0, layout.width, menuBar.bottom - menuBar.top};
        // A second context whose origin is the bar's top left corner, so the painter can work from
        // (0, 0) wherever the bar lies on the screen.
        HDC barDc =
            gdi::DeviceContext::create_for_surface(&screen_bitmap(), POINT{0, menuBar.top}, gdi::RectangleSet(menuBar));
        painter(barDc, bar);
        gdi::DeviceContext::destroy(barDc);
    }
}

} // namespace

gdi::Bitmap& screen_bitmap() { return *state().bitmap; }

ScreenLayout ScreenLayout::for_size(int width, int height)
{
    // Widths 480 and 640 get bars of double height, and the scale of 2 that follows from it also
    // applies to the button and the input panel; other widths use 1.
    const int bar = width == 480 || width == 640 ? 2 * kTitleBarBottom : kTitleBarBottom;
    const int scale = bar / kTitleBarBottom;
    ScreenLayout layout{};
    layout.width = width;
    layout.height = height;
    layout.screen = RECT{0, 0, width, height};
    layout.titleBar = RECT{0, 0, width, bar};
    layout.menuBar = RECT{0, height - bar, width, height};
    layout.workArea = RECT{0, bar, width, height - bar};
    // Kept at the title bar's right end, as on the 240-wide screen.
    const int fromRight = kScreenWidth - kDoneButtonRect.left;
    const int margin = kScreenWidth - kDoneButtonRect.right;
    // Distances from the right edge are scaled, not the left position. A button from 210 to 235 on
    // a 240-wide screen has distances 30 and 5, so at width 480 it would run from 420 to 470.
    layout.doneButton = RECT{width - fromRight * scale, kDoneButtonRect.top * scale, width - margin * scale,
                             kDoneButtonRect.bottom * scale};
    layout.inputPanelHeight = kInputPanelHeight * scale;
    return layout;
}

const ScreenLayout& screen_layout() { return layout_in_force(); }

bool set_screen_size(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    ScreenState& screen = state();
    // Made before anything is replaced, so a failure leaves the old screen and layout in force.
    gdi::Bitmap* bitmap = gdi::Bitmap::create_colour(width, height);
    if (bitmap == nullptr)
        return false;
    {
        std::lock_guard guard(screen.lock);
        // The old bitmap goes away here, so a reference from screen_bitmap() must not be kept
        // across a size change. The lock keeps refresh_screen from presenting it meanwhile.
        delete screen.bitmap;
        screen.bitmap = bitmap;
        layout_in_force() = ScreenLayout::for_size(width, height);
        gdi::set_screen_size(SIZE{width, height});
        screen.changed = true;
        screen.barsDirty = true;
    }
    // The new bitmap does not take over the old contents, so the windows have to paint again.
    invalidate_screen(layout_in_force().screen);
    return true;
}

ScreenPresenter* set_screen_presenter(ScreenPresenter* presenter)
{
    ScreenState& screen = state();
    std::lock_guard guard(screen.lock);
    ScreenPresenter* previous = screen.presenter;
    screen.presenter = presenter;
    // The calling thread becomes the one that presents, so a backend must install its presenter
    // from its UI thread. The previous presenter is handed back, not deleted.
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
        // Cleared before painting, so that a painter which invalidates the bars again gets another
        // repaint on the next refresh.
        screen.barsDirty = false;
        paint_title_bar();
        paint_menu_bar(screen.menuBarPainter);
        screen.changed = true;
    }
    // Without a presenter the flag stays set, and the drawing is shown once one is installed.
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
        // With no presenter installed, a call from any thread goes on to refresh the bitmap.
        if (screen.presenter != nullptr && screen.presenterThread != std::this_thread::get_id())
            return;
    }
    refresh_screen();
}

} // namespace platform::user
