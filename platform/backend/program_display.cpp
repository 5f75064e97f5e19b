/*
 * Runs the program's display from the command line to the end of the message loop. The options
 * choose a window or a headless run; the ProgramDisplay built from them installs the backend and,
 * when headless, starts a timer that takes the screenshot and asks the windows to close. The
 * message loop must run for that timer to fire. finish() or the destructor takes the picture if
 * the timer has not.
 */
#include "platform/backend/program_display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/comm/active_drivers.h"
#include "platform/kernel/device_storage.h"
#include "platform/user/message_box_window.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

namespace platform::backend {

namespace {

// The whole text must be a number in range: "", "12x" and "9" for a limit of 8 are refused and
// leave `value` alone. strtol pins a number too large for long to its end value, which the range
// test then refuses.
bool parse_int(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != 0 || parsed < low || parsed > high)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

// A timer callback gets no pointer of the caller's, so it finds the display here. Set while a
// headless display exists.
ProgramDisplay* g_headlessDisplay = nullptr;

// The screenshot shows what was on the screen when the time was up, before
// the program starts to close its windows.
void close_after_headless_run(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed, so this comes first to make the callback run once.
    KillTimer(nullptr, timer);
    if (g_headlessDisplay != nullptr)
        g_headlessDisplay->take_screenshot();
    request_program_close();
}

} // namespace

const char* display_usage()
{
    return "usage: pelmora [--device-root DIR] [--headless] [--seconds N] [--screenshot FILE.png] [--scale N]\n";
}

// Options are stored as they are read, so those before a faulty one are already set when this
// returns false. The word after an option that needs a value is taken as that value, whatever it
// looks like.
bool parse_display_options(int argc, const char* const* argv, DisplayOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // False for the last word, so a closing "--scale" falls through to the error at the end.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(option, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(option, "--device-root") == 0 && hasValue) {
            options.deviceRoot = argv[++i];
        } else if (std::strcmp(option, "--screenshot") == 0 && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (std::strcmp(option, "--scale") == 0 && hasValue) {
            if (!parse_int(argv[++i], 1, 8, options.scale)) {
                error = std::string("--scale takes a whole number from 1 to 8, not \"") + argv[i] + "\"";
                return false;
            }
        } else if (std::strcmp(option, "--seconds") == 0 && hasValue) {
            if (!parse_int(argv[++i], 0, 86400, options.headlessSeconds)) {
                error = std::string("--seconds takes a whole number of seconds, not \"") + argv[i] + "\"";
                return false;
            }
        } else {
            error = std::string("unknown option or missing value: ") + option;
            return false;
        }
    }
    return true;
}

// Asks rather than forces: each visible top-level window without an owner gets WM_CLOSE in its
// queue and can handle it as if its user had closed it.
void request_program_close()
{
    user::WindowTree& tree = user::window_tree();
    std::vector<user::Window*> windows;
    {
        // The list is copied so that the tree's lock is not held while messages are posted.
        std::lock_guard guard(tree.lock);
        windows = tree.topLevel;
    }
    bool any = false;
    for (user::Window* window : windows) {
        if (window->owner == nullptr && window->visible()) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            any = true;
        }
    }
    // With no window to close, nothing else here would end the message loop.
    if (!any)
        PostQuitMessage(0);
}

ProgramDisplay::ProgramDisplay(const DisplayOptions& options) : options_(options)
{
    if (!options.deviceRoot.empty())
        kernel::set_device_root(options.deviceRoot);
    // The device's list of active serial drivers, for the GPS port detection.
    comm::publishActiveSerialDrivers();
    std::string reason;
    if (!options.headless) {
        backend_ = make_sdl_backend(options.scale, &reason);
        if (!backend_)
            std::fprintf(stderr, "pelmora: no window can be opened (%s); running headless for %d s\n", reason.c_str(),
                         options.headlessSeconds);
    }
    // Reached when headless was asked for and also when the window failed, so `headless_` tells
    // how the program really runs, which the options may not.
    if (!backend_) {
        backend_ = make_headless_backend();
        headless_ = true;
    }
    backend_->install();
    user::setMessageBoxPresenter(&user::screen_message_box_presenter());
    if (headless_) {
        g_headlessDisplay = this;
        // Without a window, SetTimer picks the id itself, and finish() needs it to stop the timer.
        // The longest run, 86400 s, is 86,400,000 ms and fits a UINT.
        closeTimer_ = SetTimer(nullptr, 0, static_cast<UINT>(options.headlessSeconds) * 1000, close_after_headless_run);
    }
}

// Takes one picture at most: the flag is set before saving, so a failed attempt is not repeated,
// and later calls return the first one's result.
bool ProgramDisplay::take_screenshot()
{
    if (screenshotTaken_ || options_.screenshotPath.empty())
        return screenshotSaved_;
    screenshotTaken_ = true;
    screenshotSaved_ = backend_->save_screenshot(options_.screenshotPath);
    if (!screenshotSaved_)
        std::fprintf(stderr, "pelmora: could not write the screenshot %s\n", options_.screenshotPath.c_str());
    return screenshotSaved_;
}

bool ProgramDisplay::finish()
{
    if (finished_)
        return screenshotSaved_;
    finished_ = true;
    // Keeps the callback from firing after the display is finished.
    if (closeTimer_ != 0)
        KillTimer(nullptr, closeTimer_);
    // A program that ended before its time was up (or a window closed by
    // its user) is pictured as it is now.
    return take_screenshot();
}

// The picture comes first, while the backend is still installed. Then the pointers to this display
// and its message box presenter are withdrawn, and the backend goes last.
ProgramDisplay::~ProgramDisplay()
{
    finish();
    if (g_headlessDisplay == this)
        g_headlessDisplay = nullptr;
    user::setMessageBoxPresenter(nullptr);
    backend_->uninstall();
}

int run_message_loop()
{
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        // This also calls close_after_headless_run, as its timer belongs to no window.
        DispatchMessageW(&message);
    }
    // After WM_QUIT this is the code given to PostQuitMessage, 0 when request_program_close()
    // posted it.
    return static_cast<int>(message.wParam);
}

} // namespace platform::backend
