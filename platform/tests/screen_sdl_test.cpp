// The screen in the SDL2 window on an X server of the test's own: what
// UpdateWindow paints is in the window before the call returns, and a
// closed window's place shows what lay under it.
#include <gtest/gtest.h>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/private_display.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/painting.h"

using namespace user_test;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(ScreenSdl, UpdateWindowShowsInTheWindowAtOnceAndAClosedWindowLeavesNoPicture)
{
    platform::testing::PrivateDisplay display;
    if (!display.ok())
        GTEST_SKIP() << display.reason();
    platform::testing::UiSession session;
    Recorder recorder;
    current_recorder() = &recorder;
    register_recording_class(u"Red", CreateSolidBrush(kRed));
    register_recording_class(u"Blue", CreateSolidBrush(kBlue));

    std::string reason;
    auto backend = platform::backend::make_sdl_backend(2, &reason);
    ASSERT_NE(backend, nullptr) << reason;
    backend->install();
    HWND frame = make_window(u"Red", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294});
    platform::testing::pump_messages();
    ASSERT_EQ(backend->presented_pixel(120, 150), kRed);

    HWND splash = make_window(u"Blue", WS_POPUP, RECT{30, 40, 210, 280});
    ShowWindow(splash, SW_SHOW);
    UpdateWindow(splash);
    EXPECT_EQ(backend->presented_pixel(120, 150), kBlue); // nobody looked at the queue

    DestroyWindow(splash);
    platform::testing::pump_messages();
    EXPECT_EQ(backend->presented_pixel(120, 150), kRed);
    EXPECT_EQ(backend->presented_pixel(30, 40), kRed);

    DestroyWindow(frame);
    backend->uninstall();
    backend.reset();
    current_recorder() = nullptr;
}

} // namespace
