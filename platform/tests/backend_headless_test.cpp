// The program's display options, and a headless run: the close request
// after its time, the screenshot written as the program ends.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>

#include "platform/backend/program_display.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/ui_driver.h"
#include "platform/tests/user_test_support.h"

using namespace user_test;
using platform::backend::DisplayOptions;

namespace {

// Goes through accepted and refused command lines, then parses the full one again to check the
// value stored for each option.
TEST(BackendOptions, ParsesEveryOptionAndRejectsBadOnes)
{
    struct Case {
        // The first entry is the program name, as in argv, so a case without options still has one
        // argument.
        std::vector<const char*> arguments;
        bool ok;
        // A piece of the expected message. The empty text of the accepted cases is found in any
        // string, so for them this check cannot fail.
        const char* errorPart;
    };
    const Case cases[] = {
        {{"pelmora"}, true, ""},
        {{"pelmora", "--device-root", "/tmp/root", "--headless", "--screenshot", "a.png", "--scale", "3", "--seconds",
          "5"},
         true,
         ""},
        {{"pelmora", "--scale", "0"}, false, "--scale"},
        {{"pelmora", "--scale", "9"}, false, "--scale"},
        {{"pelmora", "--scale", "2x"}, false, "--scale"},
        {{"pelmora", "--seconds", "-1"}, false, "--seconds"},
        {{"pelmora", "--screenshot"}, false, "missing value"},
        {{"pelmora", "--fullscreen"}, false, "unknown option"},
    };
    for (const Case& c : cases) {
        // Fresh options and error for each case, so that nothing parsed or reported earlier can
        // make a later case pass.
        DisplayOptions options;
        std::string error;
        const bool ok = platform::backend::parse_display_options(static_cast<int>(c.arguments.size()),
                                                                 c.arguments.data(), options, error);
        EXPECT_EQ(ok, c.ok) << c.arguments.back();
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    DisplayOptions options;
    std::string error;
    const char* all[] = {"pelmora", "--device-root", "/tmp/root", "--headless", "--screenshot",
                         "a.png",   "--scale",       "3",         "--seconds",  "5"};
    ASSERT_TRUE(platform::backend::parse_display_options(10, all, options, error));
    EXPECT_EQ(options.deviceRoot, "/tmp/root");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.headlessSeconds, 5);
}

// The window is closed by the platform's own request after two seconds, its WM_DESTROY handler
// ends the message loop, and the picture is then read back with libpng.
TEST(BackendHeadless, RunClosesThePlatformWayAfterItsTimeAndLeavesAScreenshot)
{
    platform::testing::UiSession session;
    Recorder recorder;
    current_recorder() = &recorder;
    register_recording_class(u"Frame", CreateSolidBrush(RGB(0, 128, 0)));
    // The code posted here is what the message loop returns. It is 3 rather than 0 so that it
    // differs from the initial value of exitCode.
    recorder.handlers[WM_DESTROY] = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(3);
        return 0;
    };

    const platform::testing::TempFolder folder;
    const std::string shot = (folder / "shot.png").string();
    DisplayOptions options;
    options.headless = true;
    options.headlessSeconds = 2;
    options.screenshotPath = shot;
    const DWORD start = GetTickCount();
    int exitCode = 0;
    {
        platform::backend::ProgramDisplay display(options);
        EXPECT_TRUE(display.headless());
        // The frame covers rows 26 to 293, so row 10, sampled below, belongs to the title bar and
        // not to the frame's green.
        HWND frame = make_window(u"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 26, 240, 294}, nullptr, u"Pelmora");
        ASSERT_NE(frame, nullptr);
        exitCode = platform::backend::run_message_loop(); // WM_CLOSE after 2 s destroys the frame
        EXPECT_FALSE(IsWindow(frame));
        EXPECT_TRUE(display.finish());
    }
    EXPECT_EQ(exitCode, 3);
    // An exact match leaves no room for time spent in the loop itself, so the ticks must move by
    // the requested time and not with the host's clock.
    EXPECT_EQ(GetTickCount() - start, 2000u);

    png_image image{};
    // libpng's simplified reader refuses an image whose version is not set, and expects the other
    // fields to be zero before the header is read.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    EXPECT_EQ(image.width, 240u);
    EXPECT_EQ(image.height, 320u);
    // Must be set between the two read calls: it selects the layout of the decoded pixels, and
    // PNG_IMAGE_SIZE is computed from it, here 240 * 320 * 3 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // The pixel at x 120, y 10: (10 * 240 + 120) * 3 = 7560 is its red byte, and blue lies two
    // bytes on.
    const png_byte* title = &rgb[(10 * 240 + 120) * 3];
    EXPECT_EQ(title[2], 132); // the title bar's blue
    // The recorder is a local and is destroyed before the session declared above it, so the global
    // pointer must not outlast it.
    current_recorder() = nullptr;
}

} // namespace
