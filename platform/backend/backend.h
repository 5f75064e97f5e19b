// The presenters of the screen: headless (tests, and screenshots as PNG)
// and an SDL2 window. A backend shows the screen when the UI thread runs
// out of messages and, for a window, waits there for the mouse and the
// keyboard, which it hands on as the stylus and the device's keys.
#pragma once

#include <memory>
#include <string>

#include "platform/base/colour.h"
#include "platform/user/screen.h"
#include "platform/user/thread_queue.h"

namespace platform::backend {

class Backend : public user::ScreenPresenter {
public:
    // Installs the backend for the calling thread, which runs the UI.
    virtual void install() = 0;
    // Undoes install().
    virtual void uninstall() = 0;
    // The screen, brought up to date, written as a PNG file.
    bool save_screenshot(const std::string& path) const;
    // The colour shown at a screen point: what the window displays for the
    // SDL2 backend, the screen bitmap for the headless one.
    virtual COLORREF shown_pixel(int x, int y);
    // The colour the display shows at a screen point now, as last
    // presented, without bringing the screen up to date first.
    virtual COLORREF presented_pixel(int x, int y) = 0;
};

// Presents nowhere; input comes only from tests.
std::unique_ptr<Backend> make_headless_backend();

// A window showing the screen scaled by a whole factor (1 to 8), the left
// mouse button as the stylus, the keyboard as the device's keys. Null, with
// the reason, when no window can be opened (no display).
std::unique_ptr<Backend> make_sdl_backend(int scale, std::string* reason);

} // namespace platform::backend
