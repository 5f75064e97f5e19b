// The SDL2 backend on an X server of its own (Xvfb): a tap on the window
// reaches the platform window under it as the stylus, and what the window
// shows, and the screenshot, are the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/private_display.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/png_pixel.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input.h"
#include "platform/user/shell.h"

using namespace user_test;

namespace {

// Finds the backend's window by trying the low ids, as SDL numbers its windows from 1. 0 is never
// a valid id and means that none was found.
Uint32 first_window_id()
{
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_GetWindowFromID(id) != nullptr)
            return id;
    }
    return 0;
}

// Queues a left button event as if it came from the host's mouse. x and y are window pixels,
// already multiplied by the scale. SDL copies the event into its queue, so the local may go.
void push_button(Uint32 type, Uint32 windowId, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Host events are pushed into SDL's queue, pumped through the backend and then looked up in the
// recorder's log; the picture is checked both in the window and in the saved file.
TEST(BackendSdl, TapReachesTheWindowUnderTheStylusAndTheWindowShowsTheScreen)
{
    platform::testing::PrivateDisplay display;
    // Without an X server of its own the test is skipped rather than failed, since this says
    // nothing about the backend.
    if (!display.ok())
        GTEST_SKIP() << display.reason();
    platform::testing::UiSession session;
    Recorder recorder;
    current_recorder() = &recorder;
    register_recording_class(u"Tapped", CreateSolidBrush(RGB(255, 0, 0)));

    std::string reason;
    auto backend = platform::backend::make_sdl_backend(2, &reason);
    ASSERT_NE(backend, nullptr) << reason;
    backend->install();
    HWND window = make_window(u"Tapped", WS_POPUP | WS_VISIBLE, RECT{20, 50, 120, 150});
    platform::testing::pump_messages();

    const Uint32 id = first_window_id();
    ASSERT_NE(id, 0u);
    // With scale 2 the pixel (121, 201) falls in screen pixel (60, 100). The odd offset checks
    // that the division rounds down.
    push_button(SDL_MOUSEBUTTONDOWN, id, 60 * 2 + 1, 100 * 2 + 1); // window pixels, scale 2
    push_button(SDL_MOUSEBUTTONUP, id, 60 * 2 + 1, 100 * 2 + 1);
    platform::testing::pump_messages();
    std::vector<Received> presses;
    // The log holds other messages too, so the presses are filtered out by window and message.
    for (const Received& r : recorder.log) {
        if (r.window == window && r.message == WM_LBUTTONDOWN)
            presses.push_back(r);
    }
    ASSERT_EQ(presses.size(), 1u);
    // Client coordinates: 60 - 20 = 40 and 100 - 50 = 50, from the window's corner at (20, 50).
    EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 40);
    EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 50);
    EXPECT_EQ(recorder.count(window, WM_LBUTTONUP), 1);

    EXPECT_EQ(backend->shown_pixel(60, 100), RGB(255, 0, 0));
    EXPECT_EQ(backend->shown_pixel(10, 200), RGB(255, 255, 255)); // the desktop
    EXPECT_EQ(backend->shown_pixel(120, 5), RGB(0, 0, 132));      // the title bar

    const platform::testing::TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    ASSERT_TRUE(backend->save_screenshot(shot));
    EXPECT_EQ(png_pixel(shot, 60, 100), RGB(255, 0, 0));
    EXPECT_EQ(png_pixel(shot, 120, 5), RGB(0, 0, 132));

    // Text the host's input method composes reaches the focus window as the
    // input panel's result; plain characters come only as keys.
    SetFocus(window);
    // The first text has accented letters and must arrive as one composition; the second is plain
    // ASCII and must not add another.
    for (const char* text : {"\xc3\xa9t\xc3\xa9", "a"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = id;
        // Copies at most one byte less than the array; the event was zeroed, so the text stays
        // terminated.
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    platform::testing::pump_messages();
    EXPECT_EQ(recorder.count(window, WM_IME_COMPOSITION), 1);
    HIMC context = ImmGetContext(window);
    // A null buffer of size 0 asks for the length in bytes: three UTF-16 units make 6, although
    // the text was 5 bytes of UTF-8.
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 6);
    ImmReleaseContext(window, context);

    // The backend is taken out of the platform before it is destroyed, so that the platform is not
    // left with a dead one.
    backend->uninstall();
    backend.reset();
    current_recorder() = nullptr;
}

} // namespace
