// Driving the UI in tests as a person would: taps, drags, holds and keys
// sent as the hardware sends them, the message loop run until the UI is
// idle, screen pixels read back, and a watchdog so that a test waiting for
// something that never comes fails instead of hanging.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/virtual_clock.h"

namespace platform::testing {

// Ends the test program with a message when it is still alive after the
// given real time: a test blocked on a message that never comes fails.
class Watchdog {
public:
    explicit Watchdog(int realSeconds = 30, std::string what = "the test");
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// One test's UI: a virtual clock, a message-box script that fails the test
// on any box it was not told to expect, a watchdog, and a clean windowing
// (no windows, classes, timers, messages or input state) before and after.
class UiSession {
public:
    UiSession();
    ~UiSession();
    UiSession(const UiSession&) = delete;
    UiSession& operator=(const UiSession&) = delete;

    VirtualClock& clock() { return clock_; }
    MessageBoxScript& message_boxes() { return *boxes_; }
    // Another screen size for this test (the windowing is reset first); the
    // session puts the handheld's 240 x 320 back when it ends.
    void set_screen_size(int width, int height);

private:
    VirtualClock clock_;
    std::unique_ptr<MessageBoxScript> boxes_;
    Watchdog watchdog_;
};

// Dispatches what the calling thread's queue holds (sent, posted, input,
// paint, due timers) until nothing is left; returns the number of
// messages dispatched. Time does not move.
int pump_messages();
// Runs the message loop, the virtual clock jumping to each next due timer,
// until `done` holds (true) or the clock has moved on `maxMilliseconds`
// (false).
bool run_until(const std::function<bool()>& done, DWORD maxMilliseconds = 60000);
// Runs the message loop for the given virtual time: every timer due
// meanwhile fires.
void run_for(DWORD milliseconds);

// Stylus and keys, in screen coordinates; each runs the UI until idle.
void tap(POINT screenPoint);
void double_tap(POINT screenPoint);
void drag(POINT from, POINT to, int steps = 4);
// The stylus held still for the given time, then lifted.
void hold(POINT screenPoint, DWORD milliseconds = 600);
void press_key(UINT virtualKey);
void key_down(UINT virtualKey);
void key_up(UINT virtualKey);
// Types text as key presses (letters, digits, blanks, common signs).
void type_text(const std::u16string& text);
// Text that the input method gives the focus window at once (a word chosen
// in the input panel): WM_IME_COMPOSITION with its result string; runs the
// UI until idle.
void input_method_text(const std::u16string& text);

// The screen as it now shows, after the UI has painted.
COLORREF screen_pixel(int x, int y);
// Writes the screen to a PNG file; false on failure.
bool save_screen_png(const std::string& path);

} // namespace platform::testing
