// The program's display options and the display they choose: the device
// root, an SDL2 window at a scale or headless running for a while, and a
// screenshot of the screen when a headless run's time is up (or as the
// program ends).
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace platform::backend {

struct DisplayOptions {
    std::string deviceRoot; // empty: the environment's PELMORA_DEVICE_ROOT
    bool headless = false;
    std::string screenshotPath; // empty: none
    int scale = 2;
    int headlessSeconds = 3; // how long a headless run lasts
    bool help = false;
};

// Reads --device-root DIR, --headless, --screenshot FILE, --scale N (1-8)
// and --seconds N (headless run time); false with a message on a bad or
// unknown option.
bool parse_display_options(int argc, const char* const* argv, DisplayOptions& options, std::string& error);
const char* display_usage();

// Asks the program to end as the device's close request does: WM_CLOSE to
// every shown top-level window that nobody owns; with none, the message
// loop ends.
void request_program_close();

class ProgramDisplay {
public:
    // Chooses the device root and the backend: a window unless headless was
    // asked for or no window can be opened (then headless, saying so on
    // standard error), and the message boxes drawn on the screen. A headless
    // run asks the program to close after its time.
    explicit ProgramDisplay(const DisplayOptions& options);
    ~ProgramDisplay();
    ProgramDisplay(const ProgramDisplay&) = delete;
    ProgramDisplay& operator=(const ProgramDisplay&) = delete;

    bool headless() const { return headless_; }
    // Writes the screenshot when one was asked for and none has been
    // written yet (a headless run writes it when its time is up, before the
    // program is asked to close); false when it failed.
    bool finish();
    // Writes the screenshot now, once; false when it failed.
    bool take_screenshot();

private:
    DisplayOptions options_;
    std::unique_ptr<Backend> backend_;
    bool headless_ = false;
    UINT_PTR closeTimer_ = 0;
    bool finished_ = false;
    bool screenshotTaken_ = false;
    bool screenshotSaved_ = true;
};

// GetMessage, TranslateMessage and DispatchMessage until the quit request;
// returns its exit code.
int run_message_loop();

} // namespace platform::backend
