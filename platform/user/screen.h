// The screen: one 240 x 320 bitmap of 32-bit pixels that the windows,
// the shell's bars and the message boxes draw on, and the presenter that
// shows it (a backend).
#pragma once

#include <functional>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"
#include "platform/user/window.h"

namespace platform::user {

gdi::Bitmap& screen_bitmap();

// Shows the screen; a backend installs one.
class ScreenPresenter {
public:
    virtual ~ScreenPresenter() = default;
    virtual void present(const gdi::Bitmap& screen) = 0;
};
// Installs a presenter (null: none) and returns the previous one.
ScreenPresenter* set_screen_presenter(ScreenPresenter* presenter);

// Something was drawn on the screen: it is presented when the UI thread
// next runs out of messages.
void mark_screen_changed();
// Brings the platform's own parts of the screen (the desktop behind the
// windows and the shell's bars) up to date and presents the screen when it
// changed.
void refresh_screen();
// The same, called by the windowing on a window's thread (an idle queue,
// UpdateWindow): only the UI thread that shows the screen presents it.
void refresh_screen_from_ui_thread();

// What of the screen a window may draw on, in screen coordinates: its
// client area (or whole rectangle), less its shown children and every
// window above it, within its ancestors' client areas. Windows below the
// topmost layer also give way to the shell's bars.
gdi::RectangleSet visible_region(const Window* window, bool clientOnly);

// The shell draws the menu bar's contents through this painter when one is
// installed (the frame's command bar); it gets a DC over the bar with (0, 0)
// at the bar's top left corner.
using MenuBarPainter = std::function<void(HDC dc, const RECT& bar)>;
void set_menu_bar_painter(MenuBarPainter painter);
// The bars are repainted on the next refresh (the title follows the active
// window's text; the menu bar painter's contents changed).
void invalidate_shell_bars();

} // namespace platform::user
