// What the user sees on the screen as windows come and go: the place of a
// closed window repainted at once, UpdateWindow's picture on the display
// before it returns, a tap that dismisses a menu reaching nothing else, a
// menu that leaves its owner active, and the headless run's screenshot
// taken before the program closes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/program_display.h"
#include "platform/framework/menu.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/framework_driver.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/png_pixel.h"
#include "platform/tests/user_test_support.h"
#include "platform/user/input_delivery.h"
#include "platform/user/menu.h"
#include "platform/user/painting.h"

using namespace user_test;
using platform::testing::screen_pixel;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A file name of this test program's own in the temporary folder.
std::string temporary_png(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()) + ".png"))
        .string();
}

class ScreenBehaviour : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_recorder() = &recorder;
        register_recording_class(u"Red", CreateSolidBrush(kRed));
        register_recording_class(u"Blue", CreateSolidBrush(kBlue));
        register_recording_class(u"Green", CreateSolidBrush(kGreen));
    }
    void TearDown() override { current_recorder() = nullptr; }

    platform::testing::UiSession session;
    Recorder recorder;
};

TEST_F(ScreenBehaviour, AClosedWindowsPlaceIsRepaintedByWhatLayUnderIt)
{
    HWND dialog = make_window(u"Red", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294});
    HWND list = make_window(u"Blue", WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{40, 60, 200, 280}, dialog);
    ASSERT_EQ(screen_pixel(120, 150), kBlue);
    DestroyWindow(list);
    EXPECT_EQ(screen_pixel(120, 150), kRed);
    EXPECT_EQ(screen_pixel(40, 60), kRed); // the border went too

    // The same for a popup menu, which is destroyed as it closes.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, u"UTC+10");
    platform::testing::MenuScript menus;
    menus.expect([](platform::testing::MenuDriver& shown) { shown.choose(1); });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, dialog, nullptr), 1);
    EXPECT_EQ(screen_pixel(110, 105), kRed);
    DestroyWindow(dialog);
}

TEST_F(ScreenBehaviour, UpdateWindowPutsItsPictureOnTheDisplayBeforeItReturns)
{
    auto backend = platform::backend::make_headless_backend();
    backend->install();
    platform::testing::pump_messages();
    HWND splash = make_window(u"Green", WS_POPUP, RECT{30, 40, 210, 280});
    HWND child = make_window(u"Blue", WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, splash);
    ShowWindow(splash, SW_SHOW);
    UpdateWindow(splash);
    // Nothing has looked at the queue since: a start-up that goes on with
    // its work still shows the splash, its child painted too.
    EXPECT_EQ(backend->presented_pixel(120, 200), kGreen);
    EXPECT_EQ(backend->presented_pixel(50, 60), kBlue);
    EXPECT_EQ(recorder.count(child, WM_PAINT), 1);
    backend->uninstall();
}

// Puts the stylus down at a point as the menu shows; the menu's own loop
// then takes the press.
class PressWhenShown final : public platform::user::MenuObserver {
public:
    explicit PressWhenShown(POINT point) : point_(point), previous_(platform::user::set_menu_observer(this)) {}
    ~PressWhenShown() override { platform::user::set_menu_observer(previous_); }
    void menu_shown(const platform::user::ShownMenu&) override { platform::user::stylus_down(point_); }

private:
    POINT point_;
    platform::user::MenuObserver* previous_;
};

TEST_F(ScreenBehaviour, ATapThatDismissesAMenuReachesNoWindowUnderIt)
{
    HWND sky = make_window(u"Red", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294});
    platform::testing::pump_messages();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, u"Find star");
    const POINT outside{30, 200};
    recorder.log.clear();
    {
        PressWhenShown press(outside);
        EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, sky, nullptr), 0);
    }
    // The menu has gone; the stylus is lifted over the sky.
    platform::user::stylus_move(POINT{32, 201});
    platform::user::stylus_up(outside);
    platform::testing::pump_messages();
    EXPECT_EQ(recorder.count(sky, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(recorder.count(sky, WM_MOUSEMOVE), 0);
    EXPECT_EQ(recorder.count(sky, WM_LBUTTONUP), 0);

    // The next tap is the sky's again.
    platform::testing::tap(POINT{120, 150});
    EXPECT_EQ(recorder.count(sky, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(recorder.count(sky, WM_LBUTTONUP), 1);
    DestroyWindow(sky);
}

TEST_F(ScreenBehaviour, ATrackedMenuLeavesItsOwnerActiveAndFocused)
{
    HWND owner = make_window(u"Red", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294});
    SetFocus(owner);
    platform::testing::pump_messages();
    recorder.log.clear();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, u"Copy");
    HWND active_while_shown = nullptr;
    HWND focus_while_shown = nullptr;
    platform::testing::MenuScript menus;
    menus.expect([&](platform::testing::MenuDriver& shown) {
        active_while_shown = GetActiveWindow();
        focus_while_shown = GetFocus();
        shown.choose(1);
    });
    EXPECT_EQ(TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, owner, nullptr), 1);
    EXPECT_EQ(active_while_shown, owner);
    EXPECT_EQ(focus_while_shown, owner);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(recorder.count(owner, WM_ACTIVATE), 0);
    EXPECT_EQ(recorder.count(owner, WM_KILLFOCUS), 0);
    DestroyWindow(owner);
}

TEST_F(ScreenBehaviour, AHeadlessRunsScreenshotShowsTheScreenBeforeTheCloseRequest)
{
    // A wizard that goes when it is asked to close, ending the program.
    recorder.handlers[WM_CLOSE] = [](HWND window, WPARAM, LPARAM) -> LRESULT {
        DestroyWindow(window);
        PostQuitMessage(0);
        return 0;
    };
    const std::string shot = temporary_png("pelmora_screen_behaviour");
    platform::backend::DisplayOptions options;
    options.headless = true;
    options.headlessSeconds = 1;
    options.screenshotPath = shot;
    {
        platform::backend::ProgramDisplay display(options);
        HWND wizard = make_window(u"Green", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, u"Pelmora");
        ASSERT_NE(wizard, nullptr);
        platform::backend::run_message_loop();
        EXPECT_FALSE(IsWindow(wizard));
        EXPECT_TRUE(display.finish());
    }
    EXPECT_EQ(png_pixel(shot, 120, 150), kGreen);
    std::filesystem::remove(shot);
}

} // namespace
